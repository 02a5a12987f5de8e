#include "board.h"

#include <algorithm>
#include <iterator>

uint8_t ColumnFree[MaxBoard + 1];
uint8_t RisingFree[2 * MaxBoard + 1];
uint8_t FallingFree[2 * MaxBoard - 1];
uint8_t Placement[MaxBoard + 1];
int64_t SolutionCount;

void FreeBoard() {
  std::fill(ColumnFree + 1, std::end(ColumnFree), 1);
  std::fill(RisingFree + 2, std::end(RisingFree), 1);
  std::fill(std::begin(FallingFree), std::end(FallingFree), 1);
}

void CountSolutions(int32_t n) {
  SearchPlacements(n, [] {});
}
