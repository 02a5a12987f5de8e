// Prints the first placement that the plain search, one square at a time,
// finds on each board size given on the command line, as the lines of the
// fixture tests/first_finds.h: "{n, {column of row 1, ...}},".
#include <cstdio>
#include <cstdlib>

#include "board.h"
#include "plain_search.h"

namespace {
struct Found {};
}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const int n = std::atoi(argv[i]);
    FreeBoard();
    try {
      reference::PlainSearch(n, [] { throw Found{}; });
    } catch (const Found&) {
      std::printf("    {%d, {", n);
      for (int r = 1; r <= n; ++r)
        std::printf(r < n ? "%d, " : "%d}},\n", Placement[r]);
    }
  }
}
