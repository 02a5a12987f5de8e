// Preloaded into Tavrin by its end-to-end tests: makes chosen writes to
// standard output fail or fall short, makes allocation run out, and logs
// the size of each write to standard output, all as the environment says:
//   TAVRIN_FAULT_WRITES  one outcome per write to descriptor 1, in order,
//                        comma-separated: "ok", "short" (the first byte
//                        only), "zero" (returns 0) or an errno number; the
//                        writes after the list go through
//   TAVRIN_FAULT_NEW     when set, every operator new fails
//   TAVRIN_FAULT_LOG     a file that gets each write's size on a line
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <new>
#include <string_view>

namespace {

using WriteFunction = ssize_t (*)(int, const void*, size_t);

ssize_t RealWrite(int fd, const void* data, size_t size) {
  static const auto real =
      reinterpret_cast<WriteFunction>(dlsym(RTLD_NEXT, "write"));
  return real(fd, data, size);
}

/// The outcome for the next write to descriptor 1, or "" past the list.
std::string_view NextOutcome() {
  static const char* rest = std::getenv("TAVRIN_FAULT_WRITES");
  if (rest == nullptr || *rest == '\0') return {};
  const std::string_view list(rest);
  const std::string_view outcome = list.substr(0, list.find(','));
  rest += outcome.size() + (outcome.size() < list.size() ? 1 : 0);
  return outcome;
}

// Neither allocates: allocation may be failing.
void LogWrite(size_t size) {
  const char* path = std::getenv("TAVRIN_FAULT_LOG");
  if (path == nullptr) return;
  char line[24];
  char* end = std::to_chars(line, line + sizeof line - 1, size).ptr;
  *end++ = '\n';
  const int fd = open(path, O_WRONLY | O_CREAT | O_APPEND, 0600);
  RealWrite(fd, line, static_cast<size_t>(end - line));
  close(fd);
}

}  // namespace

extern "C" ssize_t write(int fd, const void* data, size_t size) {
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
