// board-row.h in the portable engine, whose namespace it needs.
#include <gtest/gtest.h>

#include "board-portable.h"
#include "board_model.h"

namespace {

using board_scan::FreeSquares;
using board_scan::WordRows;

TEST(BoardRowTest, ReadsAWholeRowWordByWordLikeOneSquareAtATime) {
  // Each width the portable engine reads, on rows up to the last table's.
  board_model::ExpectRowReads(
      16, [](int32_t r) { return FreeSquares<16, WordRows>(r); });
  board_model::ExpectRowReads(
      32, [](int32_t r) { return FreeSquares<32, WordRows>(r); });
  board_model::ExpectRowReads(
      64, [](int32_t r) { return FreeSquares<64, WordRows>(r); });
}

}  // namespace
