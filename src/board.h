// The board's occupancy tables and the backtracking counter.
#ifndef TAVRIN_BOARD_H_
#define TAVRIN_BOARD_H_

#include <cstddef>
#include <cstdint>

#include "board-engine-list.h"

/// The largest board; every table is sized for it, whatever N is.
inline constexpr int32_t MaxBoard = 63;
/// The largest row + column and row - column on it.
inline constexpr ptrdiff_t kLastSum = ptrdiff_t{2} * MaxBoard;
inline constexpr ptrdiff_t kLastDifference = MaxBoard - 1;

namespace board_storage {
// One entry more than the board needs where a read of a row's whole words,
// up to column 64, runs past it: the far end of the column and rising
// tables, the near end of the falling one (difference -63).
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
/// A number of placements (or finds), modulo 2^64.
using Count = uint64_t;

/// Complete placements found by the last search, modulo 2^64.
extern Count SolutionCount;

/// Marks every column and diagonal free.
void FreeBoard();

/// The ways the search can read rows and prune squares: this build's
/// engines, from its engine table, in the order of choice: the portable
/// one first, which runs on any processor; then SSE2's, where the build
/// has it.
enum class Engine : uint8_t {
// NOLINTNEXTLINE(cppcoreguidelines-macro-usage): one value per engine.
#define TAVRIN_ENGINE_VALUE(name, Name, runs) k##Name,
  TAVRIN_ENGINES(TAVRIN_ENGINE_VALUE)
#undef TAVRIN_ENGINE_VALUE
};

/// This build's engines, in the table's order.
inline constexpr Engine kEngines[] = {
// NOLINTNEXTLINE(cppcoreguidelines-macro-usage): one entry per engine.
#define TAVRIN_ENGINE_ENTRY(name, Name, runs) Engine::k##Name,
    TAVRIN_ENGINES(TAVRIN_ENGINE_ENTRY)
#undef TAVRIN_ENGINE_ENTRY
};

/// Each engine's name, in the order of Engine: "Portable", "Sse2".
inline constexpr const char* kEngineNames[] = {
// NOLINTNEXTLINE(cppcoreguidelines-macro-usage): one name per engine.
#define TAVRIN_ENGINE_NAME(name, Name, runs) #Name,
    TAVRIN_ENGINES(TAVRIN_ENGINE_NAME)
#undef TAVRIN_ENGINE_NAME
};

/// The engine for a processor that runs each engine for which `runs` is
/// true: the last of the table that it runs, or the portable one.
Engine EngineFor(bool (*runs)(Engine));

/// The engine for this processor, by the engine table's questions of os.h.
Engine ProcessorsEngine();

/// Makes CountSolutions use `engine`; until then it uses the portable one.
void UseEngine(Engine engine);

/// Counts the placements of n non-attacking pieces on the squares that the
/// tables leave free into SolutionCount, n in 2..MaxBoard; the tables are
/// left as they were.
void CountSolutions(int32_t n);

// The searches below are the tests' and the benchmark's, in tavrin_hooked:
// Tavrin runs none of them.

/// CountSolutions through `engine`, returning the squares its search takes
/// (those the look-ahead keeps, above the rows it counts whole): the
/// benchmark's measure of the work. A search of its own
/// counts them, so that CountSolutions pays nothing for it.
uint64_t CountTakingSquares(Engine engine, int32_t n);

/// Called by a search at each complete placement, while Placement[1..n]
/// holds it: any callable, by reference.
class FoundHook {
 public:
  template <typename Callable>
  explicit FoundHook(Callable& callable)
      : callable_(&callable),
        call_([](void* c) { (*static_cast<Callable*>(c))(); }) {}
  /// Calls the callable. Out of line, in the build's baseline code, so
  /// that no engine compiles a copy of its own.
  void operator()() const;

 private:
  void* callable_;
  void (*call_)(void*);
};

/// Searches board n through `engine` as the plain scan does, by no
/// symmetry, calling `found` at each placement in the scan's order, with
/// the tables marked for rows 1 .. n - 3 as the scan marks them; the count
/// is left in SolutionCount, the tables as they were. CountSolutions
/// itself calls nothing, so counting pays for no hook.
void SearchPlacements(Engine engine, int32_t n, const FoundHook& found);

#endif  // TAVRIN_BOARD_H_
