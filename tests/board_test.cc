#include "board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "cases.h"
#include "plain_search.h"

namespace {

bool AllOnes(const uint8_t* first, const uint8_t* last) {
  return std::all_of(first, last, [](uint8_t f) { return f == 1; });
}

/// Every entry of the three flag tables is 1.
bool AllFree() {
  return AllOnes(ColumnFree + 1, ColumnFree + MaxBoard + 1) &&
         AllOnes(RisingFree + 2, RisingFree + 2 * MaxBoard + 1) &&
         AllOnes(FallingFree - (MaxBoard - 1), FallingFree + MaxBoard);
}

/// A running digest of Placement[1..n] at each find, in the order found.
struct Digest {
  int32_t n;
  uint64_t value = 14695981039346656037u;
  int64_t finds = 0;
  void operator()() {
    for (int32_t r = 1; r <= n; ++r)
      value = (value ^ Placement[r]) * 1099511628211u;
    ++finds;
  }
};

TEST(BoardTest, CountsEveryBoardUpToTwelveAndFreesTheTables) {
  FreeBoard();
  for (int32_t n = 2; n <= 12; ++n) {
    CountSolutions(n);
    EXPECT_EQ(SolutionCount, kSolutions[n]) << "N = " << n;
    EXPECT_TRUE(AllFree()) << "N = " << n;
    CountSolutions(n);
    EXPECT_EQ(SolutionCount, kSolutions[n]) << "again, N = " << n;
  }
}

TEST(BoardTest, FindsTheLexicographicallyLargestPlacementFirst) {
  const std::vector<std::vector<int>> first = {
      {3, 1, 4, 2}, {5, 3, 1, 4, 2}, {8, 4, 1, 3, 6, 2, 7, 5}};
  FreeBoard();
  for (const auto& expected : first) {
    const auto n = static_cast<int32_t>(expected.size());
    std::vector<int> seen;
    SearchPlacements(n, [&] {
      if (seen.empty()) seen.assign(Placement + 1, Placement + n + 1);
    });
    EXPECT_EQ(seen, expected);
  }
}

TEST(BoardTest, FindsWhatThePlainSearchFindsInItsOrder) {
  FreeBoard();
  for (int32_t n = 2; n <= 12; ++n) {
    Digest engine{n};
    SearchPlacements(n, [&] { engine(); });
    EXPECT_TRUE(AllFree()) << "N = " << n;
    Digest plain{n};
    EXPECT_EQ(PlainSearch(n, [&] { plain(); }), kSolutions[n]);
    EXPECT_TRUE(AllFree()) << "N = " << n;
    EXPECT_EQ(engine.finds, kSolutions[n]) << "N = " << n;
    EXPECT_EQ(engine.value, plain.value) << "N = " << n;
  }
}

TEST(BoardTest, FreeBoardClearsEveryMark) {
  std::fill(ColumnFree + 1, ColumnFree + MaxBoard + 1, 0);
  std::fill(RisingFree + 2, RisingFree + 2 * MaxBoard + 1, 0);
  std::fill(FallingFree - (MaxBoard - 1), FallingFree + MaxBoard, 0);
  FreeBoard();
  EXPECT_TRUE(AllFree());
}

}  // namespace
