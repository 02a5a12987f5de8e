#include "board-inl.h"

#include <gtest/gtest.h>

#include "board_model.h"

namespace {

TEST(BoardInlTest, ThePortableSearchOfEachWidthCountsAndFinds) {
  board_model::ExpectEveryWidthsSearch<board_scan::PortableParts>();
}

TEST(BoardInlTest, EachOneSquareKitTestsRowNMinusFourAsItsBuildWants) {
  const auto last_four = [](auto, auto free, auto first, auto second,
                            auto third, auto fourth) {
    using Kit = board_scan::ScalarKit<decltype(free)>;
    return Kit::AboveLastFour({}, free, first, second, third, fourth);
  };
  // 64-bit masks in a 64-bit build take the test over three rows.
  const auto wide_rule = [](uint64_t free, uint64_t first, uint64_t second,
                            uint64_t third, uint64_t fourth) {
    return sizeof(uintptr_t) == 8
               ? board_model::KeptByTheRule(free, first, second, third)
               : board_model::KeptByTheLastFourRule(free, first, second, third,
                                                    fourth);
  };
  board_model::ExpectTheSquaresOf<uint32_t, 4>(
      board_model::KeptByTheLastFourRule, 5, 32, 64, last_four);
  board_model::ExpectTheSquaresOf<uint64_t, 4>(wide_rule, 33, 63, 64,
                                               last_four);
}

TEST(BoardInlTest, CountsTheLastFourRowsFindsOneSquareAtATime) {
  const auto finds = [](auto, auto free, auto first, auto second, auto third) {
    using Kit = board_scan::ScalarKit<decltype(free)>;
    return board_scan::CountLastFour<Kit>({}, free, first, second, third);
  };
  board_model::ExpectTheLastFourRowsFinds<uint32_t>(4, 32, finds);
  board_model::ExpectTheLastFourRowsFinds<uint64_t>(33, 63, finds);
}

}  // namespace
