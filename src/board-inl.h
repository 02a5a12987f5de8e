// The search loop behind SearchPlacements, and CountSolutions up to 16
// columns (board-count.h counts wider boards), written once
// over its parts: how a row is read (board-row.h), and a kit that keeps
// the rows below a level and runs the look-ahead tests on them (the scalar
// one below, or SSE2's lanes in board-sse2.h; the rules are those of
// board-viable.h). Each engine is this loop with one set of parts.
//
// Its words:
// - free: not attacked by the pieces placed above. A row's free squares
//   are a mask, bit c - 1 for column c.
// - a level: the loop's state at row r, with the squares of row r still
//   to try (untried) and the free squares of the five rows below it
//   (below: rows r + 1 .. r + 5 as the pieces of rows 1 .. r - 1 leave
//   them).
// - row k's turn: the step at level k - 1, once row k - 1's piece is
//   placed, that decides which squares of row k the search goes on with.
// - kept: the free squares that a look-ahead test lets the search go on
//   with. A test drops only squares with no find below them.
// - a find: a complete placement, a piece in each of rows 1 .. n.
// - few: the columns left once eight or fewer are, in the lanes of the
//   tests that take them (Kit::Squares).
// - to spare a row: to take out the squares that a piece attacks.
//
// It tries the squares of a row in the order of a scan of one square at a
// time, column n down to 1, but it reads the flags of a whole row at once.
// Each level keeps the free squares of the five rows below it as they
// stand with the pieces above it, so that a backtrack reads nothing. A
// square is taken only when the row below keeps a square from which the
// two rows after it still have one free each; the rest are skipped
// without being marked. For row n - 4, whose four rows below are the last,
// each of the three after the first must keep one, and the four must hold
// between them the four columns left (but on 64-bit masks in a 64-bit
// build, which test it as the rows above); for row n - 3, the three rows
// the three columns. Rows n - 1 and n have no level of their own: they are
// found in row n - 2's turn, where two columns are left, so that each
// square of row n - 1 that leaves row n a free one has exactly one find
// below it. A search that only counts adds them up without visiting them.
// Row n - 3 has no level either: in its turn a search that only counts
// counts the finds below each of its free squares, and one given a hook
// visits the squares kept one by one. A board of 4 starts with that turn.
//
// A search that only counts may use the board's symmetries where the
// tables have them (board-symmetry.h): all eight, counting the placements
// that are canonical among their images, each weighed by 8 over the number
// of images that tie with it; or the mirror, column c as n + 1 - c, counting
// those with row 1's piece right of the middle, and doubling (RowOneTurns).
// Those turns start from row 0; a level carries nothing for them.
//
// A search given a hook marks and unmarks the tables as the scan of one
// square at a time does for rows 1 to n - 3. One that only counts marks
// rows 1 to n - 7 alone: its last read, in row n - 6's descent, needs no
// more.
//
// A descent reads one row, five rows below the next level, before its
// piece is marked, and first uses it a level later with the pieces placed
// since taken out by hand: a wide load of bytes just stored waits for the
// store to reach the cache, and this keeps that wait off every decision.
#ifndef TAVRIN_BOARD_INL_H_
#define TAVRIN_BOARD_INL_H_

#include <cassert>
#include <concepts>
#include <cstdint>
#include <type_traits>

#include "board-count.h"
#include "board-row.h"
#include "board-symmetry.h"
#include "board-viable.h"
#include "board.h"

// Each engine file compiles its own copy of what follows (an unnamed
// namespace): the linker shares none of it between the engines, which are
// compiled for different processors.
namespace board_scan {
namespace {  // NOLINT(cert-dcl59-cpp): meant, as said above.

/// What the loop asks of a kit, which keeps the rows below a level and runs
/// the look-ahead tests on them. Mask is a row's free squares as the tables
/// give them, Row one as a level keeps it, Squares the lanes of up to eight
/// columns (empty where each test takes one square at a time), and Tally
/// the finds counted so far. A test's `free` holds the squares it tests and
/// the rows after it those below them, with the pieces above placed.
template <typename K>
concept SearchKit = std::default_initializable<typename K::Squares> &&
    std::default_initializable<typename K::Tally> &&
    requires(typename K::Mask mask, typename K::Row row,
             const typename K::Squares& few, typename K::Tally& tally,
             int32_t c, int d) {
  /// `mask` as a level keeps it.
  { K::FromMask(mask) } -> std::same_as<typename K::Row>;
  /// The free squares of `row`.
  { K::ToMask(row) } -> std::same_as<typename K::Mask>;
  /// `row`, d rows below a piece in column c, spared by it.
  { K::Spare(row, c, d) } -> std::same_as<typename K::Row>;
  /// `row` with only the squares of `mask` left.
  { K::Only(row, mask) } -> std::same_as<typename K::Row>;
  /// The columns of `mask`, at most eight, in the tests' lanes.
  { K::SquaresOf(mask) } -> std::same_as<typename K::Squares>;
  /// The squares of `mask` kept over the three rows below.
  { K::Viable(mask, row, row, row) } -> std::same_as<typename K::Mask>;
  /// The same for the squares among `few`.
  { K::Viable(few, row, row, row, row) } -> std::same_as<typename K::Mask>;
  /// Row n - 3's squares among `few` kept over the last three rows.
  { K::LastThree(few, row, row, row, row) } -> std::same_as<typename K::Mask>;
  /// Row n - 4's squares among `few` kept, by the last four rows or by three.
  {
    K::AboveLastFour(few, row, row, row, row, row)
    } -> std::same_as<typename K::Mask>;
  /// Row n - 2's squares among `few` with a find below.
  { K::Exact(few, row, row, row) } -> std::same_as<typename K::Mask>;
  /// Adds the finds below row n - 2's squares among `few` to `tally`.
  { K::AddFinds(tally, few, row, row, row) } -> std::same_as<void>;
  /// The finds in `tally`.
  { K::Count(tally) } -> std::same_as<typename K::Mask>;
};

/// The look-ahead tests and row operations on masks held whole: the
/// portable engine's at every width, and SSE2's beyond 16 columns.
template <typename M>
struct ScalarKit {
  using Mask = M;
  /// A level keeps a row's mask as it is.
  using Row = Mask;
  [[gnu::always_inline]] static Row FromMask(Mask m) { return m; }
  [[gnu::always_inline]] static Mask ToMask(Row row) { return row; }
  [[gnu::always_inline]] static Row Spare(Row row, int32_t c, int d) {
    return row & ~Attacked(Mask{1} << (c - 1), d);
  }
  [[gnu::always_inline]] static Row Only(Row row, Mask m) { return row & m; }
  /// No lanes to narrow: each test takes one square at a time.
  struct Squares {};
  [[gnu::always_inline]] static Squares SquaresOf(Mask /*columns*/) {
    return {};
  }
  [[gnu::always_inline]] static Mask Viable(Mask free, Row first, Row second,
                                            Row third) {
    return ViableEach(free, first, second, third);
  }
  [[gnu::always_inline]] static Mask Viable(const Squares& /*squares*/,
                                            Mask free, Row first, Row second,
                                            Row third) {
    return ViableEach(free, first, second, third);
  }
  [[gnu::always_inline]] static Mask LastThree(const Squares& /*squares*/,
                                               Mask free, Row first, Row second,
                                               Row third) {
    return LastThreeEach(free, first, second, third);
  }
  /// Over the last four rows; but for 64-bit masks in a 64-bit build over
  /// the three rows after it alone, as Viable, which is the faster there.
  [[gnu::always_inline]] static Mask AboveLastFour(const Squares& /*squares*/,
                                                   Mask free, Row first,
                                                   Row second, Row third,
                                                   Row fourth) {
    if constexpr (sizeof(Mask) == 8 && sizeof(uintptr_t) == 8) {
      static_cast<void>(fourth);
      return ViableEach(free, first, second, third);
    } else {
      return LastFourEach(free, first, second, third, fourth);
    }
  }
  [[gnu::always_inline]] static Mask Exact(const Squares& /*squares*/,
                                           Mask free, Row first, Row second) {
    return ExactEach(free, first, second);
  }
  using Tally = Mask;
  [[gnu::always_inline]] static void AddFinds(Tally& tally,
                                              const Squares& /*squares*/,
                                              Mask free, Row first,
                                              Row second) {
    tally += CountLastThreeEach(free, first, second);
  }
  [[gnu::always_inline]] static Mask Count(Tally tally) { return tally; }
};
static_assert(SearchKit<ScalarKit<uint32_t>>);
static_assert(SearchKit<ScalarKit<uint64_t>>);

/// The portable engine's parts: rows a machine word at a time, the
/// look-ahead test one square at a time.
struct PortableParts {
  using Rows = WordRows;
  template <int Width>
  using Kit = ScalarKit<MaskFor<Width>>;
};

/// The hook of a search that only counts, with the symmetry of the tables
/// it counts on and where a count by all eight leaves its tally, if
/// anywhere.
class CountOnly {
 public:
  explicit CountOnly(Symmetry symmetry = Symmetry::kNone,
                     CanonicalTally* tally = nullptr)
      : symmetry_(symmetry), tally_(tally) {}
  void operator()() const {}
  [[nodiscard]] Symmetry symmetry() const { return symmetry_; }
  [[nodiscard]] CanonicalTally* tally() const { return tally_; }

 private:
  Symmetry symmetry_;
  CanonicalTally* tally_;
};

/// The count that a search with hook `found` makes: by no symmetry but in
/// a search that only counts.
template <typename Found>
CountOnly CountFor(const Found& found) {
  if constexpr (std::is_same_v<Found, CountOnly>) {
    return found;
  } else {
    static_cast<void>(found);
    return CountOnly{};
  }
}

/// Sets the flags of the column and diagonals of square (r, c).
[[gnu::always_inline]] inline void SetLines(int32_t r, int32_t c,
                                            uint8_t flag) {
  ColumnFree[c] = RisingFree[r + c] = FallingFree[r - c] = flag;
}

/// Row n - 2's squares `kept` of board n, each with a find below it in
/// rows n - 1 and n, which are `first` and `second` in Kit's rows: calls
/// `found` at each find in turn, as a scan of one square at a time meets
/// them. Kept out of the loop, as it was before its linkage was the
/// engine's own: inlined, it cost SearchPlacements 3 to 6% from 17 columns.
template <SearchKit Kit, typename Found>
[[gnu::noinline]] void VisitLastRows(int32_t n, typename Kit::Mask kept,
                                     typename Kit::Row first,
                                     typename Kit::Row second, Found& found) {
  using Mask = typename Kit::Mask;
  for (Mask rest = kept; rest != 0;) {
    const int32_t c = Highest(rest);
    rest ^= Mask{1} << (c - 1);
    Placement[n - 2] = static_cast<uint8_t>(c);
    const Mask last = Kit::ToMask(Kit::Spare(second, c, 2));
    const Mask finds = LastTwoKept(Kit::ToMask(Kit::Spare(first, c, 1)), last);
    for (Mask next = finds; next != 0;) {
      const int32_t d = Highest(next);
      next ^= Mask{1} << (d - 1);
      Placement[n - 1] = static_cast<uint8_t>(d);
      const Mask square = last & ~Attacked(Mask{1} << (d - 1), 1);
      assert(SquareCount(square) == 1);  // The one column left.
      Placement[n] = static_cast<uint8_t>(Highest(square));
      ++SolutionCount;
      found();
    }
  }
}

/// Row n - 3's piece in column c, with row n - 2's squares `free` below it
/// and rows n - 1 and n `first` and `second`: marks c while `found` is
/// called at each find below it in turn.
template <SearchKit Kit, typename Found>
[[gnu::always_inline]] inline void VisitBelow(int32_t n, int32_t c,
                                              const typename Kit::Squares& few,
                                              typename Kit::Row free,
                                              typename Kit::Row first,
                                              typename Kit::Row second,
                                              Found& found) {
  const typename Kit::Mask kept = Kit::Exact(few, free, first, second);
  if (kept == 0) return;
  SetLines(n - 3, c, 0);
  VisitLastRows<Kit>(n, kept, first, second, found);
  SetLines(n - 3, c, 1);
}

/// The number of finds below row n - 4's piece in the last four rows,
/// counted square by square of row n - 3's `free`, with `first`, `second`
/// and `third` the rows below it: faster than testing those squares first.
template <SearchKit Kit>
[[gnu::always_inline]] inline typename Kit::Mask CountLastFour(
    const typename Kit::Squares& few, typename Kit::Row free,
    typename Kit::Row first, typename Kit::Row second,
    typename Kit::Row third) {
  typename Kit::Tally finds{};
  for (typename Kit::Mask rest = Kit::ToMask(free); rest != 0;
       rest &= rest - 1) {
    const int32_t d = Lowest(rest);
    Kit::AddFinds(finds, few, Kit::Spare(first, d, 1), Kit::Spare(second, d, 2),
                  Kit::Spare(third, d, 3));
  }
  return Kit::Count(finds);
}

/// Row n - 3's turn in a search given a hook, with `free` its squares and
/// `first`, `second` and `third` the last three rows, as the pieces above
/// leave them: visits the finds below in turn, with `mark(0)` called before
/// and `mark(1)` after, to mark the piece above while they are.
template <SearchKit Kit, typename Found, typename Mark>
[[gnu::always_inline]] inline void VisitLastFour(
    int32_t n, const typename Kit::Squares& few, typename Kit::Row free,
    typename Kit::Row first, typename Kit::Row second, typename Kit::Row third,
    Found& found, Mark mark) {
  assert(n >= 4);
  using Mask = typename Kit::Mask;
  const Mask kept = Kit::LastThree(few, free, first, second, third);
  if (kept == 0) return;
  mark(0);
  for (Mask rest = kept; rest != 0;) {
    const int32_t d = Highest(rest);
    rest ^= Mask{1} << (d - 1);
    Placement[n - 3] = static_cast<uint8_t>(d);
    VisitBelow<Kit>(n, d, few, Kit::Spare(first, d, 1),
                    Kit::Spare(second, d, 2), Kit::Spare(third, d, 3), found);
  }
  mark(1);
}

/// The columns of `board` that rows 1..r leave free.
template <typename Mask>
Mask ColumnsLeft(Mask board, int32_t r) {
  for (int32_t k = 1; k <= r; ++k) board &= ~(Mask{1} << (Placement[k] - 1));
  return board;
}

/// The free squares of the five rows below a level of Kit's search, with
/// the pieces above it placed.
template <SearchKit Kit>
struct Level {
  typename Kit::Row below[5];
};

/// The squares of row r + 1, `free`, that the look-ahead test keeps, with
/// `next` the rows below it, for r + 5 < n: in a lane each for all columns
/// while more than eight are left, and in the lanes of the columns left
/// after that, which it sets in `few` when eight are.
template <SearchKit Kit>
[[gnu::always_inline]] inline typename Kit::Mask Ahead(
    int32_t n, int32_t r, typename Kit::Mask board, typename Kit::Row free,
    const Level<Kit>& next, typename Kit::Squares& few) {
  assert(r + 5 < n);
  if (r + 8 < n) {
    return Kit::Viable(Kit::ToMask(free), next.below[0], next.below[1],
                       next.below[2]);
  }
  if constexpr (!std::is_empty_v<typename Kit::Squares>) {
    if (r + 8 == n) few = Kit::SquaresOf(ColumnsLeft(board, r));
  }
  return Kit::Viable(few, free, next.below[0], next.below[1], next.below[2]);
}

/// The squares of row r + 1, `free`, kept below row r's piece in column c,
/// with `next` the rows below it, for r + 5 <= n: row n - 4's over the last
/// four rows; any other's by Ahead, and then, where it keeps any, row r + 6
/// read into `next`, spared by c. (Each kind of row skips at a branch of
/// its own: one branch for both cost the 32-bit SSE2 engine 4%.)
template <SearchKit Kit, typename Read>
[[gnu::always_inline]] inline typename Kit::Mask KeptBelow(
    int32_t n, int32_t r, int32_t c, typename Kit::Mask board,
    typename Kit::Row free, Level<Kit>& next, typename Kit::Squares& few,
    const Read& read) {
  if (r + 5 == n) {
    return Kit::AboveLastFour(few, free, next.below[0], next.below[1],
                              next.below[2], next.below[3]);
  }
  const typename Kit::Mask kept = Ahead<Kit>(n, r, board, free, next, few);
  if (kept != 0) next.below[4] = Kit::Spare(Kit::FromMask(read(r + 6)), c, 6);
  return kept;
}

/// Rows n - 3 to n, as a level keeps them.
template <SearchKit Kit>
struct LastFourRows {
  typename Kit::Row row[4];
};

/// Level 1 of board n, with `read(row)` the free squares of a row: rows 2
/// to 6, a row past the last all free, so that it never stops a square
/// above it.
template <SearchKit Kit, typename Read>
Level<Kit> FirstLevel(int32_t n, const Read& read) {
  Level<Kit> level{};
  for (int32_t k = 0; k < 5; ++k) {
    level.below[k] =
        Kit::FromMask(2 + k > n ? ~typename Kit::Mask{0} : read(2 + k));
  }
  return level;
}

/// Row 1's turns: the search tries its squares from row 0, in the passes
/// of a count's plan (board-symmetry.h), each of which says which squares
/// of each row the search may take, and weighs the count at the end. A
/// search given a hook has one pass, the whole board.
///
/// Each member is inlined into the loop of its engine: a copy of its own
/// would have the same name in both engines, and the check that only the
/// SSE2 engine's functions use SSE2 could not tell them apart.
template <SearchKit Kit>
class RowOneTurns {
 public:
  using Mask = typename Kit::Mask;
  using Row = typename Kit::Row;
  using Squares = typename Kit::Squares;
  using LastRows = LastFourRows<Kit>;

  [[gnu::always_inline]] RowOneTurns(int32_t n, const CountOnly& count)
      : n_(n), plan_(n, count.symmetry()), tally_out_(count.tally()) {
    StartPass(0);
  }

  /// The squares of row `row` that the search may take in this pass.
  [[nodiscard]] Mask Allowed(int32_t row) const { return allowed_[row]; }

  /// Sets level 1 `level` for this pass, with `read(row)` the free squares
  /// of a row that the pass allows, and returns row 1's squares.
  template <typename Read>
  [[nodiscard, gnu::always_inline]] Mask First(const Read& read,
                                               Level<Kit>& level) const {
    level = FirstLevel<Kit>(n_, read);
    return Kit::Viable(read(1), level.below[0], level.below[1], level.below[2]);
  }

  /// Back at row 0: sets level 1 `level` and row 1's squares `untried` for
  /// the next pass, or returns false when there is none, with the count
  /// whole.
  template <typename Read>
  [[gnu::always_inline]] bool Next(const Read& read, Level<Kit>& level,
                                   Mask& untried) {
    if (++pass_ < plan_.passes()) {
      StartPass(pass_);
      untried = First(read, level);
      return true;
    }
    Finish();
    return false;
  }

  /// Row n - 3's turn in a search that only counts: adds up the finds
  /// below in the last four rows `rows`, as the pieces above leave them.
  [[gnu::always_inline]] void AddLastFour(const Squares& few,
                                          const LastRows& rows) {
    if (plan_.symmetry() != Symmetry::kAll) {
      SolutionCount += CountLastFour<Kit>(few, rows.row[0], rows.row[1],
                                          rows.row[2], rows.row[3]);
      return;
    }
    AddCanonical(few, rows);
  }

 private:
  [[nodiscard]] Mask Bit(int32_t c) const { return Mask{1} << (c - 1); }

  /// The plan's pass p, read into the turns' own masks.
  [[gnu::always_inline]] void StartPass(int32_t p) {
    const CountPass pass = plan_.Pass(p);
    for (int32_t r = 1; r <= n_; ++r)
      allowed_[r] = static_cast<Mask>(pass.allowed[r]);
    row_n_ties_ = static_cast<Mask>(pass.row_n_ties);
    edge_rows_[0] = pass.edge_rows[0];
    edge_rows_[1] = pass.edge_rows[1];
  }

  /// Columns 1 and n.
  [[nodiscard]] Mask Edges() const { return Bit(1) | Bit(n_); }

  /// Whether column c is 1 or n.
  [[nodiscard]] int32_t OnEdge(int32_t c) const {
    return c == 1 || c == n_ ? 1 : 0;
  }

  /// Adds the finds below row n - 4's piece, with `rows` the last four, to
  /// the tally by their ties: row n, and the second edge row where it is
  /// among the last four, are counted again with only the squares that
  /// tie, and the others' pieces read from Placement.
  [[gnu::always_inline]] void AddCanonical(const Squares& few,
                                           const LastRows& rows) {
    const auto count = [&few](const LastRows& r) -> uint64_t {
      return CountLastFour<Kit>(few, r.row[0], r.row[1], r.row[2], r.row[3]);
    };
    int32_t ties = OnEdge(Placement[edge_rows_[0]]);
    const uint64_t all = count(rows);
    LastRows on_border = rows;
    on_border.row[3] = Kit::Only(rows.row[3], row_n_ties_);
    const uint64_t border =
        Kit::ToMask(on_border.row[3]) == 0 ? 0 : count(on_border);
    const int32_t row_t = edge_rows_[1];
    if (row_t + 4 <= n_) {
      ties += OnEdge(Placement[row_t]);
      tally_.by_ties[ties] += all - border;
      tally_.by_ties[ties + 1] += border;
      return;
    }
    const size_t last = row_t - (n_ - 3);  // Among the last four.
    LastRows on_edge = rows;
    on_edge.row[last] = Kit::Only(rows.row[last], Edges());
    uint64_t edge = 0;
    uint64_t both = 0;
    if (Kit::ToMask(on_edge.row[last]) != 0) {
      edge = count(on_edge);
      on_edge.row[3] = Kit::Only(on_edge.row[3], row_n_ties_);
      if (Kit::ToMask(on_edge.row[3]) != 0) both = count(on_edge);
    }
    tally_.by_ties[ties] += all - border - edge + both;
    tally_.by_ties[ties + 1] += border + edge - 2 * both;
    tally_.by_ties[ties + 2] += both;
  }

  /// The count whole at the end of the last pass.
  [[gnu::always_inline]] void Finish() {
    if (plan_.symmetry() == Symmetry::kMirror) SolutionCount *= 2;
    if (plan_.symmetry() != Symmetry::kAll) return;
    SolutionCount = Weighed(tally_);
    if (tally_out_ != nullptr) *tally_out_ = tally_;
  }

  int32_t n_;
  CountPlan plan_;
  CanonicalTally* tally_out_;
  CanonicalTally tally_{};
  int32_t pass_ = 0;
  Mask row_n_ties_ = 0;
  int32_t edge_rows_[2] = {};  // Rows n + 1 - t and t.
  Mask allowed_[MaxBoard + 1];
};

/// Row n - 3's turn, with `rows` the last four as the pieces above leave
/// them: counted by `turns` in a search that only counts, else visited, with
/// `mark` as VisitLastFour takes it.
template <SearchKit Kit, typename Found, typename Mark>
[[gnu::always_inline]] inline void LastFourTurn(
    int32_t n, const typename Kit::Squares& few, const LastFourRows<Kit>& rows,
    Found& found, RowOneTurns<Kit>& turns, Mark mark) {
  if constexpr (std::is_same_v<Found, CountOnly>) {
    turns.AddLastFour(few, rows);
  } else {
    VisitLastFour<Kit>(n, few, rows.row[0], rows.row[1], rows.row[2],
                       rows.row[3], found, mark);
  }
}

/// The free squares of row `row` of board `board` as a search reads them:
/// in a count, cut to what the turn `turns` allows; in a search given a
/// hook, whole, so that its loop carries nothing of the turns.
template <int Width, typename Rows, bool Counting, typename Mask,
          typename Turns>
[[gnu::always_inline]] inline Mask ReadRow(int32_t row, Mask board,
                                           const Turns& turns) {
  const Mask free = FreeSquares<Width, Rows, Mask>(row);
  if constexpr (Counting) {
    static_cast<void>(board);
    return free & turns.Allowed(row);
  } else {
    static_cast<void>(turns);
    return free & board;
  }
}

/// The search of Parts for boards of up to Width columns, with `taken`
/// told of each square it takes.
template <int Width, typename Parts, typename Found,
          typename Levels = Uncounted>
void Search(int32_t n, Found found, Levels taken = {}) {
  using Kit = typename Parts::template Kit<Width>;
  using Mask = typename Kit::Mask;
  assert(2 <= n && n <= Width && n <= MaxBoard);
  // A search that only counts reads no row after row n - 6's descent, which
  // reads before it marks: it marks no row from n - 6 on.
  constexpr bool kCounting = std::is_same_v<Found, CountOnly>;
  const Mask board = static_cast<Mask>(~Mask{0} >> (8 * sizeof(Mask) - n));
  RowOneTurns<Kit> turns(n, CountFor(found));
  const auto read = [&](int32_t row) {
    return ReadRow<Width, typename Parts::Rows, kCounting>(row, board, turns);
  };
  Level<Kit> levels[MaxBoard + 1];
  Mask untried_at[MaxBoard + 1];  // Each level's untried squares.
  // The columns left once eight or fewer are, in the tests' lanes.
  typename Kit::Squares few{};
  if (n <= 8) few = Kit::SquaresOf(board);
  SolutionCount = 0;
  if (n == 4) {  // Row 1 is row n - 3, with no piece above it.
    const Level<Kit> level = FirstLevel<Kit>(n, read);
    taken.Enter();
    return LastFourTurn<Kit>(n, few,
                             {{Kit::FromMask(read(1)), level.below[0],
                               level.below[1], level.below[2]}},
                             found, turns, [](uint8_t) {});
  }
  int32_t r = 1;
  Mask untried = turns.First(read, levels[1]);
  // Boards of 2 and 3 have no placement, and row 1's test, exact on them,
  // keeps none of its squares: the loop ends at once.
  for (;;) {
    if (untried == 0) {
      if (--r == 0) {
        if (!turns.Next(read, levels[1], untried)) return;
        r = 1;
        continue;
      }
      untried = untried_at[r];
      if (!kCounting || r + 6 < n) SetLines(r, Placement[r], 1);
      continue;
    }
    const int32_t c = Highest(untried);  // The highest untried.
    untried ^= Mask{1} << (c - 1);
    Placement[r] = static_cast<uint8_t>(c);
    const Level<Kit>& level = levels[r];
    Level<Kit>& next = levels[r + 1];
    const typename Kit::Row free = Kit::Spare(level.below[0], c, 1);
    next.below[0] = Kit::Spare(level.below[1], c, 2);
    next.below[1] = Kit::Spare(level.below[2], c, 3);
    next.below[2] = Kit::Spare(level.below[3], c, 4);
    // Each kind of row below has its own test, as their odds differ: row
    // n - 3's turn here, row n - 4's and the others' in KeptBelow. A square
    // skipped leaves nothing to go on with below, and is never marked.
    taken.Enter();
    if (r + 4 == n) {
      LastFourTurn<Kit>(
          n, few, {{free, next.below[0], next.below[1], next.below[2]}}, found,
          turns, [r, c](uint8_t flag) { SetLines(r, c, flag); });
      continue;
    }
    next.below[3] = Kit::Spare(level.below[4], c, 5);
    const Mask kept = KeptBelow<Kit>(n, r, c, board, free, next, few, read);
    if (kept == 0) continue;
    if (!kCounting || r + 6 < n) SetLines(r, c, 0);  // After the read.
    untried_at[r] = untried;
    untried = kept;
    ++r;
  }
}

/// The hooked search of Parts for board n, in the narrowest width that
/// holds it, calling `found` at each find.
template <typename Parts, typename Found>
void SearchAnyWidth(int32_t n, Found found) {
  if (n <= 16) {
    Search<16, Parts>(n, found, Uncounted{});
  } else if (n <= 32) {
    Search<32, Parts>(n, found, Uncounted{});
  } else {
    Search<64, Parts>(n, found, Uncounted{});
  }
}

/// CountSolutions by Parts, with `levels` told of each square the search
/// takes: up to 16 columns by the search above, beyond by CountByMasks,
/// which is the faster there (and the slower up to 16, in both builds).
template <typename Parts, typename Levels>
void CountAnyWidth(int32_t n, Levels levels) {
  if (n <= 16) {
    Search<16, Parts>(n, CountOnly{SymmetryOf(n)}, levels);
  } else if (n <= 32) {
    CountByMasks<32, Parts>(n, SymmetryOf(n), levels);
  } else {
    CountByMasks<64, Parts>(n, SymmetryOf(n), levels);
  }
}

/// An engine's whole search: it calls `*found` at each find, or only counts
/// when `found` is null.
template <typename Parts>
void RunEngine(int32_t n, const FoundHook* found) {
  if (found == nullptr) return CountAnyWidth<Parts>(n, Uncounted{});
  SearchAnyWidth<Parts>(n, [found] { (*found)(); });
}

/// An engine's count of board n, returning the squares its search takes.
template <typename Parts>
uint64_t CountSquares(int32_t n) {
  uint64_t squares = 0;
  CountAnyWidth<Parts>(n, Counted{&squares});
  return squares;
}

}  // namespace
}  // namespace board_scan

#endif  // TAVRIN_BOARD_INL_H_
