// Compiled for SSE2, like the engine it tests.
#include "board-sse2.h"

#include <gtest/gtest.h>

#include "board_model.h"

namespace {

using board_scan::FreeSquares;
using board_scan::sse2::Rows;

TEST(BoardSse2Test, ReadsAWholeRowBlockByBlockLikeOneSquareAtATime) {
  board_model::ExpectRowReads(
      16, [](int32_t r) { return FreeSquares<16, Rows>(r); });
  board_model::ExpectRowReads(
      32, [](int32_t r) { return FreeSquares<32, Rows>(r); });
  board_model::ExpectRowReads(
      64, [](int32_t r) { return FreeSquares<64, Rows>(r); });
}

TEST(BoardSse2Test, EachLaneWidthKeepsTheRulesSquares) {
  // 16-bit lanes serve boards up to 16 columns, 32-bit lanes up to 32.
  board_model::ExpectTheRulesSquares<uint32_t>(2, 16,
                                               board_scan::sse2::Viable16);
  board_model::ExpectTheRulesSquares<uint32_t>(17, 32,
                                               board_scan::sse2::Viable32);
}

}  // namespace
