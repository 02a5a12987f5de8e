// The SSE2 engine's parts: rows read 16 columns at a time, and the search's
// prunes run for many squares at once in SSE2 lanes. Only code compiled for
// SSE2 includes this.
#ifndef TAVRIN_BOARD_SSE2_H_
#define TAVRIN_BOARD_SSE2_H_

#define TAVRIN_ENGINE sse2

#include <emmintrin.h>

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "board-arrangements.h"
#include "board.h"

namespace board_scan {
inline namespace sse2 {

// The count's sets of finds, ahead of the count that takes them.

/// A set of finds in the last rows: their arrangements, in one register.
using FindSet = __m128i;

/// The set `a` of kArrangementSets, as the engine holds it.
inline FindSet SetOf(const Arrangements& a) {
  return _mm_load_si128(reinterpret_cast<const __m128i*>(a.words));
}

/// The finds in both sets.
inline FindSet Both(FindSet a, FindSet b) { return _mm_and_si128(a, b); }

/// The finds in either set.
inline FindSet Either(FindSet a, FindSet b) { return _mm_or_si128(a, b); }

/// The finds in one set of the two, not both.
inline FindSet OneOf(FindSet a, FindSet b) { return _mm_xor_si128(a, b); }

/// Whether `a` holds no find.
inline bool IsEmpty(FindSet a) {
  return _mm_movemask_epi8(_mm_cmpeq_epi8(a, _mm_setzero_si128())) == 0xFFFF;
}

/// The number of finds in `a`: its bits added in ever wider fields, then
/// each half's bytes by a sum of absolute differences from zero.
inline Count SizeOf(FindSet a) {
  const __m128i ones = _mm_set1_epi8(0x55);
  const __m128i twos = _mm_set1_epi8(0x33);
  a = _mm_sub_epi8(a, _mm_and_si128(_mm_srli_epi64(a, 1), ones));
  a = _mm_add_epi8(_mm_and_si128(a, twos),
                   _mm_and_si128(_mm_srli_epi64(a, 2), twos));
  a = _mm_and_si128(_mm_add_epi8(a, _mm_srli_epi64(a, 4)), _mm_set1_epi8(0x0F));
  a = _mm_sad_epu8(a, _mm_setzero_si128());
  const auto half = [](__m128i v) {
    return static_cast<Count>(static_cast<uint32_t>(_mm_cvtsi128_si32(v)));
  };
  return half(a) + half(_mm_srli_si128(a, 8));
}

}  // namespace sse2
}  // namespace board_scan

#include "board-inl.h"
#include "board-row.h"
#include "board-viable.h"

namespace board_scan {
inline namespace sse2 {

/// Reads a row with one 16-byte load of each table per 16 columns.
struct VectorRows {
  /// Columns to a block.
  static constexpr int32_t kBlock = 16;

  static __m128i Load(const uint8_t* bytes) {
    __m128i block;
    std::memcpy(&block, bytes, sizeof block);
    return block;
  }

  /// The 16 bytes in the opposite order, with SSE2 alone.
  static __m128i Reverse(__m128i v) {
    v = _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 1, 2, 3));
    v = _mm_shufflelo_epi16(v, _MM_SHUFFLE(2, 3, 0, 1));
    v = _mm_shufflehi_epi16(v, _MM_SHUFFLE(2, 3, 0, 1));
    return _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
  }

  /// Bit i: whether columns low + i of row r are free, for i in 0..15.
  static uint32_t FreeBlock(int32_t r, int32_t low) {
    const __m128i flags = _mm_and_si128(
        _mm_and_si128(Load(ColumnFree + low), Load(RisingFree + r + low)),
        Reverse(Load(FallingFree + r - low - (kBlock - 1))));
    // Each flag's bit 0 moves to its byte's top bit, which movemask gathers.
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_slli_epi16(flags, 7)));
  }
};

/// SSE2's operations on its eight 16-bit lanes.
struct Lanes {
  using Value = __m128i;
  template <int N>
  static __m128i Right(__m128i m) {
    return _mm_srli_epi16(m, N);
  }
  template <int N>
  static __m128i Left(__m128i m) {
    return _mm_slli_epi16(m, N);
  }
  static __m128i Negated(__m128i m) {
    return _mm_sub_epi16(_mm_setzero_si128(), m);
  }
  static __m128i Add(__m128i a, __m128i b) { return _mm_add_epi16(a, b); }
  /// m - 1 in each lane.
  static __m128i LessOne(__m128i m) {
    return _mm_add_epi16(m, _mm_set1_epi16(-1));
  }
  static __m128i IsZero(__m128i m) {
    return _mm_cmpeq_epi16(m, _mm_setzero_si128());
  }
  /// `m` in every lane.
  static __m128i Broadcast(uint32_t m) {
    return _mm_set1_epi16(static_cast<int16_t>(m));
  }
  static __m128i Or(__m128i a, __m128i b) { return _mm_or_si128(a, b); }
  static __m128i And(__m128i a, __m128i b) { return _mm_and_si128(a, b); }
  /// ScalarLanes::UpToHighest in each lane.
  static __m128i UpToHighest(__m128i m) {
    m = Or(m, Right<1>(m));
    m = Or(m, Right<2>(m));
    m = Or(m, Right<4>(m));
    return Or(m, Right<8>(m));
  }
  /// ScalarLanes::FromLowest in each lane.
  static __m128i FromLowest(__m128i m) { return Or(m, Negated(m)); }
  /// All ones in each lane of `m` with fewer than K squares: K - 1
  /// squares taken out leave none.
  template <int K>
  static __m128i FewerThan(__m128i m) {
    for (int k = 1; k < K; ++k) m = And(m, LessOne(m));
    return IsZero(m);
  }
  /// The sum of the lanes of `v`, as signed integers.
  static uint32_t Sum(__m128i v) {
    v = _mm_madd_epi16(v, _mm_set1_epi16(1));
    v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2)));
    v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 3, 0, 1)));
    return static_cast<uint32_t>(_mm_cvtsi128_si32(v));
  }
};

// The lanes' tables are plain arrays: std::array's members, where a build
// does not inline them, would be code of the library's namespace compiled
// for SSE2, which the linkage check rejects.

/// A value in each of eight lanes.
using Lanes8 = uint16_t[8];

/// Sets each lane of `lanes` to `value`, by a loop of the engine's own.
constexpr void Fill(Lanes8& lanes, uint16_t value) {
  // cppcheck-suppress useStlAlgorithm
  for (uint16_t& lane : lanes) lane = value;
}

/// Up to eight squares of a row, one to a lane: each lane's square, and
/// what a piece there spares 1 to 4 rows further on. A lane without a
/// square is 0 and spares all.
struct alignas(16) Squares8 {
  Lanes8 piece;
  Lanes8 spared[4];
};

/// The squares of `columns`, which has at most eight, lowest first.
constexpr Squares8 SquaresOf8(uint32_t columns) {
  assert(SquareCount(columns) <= 8);
  Squares8 squares{};
  for (Lanes8& spared : squares.spared) Fill(spared, 0xFFFF);
  for (size_t lane = 0; columns != 0; ++lane, columns &= columns - 1) {
    const uint32_t piece = columns & (0U - columns);
    squares.piece[lane] = static_cast<uint16_t>(piece);
    for (int d = 1; d <= 4; ++d)
      squares.spared[d - 1][lane] = static_cast<uint16_t>(~Attacked(piece, d));
  }
  return squares;
}

/// Columns 1..8 and 9..16.
inline constexpr Squares8 kHalves[2] = {SquaresOf8(0x00FF), SquaresOf8(0xFF00)};

/// What a piece in column c spares d rows further on, for d = 1 .. 6, in
/// each lane: lanes[d - 1][c - 1].
struct alignas(16) SpareTable {
  Lanes8 lanes[6][16];
};
inline constexpr SpareTable kSpareRow16 = [] {
  SpareTable spare{};
  for (int d = 1; d <= 6; ++d)
    for (int c = 1; c <= 16; ++c)
      Fill(spare.lanes[d - 1][c - 1],
           static_cast<uint16_t>(~Attacked(uint32_t{1} << (c - 1), d)));
  return spare;
}();

/// The eight lanes of `lanes`, which are aligned.
inline __m128i LoadAligned(const Lanes8& lanes) {
  return _mm_load_si128(reinterpret_cast<const __m128i*>(&lanes));
}

/// The rows below a square with its piece placed, in each lane.
struct LanesBelow {
  __m128i first, second, third;
};

/// Boards of up to 16 columns: each row below held in all lanes, so that a
/// piece is taken out of it with one AND, and each prune run for a row's
/// squares one to a lane: every column in two registers, or the columns
/// left, once eight or fewer are, in one.
struct LaneKit {
  using L = Lanes;
  using Mask = uint32_t;
  /// The row in every lane.
  using Row = __m128i;
  using Squares = Squares8;

  static Row FromMask(uint32_t m) { return L::Broadcast(m); }
  static uint32_t ToMask(Row row) {
    return static_cast<uint32_t>(_mm_extract_epi16(row, 0));
  }
  static Row Spare(Row row, int32_t c, int d) {
    assert(1 <= c && c <= 16 && 1 <= d && d <= 6);
    return L::And(row, LoadAligned(kSpareRow16.lanes[d - 1][c - 1]));
  }
  static Row Only(Row row, uint32_t m) { return L::And(row, L::Broadcast(m)); }
  static Squares SquaresOf(uint32_t columns) { return SquaresOf8(columns); }

  /// `row`, d rows below, with the piece of each lane of `squares` placed.
  static __m128i SparedBy(const Squares& squares, Row row, int d) {
    return L::And(row, LoadAligned(squares.spared[d - 1]));
  }
  /// The three rows below with the piece of each lane of `squares` placed.
  static LanesBelow Spared(const Squares& squares, Row first, Row second,
                           Row third) {
    return {SparedBy(squares, first, 1), SparedBy(squares, second, 2),
            SparedBy(squares, third, 3)};
  }
  /// The squares of `squares` in row `free`, in their lanes.
  static __m128i Pieces(const Squares& squares, Row free) {
    return L::And(LoadAligned(squares.piece), free);
  }
  /// The squares of `pieces` whose lanes are not all ones in `stuck`.
  static uint32_t Unstuck(__m128i pieces, __m128i stuck) {
    __m128i kept = _mm_andnot_si128(stuck, pieces);
    kept = L::Or(kept, _mm_srli_si128(kept, 8));
    kept = L::Or(kept, _mm_srli_si128(kept, 4));
    return ToMask(L::Or(kept, _mm_srli_si128(kept, 2)));
  }
  /// All ones in each lane whose square leaves nothing to go on with in
  /// the three rows below it.
  static __m128i Stuck(const LanesBelow& b) {
    return L::IsZero(WayOn<L>(b.first, b.second, b.third));
  }

  /// Any squares of a row.
  static uint32_t Viable(uint32_t free, Row first, Row second, Row third) {
    const auto stuck = [&](size_t half) {
      return Stuck(Spared(kHalves[half], first, second, third));
    };
    return free & ~static_cast<uint32_t>(
                      _mm_movemask_epi8(_mm_packs_epi16(stuck(0), stuck(1))));
  }
  /// Squares among `squares` only.
  static uint32_t Viable(const Squares& squares, Row free, Row first,
                         Row second, Row third) {
    return Unstuck(Pieces(squares, free),
                   Stuck(Spared(squares, first, second, third)));
  }
  static uint32_t LastThree(const Squares& squares, Row free, Row first,
                            Row second, Row third) {
    const LanesBelow b = Spared(squares, first, second, third);
    return Unstuck(Pieces(squares, free),
                   L::Or(Stuck(b), L::FewerThan<3>(L::Or(
                                       b.first, L::Or(b.second, b.third)))));
  }
  static uint32_t AboveLastFour(const Squares& squares, Row free, Row first,
                                Row second, Row third, Row fourth) {
    const LanesBelow b = Spared(squares, first, second, third);
    const __m128i u = SparedBy(squares, fourth, 4);
    const __m128i stuck = L::Or(
        L::IsZero(WayOnFour<L>(b.first, b.second, b.third, u)),
        L::FewerThan<4>(L::Or(L::Or(b.first, b.second), L::Or(b.third, u))));
    return Unstuck(Pieces(squares, free), stuck);
  }
  /// In each lane, LastTwoKept of its square's rows n - 1 and n, `first`
  /// and `second` spared by it.
  static __m128i LastTwoKeptLanes(const Squares& squares, Row first,
                                  Row second) {
    return L::And(SparedBy(squares, first, 1),
                  Open<L, 1>(SparedBy(squares, second, 2)));
  }
  static uint32_t Exact(const Squares& squares, Row free, Row first,
                        Row second) {
    return Unstuck(Pieces(squares, free),
                   L::IsZero(LastTwoKeptLanes(squares, first, second)));
  }
};

static_assert(SearchKit<LaneKit>);

/// The SSE2 engine's parts: up to 16 columns the lanes, one square at a
/// time beyond, where the lanes lose.
struct Parts {
  using Rows = VectorRows;
  template <int Width>
  using Kit =
      std::conditional_t<Width <= 16, LaneKit, ScalarKit<MaskFor<Width>>>;
};

}  // namespace sse2
}  // namespace board_scan

#endif  // TAVRIN_BOARD_SSE2_H_
