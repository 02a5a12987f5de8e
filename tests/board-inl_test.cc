#include "board-inl.h"

#include <gtest/gtest.h>

#include "board_model.h"

namespace {

TEST(BoardInlTest, ThePortableSearchOfEachWidthCountsAndFinds) {
  board_model::ExpectEveryWidthsSearch<board_scan::PortableParts>();
}

}  // namespace
