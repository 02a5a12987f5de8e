// board-inl.h in the portable engine, whose namespace it needs.
#include <gtest/gtest.h>

#include "board-portable.h"
#include "board_model.h"

namespace {

using board_model::Hex;
using board_model::HexRows;

TEST(BoardInlTest, ThePortableSearchOfEachWidthFindsAsThePlainSearch) {
  board_model::ExpectEveryWidthsSearch<board_scan::portable::Parts>();
}

TEST(BoardInlTest, ThePortableCountByAllEightTalliesAsTheRuleAtEachWidth) {
  board_model::ExpectEveryWidthsCountByAllEight<board_scan::portable::Parts>();
}

TEST(BoardInlTest, ThePortableCountByMasksOfEachWidthIsExactByEachSymmetry) {
  board_model::ExpectEveryWidthsCountByMasks<board_scan::portable::Parts>();
}

TEST(BoardInlTest, ThePortableCountReadsEachRowsFreeSquaresAtEachWidth) {
  board_model::ExpectEveryWidthsRowsRead<board_scan::portable::Parts>();
}

// The one-square kits serve 2 to 32 columns in 32-bit masks (the portable
// engine, and SSE2's from 17), 33 to 63 in 64-bit ones.
TEST(BoardInlTest, EachOneSquareKitsPrunesKeepEverySquareWithAFind) {
  const auto last_three = [](auto, auto free, auto first, auto second,
                             auto third) {
    using Kit = board_scan::ScalarKit<decltype(free)>;
    return Kit::LastThree({}, free, first, second, third);
  };
  const auto last_four = [](auto, auto free, auto first, auto second,
                            auto third, auto fourth) {
    using Kit = board_scan::ScalarKit<decltype(free)>;
    return Kit::AboveLastFour({}, free, first, second, third, fourth);
  };
  board_model::ExpectNoFindDropped<uint32_t>(2, 32, last_three, last_four);
  board_model::ExpectNoFindDropped<uint64_t>(33, 63, last_three, last_four);
}

TEST(BoardInlTest, RowNMinusFoursPruneIsBetweenTheFourRowAndThreeRowRules) {
  // Exactly the four-row rule in 32-bit masks; in 64-bit ones, no looser
  // than the rule over three rows, and no stricter than over four.
  const auto last_four = [](auto, auto free, auto first, auto second,
                            auto third, auto fourth) {
    using Kit = board_scan::ScalarKit<decltype(free)>;
    return Kit::AboveLastFour({}, free, first, second, third, fourth);
  };
  board_model::ExpectTheSquaresOf<uint32_t, 4>(
      board_model::KeptByTheLastFourRule, 5, 32, 64, last_four);
  for (int n = 33; n <= 63; ++n) {
    board_model::RandomRows<uint64_t> row(n);
    for (int round = 0; round < 1000; ++round) {
      const uint64_t rows[] = {row(), row(), row(), row(), row()};
      const auto [free, first, second, third, fourth] = rows;
      const uint64_t kept = last_four(0, free, first, second, third, fourth);
      const uint64_t most =
          board_model::KeptByTheRule(free, first, second, third);
      const uint64_t least = board_model::KeptByTheLastFourRule(
          free, first, second, third, fourth);
      ASSERT_EQ(Hex(kept & ~most), Hex(0)) << n << ", " << HexRows(rows);
      ASSERT_EQ(Hex(least & ~kept), Hex(0)) << n << ", " << HexRows(rows);
    }
  }
}

}  // namespace

#include "hooked_last_rows.h"

// What the hook sees of the last rows, with the portable engine's kit at
// each width: its pieces in the highest columns of each mask.
namespace {

TEST(BoardInlTest, ThePortableKitsLastRowsShowTheHookEachFindInOrder) {
  using Parts = board_scan::portable::Parts;
  hooked_last_rows::ExpectTheLastRowsSeen<Parts, 16>();
  hooked_last_rows::ExpectTheLastRowsSeen<Parts, 32>();
  hooked_last_rows::ExpectTheLastRowsSeen<Parts, 64>();
}

}  // namespace
