// Models of the search's parts written from their rules, one square at a
// time, for the tests of each engine's parts: reading a row of the tables,
// and the look-ahead test that decides which squares of a row to try.
#ifndef TAVRIN_TESTS_BOARD_MODEL_H_
#define TAVRIN_TESTS_BOARD_MODEL_H_

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <vector>

#include "board.h"

namespace board_model {

/// The entries of one flag table, [first, last]: 1..63 columns, row +
/// column 2..126 and row - column -62..62, whatever the board's size.
struct Entries {
  uint8_t* first;
  uint8_t* last;
  [[nodiscard]] std::vector<uint8_t> Bytes() const { return {first, last + 1}; }
};
inline const Entries kColumns{ColumnFree + 1, ColumnFree + 63};
inline const Entries kSums{RisingFree + 2, RisingFree + 126};
inline const Entries kDifferences{FallingFree - 62, FallingFree + 62};
inline const Entries kTables[] = {kColumns, kSums, kDifferences};

/// Expects `read(r)` to tell, in bit c - 1, whether square (r, c) is free
/// for every column 1..width, over random tables: the square is free when
/// its column, its rising and its falling diagonal are.
template <typename Read>
void ExpectRowReads(int32_t width, Read read) {
  std::mt19937 random(8);
  for (int round = 0; round < 20; ++round) {
    for (const Entries& table : kTables)
      std::generate(table.first, table.last + 1, [&] { return random() & 1; });
    for (int32_t r = 1; r <= MaxBoard; ++r) {
      const uint64_t free = read(r);
      for (int32_t c = 1; c <= width; ++c) {
        const bool expected =
            ColumnFree[c] && RisingFree[r + c] && FallingFree[r - c];
        ASSERT_EQ((free >> (c - 1)) & 1, expected ? 1U : 0U)
            << "width " << width << ", row " << r << ", column " << c;
      }
    }
  }
  FreeBoard();
}

/// Whether a piece in column a attacks column b of the row `rows` below:
/// the same column, or either diagonal.
inline bool Attacks(int a, int b, int rows) {
  return b == a || b == a - rows || b == a + rows;
}

/// Whether some free square of `row` (columns from 0) passes `allowed`.
template <typename Allowed>
bool SomeSquare(uint64_t row, Allowed allowed) {
  for (uint64_t rest = row; rest != 0; rest &= rest - 1)
    if (allowed(std::countr_zero(rest))) return true;
  return false;
}

/// The look-ahead rule, square by square: a square p of `free` is kept when
/// the next row has a free square d, not attacked by p, from which each of
/// the two rows after it keeps a free square that neither p nor d attacks.
/// Columns count from 0 here; `first`, `second` and `third` are the rows
/// below, with the pieces above p placed.
inline uint64_t KeptByTheRule(uint64_t free, uint64_t first, uint64_t second,
                              uint64_t third) {
  uint64_t kept = 0;
  for (int p = 0; p < 64; ++p) {
    if (((free >> p) & 1) == 0) continue;
    const bool way_on = SomeSquare(first, [&](int d) {
      return !Attacks(p, d, 1) && SomeSquare(second, [&](int s) {
        return !Attacks(p, s, 2) && !Attacks(d, s, 1);
      }) && SomeSquare(third, [&](int t) {
        return !Attacks(p, t, 3) && !Attacks(d, t, 2);
      });
    });
    if (way_on) kept |= uint64_t{1} << p;
  }
  return kept;
}

/// Expects `viable(free, first, second, third)` to keep exactly the squares
/// of the rule on boards of `narrowest` to `widest` columns. The rows are
/// random, each square free with odds from 1 in 8 to 7 in 8, or have one
/// square free, none, all, or every bit of the mask set, as a row past the
/// last one stands.
template <typename Mask, typename Viable>
void ExpectTheRulesSquares(int narrowest, int widest, Viable viable) {
  std::mt19937_64 random(13);
  const auto bits = [&] { return static_cast<Mask>(random()); };
  for (int n = narrowest; n <= widest; ++n) {
    const Mask board = ~Mask{0} >> (8 * sizeof(Mask) - n);
    const auto row = [&]() -> Mask {
      switch (random() % 9) {
        case 0:
          return 0;
        case 1:
          return Mask{1} << (random() % n);
        case 2:
          return ~Mask{0};
        case 3:
          return board;
        case 4:
          return bits() & board;
        case 5:
          return bits() & bits() & board;
        case 6:
          return bits() & bits() & bits() & board;
        case 7:
          return (bits() | bits()) & board;
        default:
          return (bits() | bits() | bits()) & board;
      }
    };
    for (int round = 0; round < 1000; ++round) {
      const Mask free = row() & board;
      const Mask first = row();
      const Mask second = row();
      const Mask third = row();
      const auto expected =
          static_cast<Mask>(KeptByTheRule(free, first, second, third));
      ASSERT_EQ(viable(free, first, second, third), expected)
          << n << " columns: free " << std::hex << free << ", rows below "
          << first << ", " << second << ", " << third;
    }
  }
}

}  // namespace board_model

#endif  // TAVRIN_TESTS_BOARD_MODEL_H_
