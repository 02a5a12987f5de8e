// The board's eight symmetries square by square, for the tests of counting
// by them: the eight images of a placement, the canonical placements of a
// count by all eight and their ties, and a placement that the quarter rotation
// preserves.
#ifndef TAVRIN_REFERENCE_IMAGES_H_
#define TAVRIN_REFERENCE_IMAGES_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "placement.h"

namespace reference {

/// The eight ways of rotating or reflecting board n: where each sends a
/// square. The first is the identity; then the mirror (column c as
/// n + 1 - c), a quarter rotation, the half rotation, the other quarter
/// rotation, and the reflections in the middle row and in both diagonals.
inline const std::array<std::function<Square(Square, int)>, 8> kSymmetries = {
    [](Square s, int) { return s; },
    [](Square s, int n) {
      return Square{s.row, n + 1 - s.column};
    },
    [](Square s, int n) {
      return Square{s.column, n + 1 - s.row};
    },
    [](Square s, int n) {
      return Square{n + 1 - s.row, n + 1 - s.column};
    },
    [](Square s, int n) {
      return Square{n + 1 - s.column, s.row};
    },
    [](Square s, int n) {
      return Square{n + 1 - s.row, s.column};
    },
    [](Square s, int) {
      return Square{s.column, s.row};
    },
    [](Square s, int n) {
      return Square{n + 1 - s.column, n + 1 - s.row};
    },
};

/// The image of `placement` under symmetry `g`: each of its squares sent
/// where `g` sends it, read back row by row.
PieceColumns ImageOf(const PieceColumns& placement, size_t g);

/// All eight images of `placement`, the identity's first, as kSymmetries
/// orders them.
std::vector<PieceColumns> ImagesOf(const PieceColumns& placement);

/// The canonical placements among `placements` by their ties: [k - 1]
/// counts those whose row 1 column is the largest that any of their eight
/// images puts in row 1, where k of the eight put it there.
std::array<uint64_t, 4> TallyByTies(
    const std::vector<PieceColumns>& placements);

/// The placements that `tally` stands for: each canonical one with k ties
/// for 8 / k, its images over the k of them; 0 where that is no whole
/// number, as no tally by ties of any set of whole orbits gives.
uint64_t PlacementsOf(const std::array<uint64_t, 4>& tally);

/// A placement of n pieces that the quarter rotation leaves as it is: the
/// first that a search of the squares' orbits, from the middle
/// columns out, meets; empty where there is none (n mod 4 is 2 or 3, and
/// n = 8 or 9).
PieceColumns QuarterRotationPlacement(int n);

}  // namespace reference

#endif  // TAVRIN_REFERENCE_IMAGES_H_
