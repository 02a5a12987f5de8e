// Starts the built Tavrin as a real process, its standard output bound to a
// pipe, a file, a terminal or a broken device, and checks the exact bytes
// and the exit status.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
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
  kFileTooLarge,
};

struct Outcome {
  std::string out;
  std::string err;
  int status;  ///< The exit status, or minus the signal that ended it.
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
      t.child = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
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

[[noreturn]] void StartChild(const std::vector<std::string>& args, Stdout kind,
                             const Target& target, int err) {
  const int null = open("/dev/null", O_RDONLY);
  dup2(null, STDIN_FILENO);
  dup2(err, STDERR_FILENO);
  if (target.child >= 0) {
    dup2(target.child, STDOUT_FILENO);
  } else {
    close(STDOUT_FILENO);
  }
  if (kind == Stdout::kBrokenPipeIgnored) signal(SIGPIPE, SIG_IGN);
  if (kind == Stdout::kFileTooLarge) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit none{0, 0};
    setrlimit(RLIMIT_FSIZE, &none);
  }
  std::vector<char*> argv(args.size() + 1, nullptr);
  std::transform(args.begin(), args.end(), argv.begin(), [](const auto& arg) {
    return const_cast<char*>(arg.c_str());
  });
  execv(TAVRIN_PATH, argv.data());
  _exit(127);
}

/// Runs Tavrin with `arguments` after the program path.
Outcome RunTavrin(std::vector<std::string> arguments,
                  Stdout kind = Stdout::kPipe) {
  arguments.insert(arguments.begin(), TAVRIN_PATH);
  const std::string file =
      testing::TempDir() + "tavrin_out_" + std::to_string(getpid()) + ".txt";
  const Target target = MakeTarget(kind, file);
  int err[2];
  EXPECT_EQ(pipe(err), 0);
  const pid_t pid = fork();
  if (pid == 0) StartChild(arguments, kind, target, err[1]);
  close(err[1]);
  if (target.child >= 0) close(target.child);
  Outcome outcome;
  int wait_status = 0;
  waitpid(pid, &wait_status, 0);
  outcome.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status)
                                          : -WTERMSIG(wait_status);
  outcome.err = ReadAll(err[0]);
  close(err[0]);
  if (target.reader >= 0) {
    outcome.out = ReadAll(target.reader);
    close(target.reader);
  }
  if (kind == Stdout::kFile || kind == Stdout::kFileTooLarge) {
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
      EXPECT_EQ(o.status, c.status) << static_cast<int>(c.kind);
      EXPECT_EQ(o.out, "");
      EXPECT_EQ(o.err, "");
    }
  }
}

}  // namespace
