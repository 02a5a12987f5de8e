#include "board-symmetry.h"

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
