// The search loop behind CountSolutions, a template so that tests can watch
// every complete placement it finds.
//
// It tries the squares of a row in the order of a scan of one square at a
// time, column n down to 1, and marks and unmarks the tables as that scan
// does, but it reads the flags of a whole row at once, as a mask with bit
// c - 1 for column c. Each level keeps what it has read: its untried
// squares and the free squares of the next three rows as they stand with
// the pieces above it, so that a backtrack reads nothing. A square is
// taken only when the next row, and the row after it, keep a free square
// with it placed; the rest are skipped without going below them.
//
// A row is read on entering a level, before that level's piece is marked,
// and used a level later with the pieces placed since taken out by hand:
// a wide load of bytes just stored waits for the store to reach the cache,
// and this keeps that wait off every decision.
#ifndef TAVRIN_BOARD_INL_H_
#define TAVRIN_BOARD_INL_H_

#include <algorithm>
#include <array>
#include <bit>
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

/// The squares that a piece in column c attacks d rows further on:
/// columns c - d, c and c + d.
template <typename Mask>
[[gnu::always_inline]] constexpr Mask Attacked(Mask piece, int d) {
  return piece | piece << d | piece >> d;
}

/// Every column up to the highest of `m`, or none.
template <typename Mask>
[[gnu::always_inline]] inline Mask UpToHighest(Mask m) {
  return m == 0 ? 0 : ~Mask{0} >> std::countl_zero(m);
}

/// Every column from the lowest of `m` on, or none.
template <typename Mask>
[[gnu::always_inline]] inline Mask FromLowest(Mask m) {
  return m | (Mask{0} - m);
}

/// The columns from which a piece leaves a square of `free` open one row
/// further on: some square lies outside c - 1 .. c + 1.
template <typename Mask>
[[gnu::always_inline]] inline Mask LeavesOpen1(Mask free) {
  return UpToHighest<Mask>(free >> 2) | FromLowest<Mask>(free << 2);
}

/// The same two rows further on: some square is not c - 2, c or c + 2.
template <typename Mask>
[[gnu::always_inline]] inline Mask LeavesOpen2(Mask free) {
  return UpToHighest<Mask>(free >> 3) | FromLowest<Mask>(free << 3) |
         free >> 1 | free << 1;
}

/// The squares of row r's `free` that have a square d in row r + 1 from
/// which rows r + 2 and r + 3 both keep a free square; rows r + 1 .. r + 3
/// have `first`, `second` and `third` free with the pieces above row r.
template <typename Mask>
[[gnu::always_inline]] inline Mask ViableEach(Mask free, Mask first,
                                              Mask second, Mask third) {
  Mask viable = 0;
  for (Mask rest = free; rest != 0; rest &= rest - 1) {
    const Mask piece = rest & (Mask{0} - rest);
    const Mask below = first & ~Attacked(piece, 1) &
                       LeavesOpen1<Mask>(second & ~Attacked(piece, 2)) &
                       LeavesOpen2<Mask>(third & ~Attacked(piece, 3));
    if (below != 0) viable |= piece;
  }
  return viable;
}

#if defined(__SSE2__)

/// What a piece in column c spares d rows further on, for d = 1, 2, 3:
/// column c's entry in lane c - 1 of 16 lanes of 16 bits.
alignas(16) inline constexpr auto kSpared = [] {
  std::array<std::array<uint16_t, 16>, 3> spared{};
  for (int d = 1; d <= 3; ++d)
    for (int c = 1; c <= 16; ++c)
      spared[d - 1][c - 1] =
          static_cast<uint16_t>(~Attacked(uint32_t{1} << (c - 1), d));
  return spared;
}();

/// Lanes 8 * half .. 8 * half + 7 of kSpared for d.
[[gnu::always_inline]] inline __m128i Spared(int d, size_t half) {
  return _mm_load_si128(
      reinterpret_cast<const __m128i*>(&kSpared[d - 1][8 * half]));
}

[[gnu::always_inline]] inline __m128i UpToHighest(__m128i m) {
  m = _mm_or_si128(m, _mm_srli_epi16(m, 1));
  m = _mm_or_si128(m, _mm_srli_epi16(m, 2));
  m = _mm_or_si128(m, _mm_srli_epi16(m, 4));
  return _mm_or_si128(m, _mm_srli_epi16(m, 8));
}

[[gnu::always_inline]] inline __m128i FromLowest(__m128i m) {
  return _mm_or_si128(m, _mm_sub_epi16(_mm_setzero_si128(), m));
}

/// 0xFFFF in each lane whose column leaves nothing to go on with below.
[[gnu::always_inline]] inline __m128i Stuck(__m128i first, __m128i second,
                                            __m128i third) {
  const __m128i open1 = _mm_or_si128(UpToHighest(_mm_srli_epi16(second, 2)),
                                     FromLowest(_mm_slli_epi16(second, 2)));
  const __m128i open2 = _mm_or_si128(
      _mm_or_si128(UpToHighest(_mm_srli_epi16(third, 3)),
                   FromLowest(_mm_slli_epi16(third, 3))),
      _mm_or_si128(_mm_srli_epi16(third, 1), _mm_slli_epi16(third, 1)));
  return _mm_cmpeq_epi16(_mm_and_si128(first, _mm_and_si128(open1, open2)),
                         _mm_setzero_si128());
}

[[gnu::always_inline]] inline uint32_t Viable16(uint32_t free, uint32_t first,
                                                uint32_t second,
                                                uint32_t third) {
  const __m128i f = _mm_set1_epi16(static_cast<int16_t>(first));
  const __m128i s = _mm_set1_epi16(static_cast<int16_t>(second));
  const __m128i t = _mm_set1_epi16(static_cast<int16_t>(third));
  const auto half = [&](size_t h) {
    return Stuck(_mm_and_si128(f, Spared(1, h)), _mm_and_si128(s, Spared(2, h)),
                 _mm_and_si128(t, Spared(3, h)));
  };
  const __m128i low = half(0);
  const __m128i high = half(1);
  const auto stuck =
      static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
  return free & ~stuck;
}

[[gnu::always_inline]] inline __m128i UpToHighest32(__m128i m) {
  m = _mm_or_si128(m, _mm_srli_epi32(m, 1));
  m = _mm_or_si128(m, _mm_srli_epi32(m, 2));
  m = _mm_or_si128(m, _mm_srli_epi32(m, 4));
  m = _mm_or_si128(m, _mm_srli_epi32(m, 8));
  return _mm_or_si128(m, _mm_srli_epi32(m, 16));
}

[[gnu::always_inline]] inline __m128i FromLowest32(__m128i m) {
  return _mm_or_si128(m, _mm_sub_epi32(_mm_setzero_si128(), m));
}

/// Attacked for a piece in each 32-bit lane.
template <int D>
[[gnu::always_inline]] inline __m128i Attacked32(__m128i piece) {
  return _mm_or_si128(
      piece, _mm_or_si128(_mm_slli_epi32(piece, D), _mm_srli_epi32(piece, D)));
}

/// Takes the lowest square out of `rest` and returns it, or 0.
[[gnu::always_inline]] inline uint32_t TakeLowest(uint32_t& rest) {
  const uint32_t piece = rest & (0U - rest);
  rest ^= piece;
  return piece;
}

/// Viable for boards of up to 32 columns: four squares of `free` at a
/// time, one in each 32-bit lane.
[[gnu::always_inline]] inline uint32_t Viable32(uint32_t free, uint32_t first,
                                                uint32_t second,
                                                uint32_t third) {
  const __m128i f = _mm_set1_epi32(static_cast<int32_t>(first));
  const __m128i s = _mm_set1_epi32(static_cast<int32_t>(second));
  const __m128i t = _mm_set1_epi32(static_cast<int32_t>(third));
  uint32_t viable = 0;
  for (uint32_t rest = free; rest != 0;) {
    const auto p0 = static_cast<int32_t>(TakeLowest(rest));
    const auto p1 = static_cast<int32_t>(TakeLowest(rest));
    const auto p2 = static_cast<int32_t>(TakeLowest(rest));
    const auto p3 = static_cast<int32_t>(TakeLowest(rest));
    const __m128i piece = _mm_set_epi32(p3, p2, p1, p0);
    const __m128i below = _mm_andnot_si128(Attacked32<1>(piece), f);
    const __m128i after = _mm_andnot_si128(Attacked32<2>(piece), s);
    const __m128i further = _mm_andnot_si128(Attacked32<3>(piece), t);
    const __m128i open1 = _mm_or_si128(UpToHighest32(_mm_srli_epi32(after, 2)),
                                       FromLowest32(_mm_slli_epi32(after, 2)));
    const __m128i open2 = _mm_or_si128(
        _mm_or_si128(UpToHighest32(_mm_srli_epi32(further, 3)),
                     FromLowest32(_mm_slli_epi32(further, 3))),
        _mm_or_si128(_mm_srli_epi32(further, 1), _mm_slli_epi32(further, 1)));
    const __m128i stuck = _mm_cmpeq_epi32(
        _mm_and_si128(below, _mm_and_si128(open1, open2)), _mm_setzero_si128());
    // The squares kept, gathered from the four lanes.
    __m128i kept = _mm_andnot_si128(stuck, piece);
    kept = _mm_or_si128(kept, _mm_shuffle_epi32(kept, _MM_SHUFFLE(1, 0, 3, 2)));
    kept = _mm_or_si128(kept, _mm_shuffle_epi32(kept, _MM_SHUFFLE(2, 3, 0, 1)));
    viable |= static_cast<uint32_t>(_mm_cvtsi128_si32(kept));
  }
  return viable;
}

#endif

/// Viable, by lanes where the board is narrow enough for them.
template <int Width, typename Mask>
[[gnu::always_inline]] inline Mask Viable(Mask free, Mask first, Mask second,
                                          Mask third) {
#if defined(__SSE2__)
  if constexpr (Width == 16) return Viable16(free, first, second, third);
  if constexpr (Width == 32) return Viable32(free, first, second, third);
#endif
  return ViableEach(free, first, second, third);
}

/// The search for boards of up to Width columns.
template <int Width, typename Found>
void Search(int32_t n, Found found) {
  using Mask = MaskFor<Width>;
  const Mask board = static_cast<Mask>(~Mask{0} >> (8 * sizeof(Mask) - n));
  // A row past the last is all free, so it never stops a square above it.
  const auto read = [n, board](int32_t row) {
    const Mask beyond = row > n ? ~Mask{0} : 0;
    return (FreeSquares<Width>(std::min(row, n)) & board) | beyond;
  };
  /// A level's untried squares, and the free squares of the four rows
  /// below it with the pieces above it placed.
  struct Level {
    Mask untried;
    Mask below[4];
  };
  Level levels[MaxBoard + 1];
  SolutionCount = 0;
  int32_t r = 1;
  for (int k = 0; k < 4; ++k) levels[1].below[k] = read(2 + k);
  levels[1].untried = Viable<Width>(read(1), levels[1].below[0],
                                    levels[1].below[1], levels[1].below[2]);
  for (;;) {
    Level& level = levels[r];
    if (level.untried == 0) {
      if (--r == 0) return;
      const int32_t c = Placement[r];
      ColumnFree[c] = RisingFree[r + c] = FallingFree[r - c] = 1;
      continue;
    }
    const int32_t c = std::bit_width(level.untried);  // The highest untried.
    const Mask piece = Mask{1} << (c - 1);
    level.untried ^= piece;
    Placement[r] = static_cast<uint8_t>(c);
    const Mask free = level.below[0] & ~Attacked(piece, 1);
    if (r + 1 == n) {
      // The last row is never marked: each of its free squares is a find.
      for (Mask last = free; last != 0; last ^= Mask{1} << (Placement[n] - 1)) {
        Placement[n] = static_cast<uint8_t>(std::bit_width(last));
        ++SolutionCount;
        found();
      }
      continue;
    }
    Level& next = levels[r + 1];
    for (int k = 0; k < 3; ++k)
      next.below[k] = level.below[k + 1] & ~Attacked(piece, k + 2);
    next.untried =
        Viable<Width>(free, next.below[0], next.below[1], next.below[2]);
    // Nothing to go on with below: try the next square of this row,
    // without marking this one.
    if (next.untried == 0) continue;
    next.below[3] = read(r + 5) & ~Attacked(piece, 5);  // Before c's marks.
    ColumnFree[c] = RisingFree[r + c] = FallingFree[r - c] = 0;
    ++r;
  }
}

}  // namespace board_scan

template <typename Found>
void SearchPlacements(int32_t n, Found found) {
  if (n <= 16) {
    board_scan::Search<16>(n, found);
  } else if (n <= 32) {
    board_scan::Search<32>(n, found);
  } else {
    board_scan::Search<64>(n, found);
  }
}

#endif  // TAVRIN_BOARD_INL_H_
