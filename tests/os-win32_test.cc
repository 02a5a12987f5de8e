#include "os-win32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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

/// A stand-in for WriteFile that takes at most `limit` bytes a call into
/// `taken`, and fails with `error` once `fail_after` bytes are taken
/// (error 0: succeeds, writing nothing).
struct FakeDevice {
  static inline std::string taken;
  static inline DWORD limit = 0;
  static inline size_t fail_after = 0;
  static inline DWORD error = 0;

  static BOOL WINAPI Write(HANDLE /*handle*/, LPCVOID data, DWORD size,
                           LPDWORD written, LPOVERLAPPED /*overlapped*/) {
    *written = 0;
    if (taken.size() >= fail_after) {
      if (error == 0) return TRUE;
      SetLastError(error);
      return FALSE;
    }
    *written = std::min(size, limit);
    taken.append(static_cast<const char*>(data), *written);
    return TRUE;
  }
};

TEST(OsWin32Test, WritesTheRestOfAShortWrite) {
  const struct {
    DWORD limit;
    size_t fail_after;
    DWORD error;
    uint32_t result;
    std::string taken;
  } cases[] = {
      {3, 100, 0, 0, "92 variants"},    // All of it, 3 bytes a call.
      {100, 100, 0, 0, "92 variants"},  // All of it at once.
      {4, 4, ERROR_NO_DATA, ERROR_NO_DATA, "92 v"},  // Fails with the rest.
      {4, 8, 0, ERROR_WRITE_FAULT, "92 varia"},      // Then takes nothing.
  };
  for (const auto& c : cases) {
    FakeDevice::taken.clear();
    FakeDevice::limit = c.limit;
    FakeDevice::fail_after = c.fail_after;
    FakeDevice::error = c.error;
    EXPECT_EQ(os::WriteWhole(nullptr, "92 variants", FakeDevice::Write),
              c.result)
        << c.limit << " bytes a call";
    EXPECT_EQ(FakeDevice::taken, c.taken) << c.limit << " bytes a call";
  }
}

}  // namespace
