#include "placements_in_rows.h"

#include <bit>
#include <cstddef>

namespace reference {
namespace {

/// Whether no piece of `pieces`, rows 0 on, attacks column c of row `row`.
bool Unattacked(const PieceColumns& pieces, size_t row, int c) {
  for (size_t above = 0; above < pieces.size(); ++above)
    if (Attacks(pieces[above], c, static_cast<int>(row - above))) return false;
  return true;
}

/// Whether some free square of `row`, row `r`, is unattacked by `pieces`.
bool SomeUnattacked(uint64_t row, const PieceColumns& pieces, size_t r) {
  for (uint64_t rest = row; rest != 0; rest &= rest - 1)
    if (Unattacked(pieces, r, std::countr_zero(rest) + 1)) return true;
  return false;
}

/// Places the pieces of the rows below those of `pieces`.
void PlaceBelow(const std::vector<uint64_t>& rows, PieceColumns& pieces,
                const std::function<void(const PieceColumns&)>& each) {
  const size_t r = pieces.size();
  if (r == rows.size()) return each(pieces);
  for (uint64_t rest = rows[r]; rest != 0;) {
    const int c = 64 - std::countl_zero(rest);
    rest &= ~(uint64_t{1} << (c - 1));
    if (!Unattacked(pieces, r, c)) continue;
    pieces.push_back(c);
    bool open = true;
    for (size_t below = r + 1; below < rows.size() && open; ++below)
      open = SomeUnattacked(rows[below], pieces, below);
    if (open) PlaceBelow(rows, pieces, each);
    pieces.pop_back();
  }
}

}  // namespace

void ForEachPlacementIn(const std::vector<uint64_t>& rows,
                        const std::function<void(const PieceColumns&)>& each) {
  PieceColumns pieces;
  PlaceBelow(rows, pieces, each);
}

}  // namespace reference
