// A model of the board's symmetries written square by square, for the
// tests of counting by them: the eight images of a placement, the canonical
// placements of a count by all eight and their ties, and tables that keep
// the diagonals of a placement and of its images, which every symmetry of
// the board leaves as they are.
#ifndef TAVRIN_TESTS_BOARD_IMAGES_H_
#define TAVRIN_TESTS_BOARD_IMAGES_H_

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "board.h"

namespace board_images {

/// A placement of n pieces: row r's piece in column [r - 1].
using Placement = std::vector<int>;

/// A square of the board, rows and columns from 1.
struct Square {
  int row;
  int column;
};

/// The eight ways of turning or reflecting board n: where each sends a
/// square. The first is the identity; then the mirror (column c as
/// n + 1 - c), the quarter turns and the half turn, and the reflections
/// in the middle row and in both diagonals.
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
inline Placement ImageOf(const Placement& placement, size_t g) {
  const int n = static_cast<int>(placement.size());
  const auto& send = kSymmetries[g];
  Placement image(placement.size());
  for (int r = 1; r <= n; ++r) {
    const Square to = send(Square{r, placement[r - 1]}, n);
    image[to.row - 1] = to.column;
  }
  return image;
}

/// All eight images of `placement`, the identity's first, as kSymmetries
/// orders them.
inline std::vector<Placement> ImagesOf(const Placement& placement) {
  std::vector<Placement> images;
  for (size_t g = 0; g < kSymmetries.size(); ++g)
    images.push_back(ImageOf(placement, g));
  return images;
}

/// The canonical placements among `placements` by their ties: [k - 1]
/// counts those whose row 1 column is the largest that any of their eight
/// images puts in row 1, where k of the eight put it there.
inline std::array<uint64_t, 4> TallyByTies(
    const std::vector<Placement>& placements) {
  std::array<uint64_t, 4> tally{};
  for (const Placement& placement : placements) {
    int largest = 0;
    int ties = 0;
    for (const Placement& image : ImagesOf(placement)) {
      if (image[0] > largest) ties = 0;
      largest = std::max(largest, image[0]);
      ties += image[0] == largest ? 1 : 0;
    }
    if (placement[0] == largest) ++tally.at(ties - 1);
  }
  return tally;
}

/// The placements that `tally` stands for: each canonical one with k ties
/// for 8 / k, its images over the k of them; 0 where that is no whole
/// number, as no tally by ties of any set of whole orbits gives.
inline uint64_t PlacementsOf(const std::array<uint64_t, 4>& tally) {
  uint64_t eighths = 0;
  for (size_t k = 1; k <= 4; ++k) eighths += 8 * tally[k - 1] * 24 / k;
  return eighths % 24 == 0 ? eighths / 24 : 0;
}

/// A placement of n pieces that the quarter turn leaves as it is, where
/// the first that a search of the squares' orbits, from the middle
/// columns out, meets; empty where there is none (n mod 4 is 2 or 3, and
/// n = 8 or 9).
inline Placement QuarterTurnPlacement(int n) {
  Placement columns(static_cast<size_t>(n) + 1, 0);  // By row; 0: empty.
  std::vector<bool> column(n + 1), sum(2 * n + 1), difference(2 * n + 1);
  const auto taken = [&](Square s) {
    return columns[s.row] != 0 || column[s.column] || sum[s.row + s.column] ||
           difference[s.row - s.column + n];
  };
  const auto mark = [&](Square s, bool on) {
    columns[s.row] = on ? s.column : 0;
    column[s.column] = sum[s.row + s.column] =
        difference[s.row - s.column + n] = on;
  };
  const std::function<bool()> place = [&] {
    int r = 1;
    while (r <= n && columns[r] != 0) ++r;
    if (r > n) return true;
    for (int k = 0; k < n; ++k) {
      const int c = k % 2 == 1 ? n / 2 - k / 2 : n / 2 + 1 + k / 2;
      // The square's orbit under the quarter turn, of four squares here.
      std::vector<Square> orbit;
      for (Square s{r, c}; orbit.empty() || s.row != r || s.column != c;
           s = kSymmetries[2](s, n)) {
        if (taken(s)) break;
        mark(s, true);
        orbit.push_back(s);
      }
      if (orbit.size() == 4 && place()) return true;
      for (const Square& s : orbit) mark(s, false);
    }
    return false;
  };
  if (n % 4 >= 2) return {};
  if (n % 2 == 1) mark({(n + 1) / 2, (n + 1) / 2}, true);
  if (!place()) return {};
  return {columns.begin() + 1, columns.end()};
}

/// Takes every diagonal but those of the placements `kept`, and leaves all
/// 63 columns free.
inline void KeepOnlyTheDiagonalsOf(const std::vector<Placement>& kept) {
  FreeBoard();
  std::fill(RisingFree + 2, RisingFree + 2 * MaxBoard + 1, 0);
  std::fill(FallingFree - (MaxBoard - 1), FallingFree + MaxBoard, 0);
  for (const Placement& placement : kept) {
    for (int r = 1; r <= static_cast<int>(placement.size()); ++r) {
      const int c = placement[r - 1];
      RisingFree[r + c] = FallingFree[r - c] = 1;
    }
  }
}

}  // namespace board_images

#endif  // TAVRIN_TESTS_BOARD_IMAGES_H_
