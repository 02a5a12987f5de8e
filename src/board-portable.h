// The portable engine's parts, compiled for the build's baseline processor:
// rows read a machine word at a time, the look-ahead prunes one square at a
// time. It runs on any processor.
#ifndef TAVRIN_BOARD_PORTABLE_H_
#define TAVRIN_BOARD_PORTABLE_H_

#define TAVRIN_ENGINE portable

#include <cstdint>

#include "board-arrangements.h"
#include "board.h"

namespace board_scan {
inline namespace portable {

// The count's sets of finds, ahead of the count that takes them.

/// A set of finds in the last rows: their arrangements, in two words.
using FindSet = Arrangements;

/// The set `a` of kArrangementSets, as the engine holds it.
inline FindSet SetOf(const Arrangements& a) { return a; }

/// The finds in both sets.
inline FindSet Both(const FindSet& a, const FindSet& b) {
  return {{a.words[0] & b.words[0], a.words[1] & b.words[1]}};
}

/// The finds in either set.
inline FindSet Either(const FindSet& a, const FindSet& b) {
  return {{a.words[0] | b.words[0], a.words[1] | b.words[1]}};
}

/// The finds in one set of the two, not both.
inline FindSet OneOf(const FindSet& a, const FindSet& b) {
  return {{a.words[0] ^ b.words[0], a.words[1] ^ b.words[1]}};
}

/// Whether `a` holds no find.
inline bool IsEmpty(const FindSet& a) { return (a.words[0] | a.words[1]) == 0; }

/// The number of finds in `a`, by adding its bits in ever wider fields: a
/// population count without the processor's instruction would be a call.
inline Count SizeOf(const FindSet& a) {
  Count bytes = 0;
  for (uint64_t w : a.words) {
    w -= (w >> 1) & 0x5555555555555555U;
    w = (w & 0x3333333333333333U) + ((w >> 2) & 0x3333333333333333U);
    bytes += (w + (w >> 4)) & 0x0F0F0F0F0F0F0F0FU;  // At most 16 a byte.
  }
  return (bytes * 0x0101010101010101U) >> 56;
}

}  // namespace portable
}  // namespace board_scan

#include "board-inl.h"
#include "board-row.h"

namespace board_scan {
inline namespace portable {

/// The parts the loop takes, at every width.
struct Parts {
  using Rows = WordRows;
  template <int Width>
  using Kit = ScalarKit<MaskFor<Width>>;
};

}  // namespace portable
}  // namespace board_scan

#endif  // TAVRIN_BOARD_PORTABLE_H_
