// The search loop behind CountSolutions and SearchPlacements, written once
// over its parts: how a row is read (board-row.h) and which squares the
// look-ahead test keeps (board-viable.h). Each engine is this loop with one
// set of parts: the portable one below, or SSE2's (board-sse2.h).
//
// It tries the squares of a row in the order of a scan of one square at a
// time, column n down to 1, and marks and unmarks the tables as that scan
// does, but it reads the flags of a whole row at once (board-row.h). Each
// level keeps what it has read: its untried squares and the free squares
// of the four rows below it as they stand with the pieces above it, so
// that a backtrack reads nothing. A square is taken only when the row
// below keeps a square from which the two rows after it still have one
// free each (board-viable.h); the rest are skipped without being marked.
//
// A descent reads one row, four rows below the next level, before its
// piece is marked, and first uses it a level later with the pieces placed
// since taken out by hand: a wide load of bytes just stored waits for the
// store to reach the cache, and this keeps that wait off every decision.
#ifndef TAVRIN_BOARD_INL_H_
#define TAVRIN_BOARD_INL_H_

#include <algorithm>
#include <bit>
#include <cstdint>

#include "board-row.h"
#include "board-viable.h"
#include "board.h"

namespace board_scan {

/// The portable engine's parts: rows a machine word at a time, the
/// look-ahead test one square at a time.
struct PortableParts {
  using Rows = WordRows;
  template <int Width, typename Mask>
  [[gnu::always_inline]] static Mask Viable(Mask free, Mask first, Mask second,
                                            Mask third) {
    return ViableEach(free, first, second, third);
  }
};

/// The hook of a search that only counts.
struct CountOnly {
  void operator()() const {}
};

/// The search of Parts for boards of up to Width columns.
template <int Width, typename Parts, typename Found>
void Search(int32_t n, Found found) {
  using Mask = MaskFor<Width>;
  const Mask board = static_cast<Mask>(~Mask{0} >> (8 * sizeof(Mask) - n));
  // A row past the last is all free, so it never stops a square above it.
  const auto read = [n, board](int32_t row) {
    const Mask beyond = row > n ? ~Mask{0} : 0;
    return (FreeSquares<Width, typename Parts::Rows>(std::min(row, n)) &
            board) |
           beyond;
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
  levels[1].untried = Parts::template Viable<Width>(
      read(1), levels[1].below[0], levels[1].below[1], levels[1].below[2]);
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
      for (Mask last = free; last != 0;) {
        const int32_t column = std::bit_width(last);
        last ^= Mask{1} << (column - 1);
        Placement[n] = static_cast<uint8_t>(column);
        ++SolutionCount;
        found();
      }
      continue;
    }
    Level& next = levels[r + 1];
    for (int k = 0; k < 3; ++k)
      next.below[k] = level.below[k + 1] & ~Attacked(piece, k + 2);
    next.untried = Parts::template Viable<Width>(free, next.below[0],
                                                 next.below[1], next.below[2]);
    // Nothing to go on with below: try the next square of this row,
    // without marking this one.
    if (next.untried == 0) continue;
    next.below[3] = read(r + 5) & ~Attacked(piece, 5);  // Before c's marks.
    ColumnFree[c] = RisingFree[r + c] = FallingFree[r - c] = 0;
    ++r;
  }
}

/// The search of Parts for board n, in the narrowest width that holds it.
template <typename Parts, typename Found>
void SearchAnyWidth(int32_t n, Found found) {
  if (n <= 16) {
    Search<16, Parts>(n, found);
  } else if (n <= 32) {
    Search<32, Parts>(n, found);
  } else {
    Search<64, Parts>(n, found);
  }
}

/// An engine's whole search: it calls `*found` at each find, or only counts
/// when `found` is null.
template <typename Parts>
void RunEngine(int32_t n, const FoundHook* found) {
  if (found == nullptr) return SearchAnyWidth<Parts>(n, CountOnly{});
  SearchAnyWidth<Parts>(n, [found] { (*found)(); });
}

/// The engines' searches, each in a file of its own: the portable one, and
/// on x86 the one compiled for SSE2.
void SearchPortable(int32_t n, const FoundHook* found);
void SearchSse2(int32_t n, const FoundHook* found);

}  // namespace board_scan

#endif  // TAVRIN_BOARD_INL_H_
