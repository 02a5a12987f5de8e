// The count behind CountSolutions from 17 columns on: the tables read once
// into each row's free squares, then a search in registers that never
// touches them again.
//
// Each level holds the columns and the two diagonals that the pieces above
// attack, as masks (bit c - 1 for column c), the diagonals shifted one
// column per row, and the squares of its row still to try; the stack keeps
// a level only while its row has squares left. A square is taken only when
// the row below keeps a free square, and the row after it one that the
// pieces above leave free. Rows n - 2 .. n have no levels: in row n - 3's
// turn they must each keep a square among the three columns left and hold
// all three between them, and then each square of row n - 2 is placed in
// turn and the finds below it in the last two rows counted at once.
//
// The count goes by the board's symmetries where the tables have them
// (board-symmetry.h), in passes (ForEachPass): each pass cuts the rows to
// the squares it allows, so that the search itself tests nothing of them,
// and weighs each find by its ties.
#ifndef TAVRIN_BOARD_COUNT_H_
#define TAVRIN_BOARD_COUNT_H_

#include <cassert>
#include <cstdint>

#include "board-row.h"
#include "board-symmetry.h"
#include "board.h"

// Each engine file's own copy, for the reason board-inl.h gives.
namespace board_scan {
namespace {  // NOLINT(cert-dcl59-cpp): meant, as said above.

/// What a search tells `levels` of each square it takes: nothing in
/// CountSolutions, so that it pays for no count.
struct Uncounted {
  [[gnu::always_inline]] void Enter() const {}
};

/// The number of squares a search takes, for the benchmark.
struct Counted {
  uint64_t* squares;
  [[gnu::always_inline]] void Enter() const { ++*squares; }
};

/// One pass of a count: the squares of each row that it allows, and what
/// weighs its finds.
template <typename Mask>
struct MaskPass {
  Mask allowed[MaxBoard + 1];
  /// Where ties arise, in a count by all eight: a piece of row `low` on an
  /// edge (column 1 or n), one of row `high` on an edge, one of row n on
  /// `last_tie`. Rows 0 where none do. `edges` must hold a piece of row
  /// `high` or above, and rows below it take none.
  int32_t low, high;
  Mask edges, last_tie;
  /// A find with k ties weighs weight[k] (k up to 3, the rest spare).
  uint64_t weight[5];
};

/// The passes of a count of board n by `symmetry`, each given in turn to
/// `count(pass)`; returns the factor by which their weighed sum is the
/// count, modulo 2^64.
///
/// By all eight (board-inl.h's RowOneTurns says why it is exact): with
/// row 1 in the corner, as said below; then a pass for each column t of
/// row 1 from n - 1 down to just right of the middle, with columns 1 and n
/// only in rows n + 1 - t .. t and row n only in columns n + 1 - t .. t; a
/// tie for row n's piece in column n + 1 - t or t and for that of row
/// n + 1 - t or t in column 1 or n; a find with k ties weighs 24 / (k + 1),
/// and the sum a third of it.
/// By the mirror: row 1 right of the middle, then (odd n) row 1 in the
/// middle with row 2 right of it, each find weighing 2.
template <typename Mask, typename Count>
[[gnu::always_inline]] inline uint64_t ForEachPass(int32_t n, Symmetry symmetry,
                                                   MaskPass<Mask>& pass,
                                                   Count count) {
  const auto bit = [](int32_t c) { return Mask{1} << (c - 1); };
  const Mask board = static_cast<Mask>(~Mask{0} >> (8 * sizeof(Mask) - n));
  const Mask right = board & ~((Mask{1} << ((n + 1) / 2)) - 1);
  for (int32_t r = 1; r <= n; ++r) pass.allowed[r] = board;
  pass.low = pass.high = 0;
  pass.edges = pass.last_tie = 0;
  for (uint64_t& w : pass.weight) w = 1;
  if (symmetry == Symmetry::kNone) {
    count(pass);
    return 1;
  }
  if (symmetry == Symmetry::kMirror) {
    for (uint64_t& w : pass.weight) w = 2;
    pass.allowed[1] = right;
    count(pass);
    if (n % 2 == 1) {
      pass.allowed[1] = bit(n / 2 + 1);
      pass.allowed[2] = right;
      count(pass);
    }
    return 1;
  }
  const Mask edges = bit(1) | bit(n);
  constexpr uint64_t kWeights[5] = {24, 12, 8, 6, 0};
  for (int32_t k = 0; k < 5; ++k) pass.weight[k] = kWeights[k];
  // Row 1 in the corner: no such placement is its own image, and one other
  // image, in the diagonal through the corner, keeps the corner piece. Of
  // the two, the one counted has row 2's piece, in column c, nearer column
  // n than the row of column n - 1's piece is to row 1: that row is
  // n + 1 - c or more (n + 1 - c itself shares a diagonal with row 2's
  // piece). Each counts 8, without ties.
  if (n >= 3) {
    pass.allowed[1] = bit(n);
    for (int32_t c = 1; c + 2 <= n; ++c) {
      pass.allowed[2] = bit(c);
      for (int32_t r = 3; r <= n; ++r)
        pass.allowed[r] = r < n + 1 - c ? board & ~bit(n - 1) : board;
      count(pass);
    }
  }
  pass.edges = edges;
  for (int32_t t = n - 1; 2 * t > n + 1; --t) {
    const int32_t low = n + 1 - t;
    for (int32_t r = 1; r <= n; ++r)
      pass.allowed[r] = r < low || r > t ? board & ~edges : board;
    pass.allowed[1] = bit(t);
    pass.allowed[n] &=
        static_cast<Mask>(board >> (n - (t - low + 1)) << (low - 1));
    pass.low = low;
    pass.high = t;
    pass.last_tie = bit(low) | bit(t);
    count(pass);
  }
  return 0xAAAAAAAAAAAAAAABU;  // 3 times it is 1 modulo 2^64.
}

/// What row r's turn does besides the search's usual steps, as bits.
enum RowTurn : uint8_t {
  kTieRow = 1,      // a piece on an edge ties
  kBeforeHigh = 2,  // the row below takes the edge left, if any
  kBeforeLast = 4,  // row n - 3: the finds below are added up
};

/// A level kept on the search's stack: its row, the lines that the pieces
/// above attack there, its squares still to try and the ties above it.
template <typename Mask>
struct CountLevel {
  int32_t row;
  uint32_t ties;
  Mask untried, columns, rising, falling;
};

/// The weighed finds of one pass over board n, whose rows' free squares,
/// as the tables give them, are `rows[1..n]`; kTies where the pass has
/// ties (its `low` is not 0). Out of line: one copy for every pass keeps
/// the loop small.
template <typename Parts, bool kTies, typename Mask, typename Levels>
[[gnu::noinline]] uint64_t CountPassFinds(int32_t n, const Mask* rows,
                                          const MaskPass<Mask>& pass,
                                          Levels levels) {
  if (n <= 3) return 0;  // No board of 2 or 3 has a placement.
  // Rows past the last are all free, so that the look-ahead below never
  // stops at them.
  Mask row[MaxBoard + 3];
  for (int32_t r = 1; r <= n; ++r) row[r] = rows[r] & pass.allowed[r];
  row[n + 1] = row[n + 2] = ~Mask{0};
  uint8_t turn[MaxBoard + 1] = {};
  if (pass.low != 0) turn[pass.low] |= kTieRow;
  if (pass.high != 0) turn[pass.high - 1] |= kBeforeHigh;
  turn[n - 3] |= kBeforeLast;
  const Mask board = static_cast<Mask>(~Mask{0} >> (8 * sizeof(Mask) - n));
  uint64_t sum = 0;
  // The finds below row n - 2's turn, with `columns`, `rising` and
  // `falling` attacked in row n - 1 and `free` its squares. Two columns
  // are left, low and high: a find puts one in row n - 1 and the other in
  // row n, which the pieces above leave `open`, and they must not touch.
  const auto add_last_two = [&sum, &pass, board, last = row[n]](
                                Mask free, Mask columns, Mask rising,
                                Mask falling, uint32_t ties) {
    const Mask left = board & ~columns;
    const Mask low = left & (Mask{0} - left);
    const Mask high = left ^ low;
    const Mask open = last & ~(columns | rising << 1 | falling >> 1);
    if ((left & left << 1) != 0) return;
    const bool high_last = (free & low) != 0 && (open & high) != 0;
    const bool low_last = (free & high) != 0 && (open & low) != 0;
    if constexpr (kTies) {
      if (high_last) sum += pass.weight[ties + ((high & pass.last_tie) != 0)];
      if (low_last) sum += pass.weight[ties + ((low & pass.last_tie) != 0)];
    } else {
      sum += uint64_t{high_last} + uint64_t{low_last};
    }
  };
  // Row `at`'s turn beyond the search's usual steps, with `b` its piece,
  // `c` the columns then taken, `next` the row below's squares and `k` the
  // ties: false where nothing is left below.
  const auto take = [&pass, &turn](int32_t at, Mask b, Mask c, Mask& next,
                                   uint32_t& k) {
    if constexpr (!kTies) return true;
    const uint8_t kind = turn[at];
    if ((kind & kTieRow) != 0) k += (b & pass.edges) != 0;
    if ((kind & kBeforeHigh) != 0) {
      // Rows below take no edge: row `high` takes the one left, if any.
      const Mask open = pass.edges & ~c;
      if (open == pass.edges) return false;
      if (open != 0) {
        next &= open;
        ++k;
      }
    }
    return next != 0;
  };
  // Row n - 3's turn: each square of row n - 2 in `free` placed in turn,
  // and the finds below it added up. First, each of the last three rows
  // must keep a free square among the three columns left, and together
  // they must hold all three.
  const auto add_last_three = [&](Mask free, Mask columns, Mask rising,
                                  Mask falling, uint32_t ties) {
    const Mask left = board & ~columns;
    const Mask second = left & row[n - 1] & ~(rising << 1 | falling >> 1);
    const Mask third = left & row[n] & ~(rising << 2 | falling >> 2);
    if (second == 0 || third == 0 || (free | second | third) != left) return;
    for (; free != 0; free &= free - 1) {
      const Mask b = free & (Mask{0} - free);
      const Mask c = columns | b;
      const Mask up = (rising | b) << 1;
      const Mask down = (falling | b) >> 1;
      Mask next = row[n - 1] & ~(c | up | down);
      uint32_t k = ties;
      if (take(n - 2, b, c, next, k)) add_last_two(next, c, up, down, k);
    }
  };
  CountLevel<Mask> stack[MaxBoard + 1];
  CountLevel<Mask>* top = stack;
  int32_t r = 1;
  Mask untried = row[1];
  Mask columns = 0, rising = 0, falling = 0;
  uint32_t ties = 0;
  for (;;) {
    while (untried != 0) {
      const Mask b = untried & (Mask{0} - untried);
      untried ^= b;
      const Mask c = columns | b;
      const Mask up = (rising | b) << 1;
      const Mask down = (falling | b) >> 1;
      Mask next = row[r + 1] & ~(c | up | down);
      if (next == 0) continue;
      uint32_t k = ties;
      if (kTies ? turn[r] != 0 : r + 3 == n) {
        if (!take(r, b, c, next, k)) continue;
        if (r + 3 == n) {
          levels.Enter();
          add_last_three(next, c, up, down, k);
          continue;
        }
      }
      // The row after the next keeps a square that the pieces above leave
      // free.
      if ((row[r + 2] & ~(c | up << 1 | down >> 1)) == 0) continue;
      levels.Enter();
      // A level is kept only while its row has squares left to try.
      *top = {r, ties, untried, columns, rising, falling};
      top += untried != 0 ? 1 : 0;
      untried = next;
      columns = c;
      rising = up;
      falling = down;
      ties = k;
      ++r;
    }
    if (top == stack) return kTies ? sum : sum * pass.weight[0];
    --top;
    r = top->row;
    ties = top->ties;
    untried = top->untried;
    columns = top->columns;
    rising = top->rising;
    falling = top->falling;
  }
}

/// CountSolutions on boards of up to Width columns by Parts, by `symmetry`,
/// which the tables must have, with `levels` told of each square the
/// search takes.
template <int Width, typename Parts, typename Levels = Uncounted>
void CountByMasks(int32_t n, Symmetry symmetry, Levels levels = {}) {
  using Mask = MaskFor<Width>;
  assert(2 <= n && n <= Width && n <= MaxBoard);
  Mask rows[MaxBoard + 1];
  for (int32_t r = 1; r <= n; ++r)
    rows[r] = FreeSquares<Width, typename Parts::Rows>(r);
  MaskPass<Mask> pass;
  uint64_t sum = 0;
  const uint64_t factor =
      ForEachPass<Mask>(n, symmetry, pass, [&](const MaskPass<Mask>& p) {
        sum += p.low != 0 ? CountPassFinds<Parts, true>(n, rows, p, levels)
                          : CountPassFinds<Parts, false>(n, rows, p, levels);
      });
  SolutionCount = sum * factor;
}

}  // namespace
}  // namespace board_scan

#endif  // TAVRIN_BOARD_COUNT_H_
