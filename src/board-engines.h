// The engines' searches, each in a file of its own, behind board.cc's
// choice.
#ifndef TAVRIN_BOARD_ENGINES_H_
#define TAVRIN_BOARD_ENGINES_H_

#include <cstdint>

#include "board.h"

namespace board_scan {

/// The portable engine's whole search of board n: it calls `*found` at each
/// find, or only counts when `found` is null.
void SearchPortable(int32_t n, const FoundHook* found);
/// The same search by the engine compiled for SSE2, on x86.
void SearchSse2(int32_t n, const FoundHook* found);

/// Each engine's count of board n, returning the squares its search takes.
uint64_t CountSquaresPortable(int32_t n);
uint64_t CountSquaresSse2(int32_t n);

}  // namespace board_scan

#endif  // TAVRIN_BOARD_ENGINES_H_
