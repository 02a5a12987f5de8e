// The placements whose pieces stand in given rows' free squares, one
// square at a time: what the search must find in its last rows, or in the
// rows that a count is given.
#ifndef TAVRIN_REFERENCE_PLACEMENTS_IN_ROWS_H_
#define TAVRIN_REFERENCE_PLACEMENTS_IN_ROWS_H_

#include <cstdint>
#include <functional>
#include <vector>

#include "placement.h"

namespace reference {

/// Calls each(pieces) for each placement of a piece in every row of
/// `rows`, the first row first, each row's free squares a mask with bit
/// c - 1 for column c, where no piece attacks another; `pieces` holds the
/// columns, row by row. Each row's squares are tried from the highest
/// column down, as the search tries them, and a square is taken only where
/// no piece above it attacks it and every row below still has a square
/// that none attacks.
void ForEachPlacementIn(const std::vector<uint64_t>& rows,
                        const std::function<void(const PieceColumns&)>& each);

}  // namespace reference

#endif  // TAVRIN_REFERENCE_PLACEMENTS_IN_ROWS_H_
