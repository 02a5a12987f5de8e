// The search's SSE2 parts: rows read 16 columns at a time, and the look-ahead
// test run for many squares at once in SSE2 lanes. Only code compiled for
// SSE2 includes this.
#ifndef TAVRIN_BOARD_SSE2_H_
#define TAVRIN_BOARD_SSE2_H_

#include <emmintrin.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "board-inl.h"
#include "board-row.h"
#include "board-viable.h"

namespace board_scan::sse2 {

/// Reads a row with one 16-byte load of each table per 16 columns.
struct Rows {
  /// Columns to a block.
  static constexpr int32_t kBlock = 16;

  [[gnu::always_inline]] static __m128i Load(const uint8_t* bytes) {
    __m128i block;
    std::memcpy(&block, bytes, sizeof block);
    return block;
  }

  /// The 16 bytes in the opposite order, with SSE2 alone.
  [[gnu::always_inline]] static __m128i Reverse(__m128i v) {
    v = _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 1, 2, 3));
    v = _mm_shufflelo_epi16(v, _MM_SHUFFLE(2, 3, 0, 1));
    v = _mm_shufflehi_epi16(v, _MM_SHUFFLE(2, 3, 0, 1));
    return _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
  }

  /// Bit i: whether columns low + i of row r are free, for i in 0..15.
  [[gnu::always_inline]] static uint32_t FreeBlock(int32_t r, int32_t low) {
    const __m128i flags = _mm_and_si128(
        _mm_and_si128(Load(ColumnFree + low), Load(RisingFree + r + low)),
        Reverse(Load(FallingFree + r - low - (kBlock - 1))));
    // Each flag's bit 0 moves to its byte's top bit, which movemask gathers.
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_slli_epi16(flags, 7)));
  }
};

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

/// What a piece in column c spares d rows further on, for d = 1 .. 5, in
/// each of eight 16-bit lanes: kSpareRow16[d - 1][c - 1].
alignas(16) inline constexpr auto kSpareRow16 = [] {
  std::array<std::array<std::array<uint16_t, 8>, 16>, 5> spare{};
  for (int d = 1; d <= 5; ++d)
    for (int c = 1; c <= 16; ++c)
      spare[d - 1][c - 1].fill(
          static_cast<uint16_t>(~Attacked(uint32_t{1} << (c - 1), d)));
  return spare;
}();

/// Up to eight squares of a row in 16-bit lanes: each lane's square, and
/// what a piece there spares 1, 2 and 3 rows further on. A lane without a
/// square is 0 and spares all.
struct alignas(16) Squares8 {
  std::array<uint16_t, 8> piece;
  std::array<std::array<uint16_t, 8>, 3> spared;
};

/// The squares of `columns`, which has at most eight, lowest first.
constexpr Squares8 SquaresOf8(uint32_t columns) {
  Squares8 squares{};
  for (auto& spared : squares.spared) spared.fill(0xFFFF);
  for (size_t lane = 0; columns != 0; ++lane, columns &= columns - 1) {
    const uint32_t piece = columns & (0U - columns);
    squares.piece[lane] = static_cast<uint16_t>(piece);
    for (int d = 1; d <= 3; ++d)
      squares.spared[d - 1][lane] =
          static_cast<uint16_t>(~Attacked(piece, d));
  }
  return squares;
}

/// Columns 1..8 and 9..16.
inline constexpr Squares8 kHalves[2] = {SquaresOf8(0x00FF), SquaresOf8(0xFF00)};

[[gnu::always_inline]] inline __m128i Load(const std::array<uint16_t, 8>& a) {
  return _mm_load_si128(reinterpret_cast<const __m128i*>(a.data()));
}

/// Boards of up to 16 columns: each row below kept in all eight 16-bit
/// lanes, ready for the look-ahead test.
struct Kit16 {
  using Row = __m128i;
  using Squares = Squares8;
  [[gnu::always_inline]] static Row FromMask(uint32_t m) {
    return Lanes16::Broadcast(m);
  }
  [[gnu::always_inline]] static uint32_t ToMask(Row row) {
    return static_cast<uint32_t>(_mm_extract_epi16(row, 0));
  }
  [[gnu::always_inline]] static Row Spare(Row row, int32_t c, int d) {
    return _mm_and_si128(
        row, _mm_load_si128(
                 reinterpret_cast<const __m128i*>(&kSpareRow16[d - 1][c - 1])));
  }
  [[gnu::always_inline]] static Squares SquaresOf(uint32_t columns) {
    return SquaresOf8(columns);
  }
  /// All ones in each lane of `squares` whose square leaves nothing to go
  /// on with below.
  [[gnu::always_inline]] static __m128i StuckLanes(const Squares& squares,
                                                   Row first, Row second,
                                                   Row third) {
    return Stuck<Lanes16>(_mm_and_si128(first, Load(squares.spared[0])),
                          _mm_and_si128(second, Load(squares.spared[1])),
                          _mm_and_si128(third, Load(squares.spared[2])));
  }
  /// The columns whose lanes are all ones in `low` and `high`, the lanes of
  /// columns 1..8 and 9..16.
  [[gnu::always_inline]] static uint32_t Columns(__m128i low, __m128i high) {
    return static_cast<uint32_t>(
        _mm_movemask_epi8(_mm_packs_epi16(low, high)));
  }
  /// The squares of `squares` whose lanes are 0 in `stuck`.
  [[gnu::always_inline]] static uint32_t Unstuck(const Squares& squares,
                                                 __m128i stuck) {
    __m128i kept = _mm_andnot_si128(stuck, Load(squares.piece));
    kept = _mm_or_si128(kept, _mm_srli_si128(kept, 8));
    kept = _mm_or_si128(kept, _mm_srli_si128(kept, 4));
    kept = _mm_or_si128(kept, _mm_srli_si128(kept, 2));
    return static_cast<uint32_t>(_mm_extract_epi16(kept, 0));
  }
  /// Any squares of the row, each column in a lane of its own.
  [[gnu::always_inline]] static uint32_t Viable(uint32_t free, Row first,
                                                Row second, Row third) {
    return free & ~Columns(StuckLanes(kHalves[0], first, second, third),
                           StuckLanes(kHalves[1], first, second, third));
  }
  /// Squares of `squares` only, in their lanes.
  [[gnu::always_inline]] static uint32_t Viable(const Squares& squares,
                                                uint32_t free, Row first,
                                                Row second, Row third) {
    return free & Unstuck(squares, StuckLanes(squares, first, second, third));
  }
  /// In each lane of `squares`, LastFinds of its square.
  [[gnu::always_inline]] static __m128i LastFindsLanes(const Squares& squares,
                                                       Row first, Row second) {
    using L = Lanes16;
    const __m128i f = _mm_and_si128(first, Load(squares.spared[0]));
    const __m128i s = _mm_and_si128(second, Load(squares.spared[1]));
    return L::And(f, L::Or(L::UpToHighest(L::Right<2>(s)),
                           L::FromLowest(L::Left<2>(s))));
  }
  [[gnu::always_inline]] static uint32_t Exact(const Squares& squares,
                                               uint32_t free, Row first,
                                               Row second) {
    return free &
           Unstuck(squares, Lanes16::IsZero(LastFindsLanes(squares, first,
                                                            second)));
  }
  [[gnu::always_inline]] static uint32_t Finds(const Squares& squares,
                                               uint32_t free, Row first,
                                               Row second) {
    const __m128i finds = LastFindsLanes(squares, first, second);
    const __m128i other = _mm_cmpeq_epi16(
        _mm_and_si128(Load(squares.piece), FromMask(free)),
        _mm_setzero_si128());
    // The lanes of free squares with a find, and with two.
    const auto lanes = [&](__m128i none) {
      const __m128i skip = _mm_or_si128(none, other);
      return ~static_cast<uint32_t>(
                 _mm_movemask_epi8(_mm_packs_epi16(skip, skip))) &
             0xFF;
    };
    const uint32_t some = lanes(Lanes16::IsZero(finds));
    const uint32_t two = lanes(Lanes16::IsZero(
        _mm_and_si128(finds, _mm_sub_epi16(finds, _mm_set1_epi16(1)))));
    return FewBits(some) + FewBits(two);
  }
};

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

/// A kit of scalar rows with one of the look-ahead tests above.
template <typename Mask, Mask (*Test)(Mask, Mask, Mask, Mask)>
struct TestKit : ScalarKit<Mask> {
  [[gnu::always_inline]] static Mask Viable(Mask free, Mask first,
                                            Mask second, Mask third) {
    return Test(free, first, second, third);
  }
  [[gnu::always_inline]] static Mask Viable(
      const typename ScalarKit<Mask>::Squares& /*squares*/, Mask free,
      Mask first, Mask second, Mask third) {
    return Test(free, first, second, third);
  }
};

/// The SSE2 engine's parts: each width's look-ahead test in the lanes that
/// serve it, one square at a time beyond 32 columns.
struct Parts {
  using Rows = sse2::Rows;
  template <int Width>
  using Kit = std::conditional_t<
      Width == 16, Kit16,
      std::conditional_t<Width == 32, TestKit<uint32_t, Viable32>,
                         ScalarKit<uint64_t>>>;
};

}  // namespace board_scan::sse2

#endif  // TAVRIN_BOARD_SSE2_H_
