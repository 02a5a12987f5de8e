/*
 * Carries placements through the board's symmetries and counts by them. TallyByTies compares the
 * images that ImagesOf builds, and PlacementsOf turns its tally back into a number of placements.
 * QuarterRotationPlacement works apart from these, backtracking over whole orbits of squares.
 */
#include "images.h"

#include <algorithm>

namespace reference {

PieceColumns ImageOf(const PieceColumns& placement, size_t g) {
  const int n = static_cast<int>(placement.size());
  const auto& send = kSymmetries[g];
  PieceColumns image(placement.size());
  for (int r = 1; r <= n; ++r) {
    const Square to = send(Square{r, placement[r - 1]}, n);
    image[to.row - 1] = to.column;
  }
  return image;
}

std::vector<PieceColumns> ImagesOf(const PieceColumns& placement) {
  std::vector<PieceColumns> images;
  for (size_t g = 0; g < kSymmetries.size(); ++g)
    images.push_back(ImageOf(placement, g));
  return images;
}

std::array<uint64_t, 4> TallyByTies(
    const std::vector<PieceColumns>& placements) {
  std::array<uint64_t, 4> tally{};
  for (const PieceColumns& placement : placements) {
    int largest = 0;
    int ties = 0;
    for (const PieceColumns& image : ImagesOf(placement)) {
      // A larger column starts the count again: 3, 5, 5 gives ties of 1, 1, 2.
      if (image[0] > largest) ties = 0;
      largest = std::max(largest, image[0]);
      ties += image[0] == largest ? 1 : 0;
    }
    if (placement[0] == largest) ++tally.at(ties - 1);
  }
  return tally;
}

uint64_t PlacementsOf(const std::array<uint64_t, 4>& tally) {
  uint64_t eighths = 0;
  // Sums in 24ths, which every k from 1 to 4 divides: one placement with 3 ties adds 64, no
  // multiple of 24, so the result is 0; three add 192, giving 8.
  for (size_t k = 1; k <= 4; ++k) eighths += 8 * tally[k - 1] * 24 / k;
  return eighths % 24 == 0 ? eighths / 24 : 0;
}

PieceColumns QuarterRotationPlacement(int n) {
  PieceColumns columns(static_cast<size_t>(n) + 1, 0);  // By row; 0: empty.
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
      // From the middle outwards: for n = 12, columns 7, 6, 8, 5 and so on.
      const int c = k % 2 == 1 ? n / 2 - k / 2 : n / 2 + 1 + k / 2;
      // The square's orbit under the quarter rotation, of four squares here.
      std::vector<Square> orbit;
      for (Square s{r, c}; orbit.empty() || s.row != r || s.column != c;
           s = kSymmetries[2](s, n)) {
        // Each square is marked before the next is tested, so an orbit that attacks itself stops
        // short of four.
        if (taken(s)) break;
        mark(s, true);
        orbit.push_back(s);
      }
      if (orbit.size() == 4 && place()) return true;
      // Undoes short orbits too; only squares found free were marked, so no other piece's lines
      // are cleared.
      for (const Square& s : orbit) mark(s, false);
    }
    return false;
  };
  // Pieces off the centre come in fours, so n, or n - 1 with a centre piece, must be a multiple of
  // 4.
  if (n % 4 >= 2) return {};
  if (n % 2 == 1) mark({(n + 1) / 2, (n + 1) / 2}, true);
  if (!place()) return {};
  return {columns.begin() + 1, columns.end()};
}

}  // namespace reference
