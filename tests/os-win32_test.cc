#include "os-win32.h"

#include <gtest/gtest.h>

#include "os.h"

namespace {

/// GetTickCount64 straight from kernel32.
ULONGLONG KernelTickCount64() {
  static const auto function =
      reinterpret_cast<ULONGLONG(WINAPI*)()>(reinterpret_cast<void (*)()>(
          GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetTickCount64")));
  return function();
}

/// Expects a reading of `read` between two readings of `tick` around it.
template <typename Read, typename Tick>
void ExpectBetween(Read read, Tick tick, int bits) {
  const uint64_t before = tick();
  const TickReading reading = read();
  const uint64_t after = tick();
  EXPECT_EQ(reading.bits, bits);
  EXPECT_GE(reading.ms, before);
  EXPECT_LE(reading.ms, after);
}

TEST(OsWin32Test, UsesGetTickCount64WhereWindowsHasIt) {
  ASSERT_NE(os::FindTickCount64(GetModuleHandleA("kernel32.dll")), nullptr);
  ExpectBetween(os::TickMs, KernelTickCount64, 64);
  // What the C++ runtime's GetTickCount64 import leads to.
  ExpectBetween(
      [] {
        return TickReading{GetTickCount64(), 64};
      },
      KernelTickCount64, 64);
}

TEST(OsWin32Test, FallsBackToTheWrappingGetTickCount) {
  // This program's own image, like XP's kernel32, has no GetTickCount64.
  const os::TickCount64Function missing =
      os::FindTickCount64(GetModuleHandleA(nullptr));
  ASSERT_EQ(missing, nullptr);
  ExpectBetween([missing] { return os::ReadTicks(missing); }, GetTickCount, 32);
}

}  // namespace
