// board-count.h in the portable engine, whose namespace it needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <numeric>
#include <vector>

#include "board-portable.h"
#include "board-symmetry.h"
#include "board_model.h"
#include "images.h"
#include "placement.h"
#include "placements_in_rows.h"

namespace {

using reference::PieceColumns;

/// Board n's placement whose row r (from 0) has its piece in column
/// (a * r + b) mod n (from 0): one where n, a - 1, a and a + 1 share no
/// factor, as no two pieces then share a line even around the board's
/// edges; empty otherwise.
PieceColumns Linear(int n, int a, int b) {
  const auto coprime = [n](int k) { return std::gcd(k, n) == 1; };
  if (!coprime(a - 1) || !coprime(a) || !coprime(a + 1)) return {};
  PieceColumns placement;
  for (int r = 0; r < n; ++r) placement.push_back((a * r + b) % n + 1);
  return placement;
}

/// Board n's placement that the quarter rotation preserves: from the middle,
/// the piece of row v in column a * v mod n, with a * a + 1 a multiple of n
/// (odd n); empty where no such a serves.
PieceColumns QuarterSymmetric(int n) {
  for (int a = 2; a < n - 1; ++a) {
    if ((a * a + 1) % n != 0 || Linear(n, a, 0).empty()) continue;
    const int half = n / 2;
    PieceColumns placement;
    for (int v = -half; v <= half; ++v) {
      const int u = ((a * v) % n + n + half) % n - half;
      placement.push_back(u + half + 1);
    }
    return placement;
  }
  return {};
}

/// Whether `placement` puts no two pieces on one line.
bool IsAPlacement(const PieceColumns& placement) {
  const int n = static_cast<int>(placement.size());
  for (int r = 1; r < n; ++r)
    for (int s = 0; s < r; ++s)
      if (reference::Attacks(placement[s] - 1, placement[r] - 1, r - s))
        return false;
  return true;
}

/// Rows [1..n] that hold the squares of `placements` and nothing else.
std::vector<uint64_t> RowsOf(const std::vector<PieceColumns>& placements,
                             int n) {
  std::vector<uint64_t> rows(n + 1, 0);
  for (const PieceColumns& placement : placements)
    for (int r = 1; r <= n; ++r)
      rows[r] |= uint64_t{1} << (placement[r - 1] - 1);
  return rows;
}

/// Expects CountRows in masks of Mask to count the placements over
/// `rows[1..n]` as the reference model does, square by square and by no
/// symmetry, by each symmetry of `by`.
template <typename Mask>
void ExpectTheRowsCount(int n, const std::vector<uint64_t>& rows,
                        std::initializer_list<Symmetry> by, const char* set) {
  uint64_t expected = 0;
  reference::ForEachPlacementIn({rows.begin() + 1, rows.end()},
                                [&](const PieceColumns&) { ++expected; });
  Mask masks[MaxBoard + 1] = {};
  for (int r = 1; r <= n; ++r) masks[r] = static_cast<Mask>(rows[r]);
  for (const Symmetry symmetry : by) {
    SolutionCount = 1;
    board_scan::CountRows(n, masks, symmetry);
    EXPECT_EQ(SolutionCount, expected)
        << 8 * sizeof(Mask) << "-bit masks, " << set << ", by "
        << static_cast<int>(symmetry) << ", N = " << n << ", rows "
        << board_model::HexRows(rows);
  }
}

/// Expects the count over rows that hold only the squares of board n's
/// placement of slope 2 and its mirror image, which the mirror preserves, and
/// of it and one that the quarter rotation preserves, where n has it, which no
/// symmetry preserves.
template <typename Mask>
void ExpectTheCountOverFewPlacements(int n) {
  const PieceColumns sloped = Linear(n, 2, 0);
  const PieceColumns symmetric = QuarterSymmetric(n);
  ASSERT_TRUE(IsAPlacement(sloped)) << "N = " << n;
  std::vector<PieceColumns> placements = {sloped};
  if (!symmetric.empty()) placements.push_back(symmetric);
  using enum Symmetry;
  ExpectTheRowsCount<Mask>(n,
                           RowsOf({sloped, reference::ImageOf(sloped, 1)}, n),
                           {kNone, kMirror}, "mirror images");
  ExpectTheRowsCount<Mask>(n, RowsOf(placements, n), {kNone}, "placements");
}

/// Expects the count over rows that hold only the eight images of board
/// n's placement that the quarter rotation preserves, which all eight preserve.
template <typename Mask>
void ExpectTheCountOverAQuarterSymmetricPlacementsImages(int n) {
  const PieceColumns symmetric = QuarterSymmetric(n);
  ASSERT_TRUE(IsAPlacement(symmetric)) << "N = " << n;
  using enum Symmetry;
  ExpectTheRowsCount<Mask>(n, RowsOf(reference::ImagesOf(symmetric), n),
                           {kNone, kMirror, kAll},
                           "a quarter-symmetric placement's images");
}

// Rows that no tables give (tables that free only a placement's diagonals
// leave about a quarter of the board free, a count of minutes from 29 columns
// on), but that count at once, at each width: a placement of slope 2 and one
// that the quarter rotation preserves (and so finds with the most ties) combine
// with their images in few ways.
TEST(BoardCountTest, CountsTheRowsOfAFewPlacementsByEachSymmetry) {
  for (const int n : {13, 17, 29})
    ExpectTheCountOverAQuarterSymmetricPlacementsImages<uint32_t>(n);
  for (const int n : {13, 37, 41})
    ExpectTheCountOverAQuarterSymmetricPlacementsImages<uint64_t>(n);
  for (const int n : {13, 17, 29, 31})
    ExpectTheCountOverFewPlacements<uint32_t>(n);
  for (const int n : {13, 37, 41, 47, 53, 59, 61})
    ExpectTheCountOverFewPlacements<uint64_t>(n);
}

/// Expects TallyRows by all eight in masks of Mask to tally the finds over
/// `rows[1..n]` by class as the rule does over the reference model's.
template <typename Mask>
void ExpectTheRowsTally(int n, const std::vector<uint64_t>& rows) {
  std::vector<PieceColumns> finds;
  reference::ForEachPlacementIn(
      {rows.begin() + 1, rows.end()},
      [&](const PieceColumns& placement) { finds.push_back(placement); });
  const CanonicalTally rule = board_model::TallyByTheRule(n, finds);
  Mask masks[MaxBoard + 1] = {};
  for (int r = 1; r <= n; ++r) masks[r] = static_cast<Mask>(rows[r]);
  const CanonicalTally tally = board_scan::TallyRows(n, masks, Symmetry::kAll);
  const auto where = [&] {
    return testing::Message() << 8 * sizeof(Mask) << "-bit masks, N = " << n
                              << ", " << finds.size() << " finds";
  };
  EXPECT_EQ(tally.finds, 0U) << where();
  EXPECT_EQ(tally.corner, rule.corner) << where();
  EXPECT_EQ(std::to_array(tally.by_ties), std::to_array(rule.by_ties))
      << where();
}

// Every board that counts by all eight and has a placement that the
// quarter rotation preserves, in each width that holds it: rows of its two
// images, whose finds tie most and count at once. (Rows of the eight images of
// a placement with no symmetry hold up to eight squares each, and take minutes
// from 25 columns on.)
TEST(BoardCountTest,
     TalliesTheRowsOfAQuarterSymmetricPlacementsImagesByClassAsTheRule) {
  std::vector<int> boards;
  for (int n = 9; n <= MaxBoard; ++n) {
    const PieceColumns symmetric = reference::QuarterRotationPlacement(n);
    if (symmetric.empty()) continue;
    boards.push_back(n);
    const std::vector<uint64_t> rows =
        RowsOf(reference::ImagesOf(symmetric), n);
    if (n <= 32) ExpectTheRowsTally<uint32_t>(n, rows);
    ExpectTheRowsTally<uint64_t>(n, rows);
  }
  EXPECT_GE(boards.size(), 20U);
}

}  // namespace
