// One engine's searches for the tests and the benchmark, which Tavrin
// never runs: compiled, as board-engine.cc is, once for each engine.
#include TAVRIN_ENGINE_PARTS

#include "board-engines.h"

void board_scan::TAVRIN_ENGINE::SearchPlacements(int32_t n,
                                                 const FoundHook& found) {
  SearchAnyWidth<Parts>(n, [&found] { found(); });
}

uint64_t board_scan::TAVRIN_ENGINE::CountTakingSquares(int32_t n) {
  uint64_t squares = 0;
  CountAnyWidth<Parts>(n, Counted{&squares});
  return squares;
}
