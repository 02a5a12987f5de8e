#include "os-win32.h"

#include "os.h"

namespace os {

// The raw line, split by Tavrin's own rules rather than the C runtime's.
std::optional<Parameters> CommandLineParameters(int /*argc*/, char** /*argv*/) {
  return SplitCommandLine(GetCommandLineA());
}

TickCount64Function FindTickCount64(HMODULE kernel) {
  // Through void (*)(), the one cast between function types that is clean.
  return reinterpret_cast<TickCount64Function>(
      reinterpret_cast<void (*)()>(GetProcAddress(kernel, "GetTickCount64")));
}

TickReading ReadTicks(TickCount64Function tick_count64) {
  if (tick_count64 != nullptr) return {tick_count64(), 64};
  return {GetTickCount(), 32};
}

namespace {

// Zero, so GetTickCount, until start-up has looked it up.
const TickCount64Function tick_count64 =
    FindTickCount64(GetModuleHandleA("kernel32.dll"));

ULONGLONG WINAPI TickCount64OrTickCount() { return ReadTicks(tick_count64).ms; }

}  // namespace

TickReading TickMs() { return ReadTicks(tick_count64); }

// The system's answer covers both the processor and its own saving of the
// SSE2 registers, which cpuid alone cannot tell.
bool HasSse2() {
  return IsProcessorFeaturePresent(PF_XMMI64_INSTRUCTIONS_AVAILABLE) != 0;
}

}  // namespace os

// The C++ runtime's thread library imports GetTickCount64 for timed waits,
// which Tavrin never makes; an import that XP's kernel32 lacks would stop
// Tavrin.exe from loading there. This pointer takes the place of that
// import, so the linker never adds it, and leads to the clock above.
static_assert(sizeof(void*) == 4, "the import's name is 32-bit Windows'");
extern "C" {
extern ULONGLONG(WINAPI* const tavrin_imp_GetTickCount64)() __asm__(
    "__imp__GetTickCount64@0");
ULONGLONG(WINAPI* const tavrin_imp_GetTickCount64)
() = os::TickCount64OrTickCount;
}

namespace os {

namespace {

/// The standard output handle: a console or other character device gets
/// whole lines, a disk file or pipe waits for the end.
class StandardOutputDevice final : public OutputDevice {
 public:
  DeviceKind Open() override {
    handle_ = GetStdHandle(STD_OUTPUT_HANDLE);
    if (handle_ == INVALID_HANDLE_VALUE || handle_ == nullptr)
      return DeviceKind::kMissing;
    switch (GetFileType(handle_)) {
      case FILE_TYPE_CHAR:
        return DeviceKind::kLine;
      case FILE_TYPE_UNKNOWN:
        CloseHandle(handle_);
        return DeviceKind::kMissing;
      default:
        return DeviceKind::kBuffered;
    }
  }

  uint32_t Write(std::string_view bytes) override {
    return WriteWhole(handle_, bytes, WriteFile);
  }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace

uint32_t WriteWhole(HANDLE handle, std::string_view bytes,
                    WriteFileFunction write) {
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!write(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written,
               nullptr))
      return GetLastError();
    if (written == 0) return ERROR_WRITE_FAULT;
    bytes.remove_prefix(written);
  }
  return 0;
}

OutputDevice& StandardOutput() {
  static StandardOutputDevice device;
  return device;
}

uint32_t ImageOffset(const void* address) {
  MEMORY_BASIC_INFORMATION info{};
  if (VirtualQuery(address, &info, sizeof info) == 0 ||
      info.State != MEM_COMMIT)
    return 0;
  return static_cast<uint32_t>(
      reinterpret_cast<uintptr_t>(address) -
      reinterpret_cast<uintptr_t>(info.AllocationBase));
}

void Exit(uint32_t status) { ExitProcess(status); }

}  // namespace os
