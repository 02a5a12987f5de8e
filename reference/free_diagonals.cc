/*
 * Resets the shared board tables, takes all their diagonals, then frees again each one that a
 * given piece stands on.
 */
#include "free_diagonals.h"

#include <algorithm>

#include "board.h"

namespace reference {

void FreeOnlyTheDiagonalsOf(const std::vector<PieceColumns>& placements) {
  FreeBoard();
  // Sums run 2..126; the differences below, -62..62.
  std::fill(RisingFree + 2, RisingFree + 2 * MaxBoard + 1, 0);
  std::fill(FallingFree - (MaxBoard - 1), FallingFree + MaxBoard, 0);
  for (const PieceColumns& placement : placements) {
    for (int r = 1; r <= static_cast<int>(placement.size()); ++r) {
      const int c = placement[r - 1];
      RisingFree[r + c] = FallingFree[r - c] = 1;
    }
  }
}

}  // namespace reference
