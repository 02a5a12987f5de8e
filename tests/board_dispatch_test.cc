// The engine that board.cc's and board-hooked.cc's searches hand a board
// to, linked here with engines that only note how they were called.
#include <gtest/gtest.h>

#include <cstddef>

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

/// The squares that the stand-in of `engine` counts: the board size, and
/// which engine by the bits above it.
uint64_t SquaresOf(Engine engine, int32_t n) {
  return static_cast<uint64_t>(engine) << 32 | static_cast<uint64_t>(n);
}

/// Another engine of the table than `engine`, where the build has one
/// (else the portable one).
Engine OtherThan(Engine engine) {
  return engine == Engine::kPortable ? BuiltEngines().back()
                                     : Engine::kPortable;
}

}  // namespace

// Each engine's stand-ins.
// NOLINTNEXTLINE(cppcoreguidelines-macro-usage): one stand-in per engine.
#define TAVRIN_STAND_IN(name, Name, runs)                                      \
  void board_scan::name::CountSolutions(int32_t n) {                           \
    Note(Engine::k##Name, n, nullptr);                                         \
  }                                                                            \
  void board_scan::name::SearchPlacements(int32_t n, const FoundHook& found) { \
    Note(Engine::k##Name, n, &found);                                          \
  }                                                                            \
  uint64_t board_scan::name::CountTakingSquares(int32_t n) {                   \
    Note(Engine::k##Name, n, nullptr);                                         \
    return SquaresOf(Engine::k##Name, n);                                      \
  }
TAVRIN_ENGINES(TAVRIN_STAND_IN)
#undef TAVRIN_STAND_IN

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
    UseEngine(OtherThan(chosen));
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
    UseEngine(OtherThan(chosen));
    last = {};
    const uint64_t squares = CountTakingSquares(chosen, 13);
    EXPECT_EQ(last.calls, 1);
    EXPECT_EQ(last.engine, chosen);
    EXPECT_EQ(last.n, 13);
    EXPECT_EQ(squares, SquaresOf(chosen, 13));
  }
}

}  // namespace
