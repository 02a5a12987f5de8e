// The search loop behind SearchPlacements, which visits every find (the
// count behind CountSolutions is board-count.h's), written once over its
// parts: how a row is read (board-row.h), and a kit that holds the rows
// below a level and runs the look-ahead prunes on them (the scalar one
// below, or SSE2's lanes in board-sse2.h; the rules are those of
// board-viable.h). Each engine is this loop with one set of parts.
//
// Its words, each with the one meaning that the guide's glossary
// (doc/developers.md, Words) gives it:
// - free: not attacked by the pieces placed above. A row's free squares
//   are a mask, bit c - 1 for column c.
// - a level: the loop's state at row r: the free squares of the five rows
//   below it (below: rows r + 1 .. r + 5 as the pieces of rows 1 .. r - 1
//   leave them). The squares of row r still to try (untried) are held
//   beside it.
// - row k's turn: the step at level k - 1, once row k - 1's piece is
//   placed, that decides which squares of row k the search goes on with.
// - kept: the free squares that a look-ahead prune lets the search go on
//   with. A prune drops only squares with no find below them.
// - a find: a complete placement, a piece in each of rows 1 .. n.
// - few: the columns left once eight or fewer are, in the lanes of the
//   prunes that take them (Kit::Squares).
// - to spare a row: to take out the squares that a piece attacks.
//
// It tries the squares of a row in the order of a scan of one square at a
// time, column n down to 1, but it reads the flags of a whole row at once.
// Each level holds the free squares of the five rows below it as they
// stand with the pieces above it, so that a backtrack reads nothing. A
// square is taken only when the row below has a square from which the
// two rows after it still have one free each; the rest are skipped
// without being marked. For row n - 4, whose four rows below are the last,
// each of the three after the first must have one, and the four must hold
// between them the four columns left (but on 64-bit masks in a 64-bit
// build, which prune it as the rows above); for row n - 3, the three rows
// the three columns. Rows n - 3 to n have no level of their own: row
// n - 3's turn visits the squares it keeps one by one, and rows n - 1 and
// n are found in row n - 2's turn, where two columns are left, so that
// each square of row n - 1 that leaves row n a free one has exactly one
// find below it. A board of 4 starts with row n - 3's turn.
//
// It marks and unmarks the tables as the scan of one square at a time does
// for rows 1 to n - 3. A descent reads one row, five rows below the next
// level, before its piece is marked, and first uses it a level later with
// the pieces placed since taken out by hand: a wide load of bytes just
// stored waits for the store to reach the cache, and this takes that wait
// off every decision.
#ifndef TAVRIN_BOARD_INL_H_
#define TAVRIN_BOARD_INL_H_

#include <cassert>
#include <concepts>
#include <cstdint>
#include <type_traits>

#include "board-count.h"
#include "board-engine-namespace.h"
#include "board-row.h"
#include "board-symmetry.h"
#include "board-viable.h"
#include "board.h"

namespace board_scan {
inline namespace TAVRIN_ENGINE {

/// What the loop asks of a kit, which holds the rows below a level and runs
/// the look-ahead prunes on them. Mask is a row's free squares as the tables
/// give them, Row one as a level holds it, and Squares the lanes of up to
/// eight columns (empty where each prune takes one square at a time). A prune's
/// `free` holds the squares it checks and the rows after it those below them,
/// with the pieces above placed.
template <typename K>
concept SearchKit = std::default_initializable<typename K::Squares> &&
    requires(typename K::Mask mask, typename K::Row row,
             const typename K::Squares& few, int32_t c, int d) {
  /// `mask` as a level holds it.
  { K::FromMask(mask) } -> std::same_as<typename K::Row>;
  /// The free squares of `row`.
  { K::ToMask(row) } -> std::same_as<typename K::Mask>;
  /// `row`, d rows below a piece in column c, spared by it.
  { K::Spare(row, c, d) } -> std::same_as<typename K::Row>;
  /// `row` with only the squares of `mask` left.
  { K::Only(row, mask) } -> std::same_as<typename K::Row>;
  /// The columns of `mask`, at most eight, in the prunes' lanes.
  { K::SquaresOf(mask) } -> std::same_as<typename K::Squares>;
  /// The squares of `mask` kept over the three rows below.
  { K::Viable(mask, row, row, row) } -> std::same_as<typename K::Mask>;
  /// The same for the squares among `few`.
  { K::Viable(few, row, row, row, row) } -> std::same_as<typename K::Mask>;
  /// Row n - 3's squares among `few` kept over the last three rows.
  { K::LastThree(few, row, row, row, row) } -> std::same_as<typename K::Mask>;
  /// Row n - 4's squares among `few` kept, by the last four rows or by three.
  {
    K::AboveLastFour(few, row, row, row, row, row)
    } -> std::same_as<typename K::Mask>;
  /// Row n - 2's squares among `few` with a find below.
  { K::Exact(few, row, row, row) } -> std::same_as<typename K::Mask>;
};

/// The look-ahead prunes and row operations on masks held whole: the
/// portable engine's at every width, and SSE2's beyond 16 columns.
template <typename M>
struct ScalarKit {
  using Mask = M;
  /// A level holds a row's mask as it is.
  using Row = Mask;
  static Row FromMask(Mask m) { return m; }
  static Mask ToMask(Row row) { return row; }
  static Row Spare(Row row, int32_t c, int d) {
    return row & ~Attacked(Mask{1} << (c - 1), d);
  }
  static Row Only(Row row, Mask m) { return row & m; }
  /// No lanes to narrow: each prune takes one square at a time.
  struct Squares {};
  static Squares SquaresOf(Mask /*columns*/) { return {}; }
  static Mask Viable(Mask free, Row first, Row second, Row third) {
    return ViableEach(free, first, second, third);
  }
  static Mask Viable(const Squares& /*squares*/, Mask free, Row first,
                     Row second, Row third) {
    return ViableEach(free, first, second, third);
  }
  static Mask LastThree(const Squares& /*squares*/, Mask free, Row first,
                        Row second, Row third) {
    return LastThreeEach(free, first, second, third);
  }
  /// Over the last four rows; but for 64-bit masks in a 64-bit build over
  /// the three rows after it alone, as Viable, which is the faster there.
  static Mask AboveLastFour(const Squares& /*squares*/, Mask free, Row first,
                            Row second, Row third, Row fourth) {
    if constexpr (sizeof(Mask) == 8 && sizeof(uintptr_t) == 8) {
      static_cast<void>(fourth);
      return ViableEach(free, first, second, third);
    } else {
      return LastFourEach(free, first, second, third, fourth);
    }
  }
  static Mask Exact(const Squares& /*squares*/, Mask free, Row first,
                    Row second) {
    return ExactEach(free, first, second);
  }
};
static_assert(SearchKit<ScalarKit<uint32_t>>);
static_assert(SearchKit<ScalarKit<uint64_t>>);

/// Sets the flags of the column and diagonals of square (r, c).
inline void SetLines(int32_t r, int32_t c, uint8_t flag) {
  ColumnFree[c] = RisingFree[r + c] = FallingFree[r - c] = flag;
}

/// Row n - 2's squares `kept` of board n, each with a find below it in
/// rows n - 1 and n, which are `first` and `second` in Kit's rows: calls
/// `found` at each find one after another, as a scan of one square at a time
/// meets them. Left out of the loop, as it was before its linkage was the
/// engine's own: inlined, it cost SearchPlacements 3 to 6% from 17 columns.
template <SearchKit Kit, typename Found>
[[gnu::noinline]] void VisitLastRows(int32_t n, typename Kit::Mask kept,
                                     typename Kit::Row first,
                                     typename Kit::Row second, Found& found) {
  using Mask = typename Kit::Mask;
  for (Mask rest = kept; rest != 0;) {
    const int32_t c = Highest(rest);
    rest ^= Mask{1} << (c - 1);
    Placement[n - 2] = static_cast<uint8_t>(c);
    const Mask last = Kit::ToMask(Kit::Spare(second, c, 2));
    const Mask finds = LastTwoKept(Kit::ToMask(Kit::Spare(first, c, 1)), last);
    for (Mask next = finds; next != 0;) {
      const int32_t d = Highest(next);
      next ^= Mask{1} << (d - 1);
      Placement[n - 1] = static_cast<uint8_t>(d);
      const Mask square = last & ~Attacked(Mask{1} << (d - 1), 1);
      assert(SquareCount(square) == 1);  // The one column left.
      Placement[n] = static_cast<uint8_t>(Highest(square));
      ++SolutionCount;
      found();
    }
  }
}

/// Row n - 3's piece in column c, with row n - 2's squares `free` below it
/// and rows n - 1 and n `first` and `second`: marks c while `found` is
/// called at each find below it one after another.
template <SearchKit Kit, typename Found>
inline void VisitBelow(int32_t n, int32_t c, const typename Kit::Squares& few,
                       typename Kit::Row free, typename Kit::Row first,
                       typename Kit::Row second, Found& found) {
  const typename Kit::Mask kept = Kit::Exact(few, free, first, second);
  if (kept == 0) return;
  SetLines(n - 3, c, 0);
  VisitLastRows<Kit>(n, kept, first, second, found);
  SetLines(n - 3, c, 1);
}

/// Row n - 3's turn in a search given a hook, with `free` its squares and
/// `first`, `second` and `third` the last three rows, as the pieces above
/// leave them: visits the finds below one after another, with `mark(0)` called
/// before and `mark(1)` after, to mark the piece above while they are.
template <SearchKit Kit, typename Found, typename Mark>
inline void VisitLastFour(int32_t n, const typename Kit::Squares& few,
                          typename Kit::Row free, typename Kit::Row first,
                          typename Kit::Row second, typename Kit::Row third,
                          Found& found, Mark mark) {
  assert(n >= 4);
  using Mask = typename Kit::Mask;
  const Mask kept = Kit::LastThree(few, free, first, second, third);
  if (kept == 0) return;
  mark(0);
  for (Mask rest = kept; rest != 0;) {
    const int32_t d = Highest(rest);
    rest ^= Mask{1} << (d - 1);
    Placement[n - 3] = static_cast<uint8_t>(d);
    VisitBelow<Kit>(n, d, few, Kit::Spare(first, d, 1),
                    Kit::Spare(second, d, 2), Kit::Spare(third, d, 3), found);
  }
  mark(1);
}

/// The columns of `full_row` that rows 1..r leave free.
template <typename Mask>
Mask ColumnsLeft(Mask full_row, int32_t r) {
  Mask left = full_row;
  for (int32_t k = 1; k <= r; ++k) left &= ~(Mask{1} << (Placement[k] - 1));
  return left;
}

/// The free squares of the five rows below a level of Kit's search, with
/// the pieces above it placed.
template <SearchKit Kit>
struct Level {
  typename Kit::Row below[5];
};

/// The squares of row r + 1, `free`, that the look-ahead prune keeps, with
/// `next` the rows below it, for r + 5 < n: in a lane each for all columns
/// while more than eight are left, and in the lanes of the columns left
/// after that, which it sets in `few` when eight are.
template <SearchKit Kit>
inline typename Kit::Mask Ahead(int32_t n, int32_t r,
                                typename Kit::Mask full_row,
                                typename Kit::Row free, const Level<Kit>& next,
                                typename Kit::Squares& few) {
  assert(r + 5 < n);
  if (r + 8 < n) {
    return Kit::Viable(Kit::ToMask(free), next.below[0], next.below[1],
                       next.below[2]);
  }
  if constexpr (!std::is_empty_v<typename Kit::Squares>) {
    if (r + 8 == n) few = Kit::SquaresOf(ColumnsLeft(full_row, r));
  }
  return Kit::Viable(few, free, next.below[0], next.below[1], next.below[2]);
}

/// The squares of row r + 1, `free`, kept below row r's piece in column c,
/// with `next` the rows below it, for r + 5 <= n: row n - 4's over the last
/// four rows; any other's by Ahead, and then, where it keeps any, row r + 6
/// read into `next`, spared by c. (Each kind of row skips at a branch of
/// its own: one branch for both cost the 32-bit SSE2 engine 4%.)
template <SearchKit Kit, typename Read>
inline typename Kit::Mask KeptBelow(int32_t n, int32_t r, int32_t c,
                                    typename Kit::Mask full_row,
                                    typename Kit::Row free, Level<Kit>& next,
                                    typename Kit::Squares& few,
                                    const Read& read) {
  if (r + 5 == n) {
    return Kit::AboveLastFour(few, free, next.below[0], next.below[1],
                              next.below[2], next.below[3]);
  }
  const typename Kit::Mask kept = Ahead<Kit>(n, r, full_row, free, next, few);
  if (kept != 0) next.below[4] = Kit::Spare(Kit::FromMask(read(r + 6)), c, 6);
  return kept;
}

/// Level 1 of board n, with `read(row)` the free squares of a row: rows 2
/// to 6, a row past the last all free, so that it never stops a square
/// above it.
template <SearchKit Kit, typename Read>
Level<Kit> FirstLevel(int32_t n, const Read& read) {
  Level<Kit> level{};
  for (int32_t k = 0; k < 5; ++k) {
    level.below[k] =
        Kit::FromMask(2 + k > n ? ~typename Kit::Mask{0} : read(2 + k));
  }
  return level;
}

/// The search of Parts for boards of up to Width columns, calling `found`
/// at each find.
template <int Width, typename Parts, typename Found>
void Search(int32_t n, Found found) {
  using Kit = typename Parts::template Kit<Width>;
  using Mask = typename Kit::Mask;
  assert(2 <= n && n <= Width && n <= MaxBoard);
  const Mask full_row = static_cast<Mask>(~Mask{0} >> (8 * sizeof(Mask) - n));
  const auto read = [full_row](int32_t row) {
    return FreeSquares<Width, typename Parts::Rows, Mask>(row) & full_row;
  };
  Level<Kit> levels[MaxBoard + 1];
  Mask untried_at[MaxBoard + 1];  // Each level's untried squares.
  // The columns left once eight or fewer are, in the prunes' lanes.
  typename Kit::Squares few{};
  if (n <= 8) few = Kit::SquaresOf(full_row);
  SolutionCount = 0;
  levels[1] = FirstLevel<Kit>(n, read);
  if (n == 4) {  // Row 1 is row n - 3, with no piece above it.
    const Level<Kit>& level = levels[1];
    return VisitLastFour<Kit>(n, few, Kit::FromMask(read(1)), level.below[0],
                              level.below[1], level.below[2], found,
                              [](uint8_t) {});
  }
  int32_t r = 1;
  Mask untried = Kit::Viable(read(1), levels[1].below[0], levels[1].below[1],
                             levels[1].below[2]);
  // Boards of 2 and 3 have no placement, and row 1's prune, exact on them,
  // keeps none of its squares: the loop ends at once.
  for (;;) {
    if (untried == 0) {
      if (--r == 0) return;
      untried = untried_at[r];
      SetLines(r, Placement[r], 1);
      continue;
    }
    const int32_t c = Highest(untried);  // The highest untried.
    untried ^= Mask{1} << (c - 1);
    Placement[r] = static_cast<uint8_t>(c);
    const Level<Kit>& level = levels[r];
    Level<Kit>& next = levels[r + 1];
    const typename Kit::Row free = Kit::Spare(level.below[0], c, 1);
    next.below[0] = Kit::Spare(level.below[1], c, 2);
    next.below[1] = Kit::Spare(level.below[2], c, 3);
    next.below[2] = Kit::Spare(level.below[3], c, 4);
    // Each kind of row below has its own prune, as their odds differ: row
    // n - 3's turn here, row n - 4's and the others' in KeptBelow. A square
    // skipped leaves nothing to go on with below, and is never marked.
    if (r + 4 == n) {
      VisitLastFour<Kit>(n, few, free, next.below[0], next.below[1],
                         next.below[2], found,
                         [r, c](uint8_t flag) { SetLines(r, c, flag); });
      continue;
    }
    next.below[3] = Kit::Spare(level.below[4], c, 5);
    const Mask kept = KeptBelow<Kit>(n, r, c, full_row, free, next, few, read);
    if (kept == 0) continue;
    SetLines(r, c, 0);  // After the read.
    untried_at[r] = untried;
    untried = kept;
    ++r;
  }
}

/// The hooked search of Parts for board n, in the narrowest width that
/// holds it, calling `found` at each find.
template <typename Parts, typename Found>
void SearchAnyWidth(int32_t n, Found found) {
  if (n <= 16) {
    Search<16, Parts>(n, found);
  } else if (n <= 32) {
    Search<32, Parts>(n, found);
  } else {
    Search<64, Parts>(n, found);
  }
}

/// CountSolutions by Parts, with `levels` told of each square the count
/// takes: by CountByMasks, in the narrowest masks that hold the board.
template <typename Parts, typename Levels>
void CountAnyWidth(int32_t n, Levels levels) {
  if (n <= 32) {
    CountByMasks<32, Parts>(n, SymmetryOf(n), levels);
  } else {
    CountByMasks<64, Parts>(n, SymmetryOf(n), levels);
  }
}

}  // namespace TAVRIN_ENGINE
}  // namespace board_scan

#endif  // TAVRIN_BOARD_INL_H_
