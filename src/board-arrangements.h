// The last rows of a count, at once: once row n - 5's piece is placed, as
// many columns are left as rows, one for each, and each find below it
// completes its placement with an arrangement of them, which row takes
// which column. The arrangements that the rows' free squares and the
// spacing of the columns allow are sets of bits, so that the number of
// finds below that piece is the size of the sets' intersection, found
// without a branch.
#ifndef TAVRIN_BOARD_ARRANGEMENTS_H_
#define TAVRIN_BOARD_ARRANGEMENTS_H_

#include <cstdint>

/// The rows counted at once, the last of the board.
inline constexpr int32_t kLastRows = 5;

/// The arrangements of the columns left over the last rows: 5! of them.
inline constexpr int32_t kArrangements = 120;

/// A set of arrangements as kArrangementSets holds it: bit a of word a / 64
/// for arrangement a, bits 120 .. 127 clear. Each engine holds it in its
/// own way (FindSet).
struct alignas(16) Arrangements {
  uint64_t words[2];
};

/// The number of spacings that the arrangements tell apart: each gap
/// between neighbouring columns left is 1 to kLastRows - 1, or kLastRows
/// for any at least as wide, where no two of the last rows can meet.
inline constexpr int32_t kSpacings = 625;  // kLastRows^(kLastRows - 1)

/// The sets of arrangements that the count intersects, with the bit order
/// it reads the falling diagonals in. Rows are numbered
/// 0 .. kLastRows - 1 from the first of the last rows, and the columns left
/// 0 .. kLastRows - 1 from column 1's side.
struct ArrangementSets {
  /// in_rows[s][m]: the arrangements that give column s to a row of m,
  /// bit i for row i.
  Arrangements in_rows[kLastRows][1 << kLastRows];
  /// apart[g]: the arrangements whose pieces share no diagonal, g the
  /// spacing: the sum over gaps j of (gap j - 1) * kLastRows^j, gap j
  /// between columns j and j + 1.
  Arrangements apart[kSpacings];
  /// The empty set.
  Arrangements none;
  /// reversed[m]: m's kLastRows bits in the opposite order.
  uint8_t reversed[1 << kLastRows];
};

/// The sets, made when Tavrin is compiled.
extern const ArrangementSets kArrangementSets;

#endif  // TAVRIN_BOARD_ARRANGEMENTS_H_
