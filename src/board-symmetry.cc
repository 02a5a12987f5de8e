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
  return Symmetry::kMirror;
}
