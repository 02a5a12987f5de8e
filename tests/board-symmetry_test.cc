#include "board-symmetry.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "board.h"
#include "board_images.h"
#include "board_model.h"
#include "cases.h"
#include "plain_search.h"

namespace {

/// Random tables of every line, each entry free at even odds.
void RandomTables(std::mt19937& random) {
  for (const board_model::Entries& table : board_model::kTables)
    std::generate(table.first, table.last + 1, [&] { return random() & 1; });
}

/// Each rising diagonal of board n made as free as its mirror image, a
/// falling one: square (r, c) and its image (r, n + 1 - c) lie on r - c and
/// r + n + 1 - c.
void MirrorTheRisingDiagonals(int32_t n) {
  for (int32_t d = 1 - n; d <= n - 1; ++d)
    RisingFree[d + n + 1] = FallingFree[d];
}

/// Random tables that the mirror of board n keeps: each column as free as
/// its mirror image, and each falling diagonal as its image, a rising one.
/// Columns 1 and n are taken, so that no other symmetry keeps them.
void RandomMirroredTables(int32_t n, std::mt19937& random) {
  RandomTables(random);
  ColumnFree[1] = 0;
  for (int32_t c = 1; c <= n; ++c) ColumnFree[n + 1 - c] = ColumnFree[c];
  MirrorTheRisingDiagonals(n);
}

/// Random tables that all eight symmetries of board n keep: every column
/// free, each falling diagonal d as free as -d, its image in the main
/// diagonal, and each rising one from the mirror.
void RandomSymmetricTables(int32_t n, std::mt19937& random) {
  RandomTables(random);
  std::fill(ColumnFree + 1, ColumnFree + n + 1, 1);
  for (int32_t d = 1; d <= n - 1; ++d) FallingFree[-d] = FallingFree[d];
  MirrorTheRisingDiagonals(n);
}

/// Expects SymmetryOf(n) to be `expected` while the entries `flags` are
/// changed, and restores them.
void ExpectWhileChanged(int32_t n, std::initializer_list<uint8_t*> flags,
                        Symmetry expected, const std::string& changed) {
  for (uint8_t* flag : flags) *flag ^= 1;
  EXPECT_EQ(SymmetryOf(n), expected) << "N = " << n << ", " << changed;
  for (uint8_t* flag : flags) *flag ^= 1;
}

/// Expects SymmetryOf(n) to be column(c), rising(s) or falling(d) with each
/// entry of the lines changed alone in turn, those beyond board n too.
template <typename Column, typename Rising, typename Falling>
void ExpectEachEntryChanged(int32_t n, Column column, Rising rising,
                            Falling falling) {
  const auto text = [](const char* line, int32_t at) {
    return std::string(line) + " " + std::to_string(at) + " changed";
  };
  for (int32_t c = 1; c <= MaxBoard; ++c)
    ExpectWhileChanged(n, {&ColumnFree[c]}, column(c), text("column", c));
  for (int32_t s = 2; s <= 2 * MaxBoard; ++s)
    ExpectWhileChanged(n, {&RisingFree[s]}, rising(s), text("rising", s));
  for (int32_t d = 1 - MaxBoard; d <= MaxBoard - 1; ++d)
    ExpectWhileChanged(n, {&FallingFree[d]}, falling(d), text("falling", d));
}

TEST(BoardSymmetryTest, FindsTheMirrorInTheTablesOfTheBoardOnly) {
  std::mt19937 random(29);
  for (int32_t n = 2; n <= MaxBoard; ++n) {
    RandomMirroredTables(n, random);
    EXPECT_EQ(SymmetryOf(n), Symmetry::kMirror) << "N = " << n;
    // Any one entry of the board's lines changed breaks it, but the middle
    // column of an odd board, its own image; those beyond the board do not.
    const auto mirror_if = [](bool kept) {
      return kept ? Symmetry::kMirror : Symmetry::kNone;
    };
    ExpectEachEntryChanged(
        n, [&](int32_t c) { return mirror_if(c > n || 2 * c == n + 1); },
        [&](int32_t s) { return mirror_if(s > 2 * n); },
        [&](int32_t d) { return mirror_if(d < 1 - n || d > n - 1); });
  }
  FreeBoard();
}

TEST(BoardSymmetryTest, FindsAllEightInTheTablesOfTheBoardOnly) {
  std::mt19937 random(3);
  for (int32_t n = 2; n <= MaxBoard; ++n) {
    RandomSymmetricTables(n, random);
    EXPECT_EQ(SymmetryOf(n), Symmetry::kAll) << "N = " << n;
    // One entry of the board's lines changed breaks the mirror too, but
    // the middle column of an odd board, which leaves it; those beyond the
    // board change nothing.
    const auto beyond = [n](int32_t d) { return d < 1 - n || d > n - 1; };
    ExpectEachEntryChanged(
        n,
        [&](int32_t c) {
          return c > n            ? Symmetry::kAll
                 : 2 * c == n + 1 ? Symmetry::kMirror
                                  : Symmetry::kNone;
        },
        [&](int32_t s) { return s > 2 * n ? Symmetry::kAll : Symmetry::kNone; },
        [&](int32_t d) {
          return beyond(d) ? Symmetry::kAll : Symmetry::kNone;
        });
    // Changes that the mirror keeps: two columns, images of each other,
    // taken; a falling diagonal and its image, a rising one, changed, where
    // the falling one is not its own image in the main diagonal, 0.
    for (int32_t c = 1; 2 * c < n + 1; ++c)
      ExpectWhileChanged(n, {&ColumnFree[c], &ColumnFree[n + 1 - c]},
                         Symmetry::kMirror,
                         "columns " + std::to_string(c) + " and mirror taken");
    for (int32_t d = 1 - n; d <= n - 1; ++d)
      ExpectWhileChanged(n, {&FallingFree[d], &RisingFree[d + n + 1]},
                         d == 0 ? Symmetry::kAll : Symmetry::kMirror,
                         "falling " + std::to_string(d) + " and mirror");
  }
  FreeBoard();
}

TEST(BoardSymmetryTest, TheRulesCanonicalPlacementsStandForAllPlacements) {
  // The model of the count by all eight, over every placement of a whole
  // board, weighed back to the known counts.
  FreeBoard();
  for (int32_t n = 4; n <= 12; ++n) {
    std::vector<board_images::Placement> finds;
    PlainSearch(n,
                [&] { finds.emplace_back(Placement + 1, Placement + n + 1); });
    EXPECT_EQ(board_images::PlacementsOf(board_images::TallyByTies(finds)),
              kSolutions[n])
        << "N = " << n;
  }
}

}  // namespace
