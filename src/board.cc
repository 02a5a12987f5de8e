#include "board.h"

#include <algorithm>

#include "board-engines.h"

namespace board_storage {
uint8_t column[MaxBoard + 2];
uint8_t rising[2 * MaxBoard + 2];
uint8_t falling[2 * MaxBoard];
uint8_t placement[MaxBoard + 1];
}  // namespace board_storage

uint64_t SolutionCount;

namespace {

Engine chosen_engine = Engine::kPortable;

/// The search of `engine`; `found` as RunEngine takes it.
void Run(Engine engine, int32_t n, const FoundHook* found) {
#if TAVRIN_SSE2_ENGINE
  if (engine == Engine::kSse2) return board_scan::SearchSse2(n, found);
#else
  static_cast<void>(engine);  // The portable engine is the only one here.
#endif
  board_scan::SearchPortable(n, found);
}

}  // namespace

void FreeBoard() {
  std::fill(ColumnFree + 1, ColumnFree + MaxBoard + 1, 1);
  std::fill(RisingFree + 2, RisingFree + kLastSum + 1, 1);
  std::fill(FallingFree - kLastDifference, FallingFree + kLastDifference + 1,
            1);
}

Engine EngineFor(bool has_sse2) {
  return has_sse2 && TAVRIN_SSE2_ENGINE ? Engine::kSse2 : Engine::kPortable;
}

void UseEngine(Engine engine) { chosen_engine = engine; }

void CountSolutions(int32_t n) { Run(chosen_engine, n, nullptr); }

uint64_t CountTakingSquares(Engine engine, int32_t n) {
#if TAVRIN_SSE2_ENGINE
  if (engine == Engine::kSse2) return board_scan::CountSquaresSse2(n);
#else
  static_cast<void>(engine);  // The portable engine is the only one here.
#endif
  return board_scan::CountSquaresPortable(n);
}

void SearchPlacements(Engine engine, int32_t n, const FoundHook& found) {
  Run(engine, n, &found);
}
