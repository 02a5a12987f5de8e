// Preloaded into Tavrin by its end-to-end tests: makes chosen writes to
// standard output fail or fall short, makes allocation run out, and logs
// the size of each write to standard output, all as the environment says:
//   TAVRIN_FAULT_WRITES  one outcome per write to descriptor 1, in order,
//                        comma-separated: "ok", "short" (the first byte
//                        only), "zero" (returns 0) or an errno number; the
//                        writes after the list go through
//   TAVRIN_FAULT_NEW     when set, every operator new fails
//   TAVRIN_FAULT_LOG     a file that gets each write's size on a line
//   TAVRIN_FAULT_CLOCK   the readings, in milliseconds, that the monotonic
//                        clock gives, comma-separated; the real clock's
//                        after the list
//   TAVRIN_FAULT_WATCH   a file that gets a line for each reading of the
//                        monotonic clock, "reading <cpu> <looked>", and for
//                        the first look at standard output (fstat or
//                        write), "look <cpu>": <cpu> is the process's CPU
//                        time so far in microseconds, <looked> 1 once
//                        standard output has been looked at, else 0
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <new>
#include <string_view>

namespace {

/// The next libc function of that name and type, past this library.
template <typename Function>
Function Real(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

ssize_t RealWrite(int fd, const void* data, size_t size) {
  static const auto real = Real<ssize_t (*)(int, const void*, size_t)>("write");
  return real(fd, data, size);
}

int RealClockGettime(clockid_t clock, timespec* time) {
  static const auto real = Real<int (*)(clockid_t, timespec*)>("clock_gettime");
  return real(clock, time);
}

/// The next item of a comma-separated list whose `rest` is still to come,
/// or "" past its end.
std::string_view NextItem(const char*& rest) {
  if (rest == nullptr || *rest == '\0') return {};
  const std::string_view list(rest);
  const std::string_view item = list.substr(0, list.find(','));
  rest += item.size() + (item.size() < list.size() ? 1 : 0);
  return item;
}

/// The outcome for the next write to descriptor 1, or "" past the list.
std::string_view NextOutcome() {
  static const char* rest = std::getenv("TAVRIN_FAULT_WRITES");
  return NextItem(rest);
}

/// Appends `text` to the file that environment variable `name` names.
// Neither this nor its callers allocate: allocation may be failing.
void Log(const char* name, std::string_view text) {
  const char* path = std::getenv(name);
  if (path == nullptr) return;
  const int fd = open(path, O_WRONLY | O_CREAT | O_APPEND, 0600);
  RealWrite(fd, text.data(), text.size());
  close(fd);
}

/// A short line built without allocating: texts and decimal numbers.
struct Line {
  char bytes[64];
  char* end = bytes;
  Line& Add(std::string_view text) {
    for (const char c : text) *end++ = c;
    return *this;
  }
  Line& Add(uint64_t value) {
    end = std::to_chars(end, bytes + sizeof bytes, value).ptr;
    return *this;
  }
  [[nodiscard]] std::string_view View() const {
    return {bytes, static_cast<size_t>(end - bytes)};
  }
};

void LogWrite(size_t size) {
  Log("TAVRIN_FAULT_LOG", Line().Add(size).Add("\n").View());
}

/// The process's CPU time so far, in microseconds.
uint64_t CpuMicroseconds() {
  timespec cpu{};
  RealClockGettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
  return static_cast<uint64_t>(cpu.tv_sec) * 1000000 +
         static_cast<uint64_t>(cpu.tv_nsec) / 1000;
}

bool stdout_looked_at = false;

/// Notes the first look at standard output.
void WatchLook(int fd) {
  if (fd != STDOUT_FILENO || stdout_looked_at) return;
  stdout_looked_at = true;
  Log("TAVRIN_FAULT_WATCH",
      Line().Add("look ").Add(CpuMicroseconds()).Add("\n").View());
}

}  // namespace

extern "C" int clock_gettime(clockid_t clock, timespec* time) {
  if (clock != CLOCK_MONOTONIC) return RealClockGettime(clock, time);
  Log("TAVRIN_FAULT_WATCH", Line()
                                .Add("reading ")
                                .Add(CpuMicroseconds())
                                .Add(stdout_looked_at ? " 1\n" : " 0\n")
                                .View());
  static const char* rest = std::getenv("TAVRIN_FAULT_CLOCK");
  const std::string_view reading = NextItem(rest);
  if (reading.empty()) return RealClockGettime(clock, time);
  uint64_t ms = 0;
  std::from_chars(reading.data(), reading.data() + reading.size(), ms);
  time->tv_sec = static_cast<time_t>(ms / 1000);
  time->tv_nsec = static_cast<long>(ms % 1000 * 1000000);
  return 0;
}

extern "C" int fstat(int fd, struct stat* info) {
  WatchLook(fd);
  static const auto real = Real<int (*)(int, struct stat*)>("fstat");
  return real(fd, info);
}

extern "C" ssize_t write(int fd, const void* data, size_t size) {
  WatchLook(fd);
  if (fd != STDOUT_FILENO) return RealWrite(fd, data, size);
  LogWrite(size);
  const std::string_view outcome = NextOutcome();
  if (outcome.empty() || outcome == "ok") return RealWrite(fd, data, size);
  if (outcome == "short") return RealWrite(fd, data, 1);
  if (outcome == "zero") return 0;
  int error = EIO;
  std::from_chars(outcome.data(), outcome.data() + outcome.size(), error);
  errno = error;
  return -1;
}

void* operator new(size_t size) {
  void* block = std::getenv("TAVRIN_FAULT_NEW") ? nullptr : std::malloc(size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t /*size*/) noexcept {
  std::free(block);
}
