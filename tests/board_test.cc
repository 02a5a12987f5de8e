#include "board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "board-portable.h"  // The engine whose parts the models reach.
#include "board-symmetry.h"
#include "board_model.h"
#include "cases.h"
#include "engines.h"
#include "first_finds.h"
#include "free_diagonals.h"
#include "images.h"
#include "last_rows_high.h"
#include "plain_search.h"

namespace {

using board_model::Entries;
using board_model::kTables;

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

/// Placement[1..n] at each find, in the order found.
using Finds = board_model::FindsRecord;
using board_model::SameFinds;

/// The engine that EngineFor's processor runs besides the portable one.
Engine also_runs = Engine::kPortable;

TEST(BoardTest, ChoosesTheTablesLastEngineThatTheProcessorRuns) {
  EXPECT_EQ(EngineFor([](Engine) { return false; }), Engine::kPortable);
  const auto portable_and_one = [](Engine engine) {
    return engine == Engine::kPortable || engine == also_runs;
  };
  for (const Engine engine : BuiltEngines()) {
    also_runs = engine;
    EXPECT_EQ(EngineFor(portable_and_one), engine);
  }
  EXPECT_EQ(EngineFor([](Engine) { return true; }), BuiltEngines().back());
#if defined(__i386__) || defined(__x86_64__)
  EXPECT_EQ(BuiltEngines().back(), Engine::kSse2);
#else
  EXPECT_EQ(BuiltEngines().size(), 1U) << "no SSE2 engine but on x86";
#endif
}

TEST(BoardTest, FreeBoardClearsEveryMark) {
  for (const Entries& table : kTables)
    std::fill(table.first, table.last + 1, 0);
  FreeBoard();
  EXPECT_TRUE(AllFree());
}

/// Each test runs once for each engine.
class BoardEngineTest : public testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    FreeBoard();
    UseEngine(GetParam());
  }
  void TearDown() override {
    FreeBoard();
    UseEngine(Engine::kPortable);
  }
  /// The engine's search of board n, into `seen`.
  void Search(int32_t n, Finds& seen) const {
    SearchPlacements(GetParam(), n, FoundHook(seen));
  }
};

INSTANTIATE_TEST_SUITE_P(Engines, BoardEngineTest,
                         testing::ValuesIn(BuiltEngines()),
                         [](const auto& info) {
                           return kEngineNames[static_cast<size_t>(info.param)];
                         });

TEST_P(BoardEngineTest, CountsEveryBoardUpToSixteenAndFreesTheTables) {
  for (int32_t n = 2; n <= 16; ++n) {
    SolutionCount = 1;
    CountSolutions(n);
    EXPECT_EQ(SolutionCount, kSolutions[n]) << "N = " << n;
    EXPECT_TRUE(AllFree()) << "N = " << n;
    if (n > 13) continue;  // Again, where it is quick.
    CountSolutions(n);
    EXPECT_EQ(SolutionCount, kSolutions[n]) << "again, N = " << n;
  }
}

TEST_P(BoardEngineTest, FindsTheLexicographicallyLargestPlacementFirst) {
  const std::vector<std::vector<int>> first = {
      {3, 1, 4, 2}, {5, 3, 1, 4, 2}, {8, 4, 1, 3, 6, 2, 7, 5}};
  for (const auto& expected : first) {
    const auto n = static_cast<int32_t>(expected.size());
    std::vector<int> seen;
    auto keep_first = [&] {
      if (seen.empty()) seen.assign(Placement + 1, Placement + n + 1);
    };
    SearchPlacements(GetParam(), n, FoundHook(keep_first));
    EXPECT_EQ(seen, expected);
  }
}

TEST_P(BoardEngineTest, FindsWhatThePlainSearchFindsInItsOrder) {
  for (int32_t n = 2; n <= 13; ++n) {
    Finds engine{n};
    SolutionCount = 1;
    Search(n, engine);
    EXPECT_TRUE(AllFree()) << "N = " << n;
    Finds plain{n};
    reference::PlainSearch(n, [&] { plain(); });
    EXPECT_EQ(engine.finds, kSolutions[n]) << "N = " << n;
    EXPECT_EQ(SolutionCount, engine.finds) << "N = " << n;
    EXPECT_TRUE(SameFinds(engine, plain)) << "N = " << n;
  }
}

TEST_P(BoardEngineTest, AHookThatWritesTheLastRowDoesNotDerailTheSearch) {
  // The last row's piece is the find's own: the search holds its place in
  // that row elsewhere.
  for (int32_t n = 4; n <= 10; ++n) {
    Finds engine{n};
    auto scribble = [&] {
      engine();
      Placement[n] = static_cast<uint8_t>(n);
    };
    SearchPlacements(GetParam(), n, FoundHook(scribble));
    Finds plain{n};
    reference::PlainSearch(n, [&] { plain(); });
    EXPECT_TRUE(SameFinds(engine, plain)) << "N = " << n;
  }
}

/// `tables`, the three tables end to end as TableBytes gives them, with
/// the pieces of rows 1..last marked as well.
std::vector<uint8_t> Marked(std::vector<uint8_t> tables, int32_t last) {
  for (int32_t r = 1; r <= last; ++r) {
    const int32_t c = Placement[r];
    tables[c - 1] = tables[63 + r + c - 2] = tables[63 + 125 + r - c + 62] = 0;
  }
  return tables;
}

/// All three tables free but for the pieces of rows 1..last.
std::vector<uint8_t> MarkedBy(int32_t last) {
  return Marked(std::vector<uint8_t>(63 + 125 + 125, 1), last);
}

TEST_P(BoardEngineTest, AHookSeesRowsOneToNMinusThreeMarked) {
  // As the scan of one square at a time marks them, but for rows n - 2
  // and n - 1, whose marks nothing reads.
  for (int32_t n = 4; n <= 12; ++n) {
    int64_t finds = 0;
    int64_t as_marked = 0;
    auto check = [&] {
      ++finds;
      as_marked += TableBytes() == MarkedBy(n - 3) ? 1 : 0;
    };
    SearchPlacements(GetParam(), n, FoundHook(check));
    EXPECT_EQ(as_marked, finds) << "N = " << n;
    EXPECT_EQ(finds, kSolutions[n]) << "N = " << n;
  }
}

/// Thrown to end a search after its first finds.
struct Enough {};

/// The first `finds` placements that `search` meets.
template <typename Search>
Finds FirstFinds(int32_t n, int64_t finds, Search search) {
  Finds seen{n};
  auto until_enough = [&] {
    seen();
    if (seen.finds == finds) throw Enough{};
  };
  try {
    search(until_enough);
  } catch (const Enough&) {
  }
  FreeBoard();  // A search cut short leaves its marks.
  return seen;
}

TEST_P(BoardEngineTest, LargerBoardsStartWithThePlainSearchsFinds) {
  // As far as the plain search reaches a hundred finds in about a second.
  for (int32_t n = 14; n <= 25; ++n) {
    const Finds engine = FirstFinds(n, 100, [&](auto& found) {
      SearchPlacements(GetParam(), n, FoundHook(found));
    });
    const Finds plain = FirstFinds(
        n, 100, [n](const auto& found) { reference::PlainSearch(n, found); });
    EXPECT_TRUE(SameFinds(engine, plain)) << "N = " << n;
  }
}

TEST_P(BoardEngineTest, TheWidestSearchStartsWithThePlainSearchsFirstFind) {
  // The whole board, as far as the 64-column search reaches its first find
  // in about a second; the plain search takes ten (tools/make-first-finds).
  for (const FirstFind& expected : kFirstFinds) {
    std::vector<int> seen;
    auto keep_first = [&] {
      seen.assign(Placement + 1, Placement + expected.n + 1);
      throw Enough{};
    };
    try {
      SearchPlacements(GetParam(), expected.n, FoundHook(keep_first));
    } catch (const Enough&) {
    }
    FreeBoard();
    EXPECT_EQ(seen, expected.columns) << "N = " << expected.n;
  }
}

/// A placement of n pieces, row r's piece in column [r - 1], for every n
/// from 4 on: the even columns then the odd ones, with the swaps that make
/// it hold when n mod 6 is 2 or 3.
std::vector<int> KnownPlacement(int n) {
  std::vector<int> even;
  std::vector<int> odd;
  for (int c = 2; c <= n; c += 2) even.push_back(c);
  for (int c = 1; c <= n; c += 2) odd.push_back(c);
  if (n % 6 == 2) {
    std::swap(odd[0], odd[1]);
    odd.erase(odd.begin() + 2);
    odd.push_back(5);
  } else if (n % 6 == 3) {
    even.erase(even.begin());
    even.push_back(2);
    odd.erase(odd.begin(), odd.begin() + 2);
    odd.insert(odd.end(), {1, 3});
  }
  even.insert(even.end(), odd.begin(), odd.end());
  return even;
}

/// KnownPlacement(n) seen in a mirror, column c as n + 1 - c: its first
/// rows hold the high columns, which the search tries first.
std::vector<int> MirroredPlacement(int n) {
  std::vector<int> placement = KnownPlacement(n);
  std::transform(placement.begin(), placement.end(), placement.begin(),
                 [n](int c) { return n + 1 - c; });
  return placement;
}

TEST(BoardTest, KnownPlacementsHoldForEveryBoard) {
  for (int n = 4; n <= MaxBoard; ++n) {
    const std::vector<int> p = KnownPlacement(n);
    ASSERT_EQ(static_cast<int>(p.size()), n);
    std::set<int> columns;
    std::set<int> sums;
    std::set<int> differences;
    for (int r = 1; r <= n; ++r) {
      columns.insert(p[r - 1]);
      sums.insert(r + p[r - 1]);
      differences.insert(r - p[r - 1]);
    }
    EXPECT_EQ(columns.size(), static_cast<size_t>(n)) << n;
    EXPECT_EQ(*columns.begin(), 1) << n;
    EXPECT_EQ(*columns.rbegin(), n) << n;
    EXPECT_EQ(sums.size(), static_cast<size_t>(n)) << n;
    EXPECT_EQ(differences.size(), static_cast<size_t>(n)) << n;
  }
}

TEST_P(BoardEngineTest, CountsWhatThePlainSearchCountsOnFewerDiagonals) {
  // Whole searches up to 22 columns, each with at least the known
  // placement to find, and both ways of calling the engine.
  for (int32_t n = 4; n <= 22; ++n) {
    reference::FreeOnlyTheDiagonalsOf({KnownPlacement(n)});
    const std::vector<uint8_t> before = TableBytes();
    Finds plain{n};
    reference::PlainSearch(n, [&] { plain(); });
    ASSERT_GE(plain.finds, 1) << "N = " << n;
    Finds engine{n};
    SolutionCount = 1;
    Search(n, engine);
    EXPECT_TRUE(SameFinds(engine, plain)) << "N = " << n;
    EXPECT_EQ(SolutionCount, static_cast<uint64_t>(plain.finds)) << "N = " << n;
    EXPECT_EQ(TableBytes(), before) << "N = " << n;
    SolutionCount = 0;
    CountSolutions(n);
    EXPECT_EQ(SolutionCount, static_cast<uint64_t>(plain.finds)) << "N = " << n;
    EXPECT_EQ(TableBytes(), before) << "N = " << n;
  }
}

TEST_P(BoardEngineTest, CountsWhatThePlainSearchCountsOnRandomDiagonals) {
  // Every row read differs from the next where diagonals are cut at
  // random: a search that reads or prunes by the wrong row loses placements.
  std::mt19937 random(30);
  for (int32_t n = 4; n <= 12; ++n) {
    for (int round = 0; round < 200; ++round) {
      FreeBoard();
      // Each diagonal free with odds from 3 in 8 to 7 in 8.
      const auto odds = 3U + static_cast<unsigned>(round) % 5;
      for (const Entries& table :
           {board_model::kSums, board_model::kDifferences})
        std::generate(table.first, table.last + 1,
                      [&] { return random() % 8 < odds ? 1 : 0; });
      const std::vector<uint8_t> before = TableBytes();
      Finds plain{n};
      reference::PlainSearch(n, [&] { plain(); });
      Finds engine{n};
      Search(n, engine);
      EXPECT_TRUE(SameFinds(engine, plain)) << "N = " << n << ", " << round;
      SolutionCount = 0;
      CountSolutions(n);
      EXPECT_EQ(SolutionCount, static_cast<uint64_t>(plain.finds))
          << "N = " << n << ", " << round;
      ASSERT_EQ(TableBytes(), before) << "N = " << n << ", " << round;
    }
  }
}

TEST_P(BoardEngineTest, WideBoardsMeetThePlainSearchsFirstFinds) {
  // The 32- and 64-column searches where their high columns matter: from
  // 17 columns to as far as the plain search reaches its first finds on
  // these tables within about 0.1 s (39 takes 0.9 s).
  for (int32_t n = 17; n <= 40; ++n) {
    if (n == 39) continue;
    reference::FreeOnlyTheDiagonalsOf({MirroredPlacement(n)});
    const Finds plain = FirstFinds(
        n, 1, [n](const auto& found) { reference::PlainSearch(n, found); });
    reference::FreeOnlyTheDiagonalsOf({MirroredPlacement(n)});
    const Finds engine = FirstFinds(n, 1, [&](auto& found) {
      SearchPlacements(GetParam(), n, FoundHook(found));
    });
    // A wrong search may take long on the boards after: stop at the first.
    ASSERT_TRUE(SameFinds(engine, plain)) << "N = " << n;
  }
}

TEST_P(BoardEngineTest, EveryBoardSizeBacktracksAndRestoresTheTables) {
  // With only columns 1..4 and n-3..n free, boards from 9 on run out of
  // columns at row 9: a short search through the search each size is
  // given, whose count is 0 from there on. The free columns beyond n must
  // never be used.
  for (int32_t n = 2; n <= MaxBoard; ++n) {
    FreeBoard();
    std::fill(ColumnFree + 5, ColumnFree + std::max(5, n - 3), 0);
    const std::vector<uint8_t> before = TableBytes();
    const int64_t plain = reference::PlainSearch(n, [] {});
    SolutionCount = 1;
    CountSolutions(n);
    EXPECT_EQ(SolutionCount, static_cast<uint64_t>(plain)) << "N = " << n;
    EXPECT_EQ(TableBytes(), before) << "N = " << n;
  }
}

// The hooked search's last rows, n - 2 to n, at the top of each width
// (16, 32 and 64 columns): on tables where a placement whose last rows
// stand in the highest columns of its board is found first.

TEST_P(BoardEngineTest, AHookSeesTheLastRowsInTheHighestColumnsOfEachWidth) {
  std::map<int32_t, std::set<int>> last_two;  // Rows n - 1 and n's columns.
  for (const FirstFind& expected : kLastRowsHigh) {
    const int32_t n = expected.n;
    last_two[n].insert(expected.columns.end() - 2, expected.columns.end());
    const std::vector<int>& p = expected.columns;
    // Also free: row n's square in row n - 1's column, which only that
    // column takes.
    const auto tables = [&] {
      reference::FreeOnlyTheDiagonalsOf({p});
      RisingFree[n + p[n - 2]] = FallingFree[n - p[n - 2]] = 1;
    };
    tables();
    const std::vector<uint8_t> before = TableBytes();
    // The model: the scan of one square at a time meets it first.
    std::vector<int> plain;
    try {
      reference::PlainSearch(n, [&] {
        plain.assign(Placement + 1, Placement + n + 1);
        throw Enough{};
      });
    } catch (const Enough&) {
    }
    ASSERT_EQ(plain, expected.columns) << "N = " << n;
    tables();
    std::vector<int> seen;
    bool as_marked = false;
    auto keep_first = [&] {
      seen.assign(Placement + 1, Placement + n + 1);
      as_marked = TableBytes() == Marked(before, n - 3);
      throw Enough{};
    };
    try {
      SearchPlacements(GetParam(), n, FoundHook(keep_first));
    } catch (const Enough&) {
    }
    FreeBoard();
    const auto last_rows = [](const std::vector<int>& p) {
      return testing::PrintToString(
          std::vector<int>(p.end() - std::min<size_t>(3, p.size()), p.end()));
    };
    EXPECT_EQ(seen, expected.columns)
        << "N = " << n << ": rows n - 2 to n in " << last_rows(seen) << ", not "
        << last_rows(expected.columns);
    EXPECT_TRUE(as_marked) << "N = " << n;
  }
  for (const auto& [n, columns] : last_two) {
    EXPECT_TRUE(columns.contains(n) && columns.contains(n - 1)) << "N = " << n;
  }
}

/// The count of board n through CountSolutions, as the hooked search finds
/// them, on the tables as they stand, which both leave so.
void ExpectTheCountOfTheWholeSearch(Engine engine, int32_t n) {
  const std::vector<uint8_t> before = TableBytes();
  int64_t finds = 0;
  auto count = [&] { ++finds; };
  SearchPlacements(engine, n, FoundHook(count));
  SolutionCount = 0;
  CountSolutions(n);
  EXPECT_EQ(SolutionCount, static_cast<uint64_t>(finds)) << "N = " << n;
  EXPECT_EQ(TableBytes(), before) << "N = " << n;
}

TEST_P(BoardEngineTest, CountsTablesThatTheMirrorPreservesAsTheWholeSearch) {
  // The diagonals of the known placement and of its mirror image, with
  // placements to find; and the corners of row n free and those of row 1
  // taken, where neither has a piece: tables that the mirror preserves alone.
  for (int32_t n = 4; n <= 18; ++n) {
    reference::FreeOnlyTheDiagonalsOf(
        {KnownPlacement(n), MirroredPlacement(n)});
    FallingFree[n - 1] = RisingFree[2 * n] = 1;
    FallingFree[1 - n] = RisingFree[2] = 0;
    ASSERT_EQ(SymmetryOf(n), Symmetry::kMirror) << "N = " << n;
    ExpectTheCountOfTheWholeSearch(GetParam(), n);
  }
}

TEST_P(BoardEngineTest,
       CountsTablesThatEverySymmetryPreservesAsTheWholeSearch) {
  // The diagonals of all eight images of a placement that the quarter rotation
  // preserves, as far as the whole search takes about 0.1 s (25 columns).
  for (int32_t n = 4; n <= 25; ++n) {
    const reference::PieceColumns symmetric =
        reference::QuarterRotationPlacement(n);
    if (symmetric.empty()) continue;
    reference::FreeOnlyTheDiagonalsOf(reference::ImagesOf(symmetric));
    ASSERT_EQ(SymmetryOf(n), Symmetry::kAll) << "N = " << n;
    ExpectTheCountOfTheWholeSearch(GetParam(), n);
  }
}

TEST_P(BoardEngineTest, CountsTablesThatNoSymmetryPreservesAsThePlainSearch) {
  // Each line of the board taken alone, on boards of both parities: its
  // mirror image stays free, so that a count by the mirror would be wrong.
  for (int32_t n : {7, 8, 11}) {
    const auto expect_plain_count = [n](uint8_t& flag, const char* line,
                                        int32_t at) {
      FreeBoard();
      flag = 0;
      const int64_t plain = reference::PlainSearch(n, [] {});
      SolutionCount = 0;
      CountSolutions(n);
      EXPECT_EQ(SolutionCount, static_cast<uint64_t>(plain))
          << "N = " << n << ", " << line << " " << at << " taken";
    };
    for (int32_t c = 1; c <= n; ++c)
      if (2 * c != n + 1) expect_plain_count(ColumnFree[c], "column", c);
    for (int32_t s = 2; s <= 2 * n; ++s)
      expect_plain_count(RisingFree[s], "rising diagonal", s);
    for (int32_t d = 1 - n; d <= n - 1; ++d)
      expect_plain_count(FallingFree[d], "falling diagonal", d);
  }
}

}  // namespace
