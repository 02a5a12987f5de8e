// The search written literally, one square at a time, the three flags
// read with short-circuit: the order of finds that the shipped engines
// must hold to, and the baseline that the benchmark times them against.
#ifndef TAVRIN_REFERENCE_PLAIN_SEARCH_H_
#define TAVRIN_REFERENCE_PLAIN_SEARCH_H_

#include <cstdint>

#include "board.h"

namespace reference {

/// Returns the number of placements of board n on the tables as they
/// stand, calling found() at each one while Placement[1..n] holds it, and
/// tried() before each square it tries, so that a caller may bound the
/// search by throwing. Leaves the tables as they were, unless a throw cuts
/// it short.
template <typename Found, typename Tried>
int64_t PlainSearch(int32_t n, Found found, Tried tried) {
  int64_t count = 0;
  int32_t r = 1;
  int32_t c = n;
  for (;;) {
    while (c > 0) {
      tried();
      if (ColumnFree[c] && RisingFree[r + c] && FallingFree[r - c]) {
        ::Placement[r] = static_cast<uint8_t>(c);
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
    c = ::Placement[r];
    ColumnFree[c] = RisingFree[r + c] = FallingFree[r - c] = 1;
    --c;
  }
}

/// PlainSearch without a bound.
template <typename Found>
int64_t PlainSearch(int32_t n, Found found) {
  return PlainSearch(n, found, [] {});
}

}  // namespace reference

#endif  // TAVRIN_REFERENCE_PLAIN_SEARCH_H_
