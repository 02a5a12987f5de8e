// Each engine's entry points, declared from the engine table: the searches
// behind board.cc's and board-hooked.cc's choice of engine, each defined in
// the engine's namespace.
#ifndef TAVRIN_BOARD_ENGINES_H_
#define TAVRIN_BOARD_ENGINES_H_

#include <cstdint>

#include "board-engine-list.h"
#include "board.h"

/// The entry points of engine `name`: its CountSolutions, SearchPlacements
/// and CountTakingSquares, as board.h says of them.
// NOLINTNEXTLINE(cppcoreguidelines-macro-usage): one declaration per entry.
#define TAVRIN_ENGINE_ENTRIES(name, Name, runs)             \
  namespace board_scan {                                    \
  inline namespace name {                                   \
  void CountSolutions(int32_t n);                           \
  void SearchPlacements(int32_t n, const FoundHook& found); \
  uint64_t CountTakingSquares(int32_t n);                   \
  }                                                         \
  }
TAVRIN_ENGINES(TAVRIN_ENGINE_ENTRIES)
#undef TAVRIN_ENGINE_ENTRIES

#endif  // TAVRIN_BOARD_ENGINES_H_
