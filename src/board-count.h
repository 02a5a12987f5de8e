// The count behind CountSolutions, at every width: the tables read once
// into each row's free squares, then a search in registers that never
// touches them again.
//
// Each level holds the columns and the two diagonals that the pieces above
// attack, as masks (bit c - 1 for column c), the diagonals shifted one
// column per row, and the squares of its row still to try; the stack holds
// a level only while its row has squares left. A square of rows 1 .. n - 5
// is taken only when the row below has a free square, and, above row
// n - 6, the row after it one that the pieces above leave free. The last
// five rows, n - 4 .. n, have no levels: once row n - 5's piece is placed,
// each find below it completes its placement with an arrangement of the
// five columns left over them, which the rows' free squares and the
// diagonals between them must allow; the count takes those as sets
// (board-arrangements.h) in the engine's own FindSet, which the engine's
// header (board-portable.h, board-sse2.h) defines before it includes this.
//
// The count goes by the board's symmetries where the tables have them, in
// the passes of a count's plan (board-symmetry.h, TallyRows): each pass
// cuts the rows to the squares it allows, so that the search itself checks
// nothing of them, and tallies each find by its class (CanonicalTally: by
// its ties, where the pass has them), which Weighed makes into the count.
#ifndef TAVRIN_BOARD_COUNT_H_
#define TAVRIN_BOARD_COUNT_H_

#include <cassert>
#include <cstdint>

#include "board-arrangements.h"
#include "board-engine-namespace.h"
#include "board-row.h"
#include "board-symmetry.h"
#include "board-viable.h"
#include "board.h"

namespace board_scan {
inline namespace TAVRIN_ENGINE {

/// What a search tells `levels` of each square it takes: nothing in
/// CountSolutions, so that it pays for no count.
struct Uncounted {
  void Enter() const {}
};

/// The number of squares a search takes, for the benchmark.
class Counted {
 public:
  explicit Counted(uint64_t* squares) : squares_(squares) {}
  void Enter() const { ++*squares_; }

 private:
  uint64_t* squares_;
};

/// One pass of a count: the squares of each row that it allows, and where
/// its finds tie.
template <typename Mask>
struct MaskPass {
  Mask allowed[MaxBoard + 1];
  /// Where ties arise, in a count by all eight: a piece of row `low` on an
  /// edge (column 1 or n), one of row `high` on an edge, one of row n on
  /// `last_tie`. Rows 0 where none do. `edges` must hold a piece of row
  /// `high` or above, and rows below it take none.
  int32_t low, high;
  Mask edges, last_tie;
};

/// The plan's pass `planned` of board n in Mask's bits.
template <typename Mask>
inline MaskPass<Mask> MaskPassOf(int32_t n, const CountPass& planned) {
  MaskPass<Mask> pass{};
  for (int32_t r = 1; r <= n; ++r)
    pass.allowed[r] = static_cast<Mask>(planned.allowed[r]);
  pass.low = planned.edge_rows[0];
  pass.high = planned.edge_rows[1];
  pass.edges =
      pass.low == 0 ? 0 : static_cast<Mask>(Mask{1} | Mask{1} << (n - 1));
  pass.last_tie = static_cast<Mask>(planned.row_n_ties);
  return pass;
}

/// What row r + 1's turn, once row r's piece is placed (turn_[r]), does
/// besides the search's usual steps, as bits.
enum RowTurn : uint8_t {
  kTieRow = 1,      // a piece on an edge ties
  kBeforeHigh = 2,  // the row below takes the edge left, if any
  kBeforeLast = 4,  // row n - 5: the finds below are added up
};

/// A level held on the search's stack: its row, the lines that the pieces
/// above attack there, its squares still to try and the ties above it.
template <typename Mask>
struct CountLevel {
  int32_t row;
  uint32_t ties;
  Mask untried, columns, falling, rising;
};

/// The lines that the pieces above a row attack there.
template <typename Mask>
struct Lines {
  Mask columns, falling, rising;
};

/// The lines of the row below `lines`', with a piece `b` placed in it.
template <typename Mask>
inline Lines<Mask> Below(const Lines<Mask>& lines, Mask b) {
  return {lines.columns | b, (lines.falling | b) << 1, (lines.rising | b) >> 1};
}

/// The squares of `row`, d rows below `lines`' row, that they leave free.
template <typename Mask>
inline Mask FreeIn(const Lines<Mask>& lines, Mask row, int d = 0) {
  return row & ~(lines.columns | lines.falling << d | lines.rising >> d);
}

/// One pass of the count over board n, with `rows[1..n]` its rows' free
/// squares as the tables give them, and `levels` told of each square the
/// search takes; kTies where the pass has ties (its `low` is not 0).
template <typename Mask, bool kTies, typename Levels>
class PassSearch {
 public:
  PassSearch(int32_t n, const Mask (&rows)[MaxBoard + 1],
             const MaskPass<Mask>& pass, Levels levels)
      : n_(n),
        full_row_(static_cast<Mask>(~Mask{0} >> (8 * sizeof(Mask) - n))),
        pass_(pass),
        levels_(levels) {
    for (int32_t r = 1; r <= n; ++r) row_[r] = rows[r] & pass.allowed[r];
    assert(pass.low == 0 || pass.low <= n - kLastRows);  // The loop's tie.
    if (pass.low != 0) turn_[pass.low] |= kTieRow;
    if (pass.high != 0 && pass.high > n - kLastRows) {
      high_ = pass.high - (n - kLastRows + 1);
    } else if (pass.high != 0) {
      turn_[pass.high - 1] |= kBeforeHigh;
    }
    if (n > kLastRows) turn_[n - kLastRows] |= kBeforeLast;
    for (int32_t i = 0; i < kLastRows; ++i) {
      const int32_t r = n - kLastRows + 1 + i;
      if (r >= 1) {
        for (Mask m = row_[r]; m != 0; m &= m - 1)
          column_rows_[Lowest(m) - 1] |= static_cast<uint8_t>(1U << i);
      } else {
        // A board of 4 has a row 0 above it, whose only square is far
        // enough right of the board to meet none of its diagonals.
        const int32_t x = n - 1 + kLastRows * (1 - r);
        padding_ |= Mask{1} << x;
        column_rows_[x] = static_cast<uint8_t>(1U << i);
      }
    }
  }

  /// Adds the pass's finds to `tally`: by their ties where it has them,
  /// else to `plain`, one of tally's classes; n is at least 4.
  void AddFinds(CanonicalTally& tally, Count& plain) {
    CountLevel<Mask> stack[MaxBoard + 1];
    size_t top = 0;
    int32_t r = 1;
    Mask untried = row_[1];
    Lines<Mask> above{0, 0, 0};
    uint32_t ties = 0;
    if (n_ <= kLastRows) {
      AddLastRows(above, ties);
      untried = 0;
    }
    for (;;) {
      while (untried != 0) {
        const Mask b = untried & (Mask{0} - untried);
        untried ^= b;
        const Lines<Mask> below = Below(above, b);
        Mask next = FreeIn(below, row_[r + 1]);
        if (next == 0) continue;
        uint32_t k = ties;
        if (!Descends(r, b, below, next, k)) continue;
        // A level is pushed only while its row has squares left to try.
        stack[top] = {r,           ties, untried, above.columns, above.falling,
                      above.rising};
        top += untried != 0 ? 1 : 0;
        untried = next;
        above = below;
        ties = k;
        ++r;
      }
      if (top == 0) break;
      const CountLevel<Mask>& level = stack[--top];
      r = level.row;
      ties = level.ties;
      untried = level.untried;
      above = {level.columns, level.falling, level.rising};
    }
    for (size_t k = 0; k < 4; ++k) tally.by_ties[k] += by_ties_[k];
    plain += plain_;
  }

 private:
  /// Whether the search goes on below row r's piece `b` with a level of
  /// its own, with `below` the lines attacked in the row below, `next` its
  /// squares and `k` the ties; where not, the square is skipped, or it is
  /// row n - 5's and the finds below it are added up.
  [[gnu::always_inline]] bool Descends(int32_t r, Mask b,
                                       const Lines<Mask>& below, Mask& next,
                                       uint32_t& k) {
    if (kTies ? turn_[r] != 0 : r + kLastRows == n_) {
      if (!Take(r, b, below.columns, next, k)) return false;
      if (r + kLastRows == n_) {
        levels_.Enter();
        AddLastRows(below, k);
        return false;
      }
    }
    // The row after the next has a square that the pieces above leave
    // free; in the last rows, the finds' sets see to that.
    if (r + 2 <= n_ - kLastRows && FreeIn(below, row_[r + 2], 1) == 0)
      return false;
    levels_.Enter();
    return true;
  }

  /// Row `at` + 1's turn beyond the search's usual steps, with `b` row
  /// `at`'s piece, `columns` those then taken, `next` the row below's
  /// squares and `k` the ties: false where nothing is left below.
  bool Take(int32_t at, Mask b, Mask columns, Mask& next, uint32_t& k) const {
    if constexpr (!kTies) return true;
    const uint8_t kind = turn_[at];
    if ((kind & kTieRow) != 0) k += (b & pass_.edges) != 0;
    if ((kind & kBeforeHigh) != 0) {
      // Rows below take no edge: row `high` takes the one left, if any.
      const Mask open = pass_.edges & ~columns;
      if (open == pass_.edges) return false;
      if (open != 0) {
        next &= open;
        ++k;
      }
    }
    return next != 0;
  }

  /// The finds in the last rows below the lines `above` on the first of
  /// them, with `ties` those above: each an arrangement of the columns
  /// left, which the rows' free squares and the diagonals between them
  /// allow, tallied as a set. This, Descends and Tally are forced inline,
  /// so that the loop makes no calls (left to g++ 12, the 32-bit build's
  /// portable engine called this).
  [[gnu::always_inline]] void AddLastRows(const Lines<Mask>& above,
                                          uint32_t ties) {
    const ArrangementSets& sets = kArrangementSets;
    const Mask columns_left = (full_row_ & ~above.columns) | padding_;
    Mask left = columns_left;
    int32_t at[kLastRows];  // The columns left, bit numbers, from the left.
    for (int32_t& x : at) {
      x = Lowest(left) - 1;
      left &= left - 1;
    }
    int32_t spacing = 0;
    for (int32_t j = kLastRows - 2; j >= 0; --j) {
      // Not std::min: a build that does not inline would share it between
      // the engines.
      const int32_t gap = at[j + 1] - at[j];
      spacing = spacing * kLastRows + (gap < kLastRows ? gap : kLastRows) - 1;
    }
    FindSet found = SetOf(sets.apart[spacing]);
    for (int32_t s = 0; s < kLastRows; ++s)
      found = Both(found, SetOf(sets.in_rows[s][RowsFreeIn(above, at[s])]));
    if (IsEmpty(found)) return;  // As most are.
    if constexpr (kTies) {
      Tally(found, at, columns_left & pass_.last_tie, ties);
    } else {
      plain_ += SizeOf(found);
    }
  }

  /// The last rows whose square in column x + 1 (bit x) is free, with
  /// `above` the lines on the first of them: bit i for row i of them.
  [[nodiscard]] uint32_t RowsFreeIn(const Lines<Mask>& above, int32_t x) const {
    constexpr uint32_t all = (1U << kLastRows) - 1;
    // Row i's falling diagonals there are those of column x - i above.
    const int32_t from = x - (kLastRows - 1);
    const Mask falling = from >= 0 ? above.falling >> from
                                   : static_cast<Mask>(above.falling << -from);
    const uint32_t rising = static_cast<uint32_t>(above.rising >> x) & all;
    return column_rows_[x] & ~rising &
           ~kArrangementSets.reversed[static_cast<uint32_t>(falling) & all];
  }

  /// Tallies the arrangements `found` of the columns at `at` by their ties:
  /// `ties` above, one where row `high` is among the last rows and takes an
  /// edge, and one where row n takes `tie`, row n's tie column if left.
  [[gnu::always_inline]] void Tally(FindSet found,
                                    const int32_t (&at)[kLastRows], Mask tie,
                                    uint32_t ties) {
    const ArrangementSets& sets = kArrangementSets;
    const Count all = SizeOf(found);
    const bool edge_left = at[0] == 0 || at[kLastRows - 1] == n_ - 1;
    if ((high_ < 0 || !edge_left) && tie == 0) {
      by_ties_[ties] += all;
      return;
    }
    FindSet high = SetOf(sets.none);  // Row high on an edge.
    if (high_ >= 0) {
      const uint32_t row = 1U << high_;
      if (at[0] == 0) high = SetOf(sets.in_rows[0][row]);
      if (at[kLastRows - 1] == n_ - 1)
        high = Either(high, SetOf(sets.in_rows[kLastRows - 1][row]));
    }
    FindSet last = SetOf(sets.none);  // Row n on its tie column.
    if (tie != 0) {
      int32_t s = 0;  // The tie's place among the columns left.
      while (at[s] != Lowest(tie) - 1) ++s;
      last = SetOf(sets.in_rows[s][1U << (kLastRows - 1)]);
    }
    const Count both = SizeOf(Both(found, Both(high, last)));
    const Count one = SizeOf(Both(found, OneOf(high, last)));
    assert(both == 0 || ties + 2 < 4);  // Row 1's, the edge rows', row n's.
    by_ties_[ties] += all - one - both;
    if (one != 0) by_ties_[ties + 1] += one;
    if (both != 0) by_ties_[ties + 2] += both;
  }

  int32_t n_;
  Mask full_row_;
  const MaskPass<Mask>& pass_;
  Levels levels_;
  Count by_ties_[4] = {};  // As CanonicalTally's.
  Count plain_ = 0;
  Mask row_[MaxBoard + 1];
  uint8_t turn_[MaxBoard + 1] = {};
  /// Bit i of entry x: whether row i of the last rows has column x + 1.
  uint8_t column_rows_[MaxBoard + kLastRows] = {};
  Mask padding_ = 0;  // Row 0's column, where there is one.
  /// Which of the last rows is row `high`, or -1 where none.
  int32_t high_ = -1;
};

/// Adds the finds of one pass to `tally`, as PassSearch counts them. Out
/// of line: one copy serves all the passes, so that the code stays small.
template <bool kTies, typename Mask, typename Levels>
[[gnu::noinline]] void AddPassFinds(int32_t n, const Mask (&rows)[MaxBoard + 1],
                                    const MaskPass<Mask>& pass, Levels levels,
                                    CanonicalTally& tally, Count& plain) {
  if (n <= 3) return;  // No board of 2 or 3 has a placement.
  PassSearch<Mask, kTies, Levels>(n, rows, pass, levels).AddFinds(tally, plain);
}

/// Reads each row's free squares of board n, as the tables stand, into
/// `rows[1..n]`, by Parts: columns 1 .. Width, those beyond n as the
/// tables hold them (the count cuts them off).
template <int Width, typename Parts>
inline void ReadRows(int32_t n, MaskFor<Width> (&rows)[MaxBoard + 1]) {
  assert(2 <= n && n <= Width && n <= MaxBoard);
  for (int32_t r = 1; r <= n; ++r)
    rows[r] = FreeSquares<Width, typename Parts::Rows>(r);
}

/// The finds of board n whose row r's piece stands in `rows[r]`, counted
/// by `symmetry`, which the rows must have as board-symmetry.h says of the
/// tables, in the plan's passes; `levels` is told of each square the
/// search takes.
template <typename Mask, typename Levels = Uncounted>
CanonicalTally TallyRows(int32_t n, const Mask (&rows)[MaxBoard + 1],
                         Symmetry symmetry, Levels levels = {}) {
  assert(2 <= n && n <= static_cast<int32_t>(8 * sizeof(Mask)) &&
         n <= MaxBoard);
  const CountPlan plan(n, symmetry);
  CanonicalTally tally{};
  for (int32_t p = 0; p < plan.passes(); ++p) {
    const CountPass planned = plan.Pass(p);
    const MaskPass<Mask> pass = MaskPassOf<Mask>(n, planned);
    Count& plain = planned.corner != 0 ? tally.corner : tally.finds;
    if (pass.low != 0) {
      AddPassFinds<true>(n, rows, pass, levels, tally, plain);
    } else {
      AddPassFinds<false>(n, rows, pass, levels, tally, plain);
    }
  }
  return tally;
}

/// Sets SolutionCount to the placements that TallyRows finds, weighed.
template <typename Mask, typename Levels = Uncounted>
void CountRows(int32_t n, const Mask (&rows)[MaxBoard + 1], Symmetry symmetry,
               Levels levels = {}) {
  const CanonicalTally tally = TallyRows(n, rows, symmetry, levels);
  SolutionCount = Weighed(CountPlan(n, symmetry).symmetry(), tally);
}

/// CountSolutions on boards of up to Width columns by Parts, by `symmetry`,
/// which the tables must have, with `levels` told of each square the
/// search takes: the tables read once, then the rows counted.
template <int Width, typename Parts, typename Levels = Uncounted>
void CountByMasks(int32_t n, Symmetry symmetry, Levels levels = {}) {
  MaskFor<Width> rows[MaxBoard + 1];
  ReadRows<Width, Parts>(n, rows);
  CountRows(n, rows, symmetry, levels);
}

}  // namespace TAVRIN_ENGINE
}  // namespace board_scan

#endif  // TAVRIN_BOARD_COUNT_H_
