/*
 * Implements the platform layer on POSIX calls: arguments, clock, processor check, standard
 * output, image offsets and exit. Failures come back as values, such as nullopt, kMissing or an
 * errno number, and the callers decide what to do with them.
 */
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "os.h"

namespace os {

// The shell has already split the line: argv holds the parameters.
std::optional<Parameters> CommandLineParameters(int argc, char** argv) {
  Parameters parameters(argv, argv + argc);
  // The shell sets no such limit, so kMaxParameter is enforced here; nullopt makes BoardSize
  // refuse the whole line.
  if (std::any_of(parameters.begin(), parameters.end(),
                  [](const auto& p) { return p.size() > kMaxParameter; }))
    return std::nullopt;
  return parameters;
}

TickReading TickMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return {static_cast<uint64_t>(now.tv_sec) * 1000 +
              static_cast<uint64_t>(now.tv_nsec) / 1000000,
          64};
}

bool HasSse2() {
#if defined(__i386__) || defined(__x86_64__)
  return __builtin_cpu_supports("sse2");
#else
  return false;
#endif
}

namespace {

/// Descriptor 1: a character device gets whole lines, anything else waits.
class StandardOutputDevice final : public OutputDevice {
 public:
  DeviceKind Open() override {
    struct stat info {};
    if (fstat(STDOUT_FILENO, &info) != 0) return DeviceKind::kMissing;
    return S_ISCHR(info.st_mode) ? DeviceKind::kLine : DeviceKind::kBuffered;
  }

  uint32_t Write(std::string_view bytes) override {
    while (!bytes.empty()) {
      const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
      // A signal interrupted the call before any byte was written, so the same bytes are tried
      // again.
      if (n < 0 && errno == EINTR) continue;
      // A write of zero bytes sets no errno; EIO stands in, since returning 0 would report
      // success.
      if (n <= 0) return n < 0 ? static_cast<uint32_t>(errno) : EIO;
      // A pipe may take only part of the bytes; the loop goes on with the rest.
      bytes.remove_prefix(static_cast<size_t>(n));
    }
    return 0;
  }
};

}  // namespace

OutputDevice& StandardOutput() {
  // Built at the first call, so a global Channel can bind to it during static initialization,
  // whatever the order of the source files.
  static StandardOutputDevice device;
  return device;
}

uint32_t ImageOffset(const void* address) {
  Dl_info info{};
  // An address in no loaded image gives offset 0.
  if (dladdr(address, &info) == 0) return 0;
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address) -
                               reinterpret_cast<uintptr_t>(info.dli_fbase));
}

void Exit(uint32_t status) { std::exit(static_cast<int>(status)); }

}  // namespace os
