// classic-counter N: the number of ways to place N non-attacking pieces on
// an N x N board (N from 1 to 32, counted modulo 2^64), written the classic
// way as a yardstick for Tavrin's speed; it is not part of Tavrin.
//
// Bitboards in registers: bit c of a mask is column c (0 .. N - 1), and a
// row's attacks are the columns taken, the falling diagonals (one column
// up a row) and the rising ones (one column down). Of the eight images of
// a placement under the board's rotations and reflections it searches only
// those that a canonical rule picks:
// - the corner branch: row 0's piece in column 0, row 1's in column a
//   (2 .. N - 2) and column 1's in a row below a, which picks one of the
//   two images with a piece in that corner; each counts 8;
// - the other branch: row 0's piece in column t left of the middle, t the
//   least distance of any edge's piece from a corner, which bars columns
//   0 and N - 1 off rows 1 .. t - 1 and N - t .. N - 1, and row N - 1 in
//   columns t .. N - 1 - t. A rotation of the placement puts t in row 0 too
//   only if a piece stands on one of three squares (the one-square checks);
//   only then is it compared with those rotations, and counted if it is the
//   least of them, with the size of its orbit: 2, 4 or 8; else 8.
// A square is taken only if the next row has a free square, and the row
// after it too; rows N - 3 .. N - 1 are counted without levels of their
// own; the levels are an explicit stack.
#include <cinttypes>
#include <cstdint>
#include <cstdio>

namespace {

using Mask = std::uint32_t;
using Count = std::uint64_t;
constexpr int kMaxSize = 32;

/// The lowest set bit of `m`.
Mask Lowest(Mask m) { return m & (0U - m); }

/// The column of the single bit `m`.
int ColumnOf(Mask m) { return __builtin_ctz(m); }

/// A level of the search pushed on the stack: the attacks on its row, the
/// squares it has still to try, and the row's allowed squares.
struct Level {
  Mask columns;
  Mask left;
  Mask right;
  Mask free;
  struct Row* row;
};

/// A row of the board: the squares it allows, and, in the other branch,
/// the columns taken above it while the search is below it.
struct Row {
  Mask allowed;
  Mask taken;
};

/// One part of the count: the board, the column of row 0's piece (the
/// other branch's t), and its rows.
struct Branch {
  int size;
  int top;
  Row rows[kMaxSize];
};

/// The sign of `rows` (row r's piece in column rows[r]) against the image
/// whose row i holds column image(i), compared row by row from row 0.
template <typename Image>
int Compare(const int* rows, int size, Image image) {
  for (int i = 0; i < size; ++i) {
    if (rows[i] != image(i)) return rows[i] < image(i) ? -1 : 1;
  }
  return 0;
}

/// The weight of a placement of the other branch: 0 where a rotation that also
/// puts `top` in row 0 comes first, else the size of its orbit (2 when the
/// quarter rotation preserves it, 4 when the half rotation does, else 8).
int Weight(const int* rows, int size, int top) {
  int row_of[kMaxSize];
  for (int r = 0; r < size; ++r) row_of[rows[r]] = r;
  const int last = size - 1;
  if (rows[last - top] == 0) {  // The quarter rotation clockwise.
    const int sign =
        Compare(rows, size, [&](int i) { return last - row_of[i]; });
    if (sign > 0) return 0;
    if (sign == 0) return 2;
  }
  if (rows[last] == last - top) {  // The half rotation.
    const int sign =
        Compare(rows, size, [&](int i) { return last - rows[last - i]; });
    if (sign > 0) return 0;
    if (sign == 0) return 4;
  }
  if (rows[top] == last &&  // The quarter rotation anticlockwise.
      Compare(rows, size, [&](int i) { return row_of[last - i]; }) > 0) {
    return 0;
  }
  return 8;
}

/// The squares rows n - 3 .. n - 1 allow, and the board's columns.
struct LastRows {
  Mask second;
  Mask last;
  Mask all;
};

/// The placements of rows n - 2 and n - 1 below the attacks (c, l, r) on
/// row n - 2, whose free squares are `free`: the two columns left, one to
/// a row, row n - 1's free of the rows above n - 2 and not beside row
/// n - 2's. `low_high` is row n - 2's piece in the lower column.
struct LastTwo {
  Mask low;
  Mask high;
  bool low_high;
  bool high_low;

  LastTwo(Mask c, Mask l, Mask r, Mask free, const LastRows& rows)
      : low(Lowest(rows.all & ~c)), high((rows.all & ~c) ^ low) {
    const Mask below = ~((l << 1) | (r >> 1)) & rows.last;
    const bool apart = (high & (low << 1)) == 0;
    low_high = apart && (free & low) != 0 && (below & high) != 0;
    high_low = apart && (free & high) != 0 && (below & low) != 0;
  }
};

/// Calls `found(bit, two)` for each square `bit` of `free`, the free
/// squares of row n - 3 below the attacks (c, l, r), with the placements
/// of the two rows below it.
template <typename Found>
void VisitLastThree(Mask c, Mask l, Mask r, Mask free, const LastRows& rows,
                    Found found) {
  while (free != 0) {
    const Mask bit = Lowest(free);
    free ^= bit;
    const Mask c2 = c | bit;
    const Mask l2 = (l | bit) << 1;
    const Mask r2 = (r | bit) >> 1;
    found(bit, LastTwo(c2, l2, r2, ~(c2 | l2 | r2) & rows.second, rows));
  }
}

/// The weighed placements of rows n - 3 .. n - 1 of the other branch
/// below the attacks (c, l, r) on row n - 3, whose free squares are
/// `free`, the rows above holding the columns taken above them.
[[gnu::noinline]] Count Settle(const Branch& branch, const LastRows& rows,
                               Mask c, Mask l, Mask r, Mask free) {
  const int n = branch.size;
  const int top = branch.top;
  const Row* board = branch.rows;
  int placed[kMaxSize];
  for (int row = 0; row < n - 3; ++row) {
    placed[row] = ColumnOf(board[row + 1].taken ^ board[row].taken);
  }
  Count weighed = 0;
  VisitLastThree(c, l, r, free, rows, [&](Mask bit, const LastTwo& two) {
    placed[n - 3] = ColumnOf(bit);
    for (int k = 0; k < 2; ++k) {
      if (!(k == 0 ? two.low_high : two.high_low)) continue;
      placed[n - 2] = ColumnOf(k == 0 ? two.low : two.high);
      placed[n - 1] = ColumnOf(k == 0 ? two.high : two.low);
      // The one-square checks: a rotation puts `top` in row 0 only from these.
      const bool may_tie = placed[n - 1 - top] == 0 ||
                           placed[n - 1] == n - 1 - top || placed[top] == n - 1;
      weighed += static_cast<Count>(may_tie ? Weight(placed, n, top) : 8);
    }
  });
  return weighed;
}

/// Counts the placements of rows `start` .. n - 1 (`start` at most n - 3)
/// below the attacks (`columns`, `left`, `right`) on row `start`: each 8
/// times, or, with `kRotations` (the other branch), by `Weight` where a piece
/// on a one-square check's square lets a rotation tie. With `kRotations`, the
/// rows down to `start` hold the columns taken above them, and the search
/// writes those of the rows below.
template <bool kRotations>
Count Search(Branch& branch, int start, Mask columns, Mask left, Mask right) {
  const int n = branch.size;
  Row* const board = branch.rows;
  const LastRows rows{board[n - 2].allowed, board[n - 1].allowed,
                      n == kMaxSize ? ~0U : (1U << n) - 1};
  const Mask edges = 1U | (1U << (n - 1));
  // The columns of rows n - 3 .. n - 1 whose piece may let a rotation tie.
  const int top = branch.top;
  const Mask tie_columns = (1U << (n - 1 - top)) | (top <= 2 ? 1U : 0U) |
                           (top == n - 3 ? 1U << (n - 1) : 0U);
  Count eights = 0;
  Count weighed = 0;

  // Rows n - 3 .. n - 1 below the attacks (c, l, r) on row n - 3, whose
  // free squares are `free`.
  auto last_three = [&](Mask c, Mask l, Mask r, Mask free) {
    Count found = 0;
    VisitLastThree(c, l, r, free, rows, [&](Mask, const LastTwo& two) {
      found += Count{two.low_high} + Count{two.high_low};
    });
    if constexpr (kRotations) {
      // cppcheck-suppress knownConditionTrueFalse ; the visit adds to it
      if (found == 0) return;
      board[n - 3].taken = c;
      auto piece = [&](int row) {
        return board[row + 1].taken ^ board[row].taken;
      };
      if ((rows.all & ~c & tie_columns) != 0 ||
          (top < n - 3 && piece(top) == 1U << (n - 1)) ||
          (n - 1 - top < n - 3 && piece(n - 1 - top) == 1)) {
        weighed += Settle(branch, rows, c, l, r, free);
        return;
      }
    }
    eights += found;
  };

  Mask free = ~(columns | left | right) & board[start].allowed;
  if (start == n - 3) {
    last_three(columns, left, right, free);
    return 8 * eights + weighed;
  }
  Level stack[kMaxSize];
  Level* frame = stack;
  Row* row = board + start;
  const Row* const leaf_row = board + n - 4;
  const Row* const edge_row = board + n - 1 - branch.top;
  for (;;) {
    while (free != 0) {
      const Mask bit = Lowest(free);
      free ^= bit;
      const Mask c = columns | bit;
      const Mask l = (left | bit) << 1;
      const Mask r = (right | bit) >> 1;
      Mask next = ~(c | l | r) & row[1].allowed;
      if constexpr (kRotations) {
        // The rows below n - 1 - t leave the edges free: that row takes the
        // edge still free, and cannot be reached with both free.
        if (row + 1 == edge_row) {
          const Mask missing = edges & ~c;
          next &= missing == 0 ? ~0U : missing == edges ? 0U : missing;
        }
      }
      if (next == 0) continue;
      if (row == leaf_row) {
        // Each of the last three rows must have a free square in the three
        // columns left, and together they must cover all three.
        const Mask left3 = rows.all & ~c;
        const Mask second = left3 & ~((l << 1) | (r >> 1)) & rows.second;
        const Mask last = left3 & ~((l << 2) | (r >> 2)) & rows.last;
        if (second != 0 && last != 0 && (next | second | last) == left3) {
          last_three(c, l, r, next);
        }
        continue;
      }
      if ((~(c | (l << 1) | (r >> 1)) & row[2].allowed) == 0) continue;
      // A level is pushed only while its row has squares left to try.
      *frame = {columns, left, right, free, row};
      frame += free != 0 ? 1 : 0;
      ++row;
      if constexpr (kRotations) row->taken = c;
      columns = c;
      left = l;
      right = r;
      free = next;
    }
    if (frame == stack) break;
    --frame;
    columns = frame->columns;
    left = frame->left;
    right = frame->right;
    free = frame->free;
    row = frame->row;
  }
  return 8 * eights + weighed;
}

/// The placements of board `n`, counted modulo 2^64.
Count CountAll(int n) {
  if (n == 1) return 1;
  const Mask all = n == kMaxSize ? ~0U : (1U << n) - 1;
  const Mask edges = 1U | (1U << (n - 1));
  Count total = 0;
  // Row 0's piece in column 0 and row 1's in column a; rows 2 .. a leave
  // column 1 free. (A board of 4 has no placement with a corner piece.)
  for (int a = 2; a <= n - 2 && n >= 5; ++a) {
    Branch branch{n, 0, {}};
    for (int row = 0; row < n; ++row) {
      branch.rows[row].allowed = row <= a ? all & ~2U : all;
    }
    const Mask second = 1U << a;
    total +=
        Search<false>(branch, 2, 1U | second, (2U | second) << 1, second >> 1);
  }
  // Row 0's piece in column t, left of the middle.
  for (int t = 1; 2 * t <= n - 2; ++t) {
    Branch branch{n, t, {}};
    for (int row = 0; row < n; ++row) {
      branch.rows[row].allowed = row < t || row >= n - t ? all & ~edges : all;
    }
    branch.rows[n - 1].allowed = ((1U << (n - t)) - 1) & ~((1U << t) - 1);
    const Mask first = 1U << t;
    branch.rows[1].taken = first;
    total += Search<true>(branch, 1, first, first << 1, first >> 1);
  }
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  int n = 0;
  if (argc == 2) {
    for (const char* digit = argv[1]; *digit != 0 && n <= kMaxSize; ++digit) {
      if (*digit < '0' || *digit > '9') {
        n = 0;
        break;
      }
      n = 10 * n + (*digit - '0');
    }
  }
  if (n < 1 || n > kMaxSize) {
    std::fputs("usage: classic-counter N   (N from 1 to 32)\n", stderr);
    return 2;
  }
  std::printf("%" PRIu64 "\n", CountAll(n));
  return 0;
}
