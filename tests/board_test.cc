#include "board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <utility>
#include <vector>

#include "cases.h"
#include "plain_search.h"

namespace {

/// The entries of one flag table, [first, last).
struct Entries {
  uint8_t* first;
  uint8_t* last;
};
const Entries kColumns{ColumnFree + 1, ColumnFree + MaxBoard + 1};
const Entries kSums{RisingFree + 2, RisingFree + kLastSum + 1};
const Entries kDifferences{FallingFree - kLastDifference,
                           FallingFree + kLastDifference + 1};
const Entries kTables[] = {kColumns, kSums, kDifferences};

bool AllOnes(Entries table) {
  return std::all_of(table.first, table.last, [](uint8_t f) { return f == 1; });
}

/// Every entry of the three flag tables is 1.
bool AllFree() {
  return std::all_of(std::begin(kTables), std::end(kTables), AllOnes);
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

/// Thrown to end a search after its first finds.
struct Enough {};

/// The digest of the first `finds` placements that `search` meets.
template <typename Search>
uint64_t FirstFinds(int32_t n, int64_t finds, Search search) {
  Digest digest{n};
  try {
    search([&] {
      digest();
      if (digest.finds == finds) throw Enough{};
    });
  } catch (const Enough&) {
  }
  FreeBoard();  // A search cut short leaves its marks.
  return digest.value;
}

TEST(BoardTest, LargerBoardsStartWithThePlainSearchsFinds) {
  FreeBoard();
  for (int32_t n = 13; n <= 21; ++n) {
    const uint64_t engine =
        FirstFinds(n, 20, [n](auto found) { SearchPlacements(n, found); });
    const uint64_t plain =
        FirstFinds(n, 20, [n](auto found) { PlainSearch(n, found); });
    EXPECT_EQ(engine, plain) << "N = " << n;
  }
}

TEST(BoardTest, EveryBoardWidthBacktracksAndRestoresTheTables) {
  // With only columns 1..4 and n-3..n of the board free every board runs
  // out of columns at row 9: a small search through each width's loop.
  // The free columns beyond n must never be used.
  for (int32_t n = 9; n <= MaxBoard; ++n) {
    FreeBoard();
    std::fill(ColumnFree + 5, ColumnFree + n - 3, 0);
    const std::vector<uint8_t> before(kColumns.first, kColumns.last);
    CountSolutions(n);
    EXPECT_EQ(SolutionCount, 0) << "N = " << n;
    EXPECT_EQ(std::vector<uint8_t>(kColumns.first, kColumns.last), before)
        << "N = " << n;
    EXPECT_TRUE(AllOnes(kSums));
    EXPECT_TRUE(AllOnes(kDifferences));
  }
  FreeBoard();
}

/// Reads row `r` through FreeSquares for every block count.
template <int... B>
void CheckEveryWidth(int32_t r, std::integer_sequence<int, B...>) {
  (
      [r] {
        const auto free = board_scan::FreeSquares<B + 1>(r);
        for (int32_t c = 1; c <= (B + 1) * board_scan::kWidth; ++c) {
          const bool expected =
              ColumnFree[c] && RisingFree[r + c] && FallingFree[r - c];
          ASSERT_EQ((free >> (c - 1)) & 1, expected ? 1u : 0u)
              << "blocks " << B + 1 << ", row " << r << ", column " << c;
        }
      }(),
      ...);
}

TEST(BoardTest, ReadsAWholeRowLikeOneSquareAtATime) {
  std::mt19937 random(8);
  for (int round = 0; round < 20; ++round) {
    for (const Entries& table : kTables)
      std::generate(table.first, table.last, [&] { return random() & 1; });
    for (int32_t r = 1; r <= MaxBoard; ++r) {
      CheckEveryWidth(
          r, std::make_integer_sequence<int, (MaxBoard + board_scan::kWidth) /
                                                 board_scan::kWidth>());
    }
  }
  FreeBoard();
}

TEST(BoardTest, FreeBoardClearsEveryMark) {
  for (const Entries& table : kTables) std::fill(table.first, table.last, 0);
  FreeBoard();
  EXPECT_TRUE(AllFree());
}

}  // namespace
