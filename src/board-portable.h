// The portable engine's parts, compiled for the build's baseline processor:
// rows read a machine word at a time, the look-ahead prunes one square at a
// time. It runs on any processor.
#ifndef TAVRIN_BOARD_PORTABLE_H_
#define TAVRIN_BOARD_PORTABLE_H_

#define TAVRIN_ENGINE portable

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
