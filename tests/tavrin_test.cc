// Starts the built Tavrin as a real process, its standard output bound to a
// pipe, a file, a terminal or a broken device, and checks the exact bytes
// and the exit status.
#include <elf.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cases.h"

namespace {

enum class Stdout {
  kPipe,
  kFile,
  kDevNull,
  kTerminal,
  kClosed,
  kDevFull,
  kHungUpTerminal,
  kBrokenPipe,
  kBrokenPipeIgnored,
  kFileTooLarge,  ///< A file that may not grow at all.
  kFileOneByte,   ///< A file that may grow by one byte.
  kSocket,        ///< A SOCK_SEQPACKET socket, which holds writes apart.
};

/// The name of `kind`, for the tests' messages.
std::ostream& operator<<(std::ostream& out, Stdout kind) {
  switch (kind) {
    case Stdout::kPipe:
      return out << "pipe";
    case Stdout::kFile:
      return out << "file";
    case Stdout::kDevNull:
      return out << "/dev/null";
    case Stdout::kTerminal:
      return out << "terminal";
    case Stdout::kClosed:
      return out << "closed";
    case Stdout::kDevFull:
      return out << "/dev/full";
    case Stdout::kHungUpTerminal:
      return out << "hung-up terminal";
    case Stdout::kBrokenPipe:
      return out << "broken pipe";
    case Stdout::kBrokenPipeIgnored:
      return out << "broken pipe, SIGPIPE ignored";
    case Stdout::kFileTooLarge:
      return out << "file that may not grow";
    case Stdout::kFileOneByte:
      return out << "file that may grow by one byte";
    case Stdout::kSocket:
      return out << "socket";
  }
  return out << "Stdout " << static_cast<int>(kind);
}

/// What the preloaded fault library does to the run (see
/// fault_injection.cc); nothing is preloaded when all are empty.
struct Faults {
  std::string writes;  ///< Outcomes of the writes to standard output.
  bool out_of_memory = false;
  std::string log;    ///< Where each write's size is logged.
  std::string clock;  ///< The monotonic clock's readings, in ms.
  std::string watch;  ///< Where the clock's readings are logged.
  [[nodiscard]] bool Any() const {
    return !writes.empty() || out_of_memory || !log.empty() || !clock.empty() ||
           !watch.empty();
  }
};

struct Outcome {
  std::string out;
  std::string err;
  int status;  ///< The exit status, or minus the signal that ended it.
  std::vector<size_t> messages;  ///< The sizes read from a socket.
};

std::string ReadAll(int fd) {
  std::string bytes;
  char chunk[512];
  ssize_t n;
  while ((n = read(fd, chunk, sizeof chunk)) > 0) bytes.append(chunk, n);
  return bytes;
}

/// The descriptor the child gets as stdout, and the parent's end to read.
struct Target {
  int child = -1;
  int reader = -1;
};

Target MakeTarget(Stdout kind, const std::string& file) {
  Target t;
  int fds[2];
  switch (kind) {
    case Stdout::kPipe:
    case Stdout::kBrokenPipe:
    case Stdout::kBrokenPipeIgnored:
      EXPECT_EQ(pipe(fds), 0);
      t.reader = fds[0];
      t.child = fds[1];
      if (kind != Stdout::kPipe) {
        close(t.reader);
        t.reader = -1;
      }
      break;
    case Stdout::kFile:
    case Stdout::kFileTooLarge:
    case Stdout::kFileOneByte:
      t.child = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      break;
    case Stdout::kSocket:
      EXPECT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, fds), 0);
      t.reader = fds[0];
      t.child = fds[1];
      break;
    case Stdout::kDevNull:
      t.child = open("/dev/null", O_WRONLY);
      break;
    case Stdout::kDevFull:
      t.child = open("/dev/full", O_WRONLY);
      break;
    case Stdout::kTerminal:
    case Stdout::kHungUpTerminal: {
      EXPECT_EQ(openpty(&t.reader, &t.child, nullptr, nullptr, nullptr), 0);
      termios raw{};
      tcgetattr(t.child, &raw);
      cfmakeraw(&raw);  // The bytes arrive as written, CR LF untouched.
      tcsetattr(t.child, TCSANOW, &raw);
      if (kind == Stdout::kHungUpTerminal) {
        close(t.reader);
        t.reader = -1;
      }
      break;
    }
    case Stdout::kClosed:
      break;
  }
  return t;
}

bool IsFile(Stdout kind) {
  return kind == Stdout::kFile || kind == Stdout::kFileTooLarge ||
         kind == Stdout::kFileOneByte;
}

void SetFaults(const Faults& faults) {
  if (!faults.Any()) return;
  setenv("LD_PRELOAD", TAVRIN_FAULTS_PATH, 1);
  setenv("TAVRIN_FAULT_WRITES", faults.writes.c_str(), 1);
  if (faults.out_of_memory) setenv("TAVRIN_FAULT_NEW", "1", 1);
  if (!faults.log.empty()) setenv("TAVRIN_FAULT_LOG", faults.log.c_str(), 1);
  if (!faults.clock.empty())
    setenv("TAVRIN_FAULT_CLOCK", faults.clock.c_str(), 1);
  if (!faults.watch.empty())
    setenv("TAVRIN_FAULT_WATCH", faults.watch.c_str(), 1);
}

[[noreturn]] void StartChild(const std::vector<std::string>& args, Stdout kind,
                             const Target& target, int err,
                             const Faults& faults) {
  const int null = open("/dev/null", O_RDONLY);
  dup2(null, STDIN_FILENO);
  dup2(err, STDERR_FILENO);
  if (target.child >= 0) {
    dup2(target.child, STDOUT_FILENO);
  } else {
    close(STDOUT_FILENO);
  }
  if (kind == Stdout::kBrokenPipeIgnored) signal(SIGPIPE, SIG_IGN);
  if (kind == Stdout::kFileTooLarge || kind == Stdout::kFileOneByte) {
    signal(SIGXFSZ, SIG_IGN);
    const rlim_t bytes = kind == Stdout::kFileOneByte ? 1 : 0;
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  SetFaults(faults);
  std::vector<char*> argv(args.size() + 1, nullptr);
  std::transform(args.begin(), args.end(), argv.begin(), [](const auto& arg) {
    return const_cast<char*>(arg.c_str());
  });
  execv(TAVRIN_PATH, argv.data());
  _exit(127);
}

/// The size of each message on a socket that holds them apart.
std::vector<size_t> ReadMessages(int fd) {
  std::vector<size_t> sizes;
  char message[512];
  ssize_t n;
  while ((n = recv(fd, message, sizeof message, 0)) > 0)
    sizes.push_back(static_cast<size_t>(n));
  return sizes;
}

/// Runs Tavrin with `arguments` after the program path.
Outcome RunTavrin(std::vector<std::string> arguments,
                  Stdout kind = Stdout::kPipe, const Faults& faults = {}) {
  arguments.insert(arguments.begin(), TAVRIN_PATH);
  const std::string file =
      testing::TempDir() + "tavrin_out_" + std::to_string(getpid()) + ".txt";
  const Target target = MakeTarget(kind, file);
  int err[2];
  EXPECT_EQ(pipe(err), 0);
  const pid_t pid = fork();
  if (pid == 0) StartChild(arguments, kind, target, err[1], faults);
  close(err[1]);
  if (target.child >= 0) close(target.child);
  Outcome outcome;
  int wait_status = 0;
  waitpid(pid, &wait_status, 0);
  outcome.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status)
                                          : -WTERMSIG(wait_status);
  outcome.err = ReadAll(err[0]);
  close(err[0]);
  if (kind == Stdout::kSocket) {
    outcome.messages = ReadMessages(target.reader);
  } else if (target.reader >= 0) {
    outcome.out = ReadAll(target.reader);
  }
  if (target.reader >= 0) close(target.reader);
  if (IsFile(kind)) {
    const int fd = open(file.c_str(), O_RDONLY);
    outcome.out = ReadAll(fd);
    close(fd);
    unlink(file.c_str());
  }
  return outcome;
}

TEST(TavrinTest, EachArgumentRunsOrShowsUsage) {
  for (const ArgumentCase& c : kArgumentCases) {
    if (c.board > 12) continue;  // Larger boards take too long to run here.
    const Outcome o = RunTavrin({c.argument});
    EXPECT_EQ(o.status, 0) << '"' << c.argument << '"';
    EXPECT_EQ(o.err, "");
    EXPECT_TRUE(IsOutputFor(o.out, c.board))
        << '"' << c.argument << "\" gave " << o.out;
  }
}

TEST(TavrinTest, ArgumentCountComesFirst) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {}, {"8", "9"}, {"8", "8"}, {"", "8"}, {"8", ""}}) {
    const Outcome o = RunTavrin(args);
    EXPECT_EQ(o.out, kUsage) << args.size();
    EXPECT_EQ(o.status, 0);
  }
}

TEST(TavrinTest, ParametersHoldAtMost4096Bytes) {
  const std::string longest = std::string(4095, '0') + "8";
  EXPECT_TRUE(IsResultLine(RunTavrin({longest}).out, 92));
  EXPECT_EQ(RunTavrin({"0" + longest}).out, kUsage);
  EXPECT_EQ(RunTavrin({"8", "0" + longest}).out, kUsage);
}

TEST(TavrinTest, ExactLineOnAFileATerminalAndDevNull) {
  Outcome o = RunTavrin({"8"}, Stdout::kFile);
  EXPECT_TRUE(IsResultLine(o.out, 92)) << o.out;
  EXPECT_EQ(o.status, 0);
  o = RunTavrin({}, Stdout::kFile);
  EXPECT_EQ(o.out, kUsage);
  EXPECT_EQ(o.status, 0);
  o = RunTavrin({"6"}, Stdout::kTerminal);
  EXPECT_TRUE(IsResultLine(o.out, 4)) << o.out;
  EXPECT_EQ(o.status, 0);
  o = RunTavrin({"x"}, Stdout::kTerminal);
  EXPECT_EQ(o.out, kUsage);
  EXPECT_EQ(o.status, 0);
  o = RunTavrin({"8"}, Stdout::kDevNull);
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
}

TEST(TavrinTest, FailedOutputEndsWithTheErrorNumber) {
  const struct {
    Stdout kind;
    int status;
  } cases[] = {
      {Stdout::kClosed, 103},
      {Stdout::kDevFull, ENOSPC},
      {Stdout::kHungUpTerminal, EIO},
      {Stdout::kBrokenPipe, -SIGPIPE},
      {Stdout::kBrokenPipeIgnored, EPIPE},
#ifndef TAVRIN_COVERAGE  // A file size limit of 0 stops gcov's own writes.
      {Stdout::kFileTooLarge, EFBIG},
#endif
  };
  for (const auto& c : cases) {
    for (const auto& args : std::vector<std::vector<std::string>>{{"8"}, {}}) {
      const Outcome o = RunTavrin(args, c.kind);
      EXPECT_EQ(o.status, c.status) << c.kind;
      EXPECT_EQ(o.out, "") << c.kind;
      EXPECT_EQ(o.err, "") << c.kind;
    }
  }
}

TEST(TavrinTest, PartialWriteToAFileEndsWithItsError) {
#ifndef TAVRIN_COVERAGE  // A file size limit stops gcov's own writes.
  // The file takes the first byte; writing the rest fails with EFBIG.
  Outcome o = RunTavrin({"8"}, Stdout::kFileOneByte);
  EXPECT_EQ(o.out, "9");
  EXPECT_EQ(o.status, EFBIG);
  o = RunTavrin({}, Stdout::kFileOneByte);
  EXPECT_EQ(o.out, "\r");
  EXPECT_EQ(o.status, EFBIG);
#endif
}

TEST(TavrinTest, ReportsTheSearchsTimeInSeconds) {
  // A search of a fraction of a second, timed from its start: a stopwatch
  // that never started, or counted other units, shows more.
  const Outcome o = RunTavrin({"8"});
  ASSERT_TRUE(IsResultLine(o.out, 92)) << o.out;
  const std::string head = "92\x20\xA2\xA0\xE0\xA8\xA0\xAD\xE2\xAE\xA2";
  const double seconds = std::stod(o.out.substr(head.size()));
  EXPECT_GE(seconds, 0.0);
  EXPECT_LT(seconds, 1.0);
}

TEST(TavrinTest, ASocketGetsAllOutputInOneWrite) {
  EXPECT_EQ(RunTavrin({}, Stdout::kSocket).messages, std::vector<size_t>{27});
  EXPECT_EQ(RunTavrin({"8"}, Stdout::kSocket).messages,
            std::vector<size_t>{25});
}

#ifndef TAVRIN_SANITIZE  // The sanitizers' own write comes before a preload.

Faults FailingWrites(std::string writes) {
  Faults faults;
  faults.writes = std::move(writes);
  return faults;
}

Faults LoggedTo(const std::string& log) {
  Faults faults;
  faults.log = log;
  return faults;
}

Faults OutOfMemory() {
  Faults faults;
  faults.out_of_memory = true;
  return faults;
}

/// The sizes of the writes to standard output that `log` recorded.
std::vector<size_t> LoggedWrites(const std::string& log) {
  std::ifstream in(log);
  std::vector<size_t> sizes{std::istream_iterator<size_t>(in), {}};
  unlink(log.c_str());
  return sizes;
}

TEST(TavrinTest, CharacterDevicesGetEachLineOthersOneWriteAtTheEnd) {
  const std::string log =
      testing::TempDir() + "tavrin_writes_" + std::to_string(getpid()) + ".txt";
  const struct {
    Stdout kind;
    std::vector<size_t> writes;  // Of the usage output.
  } cases[] = {
      {Stdout::kTerminal, {2, 25}}, {Stdout::kDevNull, {2, 25}},
      {Stdout::kPipe, {27}},        {Stdout::kFile, {27}},
      {Stdout::kSocket, {27}},
  };
  for (const auto& c : cases) {
    const Outcome o = RunTavrin({}, c.kind, LoggedTo(log));
    EXPECT_EQ(o.status, 0) << c.kind;
    EXPECT_EQ(LoggedWrites(log), c.writes) << c.kind;
  }
}

/// The start and end of Tavrin's image once loaded, as offsets from its
/// start: the span of its loaded segments.
std::pair<uint64_t, uint64_t> ImageSpan() {
  std::ifstream file(TAVRIN_PATH, std::ios::binary);
  Elf64_Ehdr header{};
  file.read(reinterpret_cast<char*>(&header), sizeof header);
  uint64_t end = 0;
  for (int i = 0; i < header.e_phnum; ++i) {
    Elf64_Phdr segment{};
    file.seekg(
        static_cast<std::streamoff>(header.e_phoff + i * sizeof segment));
    file.read(reinterpret_cast<char*>(&segment), sizeof segment);
    if (segment.p_type == PT_LOAD)
      end = std::max(end, segment.p_vaddr + segment.p_memsz);
  }
  EXPECT_GT(end, 0U) << "no loaded segment in " << TAVRIN_PATH;
  return {0, end};
}

/// The location in a run-time error message that makes up all of `out`
/// after `before`, checked to lie in Tavrin's image; 0 when it is not one.
uint64_t RunErrorLocation(const std::string& out, const std::string& before,
                          const std::string& number) {
  const std::regex message(before + "Runtime error" + number +
                           " at ([0-9A-F]{8})\r\n");
  std::smatch match;
  if (!std::regex_match(out, match, message)) {
    ADD_FAILURE() << "not a run-time error " << number << ": " << out;
    return 0;
  }
  const uint64_t location = std::stoull(match[1], nullptr, 16);
  const auto [start, end] = ImageSpan();
  EXPECT_GT(location, start) << out;
  EXPECT_LT(location, end) << out;
  return location;
}

/// The value of the symbol of Tavrin's whose name ends in `name` (as the
/// compiler spells it): for a marker, its offset in the loaded image.
uint64_t SymbolValue(const std::string& name) {
  std::ifstream file(TAVRIN_PATH, std::ios::binary);
  const auto read = [&file](uint64_t offset, auto& item) {
    file.seekg(static_cast<std::streamoff>(offset));
    file.read(reinterpret_cast<char*>(&item), sizeof item);
  };
  Elf64_Ehdr header{};
  read(0, header);
  for (int i = 0; i < header.e_shnum; ++i) {
    Elf64_Shdr table{};
    read(header.e_shoff + i * sizeof table, table);
    if (table.sh_type != SHT_SYMTAB) continue;
    Elf64_Shdr names{};
    read(header.e_shoff + table.sh_link * sizeof names, names);
    for (uint64_t at = 0; at < table.sh_size; at += sizeof(Elf64_Sym)) {
      Elf64_Sym symbol{};
      read(table.sh_offset + at, symbol);
      std::string symbol_name;
      file.seekg(static_cast<std::streamoff>(names.sh_offset + symbol.st_name));
      std::getline(file, symbol_name, '\0');
      if (symbol_name.ends_with(name)) return symbol.st_value;
    }
  }
  ADD_FAILURE() << "no symbol " << name << " in " << TAVRIN_PATH;
  return 0;
}

TEST(TavrinTest, FailedTerminalWriteEndsWithTheRunTimeError) {
  const struct {
    std::vector<std::string> arguments;
    std::string writes;
    std::string before;  ///< What reaches the terminal before the message.
    std::string number;  ///< As the message shows it.
    int status;
    std::string check;  ///< The marker of the check that fails.
  } cases[] = {
      {{}, "5", "", "   5", EIO, "kBlankLineCheckE"},  // The usage's empty
                                                       // line.
      {{}, "ok,28", "\r\n", "  28", ENOSPC, "kUsageLineCheckE"},  // Its text.
      {{"8"}, "5", "", "   5", EIO, "kResultLineCheckE"},  // The result line.
      {{"8"}, "zero", "", "   5", EIO, "kResultLineCheckE"},  // Takes nothing.
  };
  for (const auto& c : cases) {
    // Each check has a location of its own, its marker's, in every run.
    for (int run = 0; run < 2; ++run) {
      const Outcome o =
          RunTavrin(c.arguments, Stdout::kTerminal, FailingWrites(c.writes));
      EXPECT_EQ(o.status, c.status) << c.writes;
      EXPECT_EQ(RunErrorLocation(o.out, c.before, c.number),
                SymbolValue(c.check))
          << c.writes << ", run " << run;
    }
  }
}

/// What the fault library's watch saw, in its order.
struct Watched {
  std::string what;     ///< "reading" or "look".
  uint64_t cpu = 0;     ///< The process's CPU time then, in microseconds.
  bool looked = false;  ///< For a reading: standard output looked at before.
};

std::vector<Watched> WatchedEvents(const std::string& path) {
  std::ifstream in(path);
  std::vector<Watched> events;
  Watched event;
  while (in >> event.what >> event.cpu) {
    int looked = 0;
    if (event.what == "reading") in >> looked;
    event.looked = looked != 0;
    events.push_back(event);
  }
  unlink(path.c_str());
  return events;
}

TEST(TavrinTest, TheStopwatchTimesTheSearchAndNothingElse) {
  Faults faults;
  faults.clock = "1000,1016";
  faults.watch =
      testing::TempDir() + "tavrin_watch_" + std::to_string(getpid()) + ".txt";
  // A board whose search takes tens of milliseconds of CPU time.
  const Outcome o = RunTavrin({"14"}, Stdout::kPipe, faults);
  // The field is the difference of the two readings the clock gave.
  EXPECT_EQ(o.out,
            "365596\x20\xA2\xA0\xE0\xA8\xA0\xAD\xE2\xAE\xA2   0.02 Sec\r\n");
  EXPECT_EQ(o.status, 0);
  const std::vector<Watched> events = WatchedEvents(faults.watch);
  ASSERT_EQ(events.size(), 3U);
  const Watched& start = events[0];
  const Watched& end = events[1];
  const Watched& look = events[2];
  // Both readings come before standard output is first looked at.
  EXPECT_EQ(start.what, "reading");
  EXPECT_FALSE(start.looked);
  EXPECT_EQ(end.what, "reading");
  EXPECT_FALSE(end.looked);
  EXPECT_EQ(look.what, "look");
  // Nearly all the CPU time up to the output lies between them.
  EXPECT_GT(end.cpu - start.cpu, look.cpu * 8 / 10)
      << start.cpu << ", " << end.cpu << ", " << look.cpu << " us";
}

TEST(TavrinTest, MemoryRunningOutEndsWithRunTimeError203) {
  const Outcome o = RunTavrin({"8"}, Stdout::kPipe, OutOfMemory());
  EXPECT_EQ(o.status, 203);
  RunErrorLocation(o.out, "", " 203");
}

TEST(TavrinTest, InterruptedWritesAreRetriedAndEmptyOnesFail) {
  for (const Stdout kind : {Stdout::kPipe, Stdout::kTerminal}) {
    Outcome o = RunTavrin({"8"}, kind, FailingWrites(std::to_string(EINTR)));
    EXPECT_TRUE(IsResultLine(o.out, 92)) << kind << ": " << o.out;
    EXPECT_EQ(o.status, 0) << kind;
  }
  // At the end, where no message can follow, the status alone tells.
  const Outcome o = RunTavrin({"8"}, Stdout::kPipe, FailingWrites("zero"));
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.status, EIO);
}

#endif

}  // namespace
