// Which squares of a row leave the search a way on below them: tested
// from the free squares of the rows below, by hand, without the tables.
#ifndef TAVRIN_BOARD_VIABLE_H_
#define TAVRIN_BOARD_VIABLE_H_

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace board_scan {

/// The squares that a piece in column c attacks d rows further on:
/// columns c - d, c and c + d.
template <typename Mask>
[[gnu::always_inline]] constexpr Mask Attacked(Mask piece, int d) {
  return piece | piece << d | piece >> d;
}

/// One lane that holds a whole mask: the operations that WayOn needs.
template <typename Mask>
struct ScalarLanes {
  using Value = Mask;
  template <int N>
  [[gnu::always_inline]] static Mask Right(Mask m) {
    return m >> N;
  }
  template <int N>
  [[gnu::always_inline]] static Mask Left(Mask m) {
    return m << N;
  }
  [[gnu::always_inline]] static Mask Or(Mask a, Mask b) { return a | b; }
  [[gnu::always_inline]] static Mask And(Mask a, Mask b) { return a & b; }
  /// Every column up to the highest of `m`, or none.
  [[gnu::always_inline]] static Mask UpToHighest(Mask m) {
    return m == 0 ? 0 : ~Mask{0} >> std::countl_zero(m);
  }
  /// Every column from the lowest of `m` on, or none.
  [[gnu::always_inline]] static Mask FromLowest(Mask m) {
    return m | (Mask{0} - m);
  }
};

/// In each lane, the squares of `first` from which the next row, `second`,
/// keeps a square outside c - 1 .. c + 1 and the row after it, `third`, one
/// that is not c - 2, c or c + 2; none where there is no way on. The three
/// rows are those below a square, with its piece placed.
template <typename L>
[[gnu::always_inline]] inline typename L::Value WayOn(typename L::Value first,
                                                      typename L::Value second,
                                                      typename L::Value third) {
  const auto open1 = L::Or(L::UpToHighest(L::template Right<2>(second)),
                           L::FromLowest(L::template Left<2>(second)));
  const auto open2 =
      L::Or(L::Or(L::UpToHighest(L::template Right<3>(third)),
                  L::FromLowest(L::template Left<3>(third))),
            L::Or(L::template Right<1>(third), L::template Left<1>(third)));
  return L::And(first, L::And(open1, open2));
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
    if (WayOn<ScalarLanes<Mask>>(first & ~Attacked(piece, 1),
                                 second & ~Attacked(piece, 2),
                                 third & ~Attacked(piece, 3)) != 0)
      viable |= piece;
  }
  return viable;
}

#if defined(__SSE2__)

/// SSE2's operations on lanes of Bits bits, 16 or 32.
template <int Bits>
struct Lanes {
  using Value = __m128i;
  template <int N>
  [[gnu::always_inline]] static __m128i Right(__m128i m) {
    if constexpr (Bits == 16) return _mm_srli_epi16(m, N);
    return _mm_srli_epi32(m, N);
  }
  template <int N>
  [[gnu::always_inline]] static __m128i Left(__m128i m) {
    if constexpr (Bits == 16) return _mm_slli_epi16(m, N);
    return _mm_slli_epi32(m, N);
  }
  [[gnu::always_inline]] static __m128i Negated(__m128i m) {
    if constexpr (Bits == 16) return _mm_sub_epi16(_mm_setzero_si128(), m);
    return _mm_sub_epi32(_mm_setzero_si128(), m);
  }
  [[gnu::always_inline]] static __m128i IsZero(__m128i m) {
    if constexpr (Bits == 16) return _mm_cmpeq_epi16(m, _mm_setzero_si128());
    return _mm_cmpeq_epi32(m, _mm_setzero_si128());
  }
  /// `m` in every lane.
  [[gnu::always_inline]] static __m128i Broadcast(uint32_t m) {
    if constexpr (Bits == 16) return _mm_set1_epi16(static_cast<int16_t>(m));
    return _mm_set1_epi32(static_cast<int32_t>(m));
  }
  [[gnu::always_inline]] static __m128i Or(__m128i a, __m128i b) {
    return _mm_or_si128(a, b);
  }
  [[gnu::always_inline]] static __m128i And(__m128i a, __m128i b) {
    return _mm_and_si128(a, b);
  }
  /// ScalarLanes::UpToHighest in each lane.
  [[gnu::always_inline]] static __m128i UpToHighest(__m128i m) {
    m = Or(m, Right<1>(m));
    m = Or(m, Right<2>(m));
    m = Or(m, Right<4>(m));
    m = Or(m, Right<8>(m));
    if constexpr (Bits == 32) m = Or(m, Right<16>(m));
    return m;
  }
  /// ScalarLanes::FromLowest in each lane.
  [[gnu::always_inline]] static __m128i FromLowest(__m128i m) {
    return Or(m, Negated(m));
  }
};
using Lanes16 = Lanes<16>;
using Lanes32 = Lanes<32>;

/// All ones in each lane whose square leaves nothing to go on with below:
/// `first`, `second` and `third` are the next three rows with it placed.
template <typename L>
[[gnu::always_inline]] inline __m128i Stuck(__m128i first, __m128i second,
                                            __m128i third) {
  return L::IsZero(WayOn<L>(first, second, third));
}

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

/// Viable for boards of up to 16 columns: every square at once, column c
/// in 16-bit lane c - 1.
[[gnu::always_inline]] inline uint32_t Viable16(uint32_t free, uint32_t first,
                                                uint32_t second,
                                                uint32_t third) {
  const auto half = [&](size_t h) {
    return Stuck<Lanes16>(
        _mm_and_si128(Lanes16::Broadcast(first), Spared(1, h)),
        _mm_and_si128(Lanes16::Broadcast(second), Spared(2, h)),
        _mm_and_si128(Lanes16::Broadcast(third), Spared(3, h)));
  };
  const __m128i low = half(0);
  const __m128i high = half(1);
  const auto stuck =
      static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
  return free & ~stuck;
}

/// Attacked for a piece in each 32-bit lane.
template <int D>
[[gnu::always_inline]] inline __m128i Attacked32(__m128i piece) {
  return _mm_or_si128(
      piece, _mm_or_si128(Lanes32::Left<D>(piece), Lanes32::Right<D>(piece)));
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
  uint32_t viable = 0;
  for (uint32_t rest = free; rest != 0;) {
    const auto p0 = static_cast<int32_t>(TakeLowest(rest));
    const auto p1 = static_cast<int32_t>(TakeLowest(rest));
    const auto p2 = static_cast<int32_t>(TakeLowest(rest));
    const auto p3 = static_cast<int32_t>(TakeLowest(rest));
    const __m128i piece = _mm_set_epi32(p3, p2, p1, p0);
    const __m128i stuck = Stuck<Lanes32>(
        _mm_andnot_si128(Attacked32<1>(piece), Lanes32::Broadcast(first)),
        _mm_andnot_si128(Attacked32<2>(piece), Lanes32::Broadcast(second)),
        _mm_andnot_si128(Attacked32<3>(piece), Lanes32::Broadcast(third)));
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

}  // namespace board_scan

#endif  // TAVRIN_BOARD_VIABLE_H_
