#include "board-inl.h"

#include <gtest/gtest.h>

#include "board_model.h"

namespace {

TEST(BoardInlTest, ThePortableSearchOfEachWidthCountsAndFinds) {
  board_model::ExpectEveryWidthsSearch<board_scan::PortableParts>();
}

TEST(BoardInlTest, CountsTheLastFourRowsFindsOneSquareAtATime) {
  const auto finds = [](auto, auto free, auto first, auto second, auto third) {
    using Kit = board_scan::ScalarKit<decltype(free)>;
    return board_scan::LastFourFinds<Kit, decltype(free)>({}, free, first,
                                                          second, third);
  };
  board_model::ExpectTheLastFourRowsFinds<uint32_t>(4, 32, finds);
  board_model::ExpectTheLastFourRowsFinds<uint64_t>(33, 63, finds);
}

}  // namespace
