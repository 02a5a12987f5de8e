/*
 * Checks the timer against real sleeps, which need StartTimer called first, and against fixed
 * pairs of readings whose difference depends on the clock's width.
 */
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
  // Had reading the time restarted the timer, this would be about 5, not at least 35.
  EXPECT_GE(ElapsedMs(), first + 5);
}

TEST(TimerTest, CountsInTheClocksWidth) {
  // A 32-bit difference wraps modulo 2^32 and is read as signed, so a gap of 2147483648 comes out
  // negative, while 64 bits keep 4294967296 whole.
  const struct {
    TickReading start;
    TickReading end;
    int64_t ms;
  } cases[] = {
      {{1000, 32}, {1016, 32}, 16},
      {{4294967280, 32}, {16, 32}, 32},  // The 32-bit clock wrapped.
      {{0, 32}, {2147483647, 32}, 2147483647},
      {{0, 32}, {2147483648, 32}, -2147483648},
      {{16, 32}, {15, 32}, -1},
      {{4294967280, 64}, {4294967312, 64}, 32},
      {{0, 64}, {4294967296, 64}, 4294967296},
      {{16, 64}, {15, 64}, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MsBetween(c.start, c.end), c.ms)
        << c.start.ms << " to " << c.end.ms << ", " << c.end.bits << " bits";
  }
}

}  // namespace
