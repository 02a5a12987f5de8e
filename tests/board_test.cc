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

/// The entries of one flag table, [first, last]: 1..63 columns, row +
/// column 2..126 and row - column -62..62, whatever the board's size.
struct Entries {
  uint8_t* first;
  uint8_t* last;
  [[nodiscard]] std::vector<uint8_t> Bytes() const { return {first, last + 1}; }
};
const Entries kColumns{ColumnFree + 1, ColumnFree + 63};
const Entries kSums{RisingFree + 2, RisingFree + 126};
const Entries kDifferences{FallingFree - 62, FallingFree + 62};
const Entries kTables[] = {kColumns, kSums, kDifferences};

bool AllOnes(Entries table) {
  return std::all_of(table.first, table.last + 1,
                     [](uint8_t f) { return f == 1; });
}

/// Every entry of the three flag tables is 1.
bool AllFree() {
  return std::all_of(std::begin(kTables), std::end(kTables), AllOnes);
}

/// Every entry of the three tables, end to end.
std::vector<uint8_t> TableBytes() {
  std::vector<uint8_t> bytes;
  for (const Entries& table : kTables) {
    const std::vector<uint8_t> entries = table.Bytes();
    bytes.insert(bytes.end(), entries.begin(), entries.end());
  }
  return bytes;
}

/// A running digest of Placement[1..n] at each find, in the order found.
struct Digest {
  int32_t n;
  uint64_t value = 14695981039346656037U;
  int64_t finds = 0;
  void operator()() {
    for (int32_t r = 1; r <= n; ++r)
      value = (value ^ Placement[r]) * 1099511628211U;
    ++finds;
  }
};

TEST(BoardTest, CountsEveryBoardUpToTwelveAndFreesTheTables) {
  FreeBoard();
  for (int32_t n = 2; n <= 12; ++n) {
    SolutionCount = -1;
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

/// Expects `search` to find what the plain search finds, in its order, on
/// boards of 2..13, and to leave the tables all free.
template <typename Search>
void ExpectThePlainSearchsFinds(Search search, int32_t largest) {
  FreeBoard();
  for (int32_t n = 2; n <= largest; ++n) {
    Digest engine{n};
    search(n, [&] { engine(); });
    EXPECT_TRUE(AllFree()) << "N = " << n;
    Digest plain{n};
    PlainSearch(n, [&] { plain(); });
    EXPECT_EQ(engine.finds, kSolutions[n]) << "N = " << n;
    EXPECT_EQ(engine.value, plain.value) << "N = " << n;
  }
}

TEST(BoardTest, FindsWhatThePlainSearchFindsInItsOrder) {
  ExpectThePlainSearchsFinds(
      [](int32_t n, auto found) { SearchPlacements(n, found); }, 13);
}

TEST(BoardTest, EachBoardWidthsSearchFindsTheSameOnSmallBoards) {
  // Each width's search also runs a board narrower than it is made for.
  ExpectThePlainSearchsFinds(
      [](int32_t n, auto found) { board_scan::Search<32>(n, found); }, 12);
  ExpectThePlainSearchsFinds(
      [](int32_t n, auto found) { board_scan::Search<64>(n, found); }, 12);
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
  // As far as the plain search reaches a hundred finds in about a second.
  FreeBoard();
  for (int32_t n = 14; n <= 25; ++n) {
    const uint64_t engine =
        FirstFinds(n, 100, [n](auto found) { SearchPlacements(n, found); });
    const uint64_t plain =
        FirstFinds(n, 100, [n](auto found) { PlainSearch(n, found); });
    EXPECT_EQ(engine, plain) << "N = " << n;
  }
}

TEST(BoardTest, EveryBoardSizeBacktracksAndRestoresTheTables) {
  // With only columns 1..4 and n-3..n free, every board runs out of columns
  // at row 9: a short search through the search each size is given. The
  // free columns beyond n must never be used.
  for (int32_t n = 2; n <= 63; ++n) {
    FreeBoard();
    std::fill(ColumnFree + 5, ColumnFree + std::max(5, n - 3), 0);
    const std::vector<uint8_t> before = TableBytes();
    const int64_t plain = PlainSearch(n, [] {});
    SolutionCount = -1;
    CountSolutions(n);
    EXPECT_EQ(SolutionCount, plain) << "N = " << n;
    EXPECT_EQ(TableBytes(), before) << "N = " << n;
  }
  FreeBoard();
}

/// Reads row `r` through FreeSquares of each width.
template <int Width>
void ExpectRowRead(int32_t r) {
  const auto free = board_scan::FreeSquares<Width>(r);
  static_assert(sizeof free * 8 >= Width);
  for (int32_t c = 1; c <= Width; ++c) {
    const bool expected =
        ColumnFree[c] && RisingFree[r + c] && FallingFree[r - c];
    ASSERT_EQ((free >> (c - 1)) & 1, expected ? 1U : 0U)
        << "width " << Width << ", row " << r << ", column " << c;
  }
}

TEST(BoardTest, ReadsAWholeRowLikeOneSquareAtATime) {
  std::mt19937 random(8);
  for (int round = 0; round < 20; ++round) {
    for (const Entries& table : kTables)
      std::generate(table.first, table.last + 1, [&] { return random() & 1; });
    for (int32_t r = 1; r <= 63; ++r) {
      if (r <= 16) ExpectRowRead<16>(r);
      if (r <= 32) ExpectRowRead<32>(r);
      ExpectRowRead<64>(r);
    }
  }
  FreeBoard();
}

TEST(BoardTest, FreeBoardClearsEveryMark) {
  for (const Entries& table : kTables)
    std::fill(table.first, table.last + 1, 0);
  FreeBoard();
  EXPECT_TRUE(AllFree());
}

}  // namespace
