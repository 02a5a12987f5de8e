#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "os.h"

namespace {

/// The steady clock's milliseconds, as the C++ library counts them.
uint64_t SteadyMs() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(
          std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

TEST(OsPosixTest, TicksCountMillisecondsOfTheSteadyClock) {
  // The same clock as the library's steady clock, in whole milliseconds,
  // 64 bits wide: it agrees with that clock's reading and moves at the pace of
  // a sleep of 50 ms.
  const TickReading first = os::TickMs();
  const uint64_t steady = SteadyMs();
  EXPECT_EQ(first.bits, 64);
  EXPECT_LE(first.ms, steady);
  EXPECT_GE(first.ms + 5, steady);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const TickReading second = os::TickMs();
  EXPECT_GE(second.ms - first.ms, 50U);
  EXPECT_LT(second.ms - first.ms, 5000U);
}

TEST(OsPosixTest, HasSse2OnEveryX86_64Processor) {
#if defined(__x86_64__)
  EXPECT_TRUE(os::HasSse2());
#elif !defined(__i386__)
  EXPECT_FALSE(os::HasSse2()) << "no SSE2 anywhere but x86";
#endif
}

}  // namespace
