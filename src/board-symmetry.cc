#include "board-symmetry.h"

#include <cassert>

#include "board.h"

Symmetry SymmetryOf(int32_t n) {
  // The mirror sends square (r, c) to (r, n + 1 - c): column c to
  // n + 1 - c, and the falling diagonal r - c to the rising one
  // r - c + n + 1.
  for (int32_t c = 1; c <= n; ++c)
    if (ColumnFree[c] != ColumnFree[n + 1 - c]) return Symmetry::kNone;
  for (int32_t d = 1 - n; d <= n - 1; ++d)
    if (FallingFree[d] != RisingFree[d + n + 1]) return Symmetry::kNone;
  // The reflection in the main diagonal sends (r, c) to (c, r): column c
  // to row c, which has no flag of its own, and r - c to c - r. With the
  // mirror it makes all eight.
  for (int32_t c = 1; c <= n; ++c)
    if (ColumnFree[c] == 0) return Symmetry::kMirror;
  for (int32_t d = 1; d <= n - 1; ++d)
    if (FallingFree[d] != FallingFree[-d]) return Symmetry::kMirror;
  return Symmetry::kAll;
}

Count Weighed(Symmetry symmetry, const CanonicalTally& tally) {
  if (symmetry != Symmetry::kAll)
    return symmetry == Symmetry::kMirror ? 2 * tally.finds : tally.finds;
  // With k = 3 the finds come in threes, so that a third of their number
  // is its product with the inverse of 3 modulo 2^64.
  constexpr uint64_t kThird = 0xAAAAAAAAAAAAAAABU;  // 3 * kThird is 1 mod 2^64.
  return 8 * tally.corner + 8 * tally.by_ties[0] + 4 * tally.by_ties[1] +
         8 * (kThird * tally.by_ties[2]) + 2 * tally.by_ties[3];
}

namespace {

/// Columns `first` to `last` of a row, 1 <= first <= last <= MaxBoard.
uint64_t Columns(int32_t first, int32_t last) {
  assert(1 <= first && first <= last && last <= MaxBoard);
  return ((uint64_t{2} << (last - 1)) - 1) &
         ~((uint64_t{1} << (first - 1)) - 1);
}

}  // namespace

CountPlan::CountPlan(int32_t n, Symmetry tables) : n_(n) {
  if (tables == Symmetry::kAll && n >= 9) {
    symmetry_ = Symmetry::kAll;
  } else if (tables != Symmetry::kNone && n != 4) {
    symmetry_ = Symmetry::kMirror;
  } else {
    symmetry_ = Symmetry::kNone;
  }
}

Symmetry CountPlan::symmetry() const { return symmetry_; }

int32_t CountPlan::passes() const {
  switch (symmetry_) {
    case Symmetry::kAll:  // The corner's, then t from n - 1 down to just
      return n_ - 2 + n_ / 2 - 1;  // right of the middle.
    case Symmetry::kMirror:
      return 1 + n_ % 2;
    case Symmetry::kNone:
      break;
  }
  return 1;
}

CountPass CountPlan::Pass(int32_t p) const {
  CountPass pass;
  const uint64_t full_row = Columns(1, n_);
  for (int32_t r = 1; r <= n_; ++r) pass.allowed[r] = full_row;
  const int32_t middle = (n_ + 1) / 2;  // The middle column, or its left.
  if (symmetry_ == Symmetry::kMirror) {
    pass.allowed[p + 1] = Columns(middle + 1, n_);  // Row 1, then row 2.
    if (p == 1) pass.allowed[1] = Columns(middle, middle);
  } else if (symmetry_ == Symmetry::kAll && p < n_ - 2) {
    const int32_t c = p + 1;  // Row 2's, in a corner pass.
    const uint64_t corner = full_row & ~(full_row >> 1);  // Column n.
    for (int32_t r = 3; r < n_ + 1 - c; ++r) pass.allowed[r] &= ~(corner >> 1);
    pass.allowed[1] = corner;
    pass.allowed[2] = Columns(c, c);
    pass.column = n_;
    pass.corner = c;
  } else if (symmetry_ == Symmetry::kAll) {
    const int32_t t = n_ - 1 - (p - (n_ - 2));
    const int32_t low = n_ + 1 - t;
    const uint64_t edges = Columns(1, 1) | Columns(n_, n_);
    for (int32_t r = 1; r <= n_; ++r)
      if (r < low || r > t) pass.allowed[r] &= ~edges;
    pass.allowed[1] = Columns(t, t);
    pass.allowed[n_] &= Columns(low, t);
    pass.column = t;
    pass.row_n_ties = Columns(low, low) | Columns(t, t);
    pass.edge_rows[0] = low;
    pass.edge_rows[1] = t;
  }
  return pass;
}
