// Tables that leave free only the diagonals of given placements: a search of
// board n that is shorter than the whole board's, still has those
// placements to find, and may not use the free columns beyond n.
#ifndef TAVRIN_REFERENCE_FREE_DIAGONALS_H_
#define TAVRIN_REFERENCE_FREE_DIAGONALS_H_

#include <vector>

#include "placement.h"

namespace reference {

/// Takes every diagonal but those of the placements `placements`, and leaves
/// all 63 columns free.
void FreeOnlyTheDiagonalsOf(const std::vector<PieceColumns>& placements);

}  // namespace reference

#endif  // TAVRIN_REFERENCE_FREE_DIAGONALS_H_
