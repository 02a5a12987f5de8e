// Models of the search's parts written from their rules, one square at a
// time, for the tests of each engine's parts: reading a row of the tables,
// and the look-ahead prune that decides which squares of a row to try; the
// count's tally by class by the rule; and the checks that each engine's
// searches and counts run against them.
#ifndef TAVRIN_TESTS_BOARD_MODEL_H_
#define TAVRIN_TESTS_BOARD_MODEL_H_

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "board-inl.h"
#include "board-symmetry.h"
#include "board.h"
#include "cases.h"
#include "free_diagonals.h"
#include "images.h"
#include "placement.h"
#include "placements_in_rows.h"
#include "plain_search.h"

namespace board_model {

/// The entries of one flag table, [first, last]: 1..63 columns, row +
/// column 2..126 and row - column -62..62, whatever the board's size.
struct Entries {
  uint8_t* first;
  uint8_t* last;
  [[nodiscard]] std::vector<uint8_t> Bytes() const { return {first, last + 1}; }
};
inline const Entries kColumns{ColumnFree + 1, ColumnFree + 63};
inline const Entries kSums{RisingFree + 2, RisingFree + 126};
inline const Entries kDifferences{FallingFree - 62, FallingFree + 62};
inline const Entries kTables[] = {kColumns, kSums, kDifferences};

/// The three flag tables' entries as they stand, one after another.
inline std::vector<uint8_t> TablesNow() {
  std::vector<uint8_t> bytes;
  for (const Entries& table : kTables) {
    const std::vector<uint8_t> entries = table.Bytes();
    bytes.insert(bytes.end(), entries.begin(), entries.end());
  }
  return bytes;
}

/// Expects `read(r)` to tell, in bit c - 1, whether square (r, c) is free
/// for every column 1..width, over random tables: the square is free when
/// its column, its rising and its falling diagonal are.
template <typename Read>
void ExpectRowReads(int32_t width, Read read) {
  std::mt19937 random(8);
  for (int round = 0; round < 20; ++round) {
    for (const Entries& table : kTables)
      std::generate(table.first, table.last + 1, [&] { return random() & 1; });
    for (int32_t r = 1; r <= MaxBoard; ++r) {
      const uint64_t free = read(r);
      for (int32_t c = 1; c <= width; ++c) {
        const bool expected =
            ColumnFree[c] && RisingFree[r + c] && FallingFree[r - c];
        ASSERT_EQ((free >> (c - 1)) & 1, expected ? 1U : 0U)
            << "width " << width << ", row " << r << ", column " << c;
      }
    }
  }
  FreeBoard();
}

/// `mask` in hexadecimal, the one base of the tests' messages.
inline std::string Hex(uint64_t mask) {
  std::ostringstream text;
  text << "0x" << std::hex << mask;
  return text.str();
}

/// Rows as masks in hexadecimal, first to last.
template <typename Rows>
std::string HexRows(const Rows& rows) {
  std::ostringstream text;
  const char* space = "";
  for (const auto row : rows) {
    text << space << Hex(row);
    space = " ";
  }
  return text.str();
}

/// Calls `each(c)` for each free square c of `row` (columns from 0).
template <typename Each>
void ForEachSquare(uint64_t row, Each each) {
  for (uint64_t rest = row; rest != 0; rest &= rest - 1)
    each(std::countr_zero(rest));
}

/// Whether some free square of `row` (columns from 0) passes `allowed`.
template <typename Allowed>
bool SomeSquare(uint64_t row, Allowed allowed) {
  for (uint64_t rest = row; rest != 0; rest &= rest - 1)
    if (allowed(std::countr_zero(rest))) return true;
  return false;
}

/// The look-ahead rule, square by square: a square p of `free` is kept when
/// the next row has a free square d, not attacked by p, from which each of
/// the two rows after it has a free square that neither p nor d attacks.
/// Columns count from 0 here; `first`, `second` and `third` are the rows
/// below, with the pieces above p placed.
inline uint64_t KeptByTheRule(uint64_t free, uint64_t first, uint64_t second,
                              uint64_t third) {
  uint64_t kept = 0;
  for (int p = 0; p < 64; ++p) {
    if (((free >> p) & 1) == 0) continue;
    const bool way_on = SomeSquare(first, [&](int d) {
      return !reference::Attacks(p, d, 1) && SomeSquare(second, [&](int s) {
        return !reference::Attacks(p, s, 2) && !reference::Attacks(d, s, 1);
      }) && SomeSquare(third, [&](int t) {
        return !reference::Attacks(p, t, 3) && !reference::Attacks(d, t, 2);
      });
    });
    if (way_on) kept |= uint64_t{1} << p;
  }
  return kept;
}

/// The free squares of `row` that a piece in column p, d rows up, does
/// not attack.
inline uint64_t Spared(uint64_t row, int p, int d) {
  uint64_t spared = 0;
  ForEachSquare(row, [&](int c) {
    if (!reference::Attacks(p, c, d)) spared |= uint64_t{1} << c;
  });
  return spared;
}

/// The look-ahead rule for row n - 3, whose three rows below are the last:
/// as KeptByTheRule, and those rows must also hold three columns or more
/// between them apart from the squares that the piece attacks.
inline uint64_t KeptByTheLastThreeRule(uint64_t free, uint64_t first,
                                       uint64_t second, uint64_t third) {
  uint64_t kept = 0;
  for (uint64_t rest = KeptByTheRule(free, first, second, third); rest != 0;
       rest &= rest - 1) {
    const int p = std::countr_zero(rest);
    const uint64_t all =
        Spared(first, p, 1) | Spared(second, p, 2) | Spared(third, p, 3);
    if (std::popcount(all) >= 3) kept |= uint64_t{1} << p;
  }
  return kept;
}

/// The look-ahead rule for row n - 4 over its four rows below, the last:
/// a square p of `free` is kept when the next row has a free square d,
/// not attacked by p, from which each of the three rows after it has a
/// free square that neither p nor d attacks; and the four rows hold four
/// columns or more between them apart from the squares that p attacks.
inline uint64_t KeptByTheLastFourRule(uint64_t free, uint64_t first,
                                      uint64_t second, uint64_t third,
                                      uint64_t fourth) {
  uint64_t kept = 0;
  ForEachSquare(free, [&](int p) {
    const uint64_t rows[] = {second, third, fourth};
    const bool way_on = SomeSquare(first, [&](int d) {
      if (reference::Attacks(p, d, 1)) return false;
      for (int k = 0; k < 3; ++k)
        if (!SomeSquare(rows[k], [&](int s) {
              return !reference::Attacks(p, s, k + 2) &&
                     !reference::Attacks(d, s, k + 1);
            }))
          return false;
      return true;
    });
    const uint64_t all = Spared(first, p, 1) | Spared(second, p, 2) |
                         Spared(third, p, 3) | Spared(fourth, p, 4);
    if (way_on && std::popcount(all) >= 4) kept |= uint64_t{1} << p;
  });
  return kept;
}

/// The squares of the first of the last rows, `rows`, with a complete
/// placement below them.
inline uint64_t WithAFind(std::initializer_list<uint64_t> rows) {
  uint64_t kept = 0;
  reference::ForEachPlacementIn(rows, [&](const reference::PieceColumns& p) {
    kept |= uint64_t{1} << (p[0] - 1);
  });
  return kept;
}

/// The squares of row n - 2's `free` with a complete placement below.
inline uint64_t KeptWithAFind(uint64_t free, uint64_t first, uint64_t second) {
  return WithAFind({free, first, second});
}

/// Random rows of boards of n columns: each square free with odds from 1
/// in 8 to 7 in 8, or one square free, none, all, or every bit of the mask
/// set, as a row past the last one stands.
template <typename Mask>
class RandomRows {
 public:
  explicit RandomRows(int n)
      : full_row_(~Mask{0} >> (8 * sizeof(Mask) - n)), n_(n) {}
  Mask full_row() const { return full_row_; }
  /// One column of the board, at random.
  Mask Square() { return Mask{1} << (random_() % n_); }
  /// Up to `most` columns of the board, at random.
  Mask Columns(int most) {
    Mask columns = 0;
    const auto wanted = 1 + random_() % most;
    for (uint64_t k = 0; k < wanted; ++k) columns |= Square();
    return columns;
  }
  Mask operator()() {
    switch (random_() % 9) {
      case 0:
        return 0;
      case 1:
        return Square();
      case 2:
        return ~Mask{0};
      case 3:
        return full_row_;
      case 4:
        return Bits() & full_row_;
      case 5:
        return Bits() & Bits() & full_row_;
      case 6:
        return Bits() & Bits() & Bits() & full_row_;
      case 7:
        return (Bits() | Bits()) & full_row_;
      default:
        return (Bits() | Bits() | Bits()) & full_row_;
    }
  }

 private:
  Mask Bits() { return static_cast<Mask>(random_()); }
  std::mt19937_64 random_{13};
  Mask full_row_;
  int n_;
};

/// Expects `pruned(columns, free, rows...)` to keep exactly the squares of
/// `rule(free, rows...)`, with Below rows below, on boards of `narrowest`
/// to `widest` columns, over random rows. The squares of `free` lie among
/// `columns`, up to `most` columns at random, as the lanes that a prune is
/// given hold them.
template <typename Mask, size_t Below = 3, typename Rule, typename Pruned>
void ExpectTheSquaresOf(Rule rule, int narrowest, int widest, int most,
                        Pruned pruned) {
  for (int n = narrowest; n <= widest; ++n) {
    RandomRows<Mask> row(n);
    for (int round = 0; round < 1000; ++round) {
      const Mask columns = most >= n ? row.full_row() : row.Columns(most);
      const Mask free = row() & columns;
      std::array<Mask, Below> below;
      std::generate(below.begin(), below.end(), [&] { return row(); });
      const auto expected = std::apply(
          [&](auto... rows) { return static_cast<Mask>(rule(free, rows...)); },
          below);
      const auto kept = std::apply(
          [&](auto... rows) { return pruned(columns, free, rows...); }, below);
      ASSERT_EQ(Hex(kept), Hex(expected))
          << n << " columns: free " << Hex(free) << " of " << Hex(columns)
          << ", rows below " << HexRows(below);
    }
  }
}

/// Expects `viable(free, first, second, third)` to keep exactly the squares
/// of the look-ahead rule on boards of `narrowest` to `widest` columns.
template <typename Mask, typename Viable>
void ExpectTheRulesSquares(int narrowest, int widest, Viable viable) {
  ExpectTheSquaresOf<Mask>(
      KeptByTheRule, narrowest, widest, 64,
      [&](Mask, Mask free, Mask first, Mask second, Mask third) {
        return viable(free, first, second, third);
      });
}

/// Calls `check(n, columns, rows)` over random last K rows of boards of
/// `narrowest` to `widest` columns, where K columns are left: the rows lie
/// among them, the first is the row whose squares the prune checks, and
/// `columns` holds them and up to 8 - K more, as a prune's lanes do.
template <typename Mask, size_t K, typename Check>
void ForEachLastRows(int narrowest, int widest, Check check) {
  for (int n = narrowest; n <= widest; ++n) {
    RandomRows<Mask> row(n);
    for (int round = 0; round < 1000; ++round) {
      Mask left = 0;
      while (std::popcount(left) < static_cast<int>(K)) left |= row.Square();
      const Mask columns = left | row.Columns(8 - K);
      std::array<Mask, K> rows;
      std::generate(rows.begin(), rows.end(), [&] { return row() & left; });
      check(n, columns, rows);
      if (testing::Test::HasFatalFailure()) return;
    }
  }
}

/// Expects `exact(columns, free, first, second)` to keep the squares of
/// `free` that have a complete placement of the last three rows below,
/// where three columns are left. Boards of `narrowest` to `widest` columns.
template <typename Mask, typename Exact>
void ExpectTheLastRowsFinds(int narrowest, int widest, Exact exact) {
  ForEachLastRows<Mask, 3>(narrowest, widest,
                           [&](int n, Mask columns, const auto& rows) {
                             const auto [free, first, second] = rows;
                             ASSERT_EQ(Hex(exact(columns, free, first, second)),
                                       Hex(KeptWithAFind(free, first, second)))
                                 << n << " columns, lanes " << Hex(columns)
                                 << ", rows " << HexRows(rows);
                           });
}

/// Expects `last_three(columns, free, first, second, third)` and
/// `last_four(columns, free, first, second, third, fourth)`, the prunes of
/// rows n - 3 and n - 4, to keep every square of `free` that has a
/// complete placement below it, over random last rows of boards of
/// `narrowest` to `widest` columns: a prune that drops one loses finds.
template <typename Mask, typename LastThree, typename LastFour>
void ExpectNoFindDropped(int narrowest, int widest, LastThree last_three,
                         LastFour last_four) {
  const auto dropped = [](Mask kept, uint64_t with_a_find, Mask columns,
                          const auto& rows) {
    const uint64_t lost = with_a_find & ~uint64_t{kept};
    return lost == 0 ? testing::AssertionSuccess()
                     : testing::AssertionFailure()
                           << "drops " << Hex(lost) << " of " << Hex(kept)
                           << ", lanes " << Hex(columns) << ", rows "
                           << HexRows(rows);
  };
  ForEachLastRows<Mask, 4>(
      std::max(narrowest, 4), widest,
      [&](int n, Mask columns, const auto& rows) {
        const auto [free, first, second, third] = rows;
        ASSERT_TRUE(dropped(last_three(columns, free, first, second, third),
                            WithAFind({free, first, second, third}), columns,
                            rows))
            << "row n - 3, " << n << " columns";
      });
  ForEachLastRows<Mask, 5>(
      std::max(narrowest, 5), widest,
      [&](int n, Mask columns, const auto& rows) {
        const auto [free, first, second, third, fourth] = rows;
        ASSERT_TRUE(dropped(
            last_four(columns, free, first, second, third, fourth),
            WithAFind({free, first, second, third, fourth}), columns, rows))
            << "row n - 4, " << n << " columns";
      });
}

/// Placement[1..n] at each find, end to end, in the order found.
struct FindsRecord {
  int32_t n;
  std::vector<uint8_t> columns = {};
  int64_t finds = 0;
  void operator()() {
    columns.insert(columns.end(), Placement + 1, Placement + n + 1);
    ++finds;
  }
  /// The columns of find `index` (from 0), or "none" past the last.
  [[nodiscard]] std::string Find(int64_t index) const {
    if (index >= finds) return "none";
    std::ostringstream text;
    for (int32_t r = 0; r < n; ++r)
      text << (r == 0 ? "" : " ") << int{columns[index * n + r]};
    return text.str();
  }
};

/// Success when `got` holds the finds of `expected` in its order; else the
/// index of the first find that differs, and both placements there.
inline testing::AssertionResult SameFinds(const FindsRecord& got,
                                          const FindsRecord& expected) {
  const auto [at, _] =
      std::mismatch(got.columns.begin(), got.columns.end(),
                    expected.columns.begin(), expected.columns.end());
  if (got.columns == expected.columns) return testing::AssertionSuccess();
  const int64_t index = (at - got.columns.begin()) / got.n;
  return testing::AssertionFailure()
         << "find " << index << " (from 0) is " << got.Find(index) << " where "
         << expected.Find(index) << " was expected; " << got.finds << " finds, "
         << expected.finds << " expected";
}

/// Expects the hooked search of Parts at each width, 16, 32 and 64
/// columns, on boards of 2..12 to give the finds of the plain search, in
/// its order, and count them.
template <typename Parts>
void ExpectEveryWidthsSearch() {
  const auto width = [](auto columns) {
    constexpr int kWidth = decltype(columns)::value;
    for (int32_t n = 2; n <= 12; ++n) {
      FreeBoard();
      FindsRecord search{n};
      SolutionCount = 1;
      board_scan::Search<kWidth, Parts>(n, [&] { search(); });
      FindsRecord plain{n};
      reference::PlainSearch(n, [&] { plain(); });
      EXPECT_TRUE(SameFinds(search, plain)) << kWidth << " columns, N = " << n;
      EXPECT_EQ(SolutionCount, plain.finds) << kWidth << " columns, N = " << n;
    }
  };
  width(std::integral_constant<int, 16>{});
  width(std::integral_constant<int, 32>{});
  width(std::integral_constant<int, 64>{});
}

/// The tally of a count by all eight symmetries of board n over `finds`,
/// every placement on the tables, by the rule: a placement counts when no
/// image puts row 1's piece in a larger column; where that column is n, in
/// the corner, when no image with it there puts row 2's piece in a larger
/// column; else by how many images tie with it.
inline CanonicalTally TallyByTheRule(
    int32_t n, const std::vector<reference::PieceColumns>& finds) {
  CanonicalTally tally;
  for (const reference::PieceColumns& placement : finds) {
    const std::vector<reference::PieceColumns> images =
        reference::ImagesOf(placement);
    int largest = 0;
    for (const reference::PieceColumns& image : images)
      largest = std::max(largest, int{image[0]});
    if (placement[0] != largest) continue;
    int ties = 0;
    int second = 0;
    for (const reference::PieceColumns& image : images) {
      if (image[0] != largest) continue;
      ++ties;
      second = std::max(second, int{image[1]});
    }
    if (largest == n) {
      tally.corner += placement[1] == second ? 1 : 0;
    } else {
      ++tally.by_ties[ties - 1];
    }
  }
  return tally;
}

/// Expects the count by all eight symmetries of Parts at each width that
/// holds board n (9 or more columns), on tables that all eight preserve, to
/// tally the finds of the hooked search (the plain search's, as
/// ExpectEveryWidthsSearch shows) as the rule does, and weigh them to
/// their number.
template <typename Parts>
void ExpectTheCountByAllEight(int32_t n, const char* tables) {
  std::vector<reference::PieceColumns> finds;
  board_scan::Search<64, Parts>(
      n, [&] { finds.emplace_back(Placement + 1, Placement + n + 1); });
  const CanonicalTally rule = TallyByTheRule(n, finds);
  ASSERT_EQ(Weighed(Symmetry::kAll, rule), finds.size())
      << "the rule's tally, " << tables << ", N = " << n;
  const auto width = [&](auto columns) {
    constexpr int kWidth = decltype(columns)::value;
    if (n > kWidth) return;
    board_scan::MaskFor<kWidth> rows[MaxBoard + 1] = {};
    board_scan::ReadRows<kWidth, Parts>(n, rows);
    const CanonicalTally tally = board_scan::TallyRows(n, rows, Symmetry::kAll);
    EXPECT_EQ(tally.finds, 0U) << kWidth << " columns, N = " << n;
    EXPECT_EQ(tally.corner, rule.corner)
        << kWidth << " columns, " << tables << ", N = " << n;
    EXPECT_EQ(std::to_array(tally.by_ties), std::to_array(rule.by_ties))
        << kWidth << " columns, " << tables << ", N = " << n;
  };
  width(std::integral_constant<int, 32>{});
  width(std::integral_constant<int, 64>{});
}

/// Expects the count by all eight symmetries of Parts at each width to
/// tally as the rule does: on whole boards of 9 to 12, and up to 25 columns
/// on tables that leave free only the diagonals of the eight images of a
/// placement that the quarter rotation preserves.
template <typename Parts>
void ExpectEveryWidthsCountByAllEight() {
  for (int32_t n = 9; n <= 12; ++n) {
    FreeBoard();
    ExpectTheCountByAllEight<Parts>(n, "whole board");
  }
  for (int32_t n = 9; n <= 25; ++n) {
    const reference::PieceColumns symmetric =
        reference::QuarterRotationPlacement(n);
    if (symmetric.empty()) continue;
    reference::FreeOnlyTheDiagonalsOf(reference::ImagesOf(symmetric));
    ASSERT_EQ(SymmetryOf(n), Symmetry::kAll) << "N = " << n;
    ExpectTheCountByAllEight<Parts>(n, "symmetric tables");
  }
  FreeBoard();
}

/// The first placement of board n that the hooked search of Parts finds on
/// the tables as they stand, or none.
template <typename Parts>
reference::PieceColumns FirstPlacement(int32_t n) {
  struct Found {};
  reference::PieceColumns first;
  try {
    board_scan::Search<64, Parts>(n, [&] {
      first.assign(Placement + 1, Placement + n + 1);
      throw Found{};
    });
  } catch (const Found&) {
  }
  FreeBoard();  // A search cut short leaves its marks.
  return first;
}

/// Expects Parts' ReadRows at each width to give row r of board n the
/// squares that the lines taken leave free: columns 1, 17 and n - 1 (and
/// 33 and n on boards wider than 32), rising diagonals n + 1 and 2n - 3,
/// falling ones 0 and 3 - n / 2.
template <typename Parts>
void ExpectEveryWidthsRowsRead() {
  const auto width = [](auto columns, std::initializer_list<int32_t> boards) {
    constexpr int kWidth = decltype(columns)::value;
    for (const int32_t n : boards) {
      std::vector<int> taken = {1, 17, n - 1};
      if (n > 32) taken.insert(taken.end(), {33, n});
      const int sums[] = {n + 1, 2 * n - 3};
      const int differences[] = {0, 3 - n / 2};
      FreeBoard();
      for (const int c : taken) ColumnFree[c] = 0;
      for (const int s : sums) RisingFree[s] = 0;
      for (const int d : differences) FallingFree[d] = 0;
      board_scan::MaskFor<kWidth> rows[MaxBoard + 1] = {};
      board_scan::ReadRows<kWidth, Parts>(n, rows);
      const uint64_t full_row = ~uint64_t{0} >> (64 - n);
      for (int32_t r = 1; r <= n; ++r) {
        uint64_t expected = 0;
        for (int c = 1; c <= n; ++c) {
          const auto has = [](const auto& lines, int line) {
            return std::find(std::begin(lines), std::end(lines), line) !=
                   std::end(lines);
          };
          if (!has(taken, c) && !has(sums, r + c) && !has(differences, r - c))
            expected |= uint64_t{1} << (c - 1);
        }
        ASSERT_EQ(Hex(rows[r] & full_row), Hex(expected))
            << kWidth << " columns, N = " << n << ", row " << r;
      }
    }
  };
  width(std::integral_constant<int, 32>{}, {17, 24, 32});
  width(std::integral_constant<int, 64>{}, {33, 40, 47, 63});
  FreeBoard();
}

/// Expects the count of board n by CountByMasks of Parts, at each width
/// that holds it, by each symmetry that the tables as they stand have, to
/// be `finds`, with the tables left as they were.
template <typename Parts>
void ExpectTheCountByMasks(int32_t n, uint64_t finds, const char* tables) {
  const Symmetry symmetry = SymmetryOf(n);
  std::vector<Symmetry> by_each = {Symmetry::kNone};
  if (symmetry != Symmetry::kNone) by_each.push_back(Symmetry::kMirror);
  if (symmetry == Symmetry::kAll) by_each.push_back(symmetry);
  const std::vector<uint8_t> before = TablesNow();
  const auto width = [&](auto columns) {
    constexpr int kWidth = decltype(columns)::value;
    if (n > kWidth) return;
    for (const Symmetry by : by_each) {
      SolutionCount = 1;
      board_scan::CountByMasks<kWidth, Parts>(n, by);
      EXPECT_EQ(SolutionCount, finds)
          << kWidth << " columns, " << tables << ", by " << static_cast<int>(by)
          << ", N = " << n;
      ASSERT_EQ(TablesNow(), before) << kWidth << " columns, N = " << n;
    }
  };
  width(std::integral_constant<int, 32>{});
  width(std::integral_constant<int, 64>{});
}

/// Expects CountByMasks of Parts exact at each width and by each symmetry:
/// on whole boards of 2 to 14 against the known counts; against the hooked
/// search's finds on tables that leave free only the diagonals of a placement
/// that the quarter rotation preserves (and so all eight do), 4 to 25 columns
/// (28 takes seconds, 29 and up longer); on tables that leave free the
/// diagonals of a placement and its mirror image, 4 to 15 columns (16 takes a
/// second); on those of one placement, where they have no symmetry, 4 to 25
/// columns; and on 33, 48 and 63 columns, on tables whose twelve outer columns
/// alone are free, which the mirror preserves: no placement, but a search as
/// wide as the board. (Tables that leave free one placement's diagonals take
/// minutes from 33 columns on.)
template <typename Parts>
void ExpectEveryWidthsCountByMasks() {
  for (int32_t n = 2; n <= 14; ++n) {
    FreeBoard();
    ExpectTheCountByMasks<Parts>(n, kSolutions[n], "whole board");
  }
  const auto hooked = [](int32_t n) {
    uint64_t finds = 0;
    board_scan::Search<64, Parts>(n, [&] { ++finds; });
    return finds;
  };
  for (int32_t n = 4; n <= 25; ++n) {
    const reference::PieceColumns placement =
        reference::QuarterRotationPlacement(n);
    if (placement.empty()) continue;
    reference::FreeOnlyTheDiagonalsOf({placement});
    ASSERT_EQ(SymmetryOf(n), Symmetry::kAll) << "N = " << n;
    const uint64_t finds = hooked(n);
    ASSERT_GT(finds, 0U) << "N = " << n;
    ExpectTheCountByMasks<Parts>(n, finds, "all eight's tables");
  }
  int without_symmetry = 0;
  for (int32_t n = 4; n <= 25; ++n) {
    FreeBoard();
    const reference::PieceColumns placement = FirstPlacement<Parts>(n);
    if (placement.empty()) continue;
    if (n <= 15) {
      const std::vector<reference::PieceColumns> images =
          reference::ImagesOf(placement);
      reference::FreeOnlyTheDiagonalsOf({images[0], images[1]});
      ASSERT_NE(SymmetryOf(n), Symmetry::kNone) << "N = " << n;
      ExpectTheCountByMasks<Parts>(n, hooked(n), "the mirror's tables");
    }
    reference::FreeOnlyTheDiagonalsOf({placement});
    if (SymmetryOf(n) != Symmetry::kNone) continue;
    const uint64_t finds = hooked(n);
    ASSERT_GT(finds, 0U) << "N = " << n;
    ExpectTheCountByMasks<Parts>(n, finds, "tables of no symmetry");
    ++without_symmetry;
  }
  EXPECT_GE(without_symmetry, 15);
  for (const int32_t n : {33, 48, 63}) {
    FreeBoard();
    std::fill(ColumnFree + 7, ColumnFree + n - 5, 0);
    ASSERT_EQ(SymmetryOf(n), Symmetry::kMirror) << "N = " << n;
    ExpectTheCountByMasks<Parts>(n, 0, "twelve columns");
  }
  FreeBoard();
}

}  // namespace board_model

#endif  // TAVRIN_TESTS_BOARD_MODEL_H_
