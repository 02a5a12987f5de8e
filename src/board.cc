#include "board.h"

#include <algorithm>

namespace board_storage {
uint8_t column[MaxBoard + 2];
uint8_t rising[2 * MaxBoard + 2];
uint8_t falling[2 * MaxBoard];
uint8_t placement[MaxBoard + 1];
}  // namespace board_storage

int64_t SolutionCount;

void FreeBoard() {
  std::fill(ColumnFree + 1, ColumnFree + MaxBoard + 1, 1);
  std::fill(RisingFree + 2, RisingFree + kLastSum + 1, 1);
  std::fill(FallingFree - kLastDifference, FallingFree + kLastDifference + 1,
            1);
}

void CountSolutions(int32_t n) {
  SearchPlacements(n, [] {});
}
