#include "board-symmetry.h"

#include <gtest/gtest.h>

#include <random>

#include "board.h"
#include "board_model.h"

namespace {

/// Random tables that the mirror of board n keeps: each column as free as
/// its mirror image, and each falling diagonal as its image, a rising one.
/// Columns 1 and n are taken, so that no other symmetry keeps them.
void RandomMirroredTables(int32_t n, std::mt19937& random) {
  for (const board_model::Entries& table : board_model::kTables)
    std::generate(table.first, table.last + 1, [&] { return random() & 1; });
  ColumnFree[1] = 0;
  for (int32_t c = 1; c <= n; ++c) ColumnFree[n + 1 - c] = ColumnFree[c];
  // Square (r, c) and its image (r, n + 1 - c): r - c and r + n + 1 - c.
  for (int32_t d = 1 - n; d <= n - 1; ++d)
    RisingFree[d + n + 1] = FallingFree[d];
}

TEST(BoardSymmetryTest, FindsTheMirrorInTheTablesOfTheBoardOnly) {
  std::mt19937 random(29);
  for (int32_t n = 2; n <= MaxBoard; ++n) {
    RandomMirroredTables(n, random);
    EXPECT_EQ(SymmetryOf(n), Symmetry::kMirror) << "N = " << n;
    // Any one entry of the board's lines changed breaks it, but the middle
    // column of an odd board, its own image; those beyond the board do not.
    const auto expect_after_flip = [&](uint8_t& flag, Symmetry expected,
                                       const char* line, int32_t at) {
      flag ^= 1;
      EXPECT_EQ(SymmetryOf(n), expected)
          << "N = " << n << ", " << line << " " << at << " changed";
      flag ^= 1;
    };
    for (int32_t c = 1; c <= MaxBoard; ++c) {
      const bool keeps = c > n || 2 * c == n + 1;
      expect_after_flip(ColumnFree[c],
                        keeps ? Symmetry::kMirror : Symmetry::kNone, "column",
                        c);
    }
    for (int32_t s = 2; s <= 2 * MaxBoard; ++s) {
      expect_after_flip(RisingFree[s],
                        s > 2 * n ? Symmetry::kMirror : Symmetry::kNone,
                        "rising diagonal", s);
    }
    for (int32_t d = 1 - MaxBoard; d <= MaxBoard - 1; ++d) {
      const bool keeps = d < 1 - n || d > n - 1;
      expect_after_flip(FallingFree[d],
                        keeps ? Symmetry::kMirror : Symmetry::kNone,
                        "falling diagonal", d);
    }
  }
  FreeBoard();
}

}  // namespace
