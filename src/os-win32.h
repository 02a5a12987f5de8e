// The parts of the Windows platform layer that its tests reach directly.
#ifndef TAVRIN_OS_WIN32_H_
#define TAVRIN_OS_WIN32_H_

#include <windows.h>

#include <cstdint>
#include <string_view>

#include "timer.h"

namespace os {

/// GetTickCount64, which Windows has from Vista on.
using TickCount64Function = ULONGLONG(WINAPI*)();

/// GetTickCount64 as `kernel` exports it, or nullptr where it does not, as
/// on Windows XP; looked up so that Tavrin.exe still loads there.
TickCount64Function FindTickCount64(HMODULE kernel);

/// A reading of `tick_count64`, or of the 32-bit GetTickCount, which wraps,
/// where that is nullptr.
TickReading ReadTicks(TickCount64Function tick_count64);

/// WriteFile, or a stand-in of its type.
using WriteFileFunction = BOOL(WINAPI*)(HANDLE, LPCVOID, DWORD, LPDWORD,
                                        LPOVERLAPPED);

/// Writes all of `bytes` to `handle` by `write`, again for the rest of a
/// write that fell short: 0, or the error of a failed write, or
/// ERROR_WRITE_FAULT for one that wrote nothing and gave no error.
uint32_t WriteWhole(HANDLE handle, std::string_view bytes,
                    WriteFileFunction write);

}  // namespace os

#endif  // TAVRIN_OS_WIN32_H_
