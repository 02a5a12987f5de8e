// The search loop behind CountSolutions, a template so that tests can watch
// every complete placement it finds.
//
// It tries the squares of a row in the same order as a scan of one square
// at a time, column n down to 1, but reads the flags of a whole row at once:
// a machine word of each table at a time, the three words ANDed and packed
// into one bit per column. That takes the scan's unpredictable branches out
// of the loop.
#ifndef TAVRIN_BOARD_INL_H_
#define TAVRIN_BOARD_INL_H_

#include <bit>
#include <cstring>
#include <type_traits>
#include <utility>

namespace board_scan {

/// The flags of kWidth squares of a row, one per byte.
using Word = uintptr_t;
inline constexpr int32_t kWidth = sizeof(Word);
static_assert(std::endian::native == std::endian::little);

/// The free squares of a row of up to Columns columns, bit c - 1 for
/// column c: a 32-bit mask where that is enough, as 32-bit targets have
/// only 32-bit registers.
template <int Columns>
using MaskFor = std::conditional_t<Columns <= 32, uint32_t, uint64_t>;

[[gnu::always_inline]] inline Word Load(const uint8_t* bytes) {
  Word word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

[[gnu::always_inline]] inline Word ReverseBytes(Word word) {
  if constexpr (sizeof word == 8) {
    return __builtin_bswap64(word);
  } else {
    return __builtin_bswap32(word);
  }
}

/// Bit i of the result is the low bit of byte i, for bytes of 0 or 1: the
/// multiplier sends each byte's bit to its own place in the top byte, and
/// no two products overlap, so nothing carries.
[[gnu::always_inline]] inline Word Pack(Word flags) {
  constexpr Word multiplier = [] {
    Word m = 0;
    for (int i = 0; i < kWidth; ++i) m |= Word{1} << (7 * (kWidth - i));
    return m;
  }();
  return (flags * multiplier) >> (7 * kWidth);
}

/// The free squares among columns 1 .. Blocks * kWidth of row r.
template <int Blocks, typename Mask = MaskFor<Blocks * kWidth>>
[[gnu::always_inline]] inline Mask FreeSquares(int32_t r) {
  Mask free = 0;
  for (int k = 0; k < Blocks; ++k) {
    const int32_t low = k * kWidth + 1;  // Byte 0 of the column word.
    const int32_t high = low + kWidth - 1;
    const Word flags = Load(ColumnFree + low) & Load(RisingFree + r + low) &
                       ReverseBytes(Load(FallingFree + r - high));
    free |= static_cast<Mask>(Pack(flags)) << (k * kWidth);
  }
  return free;
}

/// The squares that a piece in column c attacks d rows further on:
/// columns c - d, c and c + d.
template <typename Mask>
[[gnu::always_inline]] inline Mask Attacked(int32_t c, int32_t d) {
  const Mask piece = Mask{1} << (c - 1);
  return piece | piece << d | piece >> d;
}

/// Columns 1 .. c - 1.
template <typename Mask>
[[gnu::always_inline]] inline Mask Below(int32_t c) {
  return (Mask{1} << (c - 1)) - 1;
}

/// The search for boards of up to Blocks * kWidth columns.
template <int Blocks, typename Found>
void Search(int32_t n, Found found) {
  using Mask = MaskFor<Blocks * kWidth>;
  const Mask board = static_cast<Mask>(~Mask{0} >> (8 * sizeof(Mask) - n));
  SolutionCount = 0;
  int32_t r = 1;
  Mask free = FreeSquares<Blocks>(r) & board;
  // Row r + 1's free squares before row r's piece is placed.
  Mask ahead = FreeSquares<Blocks>(r + 1) & board;
  for (;;) {
    if (free == 0) {
      if (--r == 0) return;
      const int32_t c = Placement[r];
      // Read before the piece is lifted: that changes only column c here,
      // and the reads need not wait for the stores.
      free = FreeSquares<Blocks>(r) & Below<Mask>(c);
      ColumnFree[c] = RisingFree[r + c] = FallingFree[r - c] = 1;
      if (free != 0) ahead = FreeSquares<Blocks>(r + 1) & board;
      continue;
    }
    const int32_t c = std::bit_width(free);  // The highest free column.
    Placement[r] = static_cast<uint8_t>(c);
    Mask next = ahead & ~Attacked<Mask>(c, 1);
    if (r + 1 == n) {
      // The last row is never marked: each of its free squares is a find.
      while (next != 0) {
        const int32_t last = std::bit_width(next);
        Placement[n] = static_cast<uint8_t>(last);
        ++SolutionCount;
        found();
        next ^= Mask{1} << (last - 1);
      }
    }
    if (next == 0) {
      // Nothing to go on with below: try the next square of this row,
      // without marking this one.
      free ^= Mask{1} << (c - 1);
      continue;
    }
    // Read before this piece is marked, for the same reason; the squares
    // it attacks there are taken out by hand.
    ahead = FreeSquares<Blocks>(r + 2) & board & ~Attacked<Mask>(c, 2);
    ColumnFree[c] = RisingFree[r + c] = FallingFree[r - c] = 0;
    ++r;
    free = next;
  }
}

/// Runs the Search whose block count fits n.
template <typename Found, int... B>
void SearchFitting(int32_t n, Found found,
                   std::integer_sequence<int, B...> /*blocks*/) {
  const int blocks = (n + kWidth - 1) / kWidth;
  ((blocks == B + 1 ? Search<B + 1>(n, found) : void()), ...);
}

}  // namespace board_scan

template <typename Found>
void SearchPlacements(int32_t n, Found found) {
  constexpr int kMostBlocks =
      (MaxBoard + board_scan::kWidth) / board_scan::kWidth;
  board_scan::SearchFitting(n, found,
                            std::make_integer_sequence<int, kMostBlocks>());
}

#endif  // TAVRIN_BOARD_INL_H_
