// Reading a row of the board's tables at once: the free squares of a row
// as a mask with bit c - 1 for column c.
#ifndef TAVRIN_BOARD_ROW_H_
#define TAVRIN_BOARD_ROW_H_

#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "board-engine-namespace.h"
#include "board.h"

namespace board_scan {
inline namespace TAVRIN_ENGINE {

/// The free squares of a row of up to Width columns: a 32-bit mask where
/// that is enough, as 32-bit targets have only 32-bit registers.
template <int Width>
using MaskFor = std::conditional_t<Width <= 32, uint32_t, uint64_t>;

/// Reads a row a machine word of each table at a time, on any processor.
struct WordRows {
  /// Columns to a block.
  static constexpr int32_t kBlock = sizeof(uintptr_t);
  static_assert(std::endian::native == std::endian::little);

  static uintptr_t Load(const uint8_t* bytes) {
    uintptr_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
  }

  /// Bit i: whether columns low + i of row r are free, for i below kBlock.
  static uint32_t FreeBlock(int32_t r, int32_t low) {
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
};

/// The free squares among columns 1 .. Width of row r (1..MaxBoard), as
/// the tables stand, read Rows::kBlock columns at a time.
template <int Width, typename Rows, typename Mask = MaskFor<Width>>
inline Mask FreeSquares(int32_t r) {
  static_assert(Width % Rows::kBlock == 0);
  // The widest read stays inside each table's storage: columns 1..Width,
  // sums up to MaxBoard + Width, differences down to 1 - Width.
  static_assert(Width < sizeof board_storage::column);
  static_assert(MaxBoard + Width < sizeof board_storage::rising);
  static_assert(Width - 1 <= MaxBoard);
  static_assert(2 * MaxBoard - 1 < sizeof board_storage::falling);
  assert(1 <= r && r <= MaxBoard);
  Mask free = 0;
  for (int32_t low = 1; low <= Width; low += Rows::kBlock)
    free |= static_cast<Mask>(Rows::FreeBlock(r, low)) << (low - 1);
  return free;
}

}  // namespace TAVRIN_ENGINE
}  // namespace board_scan

#endif  // TAVRIN_BOARD_ROW_H_
