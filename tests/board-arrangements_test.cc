// The arrangement sets against a model of the last rows: which rows may
// take which column, and which permutations share a diagonal. The sets keep
// their own order of the arrangements, so the tests look only at sizes of
// sets and at how sets relate.
#include "board-arrangements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr int32_t kAllRows = (1 << kLastRows) - 1;

/// The row of each column left, column 0 first.
using RowOfColumn = std::array<int32_t, kLastRows>;

/// The board positions of the columns left, left to right.
using Positions = std::array<int32_t, kLastRows>;

/// The rows in which each column's square is free, bit i for row i.
using Masks = std::array<int32_t, kLastRows>;

Arrangements Intersection(const Arrangements& a, const Arrangements& b) {
  return {{a.words[0] & b.words[0], a.words[1] & b.words[1]}};
}

Arrangements Union(const Arrangements& a, const Arrangements& b) {
  return {{a.words[0] | b.words[0], a.words[1] | b.words[1]}};
}

int32_t Size(const Arrangements& a) {
  return std::popcount(a.words[0]) + std::popcount(a.words[1]);
}

bool Same(const Arrangements& a, const Arrangements& b) {
  return a.words[0] == b.words[0] && a.words[1] == b.words[1];
}

/// Every way to give each column a row of its own.
std::vector<RowOfColumn> Permutations() {
  RowOfColumn rows{0, 1, 2, 3, 4};
  std::vector<RowOfColumn> all;
  do all.push_back(rows);
  while (std::next_permutation(rows.begin(), rows.end()));
  return all;
}

/// Whether two of the pieces, column s's at (rows[s], positions[s]), share
/// a diagonal.
bool ShareADiagonal(const RowOfColumn& rows, const Positions& positions) {
  for (int32_t s = 0; s < kLastRows; ++s)
    for (int32_t t = s + 1; t < kLastRows; ++t)
      if (std::abs(rows[s] - rows[t]) == positions[t] - positions[s])
        return true;
  return false;
}

/// The spacing of the columns at `positions`: each gap, 5 or more as 5.
int32_t Spacing(const Positions& positions) {
  int32_t spacing = 0;
  int32_t place = 1;
  for (int32_t j = 0; j + 1 < kLastRows; ++j) {
    spacing +=
        (std::min(positions[j + 1] - positions[j], kLastRows) - 1) * place;
    place *= kLastRows;
  }
  return spacing;
}

/// Columns whose spacing is `spacing`: gap j is its digit j plus one.
Positions SpacedBy(int32_t spacing) {
  Positions positions{};
  for (int32_t j = 0; j + 1 < kLastRows; ++j) {
    positions[j + 1] = positions[j] + spacing % kLastRows + 1;
    spacing /= kLastRows;
  }
  return positions;
}

/// The sets' arrangements that give column s row rows[s]: one, where
/// rows are a permutation.
Arrangements TheArrangement(const RowOfColumn& rows) {
  Arrangements set = kArrangementSets.in_rows[0][1 << rows[0]];
  for (int32_t s = 1; s < kLastRows; ++s)
    set = Intersection(set, kArrangementSets.in_rows[s][1 << rows[s]]);
  return set;
}

/// The sets' count of the last rows: the size of the intersection.
int32_t SetsCount(const Positions& positions, const Masks& masks) {
  Arrangements set = kArrangementSets.apart[Spacing(positions)];
  for (int32_t s = 0; s < kLastRows; ++s)
    set = Intersection(set, kArrangementSets.in_rows[s][masks[s]]);
  return Size(set);
}

/// The same count by trying every permutation.
int32_t BruteCount(const Positions& positions, const Masks& masks) {
  int32_t count = 0;
  for (const RowOfColumn& rows : Permutations()) {
    bool free = true;
    for (int32_t s = 0; s < kLastRows; ++s)
      free = free && (masks[s] >> rows[s] & 1) != 0;
    count += free && !ShareADiagonal(rows, positions) ? 1 : 0;
  }
  return count;
}

TEST(BoardArrangementsTest, InRowsGivesEachColumnTheRowsOfItsMask) {
  EXPECT_EQ(Size(kArrangementSets.none), 0);
  for (int32_t s = 0; s < kLastRows; ++s) {
    for (int32_t m = 0; m <= kAllRows; ++m) {
      Arrangements rows = kArrangementSets.none;
      for (int32_t i = 0; i < kLastRows; ++i)
        if ((m >> i & 1) != 0)
          rows = Union(rows, kArrangementSets.in_rows[s][1 << i]);
      // 4! arrangements give column s to each row; five rows of 24 make all
      // 120 only when no two rows share one.
      EXPECT_EQ(Size(kArrangementSets.in_rows[s][m]),
                24 * std::popcount(uint32_t(m)))
          << "column " << s << ", rows " << m;
      EXPECT_TRUE(Same(kArrangementSets.in_rows[s][m], rows))
          << "column " << s << ", rows " << m;
    }
  }
  // With the above, each arrangement is a permutation and each permutation one
  // arrangement.
  for (const RowOfColumn& rows : Permutations())
    EXPECT_EQ(Size(TheArrangement(rows)), 1)
        << "rows " << rows[0] << rows[1] << rows[2] << rows[3] << rows[4];
}

TEST(BoardArrangementsTest, ApartHoldsThoseSharingNoDiagonal) {
  const std::vector<RowOfColumn> permutations = Permutations();
  for (int32_t spacing = 0; spacing < kSpacings; ++spacing) {
    const Positions positions = SpacedBy(spacing);
    ASSERT_EQ(Spacing(positions), spacing);
    const Arrangements& apart = kArrangementSets.apart[spacing];
    int32_t apart_count = 0;
    for (const RowOfColumn& rows : permutations) {
      const bool is_apart = !ShareADiagonal(rows, positions);
      apart_count += is_apart ? 1 : 0;
      EXPECT_EQ(Size(Intersection(apart, TheArrangement(rows))),
                is_apart ? 1 : 0)
          << "spacing " << spacing << ", rows " << rows[0] << rows[1] << rows[2]
          << rows[3] << rows[4];
    }
    // Nothing but those: no bit beyond the arrangements either.
    EXPECT_EQ(Size(apart), apart_count) << "spacing " << spacing;
  }
}

TEST(BoardArrangementsTest, CountsTheLastRowsLikeEveryPermutationTried) {
  struct Case {
    Positions positions;
    Masks masks;
    int32_t count;
  };
  constexpr Masks kFree{kAllRows, kAllRows, kAllRows, kAllRows, kAllRows};
  constexpr Masks kDiagonal{1, 2, 4, 8, 16};
  const Case cases[] = {
      {{0, 1, 2, 3, 4}, kFree, 10},  // A whole board of 5.
      {{3, 4, 5, 6, 7}, kDiagonal, 0},
      {{0, 5, 10, 15, 20}, kFree, 120},
      {{0, 9, 18, 27, 36}, kDiagonal, 1},
      {{0, 1, 2, 3, 4}, {0, kAllRows, kAllRows, kAllRows, kAllRows}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BruteCount(c.positions, c.masks), c.count) << &c - cases;
    EXPECT_EQ(SetsCount(c.positions, c.masks), c.count) << &c - cases;
  }

  // Random columns, adjacent to far apart, with free squares at even odds
  // or at three to one, which leaves more permutations to count.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int32_t> gap(1, 8);
  for (int32_t trial = 0; trial < 20000; ++trial) {
    Positions positions{};
    positions[0] = int32_t(random() % 32);
    for (int32_t j = 1; j < kLastRows; ++j)
      positions[j] = positions[j - 1] + gap(random);
    Masks masks{};
    for (int32_t& m : masks) {
      const uint32_t bits = trial % 2 == 0 ? random() : random() | random();
      m = int32_t(bits & kAllRows);
    }
    ASSERT_EQ(SetsCount(positions, masks), BruteCount(positions, masks))
        << "columns at " << positions[0] << " " << positions[1] << " "
        << positions[2] << " " << positions[3] << " " << positions[4]
        << ", free rows " << masks[0] << " " << masks[1] << " " << masks[2]
        << " " << masks[3] << " " << masks[4];
  }
}

TEST(BoardArrangementsTest, ReversedReversesTheFiveBits) {
  for (int32_t m = 0; m <= kAllRows; ++m) {
    int32_t reversed = 0;
    for (int32_t i = 0; i < kLastRows; ++i)
      reversed |= (m >> i & 1) << (kLastRows - 1 - i);
    EXPECT_EQ(kArrangementSets.reversed[m], reversed) << "rows " << m;
  }
}

}  // namespace
