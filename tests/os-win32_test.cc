#include "os-win32.h"

#include <gtest/gtest.h>

#include "os.h"

namespace {

/// Whether `reading` lies between two readings of `tick` around it.
template <typename Tick>
void ExpectBetween(TickReading (*read)(), Tick tick, int bits) {
  const uint64_t before = tick();
  const TickReading reading = read();
  const uint64_t after = tick();
  EXPECT_EQ(reading.bits, bits);
  EXPECT_GE(reading.ms, before);
  EXPECT_LE(reading.ms, after);
}

TEST(OsWin32Test, UsesGetTickCount64WhereWindowsHasIt) {
  const os::TickCount64Function found =
      os::FindTickCount64(GetModuleHandleA("kernel32.dll"));
  ASSERT_NE(found, nullptr);
  ExpectBetween(os::TickMs, GetTickCount64, 64);
  ExpectBetween([] { return os::ReadTicks(os::FindTickCount64(
                         GetModuleHandleA("kernel32.dll"))); },
                GetTickCount64, 64);
}

TEST(OsWin32Test, FallsBackToTheWrappingGetTickCount) {
  // This program's own image exports no GetTickCount64, as XP's kernel32.
  const os::TickCount64Function missing =
      os::FindTickCount64(GetModuleHandleA(nullptr));
  ASSERT_EQ(missing, nullptr);
  ExpectBetween([] { return os::ReadTicks(nullptr); }, GetTickCount, 32);
}

}  // namespace
