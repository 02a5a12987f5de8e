// The portable engine, compiled for the build's baseline processor.
#include "board-engines.h"
#include "board-inl.h"

void board_scan::SearchPortable(int32_t n, const FoundHook* found) {
  RunEngine<PortableParts>(n, found);
}

uint64_t board_scan::CountSquaresPortable(int32_t n) {
  return CountSquares<PortableParts>(n);
}
