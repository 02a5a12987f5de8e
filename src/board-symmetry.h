// The symmetries of the board that a count may use: which of them the
// tables have, and the plan of a count by them, so that a count searches
// only part of the board.
#ifndef TAVRIN_BOARD_SYMMETRY_H_
#define TAVRIN_BOARD_SYMMETRY_H_

#include <cstdint>

#include "board.h"

/// Which symmetries preserve the free squares of board n: kMirror when the
/// mirror, column c as n + 1 - c, maps them onto free squares; kAll when
/// all eight symmetries of the board do; else kNone.
enum class Symmetry : uint8_t { kNone, kMirror, kAll };

/// The symmetry of board n's tables as they stand (n in 2..MaxBoard):
/// kMirror when column c is as free as n + 1 - c and each falling diagonal
/// as its mirror image, a rising one; kAll when also every column is free
/// and each falling diagonal r - c as its image in the main diagonal,
/// c - r.
Symmetry SymmetryOf(int32_t n);

/// The finds of a count's passes by the classes that weigh them: by none
/// or the mirror, `finds`, each weighing 1 or 2; by all eight, those of the
/// corner passes, `corner`, each weighing 8, and the others', canonical, by
/// k, how many of the eight images of a find (its own among them) put row
/// 1's piece in its own column there: by_ties[k - 1] of them.
struct CanonicalTally {
  Count finds = 0;
  Count corner = 0;
  Count by_ties[4] = {};
};

/// The count that `tally`, of a count by `symmetry`, stands for: by all
/// eight, each canonical find with k ties for 8 / k placements, so that
/// the canonical finds among the images of any placement sum to the number
/// of its images, modulo 2^64.
Count Weighed(Symmetry symmetry, const CanonicalTally& tally);

/// One pass of a count over board n: the squares each row may take and,
/// in a count by all eight, where a find ties with its images.
struct CountPass {
  /// Row r's squares (r in 1..n), bit c - 1 for column c.
  uint64_t allowed[MaxBoard + 1] = {};
  /// By all eight: row 1's column t, 0 otherwise.
  int32_t column = 0;
  /// By all eight with t = n, a corner pass: row 2's column, 0 otherwise.
  int32_t corner = 0;
  /// By all eight but in a corner pass: the columns of row n whose images
  /// include (1, t), n + 1 - t and t; row n's piece ties only in n + 1 - t,
  /// as column t is row 1's.
  uint64_t row_n_ties = 0;
  /// By all eight but in a corner pass: the rows whose piece ties in
  /// column 1 or n, n + 1 - t and t; the first above the last five rows.
  int32_t edge_rows[2] = {};
};

/// How a count of board n goes on tables with symmetry `tables`: by all
/// eight from 9 columns on, else by the mirror, but on a board of 4 by
/// none.
///
/// By all eight, a placement is canonical when row 1's column t is the
/// largest that any of its images puts in row 1: passes for each t from n
/// down to just right of the middle, with columns 1 and n only in rows
/// n + 1 - t to t and row n only in columns n + 1 - t to t; each canonical
/// find is tallied by its ties and the tally weighed. With t = n, row 1's
/// piece in the corner, no placement is its own image and one other image,
/// in the diagonal through the corner, puts its piece in that corner too: of
/// the two, the corner passes (one for each column c of row 2's piece, 1 to n -
/// 2) take the one whose column n - 1 has its piece in row n + 1 - c or below
/// (that row itself shares a diagonal with row 2's piece), for 8 each. By
/// the mirror, row 1's squares right of the middle, then on a board of odd
/// size the middle with row 2 right of it; the count doubled. By none, the
/// whole board.
class CountPlan {
 public:
  CountPlan(int32_t n, Symmetry tables);
  /// The symmetry counted by.
  [[nodiscard]] Symmetry symmetry() const;
  /// The number of passes.
  [[nodiscard]] int32_t passes() const;
  /// Pass p, p in 0..passes() - 1.
  [[nodiscard]] CountPass Pass(int32_t p) const;

 private:
  int32_t n_;
  Symmetry symmetry_;
};

#endif  // TAVRIN_BOARD_SYMMETRY_H_
