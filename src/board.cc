/*
 * Holds the board's shared tables and forwards each count to the selected engine. FreeBoard must
 * run before the first count, since static tables start as zeros, which mean occupied.
 */
#include "board.h"

#include <algorithm>

#include "board-engines.h"

namespace board_storage {
uint8_t column[MaxBoard + 2];
uint8_t rising[2 * MaxBoard + 2];
uint8_t falling[2 * MaxBoard];
uint8_t placement[MaxBoard + 1];
}  // namespace board_storage

Count SolutionCount;

namespace {

Engine chosen_engine = Engine::kPortable;

/// Each engine's CountSolutions, in the order of Engine.
constexpr void (*kCounts[])(int32_t n) = {
// NOLINTNEXTLINE(cppcoreguidelines-macro-usage): one entry per engine.
#define TAVRIN_ENGINE_COUNT(name, Name, runs) &board_scan::name::CountSolutions,
    TAVRIN_ENGINES(TAVRIN_ENGINE_COUNT)
#undef TAVRIN_ENGINE_COUNT
};

}  // namespace

void FreeBoard() {
  std::fill(ColumnFree + 1, ColumnFree + MaxBoard + 1, 1);
  std::fill(RisingFree + 2, RisingFree + kLastSum + 1, 1);
  // Differences -62..62 fall on falling[1..125]; index 0, difference -63, is not set here.
  std::fill(FallingFree - kLastDifference, FallingFree + kLastDifference + 1,
            1);
}

Engine EngineFor(bool (*runs)(Engine)) {
  Engine chosen = Engine::kPortable;
  // No early exit: the last engine accepted wins, so list order is preference.
  for (const Engine engine : kEngines)
    if (runs(engine)) chosen = engine;
  return chosen;
}

void UseEngine(Engine engine) { chosen_engine = engine; }

void CountSolutions(int32_t n) {
  // The index fits because Engine and kCounts expand the same list.
  kCounts[static_cast<size_t>(chosen_engine)](n);
}
