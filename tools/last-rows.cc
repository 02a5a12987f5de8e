// Prints, for each board size and last three columns given, a placement
// whose last three rows, n - 2 to n, stand in those columns, and which the
// plain search, one square at a time, finds first and within a few million
// squares when only its own diagonals are free, and those of the square of
// row n in row n - 1's column: the lines of the fixture
// tests/last_rows_high.h, "{n, {column of row 1, ...}},".
// Usage: last-rows N C1 C2 C3 [N C1 C2 C3 ...]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "board.h"
#include "free_diagonals.h"
#include "placement.h"
#include "plain_search.h"

namespace {

/// A placement being built: each row's column (0: none yet), and the
/// columns and diagonals taken.
struct Board {
  explicit Board(int size) : n(size), column(size) {}
  int n;
  reference::PieceColumns column;
  std::vector<bool> taken_column = std::vector<bool>(MaxBoard + 2);
  std::vector<bool> taken_sum = std::vector<bool>(2 * MaxBoard + 2);
  std::vector<bool> taken_difference = std::vector<bool>(2 * MaxBoard + 1);
  bool Free(int r, int c) const {
    return c >= 1 && c <= n && !taken_column[c] && !taken_sum[r + c] &&
           !taken_difference[r - c + MaxBoard];
  }
  void Set(int r, int c, bool taken) {
    column[r - 1] = taken ? c : 0;
    taken_column[c] = taken_sum[r + c] = taken_difference[r - c + MaxBoard] =
        taken;
  }
};

/// Fills rows r down to `top` + 1 in a random order of columns; false when
/// it gives up.
bool FillUp(Board& board, int r, int top, std::mt19937& random, long& budget) {
  if (r == top) return true;
  if (--budget < 0) return false;
  std::vector<int> columns;
  for (int c = 1; c <= board.n; ++c)
    if (board.Free(r, c)) columns.push_back(c);
  std::shuffle(columns.begin(), columns.end(), random);
  for (const int c : columns) {
    board.Set(r, c, true);
    if (FillUp(board, r - 1, top, random, budget)) return true;
    board.Set(r, c, false);
  }
  return false;
}

/// The square of row n below the piece of row n - 1, which only that piece
/// takes.
reference::Square Below(const reference::PieceColumns& p) {
  const int n = static_cast<int>(p.size());
  return {n, p[n - 2]};
}

/// Whether no piece of `board` stands on a diagonal of that square: the
/// search must then take it out by its column alone.
bool DiagonalsFreeBelow(const Board& board) {
  const auto [r, c] = Below(board.column);
  return !board.taken_sum[r + c] && !board.taken_difference[r - c + MaxBoard];
}

/// Ends the plain search at its first find, or where it runs out of squares.
struct Stop {};

/// Whether the plain search, with only the diagonals of `p` free (and
/// those of the square below it), finds `p` first within `squares`
/// squares tried.
bool FoundFirst(const reference::PieceColumns& p, long squares) {
  const int n = static_cast<int>(p.size());
  reference::FreeOnlyTheDiagonalsOf({p});
  const auto [r, c] = Below(p);
  RisingFree[r + c] = FallingFree[r - c] = 1;
  bool first = false;
  try {
    reference::PlainSearch(
        n,
        [&] {
          first = std::equal(p.begin(), p.end(), Placement + 1);
          throw Stop{};
        },
        [&] {
          if (--squares < 0) throw Stop{};
        });
  } catch (const Stop&) {
  }
  FreeBoard();  // A search cut short leaves its marks.
  return first;
}

/// Rows 1 to `top` in every other column down from the highest left, which
/// the search tries first; the last three rows in `last`; the rest at
/// random. Where it can, the square below row n - 1's piece is left to its
/// column alone. Empty when no seed within reach gives one found first.
reference::PieceColumns MakePlacement(int n, const int (&last)[3]) {
  for (const bool free_below : {true, false}) {
    for (int top = n / 3; top >= 2; --top) {
      for (unsigned seed = 0; seed < 100; ++seed) {
        Board board(n);
        for (int k = 0; k < 3; ++k) board.Set(n - 2 + k, last[k], true);
        int c = n;
        bool fits = true;
        for (int r = 1; r <= top && fits; ++r) {
          while (c >= 1 && !board.Free(r, c)) --c;
          fits = c >= 1;
          if (fits) board.Set(r, c, true);
          c -= 2;
        }
        std::mt19937 random(seed);
        long budget = 100000;
        if (fits && FillUp(board, n - 3, top, random, budget) &&
            (!free_below || DiagonalsFreeBelow(board)) &&
            FoundFirst(board.column, 2000000))
          return board.column;
      }
    }
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i + 3 < argc; i += 4) {
    const int n = std::atoi(argv[i]);
    const int last[3] = {std::atoi(argv[i + 1]), std::atoi(argv[i + 2]),
                         std::atoi(argv[i + 3])};
    const reference::PieceColumns p = MakePlacement(n, last);
    if (p.empty()) {
      std::fprintf(stderr, "none found for %d\n", n);
      return 1;
    }
    std::printf("    {%d, {", n);
    for (int r = 1; r <= n; ++r)
      std::printf(r < n ? "%d, " : "%d}},\n", p[r - 1]);
  }
}
