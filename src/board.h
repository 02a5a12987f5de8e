// The board's occupancy tables and the backtracking counter.
#ifndef TAVRIN_BOARD_H_
#define TAVRIN_BOARD_H_

#include <cstddef>
#include <cstdint>

/// The largest board; every table is sized for it, whatever N is.
inline constexpr int32_t MaxBoard = 63;
/// The largest row + column and row - column on it.
inline constexpr ptrdiff_t kLastSum = ptrdiff_t{2} * MaxBoard;
inline constexpr ptrdiff_t kLastDifference = MaxBoard - 1;

namespace board_storage {
// One entry more than the board needs at the far end of each table: the
// search reads whole words of a row, up to column 64.
extern uint8_t column[MaxBoard + 2];
extern uint8_t rising[2 * MaxBoard + 2];
extern uint8_t falling[2 * MaxBoard];
extern uint8_t placement[MaxBoard + 1];
}  // namespace board_storage

/// 1 = no piece in column c (1..63).
inline constexpr uint8_t* ColumnFree = &board_storage::column[0];
/// 1 = no piece on the rising diagonal row + column (2..126).
inline constexpr uint8_t* RisingFree = &board_storage::rising[0];
/// 1 = no piece on the falling diagonal row - column (-62..62).
inline constexpr uint8_t* FallingFree = &board_storage::falling[MaxBoard];
/// The column of the piece standing in each row (1..63).
inline constexpr uint8_t* Placement = &board_storage::placement[0];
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
