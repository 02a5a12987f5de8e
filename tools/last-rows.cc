// Prints, for each board size and last three columns given, a placement
// whose last three rows, n - 2 to n, stand in those columns, and which the
// plain search, one square at a time, finds first and within a few million
// squares when only its own diagonals are free, and those of the square of
// row n in row n - 1's column: the lines of the fixture tests/last_rows.h,
// "{n, {column of row 1, ...}},".
// Usage: last-rows N C1 C2 C3 [N C1 C2 C3 ...]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include "board.h"

namespace {

/// A placement being built: each row's column (0: none yet), and the
/// columns and diagonals taken.
struct Board {
  explicit Board(int size) : n(size), column(size + 1) {}
  int n;
  std::vector<int> column;
  std::vector<bool> taken_column = std::vector<bool>(MaxBoard + 2);
  std::vector<bool> taken_sum = std::vector<bool>(2 * MaxBoard + 2);
  std::vector<bool> taken_difference = std::vector<bool>(2 * MaxBoard + 1);
  bool Free(int r, int c) const {
    return c >= 1 && c <= n && !taken_column[c] && !taken_sum[r + c] &&
           !taken_difference[r - c + MaxBoard];
  }
  void Set(int r, int c, bool taken) {
    column[r] = taken ? c : 0;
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
std::vector<std::pair<int, int>> Below(const std::vector<int>& p, int n) {
  return {{n, p[n - 1]}};
}

/// Whether no piece of `board` stands on a diagonal of those squares: the
/// search must then take them out by their columns alone.
bool DiagonalsFreeBelow(const Board& board) {
  for (const auto& [r, c] : Below(board.column, board.n))
    if (board.taken_sum[r + c] || board.taken_difference[r - c + MaxBoard])
      return false;
  return true;
}

/// Whether the plain search, with only the diagonals of `p` free (and
/// those of the square below it), finds `p` first within `squares`
/// squares tested: PlainSearch's scan, with the bound that it lacks.
bool FoundFirst(const std::vector<int>& p, int n, long squares) {
  FreeBoard();
  std::fill(RisingFree + 2, RisingFree + 2 * MaxBoard + 1, 0);
  std::fill(FallingFree - (MaxBoard - 1), FallingFree + MaxBoard, 0);
  const auto free = [](int r, int c) {
    RisingFree[r + c] = FallingFree[r - c] = 1;
  };
  for (int r = 1; r <= n; ++r) free(r, p[r]);
  for (const auto& [r, c] : Below(p, n)) free(r, c);
  int r = 1;
  int c = n;
  for (;;) {
    while (c > 0) {
      if (--squares < 0) return false;
      if (ColumnFree[c] && RisingFree[r + c] && FallingFree[r - c]) {
        Placement[r] = static_cast<uint8_t>(c);
        if (r == n) return std::equal(p.begin() + 1, p.end(), Placement + 1);
        ColumnFree[c] = RisingFree[r + c] = FallingFree[r - c] = 0;
        ++r;
        c = n;
        continue;
      }
      --c;
    }
    if (--r == 0) return false;
    c = Placement[r];
    ColumnFree[c] = RisingFree[r + c] = FallingFree[r - c] = 1;
    --c;
  }
}

/// Rows 1 to `top` in every other column down from the highest left, which
/// the search tries first; the last three rows in `last`; the rest at
/// random. Where it can, the square below row n - 1's piece is left to its
/// column alone. Empty when no seed within reach gives one found first.
std::vector<int> MakePlacement(int n, const int (&last)[3]) {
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
            FoundFirst(board.column, n, 2000000))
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
    const std::vector<int> p = MakePlacement(n, last);
    if (p.empty()) {
      std::fprintf(stderr, "none found for %d\n", n);
      return 1;
    }
    std::printf("    {%d, {", n);
    for (int r = 1; r <= n; ++r) std::printf(r < n ? "%d, " : "%d}},\n", p[r]);
  }
}
