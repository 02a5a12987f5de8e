// The searches that only the tests and the benchmark run, through the
// engine they are given: tavrin_hooked, which Tavrin does not link.
#include <cstddef>

#include "board-engines.h"
#include "board.h"

namespace {

/// Each engine's hooked search, in the order of Engine.
constexpr void (*kSearches[])(int32_t n, const FoundHook& found) = {
// NOLINTNEXTLINE(cppcoreguidelines-macro-usage): one entry per engine.
#define TAVRIN_ENGINE_SEARCH(name, Name, runs) \
  &board_scan::name::SearchPlacements,
    TAVRIN_ENGINES(TAVRIN_ENGINE_SEARCH)
#undef TAVRIN_ENGINE_SEARCH
};

/// Each engine's count of the squares taken, in the order of Engine.
constexpr uint64_t (*kSquareCounts[])(int32_t n) = {
// NOLINTNEXTLINE(cppcoreguidelines-macro-usage): one entry per engine.
#define TAVRIN_ENGINE_SQUARES(name, Name, runs) \
  &board_scan::name::CountTakingSquares,
    TAVRIN_ENGINES(TAVRIN_ENGINE_SQUARES)
#undef TAVRIN_ENGINE_SQUARES
};

}  // namespace

void FoundHook::operator()() const { call_(callable_); }

uint64_t CountTakingSquares(Engine engine, int32_t n) {
  return kSquareCounts[static_cast<size_t>(engine)](n);
}

void SearchPlacements(Engine engine, int32_t n, const FoundHook& found) {
  kSearches[static_cast<size_t>(engine)](n, found);
}
