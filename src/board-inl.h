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
#include <type_traits>

#include "board-row.h"
#include "board-viable.h"
#include "board.h"

namespace board_scan {

/// The look-ahead tests and row operations on masks held whole: the
/// portable engine's at every width, and SSE2's beyond 32 columns.
template <typename Mask>
struct ScalarKit {
  /// The free squares of a row below, as a level keeps them.
  using Row = Mask;
  [[gnu::always_inline]] static Row FromMask(Mask m) { return m; }
  [[gnu::always_inline]] static Mask ToMask(Row row) { return row; }
  /// `row`, d rows below a piece in column c, without the squares it attacks.
  [[gnu::always_inline]] static Row Spare(Row row, int32_t c, int d) {
    return row & ~Attacked(Mask{1} << (c - 1), d);
  }
  /// No lanes to narrow: each test takes one square at a time.
  struct Squares {};
  [[gnu::always_inline]] static Squares SquaresOf(Mask /*columns*/) {
    return {};
  }
  [[gnu::always_inline]] static Mask Viable(Mask free, Row first, Row second,
                                            Row third) {
    return ViableEach(free, first, second, third);
  }
  [[gnu::always_inline]] static Mask Viable(const Squares& /*squares*/,
                                            Mask free, Row first, Row second,
                                            Row third) {
    return ViableEach(free, first, second, third);
  }
  [[gnu::always_inline]] static Mask LastThree(const Squares& /*squares*/,
                                               Mask free, Row first,
                                               Row second, Row third) {
    return LastThreeEach(free, first, second, third);
  }
  [[gnu::always_inline]] static Mask Exact(const Squares& /*squares*/,
                                           Mask free, Row first, Row second) {
    return ExactEach(free, first, second);
  }
  [[gnu::always_inline]] static Mask Finds(const Squares& /*squares*/,
                                           Mask free, Row first, Row second) {
    return FindsEach(free, first, second);
  }
};

/// The portable engine's parts: rows a machine word at a time, the
/// look-ahead test one square at a time.
struct PortableParts {
  using Rows = WordRows;
  template <int Width>
  using Kit = ScalarKit<MaskFor<Width>>;
};

/// The hook of a search that only counts.
struct CountOnly {
  void operator()() const {}
};

/// The search of Parts for boards of up to Width columns.
template <int Width, typename Parts, typename Found>
void Search(int32_t n, Found found) {
  using Mask = MaskFor<Width>;
  using Kit = typename Parts::template Kit<Width>;
  using Row = typename Kit::Row;
  const Mask board = static_cast<Mask>(~Mask{0} >> (8 * sizeof(Mask) - n));
  const auto read = [board](int32_t row) {
    return FreeSquares<Width, typename Parts::Rows>(row) & board;
  };
  // A row past the last is all free, so it never stops a square above it.
  const auto read_any = [n, &read](int32_t row) {
    return row > n ? ~Mask{0} : read(row);
  };
  /// A level's untried squares, and the free squares of the four rows
  /// below it with the pieces above it placed.
  struct Level {
    Row below[4];
  };
  // Row n - 2's squares `kept`, each with a find below it in rows n - 1
  // and n, which are `first` and `second`, and each find in turn.
  const auto visit = [n, &found](int32_t row, Mask kept, Row first, Row second) {
    for (Mask rest = kept; rest != 0;) {
      const int32_t c = std::bit_width(rest);
      rest ^= Mask{1} << (c - 1);
      Placement[row] = static_cast<uint8_t>(c);
      const Mask last = Kit::ToMask(Kit::Spare(second, c, 2));
      for (Mask finds = LastFinds(Kit::ToMask(Kit::Spare(first, c, 1)), last); finds != 0;) {
        const int32_t d = std::bit_width(finds);
        finds ^= Mask{1} << (d - 1);
        Placement[n - 1] = static_cast<uint8_t>(d);
        Placement[n] = static_cast<uint8_t>(
            std::bit_width(last & ~Attacked(Mask{1} << (d - 1), 1)));
        ++SolutionCount;
        found();
      }
    }
  };
  Level levels[MaxBoard + 1];
  Mask untried_at[MaxBoard + 1];
  SolutionCount = 0;
  int32_t r = 1;
  // The columns left once eight or fewer are, in the tests' lanes.
  typename Kit::Squares few{};
  if (n <= 8) few = Kit::SquaresOf(board);
  for (int k = 0; k < 4; ++k)
    levels[1].below[k] = Kit::FromMask(read_any(2 + k));
  Mask untried = Kit::Viable(read(1), levels[1].below[0], levels[1].below[1],
                             levels[1].below[2]);
  if (n <= 3) {
    // Row 1 is row n - 2, or none of its squares leaves a find.
    if constexpr (std::is_same_v<Found, CountOnly>) {
      SolutionCount = Kit::Finds(few, untried, levels[1].below[0], levels[1].below[1]);
    } else {
      visit(1, untried, levels[1].below[0], levels[1].below[1]);
    }
    return;
  }
  for (;;) {
    if (untried == 0) {
      if (--r == 0) return;
      untried = untried_at[r];
      const int32_t c = Placement[r];
      ColumnFree[c] = RisingFree[r + c] = FallingFree[r - c] = 1;
      continue;
    }
    Level& level = levels[r];
    const int32_t c = std::bit_width(untried);  // The highest untried.
    untried ^= Mask{1} << (c - 1);
    Placement[r] = static_cast<uint8_t>(c);
    const Mask free = Kit::ToMask(Kit::Spare(level.below[0], c, 1));
    Level& next = levels[r + 1];
    next.below[0] = Kit::Spare(level.below[1], c, 2);
    next.below[1] = Kit::Spare(level.below[2], c, 3);
    // Each kind of row skips a square at its own branch, as their odds
    // differ. Nothing to go on with below: try the next square of this
    // row, without marking this one.
    Mask kept;
    if (r + 3 == n) {
      // Row n - 2's turn, with c marked.
      if constexpr (std::is_same_v<Found, CountOnly>) {
        const Mask finds = Kit::Finds(few, free, next.below[0], next.below[1]);
        if (finds == 0) continue;
        ColumnFree[c] = RisingFree[r + c] = FallingFree[r - c] = 0;
        SolutionCount += finds;
      } else {
        kept = Kit::Exact(few, free, next.below[0], next.below[1]);
        if (kept == 0) continue;
        ColumnFree[c] = RisingFree[r + c] = FallingFree[r - c] = 0;
        visit(r + 1, kept, next.below[0], next.below[1]);
      }
      ColumnFree[c] = RisingFree[r + c] = FallingFree[r - c] = 1;
      continue;
    } else {
      next.below[2] = Kit::Spare(level.below[3], c, 4);
      if (r + 4 == n) {
        kept = Kit::LastThree(few, free, next.below[0], next.below[1],
                             next.below[2]);
        if (kept == 0) continue;
      } else {
        if (r + 8 < n) {
          kept = Kit::Viable(free, next.below[0], next.below[1],
                             next.below[2]);
        } else {
          if (r + 8 == n && !std::is_empty_v<typename Kit::Squares>) {
            // Eight columns are left: each later test gives one lane each.
            Mask columns = board;
            for (int32_t k = 1; k <= r; ++k)
              columns &= ~(Mask{1} << (Placement[k] - 1));
            few = Kit::SquaresOf(columns);
          }
          kept = Kit::Viable(few, free, next.below[0], next.below[1],
                             next.below[2]);
        }
        if (kept == 0) continue;
        // Before c's marks.
        next.below[3] = Kit::Spare(Kit::FromMask(read(r + 5)), c, 5);
      }
    }
    ColumnFree[c] = RisingFree[r + c] = FallingFree[r - c] = 0;
    untried_at[r] = untried;
    untried = kept;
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
