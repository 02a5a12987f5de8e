#include "board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "cases.h"

namespace {

bool AllFree() {
  return std::all_of(ColumnFree + 1, std::end(ColumnFree),
                     [](uint8_t f) { return f == 1; }) &&
         std::all_of(RisingFree + 2, std::end(RisingFree),
                     [](uint8_t f) { return f == 1; }) &&
         std::all_of(std::begin(FallingFree), std::end(FallingFree),
                     [](uint8_t f) { return f == 1; });
}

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

TEST(BoardTest, FreeBoardClearsEveryMark) {
  std::fill(std::begin(ColumnFree), std::end(ColumnFree), 0);
  std::fill(std::begin(RisingFree), std::end(RisingFree), 0);
  std::fill(std::begin(FallingFree), std::end(FallingFree), 0);
  FreeBoard();
  EXPECT_TRUE(AllFree());
}

}  // namespace
