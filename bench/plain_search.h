// The search written literally, one square at a time, the three flags
// tested with short-circuit: the baseline that the shipped engine must beat
// while finding the same placements in the same order.
#ifndef TAVRIN_BENCH_PLAIN_SEARCH_H_
#define TAVRIN_BENCH_PLAIN_SEARCH_H_

#include <cstdint>

#include "board.h"

/// Returns the number of placements, calling found() at each one while
/// Placement[1..n] holds it.
template <typename Found>
int64_t PlainSearch(int32_t n, Found found) {
  int64_t count = 0;
  int32_t r = 1;
  int32_t c = n;
  for (;;) {
    while (c > 0) {
      if (ColumnFree[c] && RisingFree[r + c] && FallingFree[r - c]) {
        Placement[r] = static_cast<uint8_t>(c);
        if (r == n) {
          ++count;
          found();
        } else {
          ColumnFree[c] = RisingFree[r + c] = FallingFree[r - c] = 0;
          ++r;
          c = n;
          continue;
        }
      }
      --c;
    }
    if (--r == 0) return count;
    c = Placement[r];
    ColumnFree[c] = RisingFree[r + c] = FallingFree[r - c] = 1;
    --c;
  }
}

#endif  // TAVRIN_BENCH_PLAIN_SEARCH_H_
