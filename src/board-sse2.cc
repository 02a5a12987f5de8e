// The SSE2 engine: the only code compiled for SSE2 in a build whose
// baseline processor may lack it.
#include "board-sse2.h"

#include "board-engines.h"
#include "board-inl.h"

void board_scan::SearchSse2(int32_t n, const FoundHook* found) {
  RunEngine<sse2::Parts>(n, found);
}

uint64_t board_scan::CountSquaresSse2(int32_t n) {
  return CountSquares<sse2::Parts>(n);
}
