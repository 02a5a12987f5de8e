// Which squares of a row leave the search a way on below them, and the
// finds of the last three rows: found from the free squares of the rows
// below, by hand, without the tables.
#ifndef TAVRIN_BOARD_VIABLE_H_
#define TAVRIN_BOARD_VIABLE_H_

#include <cassert>
#include <cstdint>
#include <utility>

#include "board-engine-namespace.h"

namespace board_scan {
inline namespace TAVRIN_ENGINE {

// The bit counts of <bit>, by the compiler's builtins: a build that does
// not inline would share <bit>'s templates between the engines.

/// The number of squares of `m`.
template <typename Mask>
constexpr int32_t SquareCount(Mask m) {
  if constexpr (sizeof(Mask) == 8) {
    return __builtin_popcountll(m);
  } else {
    return __builtin_popcount(m);
  }
}

/// The highest column of `m`, 1 for bit 0, or 0 for none.
template <typename Mask>
constexpr int32_t Highest(Mask m) {
  if constexpr (sizeof(Mask) == 8) {
    return m == 0 ? 0 : 64 - __builtin_clzll(m);
  } else {
    return m == 0 ? 0 : 32 - __builtin_clz(m);
  }
}

/// The lowest column of `m`, which is not empty, 1 for bit 0.
template <typename Mask>
constexpr int32_t Lowest(Mask m) {
  if constexpr (sizeof(Mask) == 8 && sizeof(void*) == 4) {
    // By halves: a 32-bit target's builtin would call out to its library.
    const auto low = static_cast<uint32_t>(m);
    return low != 0 ? __builtin_ctz(low) + 1
                    : __builtin_ctz(static_cast<uint32_t>(m >> 32)) + 33;
  } else if constexpr (sizeof(Mask) == 8) {
    return __builtin_ctzll(m) + 1;
  } else {
    return __builtin_ctz(m) + 1;
  }
}

/// The squares that a piece in column c attacks d rows further on:
/// columns c - d, c and c + d.
template <typename Mask>
constexpr Mask Attacked(Mask piece, int d) {
  return piece | piece << d | piece >> d;
}

/// One lane that holds a whole mask: the operations that WayOn needs.
template <typename Mask>
struct ScalarLanes {
  using Value = Mask;
  template <int N>
  static Mask Right(Mask m) {
    return m >> N;
  }
  template <int N>
  static Mask Left(Mask m) {
    return m << N;
  }
  static Mask Or(Mask a, Mask b) { return a | b; }
  static Mask And(Mask a, Mask b) { return a & b; }
  /// Every column up to the highest of `m`, or none.
  static Mask UpToHighest(Mask m) {
    return m == 0 ? 0 : ~Mask{0} >> (8 * sizeof(Mask) - Highest(m));
  }
  /// Every column from the lowest of `m` on, or none.
  static Mask FromLowest(Mask m) { return m | (Mask{0} - m); }
};

/// In each lane, the columns c of a row from which `row`, D rows further
/// on, has a free square that a piece in c does not attack: one outside
/// c - D, c and c + D, that is beyond c + D or c - D, or 1 .. D - 1 columns
/// either side of c.
template <typename L, int D>
inline typename L::Value Open(typename L::Value row) {
  typename L::Value open = L::Or(L::UpToHighest(L::template Right<D + 1>(row)),
                                 L::FromLowest(L::template Left<D + 1>(row)));
  [&]<int... K>(std::integer_sequence<int, K...>) {
    ((open = L::Or(open, L::Or(L::template Right<K + 1>(row),
                               L::template Left<K + 1>(row)))),
     ...);
  }
  (std::make_integer_sequence<int, D - 1>{});
  return open;
}

/// In each lane, the squares of `first` from which the next row, `second`,
/// has a square outside c - 1 .. c + 1 and the row after it, `third`, one
/// that is not c - 2, c or c + 2; none where there is no way on. The three
/// rows are those below a square, with its piece placed.
template <typename L>
inline typename L::Value WayOn(typename L::Value first,
                               typename L::Value second,
                               typename L::Value third) {
  return L::And(first, L::And(Open<L, 1>(second), Open<L, 2>(third)));
}

/// WayOn over four rows: the squares of `first` from which `fourth` also
/// has a square that is not c - 3, c or c + 3.
template <typename L>
inline typename L::Value WayOnFour(typename L::Value first,
                                   typename L::Value second,
                                   typename L::Value third,
                                   typename L::Value fourth) {
  return L::And(WayOn<L>(first, second, third), Open<L, 3>(fourth));
}

/// The squares of `free` that pass `way_on(piece)`, one square at a time.
template <typename Mask, typename WayOnFor>
inline Mask KeptEach(Mask free, WayOnFor way_on) {
  Mask kept = 0;
  for (Mask rest = free; rest != 0; rest &= rest - 1) {
    const Mask piece = rest & (Mask{0} - rest);
    if (way_on(piece)) kept |= piece;
  }
  return kept;
}

/// The squares of row r's `free` that have a square d in row r + 1 from
/// which rows r + 2 and r + 3 both have a free square; rows r + 1 .. r + 3
/// have `first`, `second` and `third` free with the pieces above row r.
template <typename Mask>
inline Mask ViableEach(Mask free, Mask first, Mask second, Mask third) {
  return KeptEach(free, [&](Mask piece) {
    return WayOn<ScalarLanes<Mask>>(first & ~Attacked(piece, 1),
                                    second & ~Attacked(piece, 2),
                                    third & ~Attacked(piece, 3)) != 0;
  });
}

/// Whether `m` has K squares or more.
template <int K, typename Mask>
constexpr bool AtLeast(Mask m) {
  for (int k = 1; k < K; ++k) m &= m - 1;
  return m != 0;
}

/// ViableEach for row n - 3, whose three rows below are the last: they
/// must also hold three columns between them, the three left for them.
template <typename Mask>
inline Mask LastThreeEach(Mask free, Mask first, Mask second, Mask third) {
  return KeptEach(free, [&](Mask piece) {
    const Mask f = first & ~Attacked(piece, 1);
    const Mask s = second & ~Attacked(piece, 2);
    const Mask t = third & ~Attacked(piece, 3);
    return WayOn<ScalarLanes<Mask>>(f, s, t) != 0 && AtLeast<3>(f | s | t);
  });
}

/// ViableEach for row n - 4 over its four rows below, the last: the next
/// row must have a square from which each of the three rows after it has
/// one free, and the four rows must hold between them the four columns
/// left for them.
template <typename Mask>
inline Mask LastFourEach(Mask free, Mask first, Mask second, Mask third,
                         Mask fourth) {
  return KeptEach(free, [&](Mask piece) {
    const Mask f = first & ~Attacked(piece, 1);
    const Mask s = second & ~Attacked(piece, 2);
    const Mask t = third & ~Attacked(piece, 3);
    const Mask u = fourth & ~Attacked(piece, 4);
    return WayOnFour<ScalarLanes<Mask>>(f, s, t, u) != 0 &&
           AtLeast<4>(f | s | t | u);
  });
}

/// The squares of row n - 1's `first` that leave a free square in row n's
/// `second`, outside the three that each attacks: the finds below a square
/// of row n - 2, with it placed. Two columns are left there, so each of
/// these squares has exactly one find below it.
template <typename Mask>
inline Mask LastTwoKept(Mask first, Mask second) {
  return first & Open<ScalarLanes<Mask>, 1>(second);
}

/// The squares of row n - 2's `free` with a find below them in rows n - 1
/// and n, `first` and `second`.
template <typename Mask>
inline Mask ExactEach(Mask free, Mask first, Mask second) {
  return KeptEach(free, [&](Mask piece) {
    return LastTwoKept(first & ~Attacked(piece, 1),
                       second & ~Attacked(piece, 2)) != 0;
  });
}

}  // namespace TAVRIN_ENGINE
}  // namespace board_scan

#endif  // TAVRIN_BOARD_VIABLE_H_
