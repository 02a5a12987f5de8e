// The search's SSE2 parts: rows read 16 columns at a time, and the search's
// tests run for many squares at once in SSE2 lanes. Only code compiled for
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
  [[gnu::always_inline]] static __m128i Add(__m128i a, __m128i b) {
    if constexpr (Bits == 16) return _mm_add_epi16(a, b);
    return _mm_add_epi32(a, b);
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

/// Up to eight squares of a row in 16-bit lanes, one to a lane: each
/// lane's square, and what a piece there spares 1, 2 and 3 rows further
/// on. A lane without a square is 0 and spares all.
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
      squares.spared[d - 1][lane] = static_cast<uint16_t>(~Attacked(piece, d));
  }
  return squares;
}

/// Columns 1..8 and 9..16.
inline constexpr Squares8 kHalves[2] = {SquaresOf8(0x00FF), SquaresOf8(0xFF00)};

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

/// The rows below a square with its piece placed, in each lane.
struct Below {
  __m128i first, second, third;
};

/// How LaneKit keeps a row below: whole in 32 bits, or in all 16-bit lanes.
template <int Bits>
struct RowOf {
  using Type = uint32_t;
};
template <>
struct RowOf<16> {
  using Type = __m128i;
};

/// Boards of up to Bits columns, 16 or 32: each test run for many squares
/// at once, one to a lane. 16-bit lanes take every column, or the columns
/// left once eight or fewer are; 32-bit lanes take a row's free squares
/// four at a time.
template <int Bits>
struct LaneKit {
  using L = Lanes<Bits>;
  /// 16-bit lanes keep each row below in all lanes; 32-bit ones keep it
  /// whole, as its free squares are taken from it one at a time.
  using Row = typename RowOf<Bits>::Type;
  struct None {};
  using Squares = std::conditional_t<Bits == 16, Squares8, None>;

  [[gnu::always_inline]] static Row FromMask(uint32_t m) {
    if constexpr (Bits == 16) {
      return L::Broadcast(m);
    } else {
      return m;
    }
  }
  [[gnu::always_inline]] static uint32_t ToMask(Row row) {
    if constexpr (Bits == 16) {
      return LowLane(row);
    } else {
      return row;
    }
  }
  /// The lowest lane of `v`.
  [[gnu::always_inline]] static uint32_t LowLane(__m128i v) {
    if constexpr (Bits == 16) {
      return static_cast<uint32_t>(_mm_extract_epi16(v, 0));
    } else {
      return static_cast<uint32_t>(_mm_cvtsi128_si32(v));
    }
  }
  [[gnu::always_inline]] static Row Spare(Row row, int32_t c, int d) {
    if constexpr (Bits == 16) {
      return _mm_and_si128(row, Load(kSpareRow16[d - 1][c - 1].data()));
    } else {
      return row & ~Attacked(uint32_t{1} << (c - 1), d);
    }
  }
  [[gnu::always_inline]] static Squares SquaresOf(uint32_t columns) {
    if constexpr (Bits == 16) {
      return SquaresOf8(columns);
    } else {
      return {};
    }
  }

  /// The rows below with the piece of each lane of `squares` placed.
  [[gnu::always_inline]] static Below Spared(const Squares8& squares,
                                             __m128i first, __m128i second,
                                             __m128i third) {
    return {_mm_and_si128(first, Load(squares.spared[0].data())),
            _mm_and_si128(second, Load(squares.spared[1].data())),
            _mm_and_si128(third, Load(squares.spared[2].data()))};
  }

  /// Calls `each(pieces, below)` for the free squares of row `free`, a
  /// vector at a time: a square or 0 in each lane of `pieces`, and the rows
  /// below with it placed.
  template <typename Each>
  [[gnu::always_inline]] static void ForEachVector(const Squares& squares,
                                                   Row free, Row first,
                                                   Row second, Row third,
                                                   Each each) {
    if constexpr (Bits == 16) {
      const Below below = Spared(squares, first, second, third);
      each(_mm_and_si128(Load(squares.piece.data()), free), below);
    } else {
      const __m128i rows[] = {L::Broadcast(first), L::Broadcast(second),
                              L::Broadcast(third)};
      for (uint32_t rest = free; rest != 0;) {
        const auto p0 = static_cast<int32_t>(TakeLowest(rest));
        const auto p1 = static_cast<int32_t>(TakeLowest(rest));
        const auto p2 = static_cast<int32_t>(TakeLowest(rest));
        const auto p3 = static_cast<int32_t>(TakeLowest(rest));
        const __m128i piece = _mm_set_epi32(p3, p2, p1, p0);
        each(piece, Below{_mm_andnot_si128(Attacked32<1>(piece), rows[0]),
                          _mm_andnot_si128(Attacked32<2>(piece), rows[1]),
                          _mm_andnot_si128(Attacked32<3>(piece), rows[2])});
      }
    }
  }

  /// The squares of `pieces` whose lanes are not all ones in `stuck`.
  [[gnu::always_inline]] static uint32_t Unstuck(__m128i pieces,
                                                 __m128i stuck) {
    __m128i kept = _mm_andnot_si128(stuck, pieces);
    kept = _mm_or_si128(kept, _mm_srli_si128(kept, 8));
    kept = _mm_or_si128(kept, _mm_srli_si128(kept, 4));
    if constexpr (Bits == 16)
      kept = _mm_or_si128(kept, _mm_srli_si128(kept, 2));
    return LowLane(kept);
  }

  /// The free squares of row `free` that ForEachVector finds not stuck by
  /// `stuck(below)`.
  template <typename StuckBy>
  [[gnu::always_inline]] static uint32_t Kept(const Squares& squares, Row free,
                                              Row first, Row second, Row third,
                                              StuckBy stuck) {
    uint32_t kept = 0;
    ForEachVector(squares, free, first, second, third,
                  [&](__m128i pieces, const Below& below) {
                    kept |= Unstuck(pieces, stuck(below));
                  });
    return kept;
  }

  /// Any squares of a row.
  [[gnu::always_inline]] static uint32_t Viable(uint32_t free, Row first,
                                                Row second, Row third) {
    if constexpr (Bits == 16) {
      // Each column in a lane of its own, in the columns' order.
      const auto stuck = [&](size_t half) {
        const Below below = Spared(kHalves[half], first, second, third);
        return Stuck<L>(below.first, below.second, below.third);
      };
      return free & ~static_cast<uint32_t>(
                        _mm_movemask_epi8(_mm_packs_epi16(stuck(0), stuck(1))));
    } else {
      return Viable(Squares{}, FromMask(free), first, second, third);
    }
  }
  /// Squares among `squares` only.
  [[gnu::always_inline]] static uint32_t Viable(const Squares& squares,
                                                Row free, Row first, Row second,
                                                Row third) {
    return Kept(squares, free, first, second, third, [](const Below& b) {
      return Stuck<L>(b.first, b.second, b.third);
    });
  }
  [[gnu::always_inline]] static uint32_t LastThree(const Squares& squares,
                                                   Row free, Row first,
                                                   Row second, Row third) {
    return Kept(squares, free, first, second, third, [](const Below& b) {
      // Fewer than three columns between them: two squares taken out of
      // their union leave none.
      __m128i all = L::Or(b.first, L::Or(b.second, b.third));
      all = L::And(all, L::LessOne(all));
      all = L::And(all, L::LessOne(all));
      return L::Or(Stuck<L>(b.first, b.second, b.third), L::IsZero(all));
    });
  }
  /// In each lane, LastFinds of its square.
  [[gnu::always_inline]] static __m128i LastFindsLanes(const Below& below) {
    return L::And(below.first, NextOpen<L>(below.second));
  }
  [[gnu::always_inline]] static uint32_t Exact(const Squares& squares, Row free,
                                               Row first, Row second) {
    return Kept(squares, free, first, second, second,
                [](const Below& b) { return L::IsZero(LastFindsLanes(b)); });
  }
  [[gnu::always_inline]] static uint32_t Finds(const Squares& squares, Row free,
                                               Row first, Row second) {
    uint32_t finds = 0;
    ForEachVector(squares, free, first, second, second,
                  [&](__m128i pieces, const Below& below) {
                    const __m128i other = L::IsZero(pieces);
                    const __m128i last = LastFindsLanes(below);
                    // All ones in a free square's lane with no find, and
                    // in one with one find or none: each lane adds two.
                    const __m128i none = L::Or(L::IsZero(last), other);
                    const __m128i one =
                        L::Or(L::IsZero(L::And(last, L::LessOne(last))), other);
                    finds += 2 * (128 / Bits) + Sum(L::Add(none, one));
                  });
    return finds;
  }
  /// The sum of the lanes of `v`, as signed integers.
  [[gnu::always_inline]] static uint32_t Sum(__m128i v) {
    if constexpr (Bits == 16) v = _mm_madd_epi16(v, _mm_set1_epi16(1));
    v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2)));
    v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 3, 0, 1)));
    return static_cast<uint32_t>(_mm_cvtsi128_si32(v));
  }
};

/// The SSE2 engine's parts: each width's tests in the lanes that serve it,
/// one square at a time beyond 32 columns.
struct Parts {
  using Rows = sse2::Rows;
  template <int Width>
  using Kit =
      std::conditional_t<Width <= 32, LaneKit<Width>, ScalarKit<uint64_t>>;
};

}  // namespace board_scan::sse2

#endif  // TAVRIN_BOARD_SSE2_H_
