// Reading a row of the board's tables at once: the free squares of a row
// as a mask with bit c - 1 for column c.
#ifndef TAVRIN_BOARD_ROW_H_
#define TAVRIN_BOARD_ROW_H_

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace board_scan {

/// The free squares of a row of up to Width columns: a 32-bit mask where
/// that is enough, as 32-bit targets have only 32-bit registers.
template <int Width>
using MaskFor = std::conditional_t<Width <= 32, uint32_t, uint64_t>;

#if defined(__SSE2__)

/// Columns to a block: one 16-byte load of each table.
inline constexpr int32_t kBlock = 16;

[[gnu::always_inline]] inline __m128i Load(const uint8_t* bytes) {
  __m128i block;
  std::memcpy(&block, bytes, sizeof block);
  return block;
}

/// The 16 bytes in the opposite order, with SSE2 alone.
[[gnu::always_inline]] inline __m128i Reverse(__m128i v) {
  v = _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 1, 2, 3));
  v = _mm_shufflelo_epi16(v, _MM_SHUFFLE(2, 3, 0, 1));
  v = _mm_shufflehi_epi16(v, _MM_SHUFFLE(2, 3, 0, 1));
  return _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
}

/// Bit i: whether columns low + i of row r are free, for i in 0..15.
[[gnu::always_inline]] inline uint32_t FreeBlock(int32_t r, int32_t low) {
  const __m128i flags = _mm_and_si128(
      _mm_and_si128(Load(ColumnFree + low), Load(RisingFree + r + low)),
      Reverse(Load(FallingFree + r - low - (kBlock - 1))));
  // Each flag's bit 0 moves to its byte's top bit, which movemask gathers.
  return static_cast<uint32_t>(_mm_movemask_epi8(_mm_slli_epi16(flags, 7)));
}

#else

/// Columns to a block: one machine word of each table.
inline constexpr int32_t kBlock = sizeof(uintptr_t);
static_assert(std::endian::native == std::endian::little);

[[gnu::always_inline]] inline uintptr_t Load(const uint8_t* bytes) {
  uintptr_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

/// Bit i: whether columns low + i of row r are free, for i below kBlock.
[[gnu::always_inline]] inline uint32_t FreeBlock(int32_t r, int32_t low) {
  // The falling word's bytes in the opposite order, and a multiplier that
  // sends each byte's bit 0 to its own place in the top byte: no two
  // products overlap, so nothing carries.
  constexpr uintptr_t gather = [] {
    uintptr_t m = 0;
    for (int i = 0; i < kBlock; ++i) m |= uintptr_t{1} << (7 * (kBlock - i));
    return m;
  }();
  uintptr_t falling = Load(FallingFree + r - low - (kBlock - 1));
  if constexpr (kBlock == 8) {
    falling = __builtin_bswap64(falling);
  } else {
    falling = __builtin_bswap32(falling);
  }
  const uintptr_t flags =
      Load(ColumnFree + low) & Load(RisingFree + r + low) & falling;
  return static_cast<uint32_t>((flags * gather) >> (7 * kBlock));
}

#endif

/// The free squares among columns 1 .. Width of row r, as the tables
/// stand; Width is a whole number of blocks.
template <int Width, typename Mask = MaskFor<Width>>
[[gnu::always_inline]] inline Mask FreeSquares(int32_t r) {
  static_assert(Width % kBlock == 0);
  Mask free = 0;
  for (int32_t low = 1; low <= Width; low += kBlock)
    free |= static_cast<Mask>(FreeBlock(r, low)) << (low - 1);
  return free;
}

}  // namespace board_scan

#endif  // TAVRIN_BOARD_ROW_H_
