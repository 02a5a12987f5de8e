// A placement of pieces, square by square: the words of the reference
// models.
#ifndef TAVRIN_REFERENCE_PLACEMENT_H_
#define TAVRIN_REFERENCE_PLACEMENT_H_

#include <vector>

namespace reference {

/// A placement's pieces by row: element [r - 1] is the column of row r's
/// piece, row 1 first.
using PieceColumns = std::vector<int>;

/// A square of the board, rows and columns from 1.
struct Square {
  int row;
  int column;
};

/// Whether a piece in column a attacks column b of the row `rows` below:
/// the same column, or either diagonal.
constexpr bool Attacks(int a, int b, int rows) {
  return b == a || b == a - rows || b == a + rows;
}

}  // namespace reference

#endif  // TAVRIN_REFERENCE_PLACEMENT_H_
