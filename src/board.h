// The board's occupancy tables and the backtracking counter.
#ifndef TAVRIN_BOARD_H_
#define TAVRIN_BOARD_H_

#include <cstdint>

/// The largest board; every table is sized for it, whatever N is.
inline constexpr int32_t MaxBoard = 63;

/// FallingFree is indexed by row - column + kFallingOffset.
inline constexpr int32_t kFallingOffset = MaxBoard - 1;

/// 1 = no piece in this column (1..63); entry 0 is unused.
extern uint8_t ColumnFree[MaxBoard + 1];
/// 1 = no piece on the diagonal row + column (2..126); 0 and 1 are unused.
extern uint8_t RisingFree[2 * MaxBoard + 1];
/// 1 = no piece on the diagonal row - column (-62..62), shifted.
extern uint8_t FallingFree[2 * MaxBoard - 1];
/// The column of the piece standing in each row (1..63); entry 0 is unused.
extern uint8_t Placement[MaxBoard + 1];
/// Complete placements found by the last CountSolutions.
extern int64_t SolutionCount;

/// Marks every column and diagonal free.
void FreeBoard();

/// Counts the placements of n non-attacking pieces into SolutionCount.
/// n lies in 2..MaxBoard and the tables are all free; they are again after.
void CountSolutions(int32_t n);

/// CountSolutions, calling found() at each complete placement while
/// Placement[1..n] holds it. CountSolutions passes a found() that does
/// nothing, so the hook costs the shipped search nothing.
template <typename Found>
void SearchPlacements(int32_t n, Found found);

#include "board-inl.h"

#endif  // TAVRIN_BOARD_H_
