#include "timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

TEST(TimerTest, MeasuresFromTheSameStart) {
  StartTimer();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  const int64_t first = ElapsedMs();
  EXPECT_GE(first, 30);
  EXPECT_LT(first, 30000);
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_GE(ElapsedMs(), first + 5);
}

}  // namespace
