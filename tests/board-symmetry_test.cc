#include "board-symmetry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "board-portable.h"  // The engine whose parts the models reach.
#include "board.h"
#include "board_model.h"
#include "cases.h"
#include "images.h"
#include "plain_search.h"

namespace {

using board_model::Hex;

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

/// Random tables that the mirror of board n preserves: each column as free as
/// its mirror image, and each falling diagonal as its image, a rising one.
/// Columns 1 and n are taken, so that no other symmetry preserves them.
void RandomMirroredTables(int32_t n, std::mt19937& random) {
  RandomTables(random);
  ColumnFree[1] = 0;
  for (int32_t c = 1; c <= n; ++c) ColumnFree[n + 1 - c] = ColumnFree[c];
  MirrorTheRisingDiagonals(n);
}

/// Random tables that all eight symmetries of board n preserve: every column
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
/// entry of the lines changed alone one after another, those beyond board n
/// too.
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
    const auto mirror_if = [](bool preserved) {
      return preserved ? Symmetry::kMirror : Symmetry::kNone;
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
    // Changes that the mirror preserves: two columns, images of each other,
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
    std::vector<reference::PieceColumns> finds;
    reference::PlainSearch(
        n, [&] { finds.emplace_back(Placement + 1, Placement + n + 1); });
    const std::array<uint64_t, 4> rule = reference::TallyByTies(finds);
    EXPECT_EQ(reference::PlacementsOf(rule), kSolutions[n]) << "N = " << n;
    EXPECT_EQ(Weighed(Symmetry::kAll, board_model::TallyByTheRule(n, finds)),
              kSolutions[n])
        << "N = " << n;
  }
}

TEST(BoardSymmetryTest, TheMirrorDoublesAndNoneCountsTheFindsAsTheyAre) {
  CanonicalTally tally;
  tally.finds = 7;
  tally.corner = tally.by_ties[0] = 100;  // No such finds: not weighed.
  EXPECT_EQ(Weighed(Symmetry::kMirror, tally), 14U);
  EXPECT_EQ(Weighed(Symmetry::kNone, tally), 7U);
}

/// Row r's squares of board n, bit c - 1 for column c, where `square(c)`.
template <typename Square>
uint64_t RowWhere(int32_t n, Square square) {
  uint64_t row = 0;
  for (int32_t c = 1; c <= n; ++c)
    if (square(c)) row |= uint64_t{1} << (c - 1);
  return row;
}

/// The squares of row r that a canonical placement of a count by all eight
/// may hold when its row 1's piece is in column t, by the rule: no image
/// of the square lies in row 1 right of column t, and row 1 holds only t.
uint64_t CanonicalSquares(int32_t n, int32_t t, int32_t r) {
  return RowWhere(n, [&](int32_t c) {
    if (r == 1 && c != t) return false;
    for (const auto& send : reference::kSymmetries) {
      const reference::Square to = send({r, c}, n);
      if (to.row == 1 && to.column > t) return false;
    }
    return true;
  });
}

/// How many images of square (r, c) are row 1's square (1, t): what a
/// placement's piece there adds to its ties.
int TiesAt(int32_t n, int32_t t, int32_t r, int32_t c) {
  int ties = 0;
  for (const auto& send : reference::kSymmetries) {
    const reference::Square to = send({r, c}, n);
    ties += to.row == 1 && to.column == t ? 1 : 0;
  }
  return ties;
}

/// The ties that the plan's pass gives a piece on square (r, c).
int PlannedTiesAt(const CountPass& pass, int32_t n, int32_t r, int32_t c) {
  const bool edge = c == 1 || c == n;
  return (r == 1 && c == pass.column ? 1 : 0) +
         (r == n && (pass.row_n_ties >> (c - 1) & 1) != 0 ? 1 : 0) +
         (edge && r == pass.edge_rows[0] ? 1 : 0) +
         (edge && r == pass.edge_rows[1] ? 1 : 0);
}

/// The squares of row r that a placement of a corner pass, with row 1's
/// piece in column n and row 2's in column c, may hold, by the rule: no
/// symmetry that leaves the corner (1, n) where it is sends the square to
/// row 2 right of column c, and row 2 holds only c.
uint64_t CornerSquares(int32_t n, int32_t c, int32_t r) {
  return RowWhere(n, [&](int32_t column) {
    if (r == 1) return column == n;
    if (r == 2) return column == c;
    for (const auto& send : reference::kSymmetries) {
      const reference::Square corner = send({1, n}, n);
      if (corner.row != 1 || corner.column != n) continue;
      const reference::Square to = send({r, column}, n);
      if (to.row == 2 && to.column > c) return false;
    }
    return true;
  });
}

TEST(BoardSymmetryTest, EachPassByAllEightAllowsAndTiesAsTheImagesSay) {
  // Every board that counts by all eight, up to 63 columns: the masks hold
  // no column beyond n, so that each kit's width, 32 or 64 columns, holds
  // them whole.
  for (int32_t n = 9; n <= MaxBoard; ++n) {
    const CountPlan plan(n, Symmetry::kAll);
    ASSERT_EQ(plan.symmetry(), Symmetry::kAll) << "N = " << n;
    // First a corner pass for each column of row 2 that leaves row 1's
    // piece in the corner alone, then one for each other t that a
    // canonical placement can have: its mirror image's n + 1 - t no
    // larger, and row n left a column other than t.
    std::vector<int32_t> corners;
    for (int32_t c = 1; c <= n; ++c)
      if (c + 1 < n) corners.push_back(c);
    std::vector<int32_t> columns;
    for (int32_t t = n - 1; t >= 1; --t)
      if ((CanonicalSquares(n, t, 1) != 0) &&
          (CanonicalSquares(n, t, n) & ~(uint64_t{1} << (t - 1))) != 0)
        columns.push_back(t);
    ASSERT_EQ(plan.passes(),
              static_cast<int32_t>(corners.size() + columns.size()))
        << "N = " << n;
    for (int32_t p = 0; p < plan.passes(); ++p) {
      const CountPass pass = plan.Pass(p);
      if (p < static_cast<int32_t>(corners.size())) {
        const int32_t c = corners[p];
        ASSERT_EQ(pass.corner, c) << "N = " << n << ", pass " << p;
        ASSERT_EQ(pass.column, n) << "N = " << n << ", pass " << p;
        EXPECT_EQ(Hex(pass.row_n_ties), Hex(0)) << "N = " << n << ", c " << c;
        EXPECT_EQ(pass.edge_rows[0] | pass.edge_rows[1], 0)
            << "N = " << n << ", c " << c;
        for (int32_t r = 1; r <= n; ++r)
          ASSERT_EQ(Hex(pass.allowed[r]), Hex(CornerSquares(n, c, r)))
              << "N = " << n << ", corner pass " << c << ", row " << r;
        continue;
      }
      const int32_t t = columns[p - corners.size()];
      ASSERT_EQ(pass.column, t) << "N = " << n << ", pass " << p;
      ASSERT_EQ(pass.corner, 0) << "N = " << n << ", pass " << p;
      for (int32_t r = 1; r <= n; ++r) {
        ASSERT_EQ(Hex(pass.allowed[r]), Hex(CanonicalSquares(n, t, r)))
            << "N = " << n << ", t = " << t << ", row " << r;
        for (int32_t c = 1; c <= n; ++c) {
          if ((pass.allowed[r] >> (c - 1) & 1) == 0) continue;
          ASSERT_EQ(PlannedTiesAt(pass, n, r, c), TiesAt(n, t, r, c))
              << "N = " << n << ", t = " << t << ", square " << r << ", " << c;
        }
      }
    }
  }
}

TEST(BoardSymmetryTest, EachPassByTheMirrorAllowsWhatIsLargerThanItsImage) {
  // A placement is counted where it is larger than its mirror image, read
  // row by row: row 1 larger, or row 1 its own image and row 2 larger.
  const auto& mirror = reference::kSymmetries[1];
  for (int32_t n = 2; n <= MaxBoard; ++n) {
    if (n == 4) continue;  // Counted whole: the plan's choice for 4.
    const uint64_t full_row = RowWhere(n, [](int32_t) { return true; });
    const auto larger = [&](int32_t r) {
      return RowWhere(n, [&](int32_t c) {
        return mirror({r, c}, n).column < c;
      });
    };
    const auto own = RowWhere(n, [&](int32_t c) {
      return mirror({1, c}, n).column == c;
    });
    const CountPlan plan(n, n >= 9 ? Symmetry::kMirror : Symmetry::kAll);
    ASSERT_EQ(plan.symmetry(), Symmetry::kMirror) << "N = " << n;
    ASSERT_EQ(plan.passes(), own == 0 ? 1 : 2) << "N = " << n;
    for (int32_t p = 0; p < plan.passes(); ++p) {
      const CountPass pass = plan.Pass(p);
      for (int32_t r = 1; r <= n; ++r) {
        const uint64_t expected = p == 0   ? (r == 1 ? larger(1) : full_row)
                                  : r == 1 ? own
                                  : r == 2 ? larger(2)
                                           : full_row;
        ASSERT_EQ(Hex(pass.allowed[r]), Hex(expected))
            << "N = " << n << ", pass " << p << ", row " << r;
      }
    }
  }
}

TEST(BoardSymmetryTest, TablesOfNoSymmetryAndTheBoardOfFourCountWhole) {
  for (int32_t n = 2; n <= MaxBoard; ++n) {
    for (const Symmetry tables : {Symmetry::kNone, Symmetry::kAll}) {
      if (tables == Symmetry::kAll && n != 4) continue;
      const CountPlan plan(n, tables);
      ASSERT_EQ(plan.symmetry(), Symmetry::kNone) << "N = " << n;
      ASSERT_EQ(plan.passes(), 1) << "N = " << n;
      const CountPass pass = plan.Pass(0);
      for (int32_t r = 1; r <= n; ++r)
        ASSERT_EQ(Hex(pass.allowed[r]), Hex(~uint64_t{0} >> (64 - n)))
            << "N = " << n << ", row " << r;
    }
  }
}

}  // namespace
