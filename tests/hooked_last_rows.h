// What a search given a hook sees of rows n - 2, n - 1 and n: cases that
// put their pieces in the highest columns of each width, the finds that
// the reference model places there square by square, and the check of a
// kit's VisitLastRows and VisitBelow against them.
#ifndef TAVRIN_TESTS_HOOKED_LAST_ROWS_H_
#define TAVRIN_TESTS_HOOKED_LAST_ROWS_H_

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "board-inl.h"
#include "board.h"
#include "placement.h"
#include "placements_in_rows.h"

namespace hooked_last_rows {

/// A find's pieces in rows n - 2, n - 1 and n, and how far SolutionCount
/// stood above its start when the hook saw them.
struct Seen {
  std::array<int, 3> pieces;
  uint64_t count;
  bool operator==(const Seen&) const = default;
};

/// Column 1, in a case's columns; any other is n - k for k >= 0.
inline constexpr int kColumnOne = -1;

/// The free squares of rows n - 2, n - 1 and n, counted down from column
/// n (0 is column n, 1 column n - 1, ...), all among three columns, as the
/// last three rows of a search always are.
struct Case {
  const char* what;
  std::array<std::vector<int>, 3> rows;
};

inline const Case kCases[] = {
    {"row n's piece in the two highest, row n - 1's in column 1",
     {{{0, 1, kColumnOne}, {0, 1, kColumnOne}, {0, 1, kColumnOne}}}},
    {"row n - 2's piece in the two highest",
     {{{0, 1, 3}, {0, 1, 3}, {0, 1, 3}}}},
    {"row n - 1's piece in the highest, and row n's",
     {{{0, 2, 5}, {0, 2, 5}, {0, 2, 5}}}},
    {"row n - 1's piece in the second highest",
     {{{4, 1, kColumnOne}, {4, 1, kColumnOne}, {4, 1, kColumnOne}}}},
    {"row n - 2's highest square without a find", {{{0, 2, 5}, {0}, {2, 5}}}},
    {"each row one square, a find", {{{5}, {0}, {2}}}},
    {"three adjacent columns, no find", {{{0, 1, 2}, {0, 1, 2}, {0, 1, 2}}}},
};

/// The boards of the cases: the highest of each width and the lowest past
/// a narrower one, where a column first needs the wider mask.
inline constexpr int kBoards[] = {16, 17, 32, 33, 63};

/// The columns of a case's row on board n.
inline std::vector<int> Columns(int n, const std::vector<int>& row) {
  std::vector<int> columns;
  std::transform(row.begin(), row.end(), std::back_inserter(columns),
                 [n](int k) { return k == kColumnOne ? 1 : n - k; });
  return columns;
}

/// The mask of `columns`, bit c - 1 for column c.
template <typename Mask>
Mask MaskOf(const std::vector<int>& columns) {
  Mask mask = 0;
  for (int c : columns) mask |= Mask{1} << (c - 1);
  return mask;
}

/// The finds in rows n - 2, n - 1 and n whose free squares, with the
/// pieces above placed, are the columns of `rows`, in the search's order.
inline std::vector<Seen> ModelFinds(
    const std::array<std::vector<int>, 3>& rows) {
  std::vector<Seen> finds;
  reference::ForEachPlacementIn(
      {MaskOf<uint64_t>(rows[0]), MaskOf<uint64_t>(rows[1]),
       MaskOf<uint64_t>(rows[2])},
      [&](const reference::PieceColumns& p) {
        finds.push_back({{p[0], p[1], p[2]}, finds.size() + 1});
      });
  return finds;
}

/// Thrown by the hook past the finds expected, so that a search that
/// visits a find again and again ends.
struct TooManyFinds {};

/// The hook: records what it sees, and checks that row n - 3's piece in
/// column `above` is marked in the tables, when it is given.
struct Record {
  int n;
  int above;  // 0 when not checked.
  uint64_t start;
  size_t most;
  std::vector<Seen> seen = {};
  bool marked = true;
  void operator()() {
    seen.push_back({{Placement[n - 2], Placement[n - 1], Placement[n]},
                    SolutionCount - start});
    if (above != 0) {
      marked = marked && ColumnFree[above] == 0 &&
               RisingFree[n - 3 + above] == 0 &&
               FallingFree[n - 3 - above] == 0;
    }
    if (seen.size() > most) throw TooManyFinds{};
  }
};

/// The finds as text, for a failure's message.
inline std::string Text(const std::vector<Seen>& finds) {
  std::ostringstream text;
  for (const Seen& find : finds) {
    text << " (" << find.pieces[0] << ' ' << find.pieces[1] << ' '
         << find.pieces[2] << " #" << find.count << ')';
  }
  return finds.empty() ? " none" : text.str();
}

/// Expects VisitLastRows and VisitBelow of Parts' kit for boards of up to
/// Width columns to call the hook at each find of the model, in its
/// order, on every board of kBoards in Width's class.
template <typename Parts, int Width>
void ExpectTheLastRowsSeen() {
  using Kit = typename Parts::template Kit<Width>;
  using Mask = typename Kit::Mask;
  for (int n : kBoards) {
    if (n > Width || 2 * n <= Width) continue;
    for (const Case& test : kCases) {
      SCOPED_TRACE(testing::Message() << "board " << n << ", " << test.what);
      std::array<std::vector<int>, 3> rows;
      std::vector<int> left;
      for (size_t k = 0; k < 3; ++k) {
        rows[k] = Columns(n, test.rows[k]);
        left.insert(left.end(), rows[k].begin(), rows[k].end());
      }
      // The table's own rule: three columns left, as the search leaves.
      ASSERT_LE(std::popcount(uint64_t{MaskOf<Mask>(left)}), 3);
      const std::vector<Seen> expected = ModelFinds(rows);
      // The columns of the lanes, up to eight: the three left, and some
      // that the pieces above hold.
      Mask lanes = MaskOf<Mask>(left);
      for (int c = n; std::popcount(uint64_t{lanes}) < 8; --c)
        lanes |= Mask{1} << (c - 1);
      // Row n - 3's piece, in a column not left.
      int above = n;
      while (((lanes >> (above - 1)) & 1) != 0) --above;
      std::vector<int> kept;
      std::transform(expected.begin(), expected.end(), std::back_inserter(kept),
                     [](const Seen& find) { return find.pieces[0]; });
      const auto row = [&](size_t k) {
        return Kit::FromMask(MaskOf<Mask>(rows[k]));
      };
      for (const bool below : {false, true}) {
        SCOPED_TRACE(below ? "VisitBelow" : "VisitLastRows");
        FreeBoard();
        SolutionCount = 1000;
        Record found{n, below ? above : 0, SolutionCount, expected.size() + 1};
        try {
          if (below) {
            board_scan::VisitBelow<Kit>(n, above, Kit::SquaresOf(lanes), row(0),
                                        row(1), row(2), found);
          } else {
            board_scan::VisitLastRows<Kit>(n, MaskOf<Mask>(kept), row(1),
                                           row(2), found);
          }
        } catch (const TooManyFinds&) {
          ADD_FAILURE() << "more finds than" << Text(expected);
          FreeBoard();  // The throw skipped the unmarking.
        }
        EXPECT_EQ(Text(found.seen), Text(expected));
        EXPECT_EQ(SolutionCount - found.start, expected.size());
        EXPECT_TRUE(found.marked) << "row n - 3's piece unmarked at a find";
        const bool free = ColumnFree[above] == 1 &&
                          RisingFree[n - 3 + above] == 1 &&
                          FallingFree[n - 3 - above] == 1;
        EXPECT_TRUE(free) << "row n - 3's piece still marked after";
      }
    }
  }
  FreeBoard();
}

}  // namespace hooked_last_rows

#endif  // TAVRIN_TESTS_HOOKED_LAST_ROWS_H_
