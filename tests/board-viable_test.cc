// board-viable.h in the portable engine, whose namespace it needs.
#include <gtest/gtest.h>

#include "board-portable.h"
#include "board_model.h"

namespace {

using board_model::ExpectTheSquaresOf;
using board_model::KeptByTheLastFourRule;
using board_model::KeptByTheLastThreeRule;

TEST(BoardViableTest, OneSquareAtATimeKeepsTheRulesSquares) {
  // 32-bit masks serve boards up to 32 columns, 64-bit ones the wider.
  board_model::ExpectTheRulesSquares<uint32_t>(
      2, 32, board_scan::ViableEach<uint32_t>);
  board_model::ExpectTheRulesSquares<uint64_t>(
      33, 63, board_scan::ViableEach<uint64_t>);
}

// Three pieces need three different columns, so a square that passes the look-ahead is still
// dropped when its unattacked squares below span only two, say 2 and 5.
TEST(BoardViableTest, RowNMinusThreeNeedsThreeColumnsInTheLastRows) {
  // The unnamed argument is the columns mask; with 64 as the most, it is the full row, which
  // already holds free.
  const auto each = [](auto, auto free, auto first, auto second, auto third) {
    return board_scan::LastThreeEach(free, first, second, third);
  };
  ExpectTheSquaresOf<uint32_t>(KeptByTheLastThreeRule, 4, 32, 64, each);
  ExpectTheSquaresOf<uint64_t>(KeptByTheLastThreeRule, 33, 63, 64, each);
}

TEST(BoardViableTest, RowNMinusFourNeedsFourColumnsInTheLastFourRows) {
  const auto each = [](auto, auto free, auto first, auto second, auto third,
                       auto fourth) {
    return board_scan::LastFourEach(free, first, second, third, fourth);
  };
  // The 4 overrides the default of three rows below, and row n - 4 first exists at n = 5.
  ExpectTheSquaresOf<uint32_t, 4>(KeptByTheLastFourRule, 5, 32, 64, each);
  ExpectTheSquaresOf<uint64_t, 4>(KeptByTheLastFourRule, 33, 63, 64, each);
}

TEST(BoardViableTest, KeepsTheLastRowsFinds) {
  const auto exact = [](auto, auto free, auto first, auto second) {
    return board_scan::ExactEach(free, first, second);
  };
  // Boards start at 3 because the model draws until three distinct columns are left, which would
  // never end on 2.
  board_model::ExpectTheLastRowsFinds<uint32_t>(3, 32, exact);
  board_model::ExpectTheLastRowsFinds<uint64_t>(33, 63, exact);
}

}  // namespace
