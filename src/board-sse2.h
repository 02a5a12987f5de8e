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
#include <type_traits>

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
  /// m - 1 in each lane.
  [[gnu::always_inline]] static __m128i LessOne(__m128i m) {
    if constexpr (Bits == 16) return _mm_add_epi16(m, _mm_set1_epi16(-1));
    return _mm_add_epi32(m, _mm_set1_epi32(-1));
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

/// A lane's integer.
template <int Bits>
using Lane = std::conditional_t<Bits == 16, uint16_t, uint32_t>;

/// Lanes to a vector.
template <int Bits>
inline constexpr size_t kLanes = 128 / Bits;

/// Up to eight squares of a row, one to a lane, in Bits / 16 vectors: each
/// lane's square, and what a piece there spares 1, 2 and 3 rows further
/// on. A lane without a square is 0 and spares all.
template <int Bits>
struct alignas(16) Squares {
  static constexpr size_t kVectors = Bits / 16;
  std::array<Lane<Bits>, 8> piece;
  std::array<std::array<Lane<Bits>, 8>, 3> spared;
};

/// The squares of `columns`, which has at most eight, lowest first.
template <int Bits>
constexpr Squares<Bits> SquaresOf(uint32_t columns) {
  Squares<Bits> squares{};
  for (auto& spared : squares.spared) spared.fill(Lane<Bits>(~0U));
  for (size_t lane = 0; columns != 0; ++lane, columns &= columns - 1) {
    const uint32_t piece = columns & (0U - columns);
    squares.piece[lane] = static_cast<Lane<Bits>>(piece);
    for (int d = 1; d <= 3; ++d)
      squares.spared[d - 1][lane] =
          static_cast<Lane<Bits>>(~Attacked(piece, d));
  }
  return squares;
}

/// Columns 1..8 and 9..16, in 16-bit lanes.
inline constexpr Squares<16> kHalves[2] = {SquaresOf<16>(0x00FF),
                                           SquaresOf<16>(0xFF00)};

/// What a piece in column c spares d rows further on, for d = 1 .. 5, in
/// every lane: kSpareRow<Bits>[d - 1][c - 1].
template <int Bits>
alignas(16) inline constexpr auto kSpareRow = [] {
  std::array<std::array<std::array<Lane<Bits>, kLanes<Bits>>, Bits>, 5>
      spare{};
  for (int d = 1; d <= 5; ++d)
    for (int c = 1; c <= Bits; ++c)
      spare[d - 1][c - 1].fill(
          static_cast<Lane<Bits>>(~Attacked(uint32_t{1} << (c - 1), d)));
  return spare;
}();

/// The 16 bytes at `lanes`, which are aligned.
[[gnu::always_inline]] inline __m128i Load(const void* lanes) {
  return _mm_load_si128(static_cast<const __m128i*>(lanes));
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

/// Boards of up to Bits columns, 16 or 32: each row below kept in all lanes
/// of Bits bits, and each test run for many squares at once, one to a lane.
template <int Bits>
struct LaneKit {
  using L = Lanes<Bits>;
  using Row = __m128i;
  using Squares = sse2::Squares<Bits>;
  static constexpr size_t kVectors = Squares::kVectors;

  [[gnu::always_inline]] static Row FromMask(uint32_t m) {
    return L::Broadcast(m);
  }
  [[gnu::always_inline]] static uint32_t ToMask(Row row) {
    if constexpr (Bits == 16) {
      return static_cast<uint32_t>(_mm_extract_epi16(row, 0));
    } else {
      return static_cast<uint32_t>(_mm_cvtsi128_si32(row));
    }
  }
  [[gnu::always_inline]] static Row Spare(Row row, int32_t c, int d) {
    return _mm_and_si128(row, Load(&kSpareRow<Bits>[d - 1][c - 1]));
  }
  [[gnu::always_inline]] static Squares SquaresOf(uint32_t columns) {
    return sse2::SquaresOf<Bits>(columns);
  }

  /// Vector v of the squares' pieces, and of what they spare d rows on.
  [[gnu::always_inline]] static __m128i Pieces(const Squares& squares,
                                               size_t v) {
    return Load(&squares.piece[v * kLanes<Bits>]);
  }
  [[gnu::always_inline]] static __m128i Spared(const Squares& squares, int d,
                                               size_t v) {
    return Load(&squares.spared[d - 1][v * kLanes<Bits>]);
  }

  /// The squares whose lanes are 0 in `stuck(v)` for each vector v.
  template <typename StuckIn>
  [[gnu::always_inline]] static uint32_t Kept(const Squares& squares,
                                              StuckIn stuck) {
    __m128i kept = _mm_andnot_si128(stuck(0), Pieces(squares, 0));
    if constexpr (kVectors == 2)
      kept = _mm_or_si128(kept, _mm_andnot_si128(stuck(1), Pieces(squares, 1)));
    kept = _mm_or_si128(kept, _mm_srli_si128(kept, 8));
    kept = _mm_or_si128(kept, _mm_srli_si128(kept, 4));
    if constexpr (Bits == 16) kept = _mm_or_si128(kept, _mm_srli_si128(kept, 2));
    return ToMask(kept);
  }

  /// One bit for each lane that is all ones in `lanes(v)`, in lane order.
  template <typename LanesIn>
  [[gnu::always_inline]] static uint32_t LaneBits(LanesIn lanes) {
    __m128i packed = lanes(0);
    if constexpr (kVectors == 2) packed = _mm_packs_epi32(packed, lanes(1));
    return static_cast<uint32_t>(
               _mm_movemask_epi8(_mm_packs_epi16(packed, packed))) &
           0xFF;
  }

  /// The rows below with each lane's square placed: first, second, third.
  struct Below {
    __m128i first, second, third;
  };
  [[gnu::always_inline]] static Below Spared(const Squares& squares, size_t v,
                                             Row first, Row second,
                                             Row third) {
    return {_mm_and_si128(first, Spared(squares, 1, v)),
            _mm_and_si128(second, Spared(squares, 2, v)),
            _mm_and_si128(third, Spared(squares, 3, v))};
  }

  /// Any squares of a row.
  [[gnu::always_inline]] static uint32_t Viable(uint32_t free, Row first,
                                                Row second, Row third) {
    if constexpr (Bits == 16) {
      // Each column in a lane of its own: the lanes' order is the columns'.
      const auto stuck = [&](size_t half) {
        const Below below = Spared(kHalves[half], 0, first, second, third);
        return Stuck<L>(below.first, below.second, below.third);
      };
      return free & ~static_cast<uint32_t>(
                        _mm_movemask_epi8(_mm_packs_epi16(stuck(0), stuck(1))));
    } else {
      // Four squares of `free` at a time, one to a lane.
      uint32_t viable = 0;
      for (uint32_t rest = free; rest != 0;) {
        const auto p0 = static_cast<int32_t>(TakeLowest(rest));
        const auto p1 = static_cast<int32_t>(TakeLowest(rest));
        const auto p2 = static_cast<int32_t>(TakeLowest(rest));
        const auto p3 = static_cast<int32_t>(TakeLowest(rest));
        const __m128i piece = _mm_set_epi32(p3, p2, p1, p0);
        const __m128i stuck =
            Stuck<L>(_mm_andnot_si128(Attacked32<1>(piece), first),
                     _mm_andnot_si128(Attacked32<2>(piece), second),
                     _mm_andnot_si128(Attacked32<3>(piece), third));
        __m128i kept = _mm_andnot_si128(stuck, piece);
        kept = _mm_or_si128(kept, _mm_srli_si128(kept, 8));
        kept = _mm_or_si128(kept, _mm_srli_si128(kept, 4));
        viable |= ToMask(kept);
      }
      return viable;
    }
  }
  /// Squares among `squares` only, in their lanes.
  [[gnu::always_inline]] static uint32_t Viable(const Squares& squares,
                                                uint32_t free, Row first,
                                                Row second, Row third) {
    return free & Kept(squares, [&](size_t v) {
             const Below below = Spared(squares, v, first, second, third);
             return Stuck<L>(below.first, below.second, below.third);
           });
  }
  [[gnu::always_inline]] static uint32_t LastThree(const Squares& squares,
                                                   uint32_t free, Row first,
                                                   Row second, Row third) {
    return free & Kept(squares, [&](size_t v) {
             const Below below = Spared(squares, v, first, second, third);
             // Fewer than three columns between them: two squares taken
             // out of their union leave none.
             __m128i all = L::Or(below.first, L::Or(below.second, below.third));
             all = L::And(all, L::LessOne(all));
             all = L::And(all, L::LessOne(all));
             return L::Or(Stuck<L>(below.first, below.second, below.third),
                          L::IsZero(all));
           });
  }
  /// In each lane of vector v, LastFinds of its square.
  [[gnu::always_inline]] static __m128i LastFindsLanes(const Squares& squares,
                                                       size_t v, Row first,
                                                       Row second) {
    const __m128i f = _mm_and_si128(first, Spared(squares, 1, v));
    const __m128i s = _mm_and_si128(second, Spared(squares, 2, v));
    return L::And(f, L::Or(L::UpToHighest(L::template Right<2>(s)),
                           L::FromLowest(L::template Left<2>(s))));
  }
  [[gnu::always_inline]] static uint32_t Exact(const Squares& squares,
                                               uint32_t free, Row first,
                                               Row second) {
    return free & Kept(squares, [&](size_t v) {
             return L::IsZero(LastFindsLanes(squares, v, first, second));
           });
  }
  [[gnu::always_inline]] static uint32_t Finds(const Squares& squares,
                                               uint32_t free, Row first,
                                               Row second) {
    const __m128i row = FromMask(free);
    // The lanes of free squares with no find, and with one or none.
    const auto lanes = [&](bool one) {
      return LaneBits([&](size_t v) {
        __m128i finds = LastFindsLanes(squares, v, first, second);
        if (one) finds = L::And(finds, L::LessOne(finds));
        return L::Or(L::IsZero(finds),
                     L::IsZero(L::And(Pieces(squares, v), row)));
      });
    };
    return FewBits(~lanes(false) & 0xFF) + FewBits(~lanes(true) & 0xFF);
  }
};

/// The SSE2 engine's parts: each width's tests in the lanes that serve it,
/// one square at a time beyond 32 columns.
struct Parts {
  using Rows = sse2::Rows;
  template <int Width>
  using Kit = std::conditional_t<Width <= 32, LaneKit<Width>,
                                 ScalarKit<uint64_t>>;
};

}  // namespace board_scan::sse2

#endif  // TAVRIN_BOARD_SSE2_H_
