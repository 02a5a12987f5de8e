// The engine that board.cc's searches hand a board to, linked here with
// engines that only note how they were called.
#include <gtest/gtest.h>

#include "board-engines.h"
#include "board.h"
#include "engines.h"

namespace {

/// How the last engine was called.
struct Call {
  int calls = 0;
  Engine engine{};
  int32_t n = 0;
  const FoundHook* found = nullptr;
};
Call last;

void Note(Engine engine, int32_t n, const FoundHook* found) {
  last = {last.calls + 1, engine, n, found};
}

}  // namespace

void board_scan::SearchPortable(int32_t n, const FoundHook* found) {
  Note(Engine::kPortable, n, found);
}

#if TAVRIN_SSE2_ENGINE
void board_scan::SearchSse2(int32_t n, const FoundHook* found) {
  Note(Engine::kSse2, n, found);
}
#endif

// The squares counted: the board size, and which engine by a bit above it.
uint64_t board_scan::CountSquaresPortable(int32_t n) {
  Note(Engine::kPortable, n, nullptr);
  return static_cast<uint64_t>(n);
}

#if TAVRIN_SSE2_ENGINE
uint64_t board_scan::CountSquaresSse2(int32_t n) {
  Note(Engine::kSse2, n, nullptr);
  return uint64_t{1} << 32 | static_cast<uint64_t>(n);
}
#endif

namespace {

// First: a process that has chosen nothing.
TEST(BoardDispatchTest, CountsWithThePortableEngineUntilOneIsChosen) {
  last = {};
  CountSolutions(7);
  EXPECT_EQ(last.calls, 1);
  EXPECT_EQ(last.engine, Engine::kPortable);
}

TEST(BoardDispatchTest, SearchPlacementsRunsTheEngineItIsGiven) {
  auto nothing = [] {};
  const FoundHook found(nothing);
  for (const Engine chosen : BuiltEngines()) {
    // The other engine in use, so that only the argument can pick this one.
    UseEngine(chosen == Engine::kPortable ? EngineFor(true)
                                          : Engine::kPortable);
    last = {};
    SearchPlacements(chosen, 9, found);
    EXPECT_EQ(last.calls, 1);
    EXPECT_EQ(last.engine, chosen);
    EXPECT_EQ(last.n, 9);
    EXPECT_EQ(last.found, &found);
  }
}

TEST(BoardDispatchTest, CountSolutionsRunsTheEngineInUseWithoutAHook) {
  for (const Engine chosen : BuiltEngines()) {
    UseEngine(chosen);
    last = {};
    CountSolutions(11);
    EXPECT_EQ(last.calls, 1);
    EXPECT_EQ(last.engine, chosen);
    EXPECT_EQ(last.n, 11);
    EXPECT_EQ(last.found, nullptr);
  }
}

TEST(BoardDispatchTest, CountTakingSquaresRunsTheEngineItIsGiven) {
  for (const Engine chosen : BuiltEngines()) {
    UseEngine(chosen == Engine::kPortable ? EngineFor(true)
                                          : Engine::kPortable);
    last = {};
    const uint64_t squares = CountTakingSquares(chosen, 13);
    EXPECT_EQ(last.calls, 1);
    EXPECT_EQ(last.engine, chosen);
    EXPECT_EQ(last.n, 13);
    EXPECT_EQ(squares, (chosen == Engine::kSse2 ? uint64_t{1} << 32 : 0) | 13);
  }
}

}  // namespace
