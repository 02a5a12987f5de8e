// The search loop behind CountSolutions, a template so that tests can watch
// every complete placement it finds.
#ifndef TAVRIN_BOARD_INL_H_
#define TAVRIN_BOARD_INL_H_

template <typename Found>
void SearchPlacements(int32_t n, Found found) {
  uint8_t* const falling = FallingFree + kFallingOffset;
  SolutionCount = 0;
  int32_t r = 1;
  int32_t c = n;
  for (;;) {
    while (c > 0) {
      if (ColumnFree[c] && RisingFree[r + c] && falling[r - c]) {
        Placement[r] = static_cast<uint8_t>(c);
        if (r == n) {
          ++SolutionCount;
          found();
        } else {
          ColumnFree[c] = RisingFree[r + c] = falling[r - c] = 0;
          ++r;
          c = n;
          continue;
        }
      }
      --c;
    }
    if (--r == 0) return;
    c = Placement[r];
    ColumnFree[c] = RisingFree[r + c] = falling[r - c] = 1;
    --c;
  }
}

#endif  // TAVRIN_BOARD_INL_H_
