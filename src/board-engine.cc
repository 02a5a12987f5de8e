// One engine's CountSolutions, the search that Tavrin runs: the build
// compiles this file once for each engine of its table, with that engine's
// options and TAVRIN_ENGINE_PARTS its parts' header.
#include TAVRIN_ENGINE_PARTS

#include "board-engines.h"

void board_scan::TAVRIN_ENGINE::CountSolutions(int32_t n) {
  CountAnyWidth<Parts>(n, Uncounted{});
}
