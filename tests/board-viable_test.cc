#include "board-viable.h"

#include <gtest/gtest.h>

#include "board_model.h"

namespace {

TEST(BoardViableTest, OneSquareAtATimeKeepsTheRulesSquares) {
  // 32-bit masks serve boards up to 32 columns, 64-bit ones the wider.
  board_model::ExpectTheRulesSquares<uint32_t>(
      2, 32, board_scan::ViableEach<uint32_t>);
  board_model::ExpectTheRulesSquares<uint64_t>(
      33, 63, board_scan::ViableEach<uint64_t>);
}

}  // namespace
