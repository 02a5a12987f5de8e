// The symmetries of the board that a count may use: which of them the
// tables have, so that a count searches only part of the board.
#ifndef TAVRIN_BOARD_SYMMETRY_H_
#define TAVRIN_BOARD_SYMMETRY_H_

#include <cstdint>

/// What the free squares of board n keep: kMirror when the mirror, column
/// c as n + 1 - c, maps them onto free squares; kAll when all eight turns
/// and reflections of the board do; else kNone.
enum class Symmetry : uint8_t { kNone, kMirror, kAll };

/// The symmetry of board n's tables as they stand (n in 2..MaxBoard):
/// kMirror when column c is as free as n + 1 - c and each falling diagonal
/// as its mirror image, a rising one; kAll when also every column is free
/// and each falling diagonal r - c as its image in the main diagonal,
/// c - r.
Symmetry SymmetryOf(int32_t n);

#endif  // TAVRIN_BOARD_SYMMETRY_H_
