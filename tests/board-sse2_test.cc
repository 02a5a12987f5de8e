// Compiled for SSE2, like the engine it tests.
#include "board-sse2.h"

#include <gtest/gtest.h>

#include "board_model.h"

namespace {

using board_scan::FreeSquares;
using board_scan::sse2::LaneKit;
using board_scan::sse2::VectorRows;

TEST(BoardSse2Test, ReadsAWholeRowBlockByBlockLikeOneSquareAtATime) {
  // The template's width and the model's first argument go together: each width the engine reads
  // is checked by itself, with VectorRows in place of the WordRows that the portable engine's test
  // reads through.
  board_model::ExpectRowReads(
      16, [](int32_t r) { return FreeSquares<16, VectorRows>(r); });
  board_model::ExpectRowReads(
      32, [](int32_t r) { return FreeSquares<32, VectorRows>(r); });
  board_model::ExpectRowReads(
      64, [](int32_t r) { return FreeSquares<64, VectorRows>(r); });
}

// The four tests from here on run the same shared expectations as the portable engine's tests,
// with this engine's Parts put in, so both engines are held to the same results.
TEST(BoardSse2Test, TheSearchOfEachWidthFindsAsThePlainSearch) {
  board_model::ExpectEveryWidthsSearch<board_scan::sse2::Parts>();
}

TEST(BoardSse2Test, TheCountByAllEightTalliesAsTheRuleAtEachWidth) {
  board_model::ExpectEveryWidthsCountByAllEight<board_scan::sse2::Parts>();
}

TEST(BoardSse2Test, TheCountByMasksOfEachWidthIsExactByEachSymmetry) {
  board_model::ExpectEveryWidthsCountByMasks<board_scan::sse2::Parts>();
}

TEST(BoardSse2Test, TheCountReadsEachRowsFreeSquaresAtEachWidth) {
  board_model::ExpectEveryWidthsRowsRead<board_scan::sse2::Parts>();
}

TEST(BoardSse2Test, TheLanesPrunesKeepEverySquareWithAFind) {
  // The model hands out rows as plain integer masks, so each one is turned into the kit's own form
  // before a prune sees it.
  const auto row = [](uint32_t m) { return LaneKit::FromMask(m); };
  // This checks one direction only: a prune may keep a square that leads to no find, but dropping
  // one that has a find would lose placements from the count. The range ends at 16 columns, where
  // the lanes end; the one-square kits take over from 17.
  board_model::ExpectNoFindDropped<uint32_t>(
      2, 16,
      [&](uint32_t columns, uint32_t free, uint32_t first, uint32_t second,
          uint32_t third) {
        return LaneKit::LastThree(LaneKit::SquaresOf(columns), row(free),
                                  row(first), row(second), row(third));
      },
      [&](uint32_t columns, uint32_t free, uint32_t first, uint32_t second,
          uint32_t third, uint32_t fourth) {
        return LaneKit::AboveLastFour(LaneKit::SquaresOf(columns), row(free),
                                      row(first), row(second), row(third),
                                      row(fourth));
      });
}

// The lanes serve boards of up to 16 columns: each prune keeps the squares
// of its rule, in all lanes or in eight.
TEST(BoardSse2Test, TheLanesKeepTheRulesSquaresAndTheLastRowsFinds) {
  using board_model::ExpectTheSquaresOf;
  using Kit = LaneKit;
  constexpr int narrowest = 3;
  constexpr int widest = 16;
  const auto row = [](uint32_t m) { return Kit::FromMask(m); };
  // Takes `free` as a plain mask and leaves the columns unused, which picks a different overload
  // of Viable from the one `narrow` calls with the squares and `free` in the kit's form.
  const auto wide = [&](uint32_t, uint32_t free, uint32_t first,
                        uint32_t second, uint32_t third) {
    return Kit::Viable(free, row(first), row(second), row(third));
  };
  const auto narrow = [&](uint32_t columns, uint32_t free, uint32_t first,
                          uint32_t second, uint32_t third) {
    return Kit::Viable(Kit::SquaresOf(columns), row(free), row(first),
                       row(second), row(third));
  };
  const auto last_three = [&](uint32_t columns, uint32_t free, uint32_t first,
                              uint32_t second, uint32_t third) {
    return Kit::LastThree(Kit::SquaresOf(columns), row(free), row(first),
                          row(second), row(third));
  };
  // Unlike the test above, these compare the kept squares with a rule, so a prune that keeps too
  // much fails as well.
  ExpectTheSquaresOf<uint32_t>(board_model::KeptByTheRule, narrowest, widest,
                               64, wide);
  ExpectTheSquaresOf<uint32_t>(board_model::KeptByTheRule, narrowest, widest, 8,
                               narrow);
  ExpectTheSquaresOf<uint32_t>(board_model::KeptByTheLastThreeRule, narrowest,
                               widest, 8, last_three);
  // The 4 is the number of rows passed after `free`: this rule and its prune look at a fourth row,
  // where the calls above pass three.
  ExpectTheSquaresOf<uint32_t, 4>(
      board_model::KeptByTheLastFourRule, narrowest, widest, 8,
      [&](uint32_t columns, uint32_t free, uint32_t first, uint32_t second,
          uint32_t third, uint32_t fourth) {
        return Kit::AboveLastFour(Kit::SquaresOf(columns), row(free),
                                  row(first), row(second), row(third),
                                  row(fourth));
      });
  // Exact gets only two rows besides `free` and is held to the finds themselves, not to a prune's
  // rule.
  board_model::ExpectTheLastRowsFinds<uint32_t>(
      narrowest, widest,
      [&](uint32_t columns, uint32_t free, uint32_t first, uint32_t second) {
        return Kit::Exact(Kit::SquaresOf(columns), row(free), row(first),
                          row(second));
      });
}

}  // namespace

#include "hooked_last_rows.h"

// What the hook sees of the last rows, with the SSE2 engine's kit at each
// width (its lanes up to 16 columns): its pieces in the highest columns.
namespace {

TEST(BoardSse2Test, TheKitsLastRowsShowTheHookEachFindInOrder) {
  using Parts = board_scan::sse2::Parts;
  // Width 16 runs the lanes, while 32 and 64 run the one-square kits, so each kind of kit shows
  // its finds to the hook.
  hooked_last_rows::ExpectTheLastRowsSeen<Parts, 16>();
  hooked_last_rows::ExpectTheLastRowsSeen<Parts, 32>();
  hooked_last_rows::ExpectTheLastRowsSeen<Parts, 64>();
}

}  // namespace
