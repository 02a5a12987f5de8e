#include <gtest/gtest.h>
#include <time.h>

#include "os.h"

namespace {

uint64_t MonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1000 +
         static_cast<uint64_t>(now.tv_nsec) / 1000000;
}

TEST(OsPosixTest, TicksAreTheMonotonicClocksMilliseconds) {
  for (int i = 0; i < 3; ++i) {
    const uint64_t before = MonotonicMs();
    const TickReading reading = os::TickMs();
    const uint64_t after = MonotonicMs();
    EXPECT_EQ(reading.bits, 64);
    EXPECT_GE(reading.ms, before);
    EXPECT_LE(reading.ms, after);
  }
}

}  // namespace
