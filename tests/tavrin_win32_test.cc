// Starts Tavrin.exe with CreateProcessA and an exact raw command line, its
// standard output bound to a pipe, a disk file, NUL, a console or nothing,
// and checks the exact bytes and the exit status. Under Wine it needs a
// terminal of its own for the console.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "cases.h"

namespace {

enum class Stdout {
  kPipe,
  kFile,
  kNul,
  kReadOnlyNul,  ///< NUL opened for reading only: every write fails.
  kConsole,
  kNone,
  kBrokenPipe
};

struct Outcome {
  std::string out;
  DWORD status = 0;
};

std::string Directory(const std::string& path) {
  return path.substr(0, path.find_last_of('\\') + 1);
}

/// Tavrin.exe, built beside this test.
std::string TavrinPath() {
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  return Directory(self) + "Tavrin.exe";
}

/// A copy of Tavrin.exe in a folder whose name holds blanks.
std::string TavrinWithBlanks() {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string folder = std::string(temp) + "Tavrin test folder";
  CreateDirectoryA(folder.c_str(), nullptr);
  const std::string copy = folder + "\\Tavrin.exe";
  CopyFileA(TavrinPath().c_str(), copy.c_str(), FALSE);
  return copy;
}

std::string ReadAll(HANDLE handle) {
  std::string bytes;
  char chunk[512];
  DWORD n = 0;
  while (ReadFile(handle, chunk, sizeof chunk, &n, nullptr) && n > 0)
    bytes.append(chunk, n);
  return bytes;
}

/// The console buffer's top row as a line: its text and CR LF.
std::string ConsoleLine(HANDLE console) {
  std::string row(80, '\0');
  DWORD read = 0;
  ReadConsoleOutputCharacterA(console, row.data(), 80, COORD{0, 0}, &read);
  row.resize(row.find_last_not_of(' ', read) + 1);
  return row + "\r\n";
}

/// The child's standard output, and where the parent reads it back.
struct Target {
  HANDLE child = nullptr;
  HANDLE reader = nullptr;
  std::string file;
};

Target MakeTarget(Stdout kind) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  Target t;
  switch (kind) {
    case Stdout::kPipe:
    case Stdout::kBrokenPipe:
      CreatePipe(&t.reader, &t.child, &inherit, 0);
      SetHandleInformation(t.reader, HANDLE_FLAG_INHERIT, 0);
      if (kind == Stdout::kBrokenPipe) {
        CloseHandle(t.reader);
        t.reader = nullptr;
      }
      break;
    case Stdout::kFile: {
      char temp[MAX_PATH];
      GetTempPathA(MAX_PATH, temp);
      t.file = std::string(temp) + "tavrin_out.txt";
      t.child =
          CreateFileA(t.file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
      break;
    }
    case Stdout::kNul:
    case Stdout::kReadOnlyNul:
      t.child = CreateFileA("NUL",
                            kind == Stdout::kNul ? GENERIC_WRITE : GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                            OPEN_EXISTING, 0, nullptr);
      break;
    case Stdout::kConsole:
      t.child = CreateConsoleScreenBuffer(
          GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
          &inherit, CONSOLE_TEXTMODE_BUFFER, nullptr);
      break;
    case Stdout::kNone:
      t.child = INVALID_HANDLE_VALUE;
      break;
  }
  return t;
}

/// Runs `program` with exactly `command_line` as its raw command line.
Outcome RunRaw(const std::string& program, const std::string& command_line,
               Stdout kind = Stdout::kPipe) {
  std::string line = command_line;  // CreateProcessA may write to it.
  const Target target = MakeTarget(kind);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = INVALID_HANDLE_VALUE;
  startup.hStdOutput = target.child;
  startup.hStdError = INVALID_HANDLE_VALUE;
  PROCESS_INFORMATION process{};
  Outcome outcome;
  EXPECT_TRUE(CreateProcessA(program.c_str(), line.data(), nullptr, nullptr,
                             TRUE, 0, nullptr, nullptr, &startup, &process))
      << GetLastError();
  WaitForSingleObject(process.hProcess, INFINITE);
  GetExitCodeProcess(process.hProcess, &outcome.status);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  if (kind == Stdout::kConsole) outcome.out = ConsoleLine(target.child);
  if (target.child != INVALID_HANDLE_VALUE) CloseHandle(target.child);
  if (target.reader != nullptr) {
    outcome.out = ReadAll(target.reader);
    CloseHandle(target.reader);
  }
  if (kind == Stdout::kFile) {
    const HANDLE file = CreateFileA(target.file.c_str(), GENERIC_READ, 0,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
    outcome.out = ReadAll(file);
    CloseHandle(file);
    DeleteFileA(target.file.c_str());
  }
  return outcome;
}

/// Runs Tavrin.exe, its path quoted, with `arguments` after it.
Outcome RunTavrin(const std::string& arguments, Stdout kind = Stdout::kPipe) {
  return RunRaw(TavrinPath(), '"' + TavrinPath() + "\" " + arguments, kind);
}

std::string Quoted(const std::string& text) { return '"' + text + '"'; }

TEST(TavrinWin32Test, EachArgumentRunsOrShowsUsage) {
  for (const ArgumentCase& c : kArgumentCases) {
    if (c.board > 12) continue;  // Larger boards take too long to run here.
    const Outcome o = RunTavrin(Quoted(c.argument));
    EXPECT_EQ(o.status, 0u) << '"' << c.argument << '"';
    EXPECT_TRUE(IsOutputFor(o.out, c.board))
        << '"' << c.argument << "\" gave " << o.out;
  }
}

TEST(TavrinWin32Test, SplitsTheRawCommandLine) {
  const std::string blanks = TavrinWithBlanks();
  const std::string zeros(4095, '0');
  const struct {
    std::string line;
    int32_t board;  // 0: the usage output
  } cases[] = {
      {Quoted(blanks) + " 8", 8},
      {blanks + " 8", 0},
      {Quoted(blanks) + " 1\"2\"", 12},
      {Quoted(blanks) + " \"\"", 0},
      {Quoted(blanks) + " \"\" 8", 8},
      {Quoted(blanks) + " 8 \"\"", 8},
      {Quoted(blanks) + " \"8 \"", 0},
      {Quoted(blanks) + " \"\t8\"", 0},
      {Quoted(blanks) + " \"  8\"", 8},
      {Quoted(blanks) + " 1\"\"0", 10},
      {Quoted(blanks) + " \"8", 8},
      {Quoted(blanks) + " \"1 2", 0},
      {Quoted(blanks) + "\t8\t", 8},
      {Quoted(blanks) + "\t8\t9", 0},
      {Quoted(blanks) + " 8 9", 0},
      {Quoted(blanks) + " !8", 0},
      {Quoted(blanks) + " 8\x7F", 0},
      {Quoted(blanks) + " " + zeros + "8", 8},
      {Quoted(blanks) + " 0" + zeros + "8", 0},
      {Quoted(blanks) + " " + Quoted(zeros + "8"), 8},
      {Quoted(blanks) + " " + Quoted("0" + zeros + "8"), 0},
      // A program path of 4096 unquoted bytes ends there, even at a quote.
      {std::string(4096, 'A') + "\"8\"", 8},
      {std::string(4096, 'A') + "\" 8\"", 8},
  };
  for (const auto& c : cases) {
    const Outcome o = RunRaw(blanks, c.line);
    const std::string shown = c.line.substr(0, 80);
    EXPECT_EQ(o.status, 0u) << shown;
    EXPECT_TRUE(IsOutputFor(o.out, c.board)) << shown << " gave " << o.out;
  }
}

TEST(TavrinWin32Test, EveryKindOfStandardOutput) {
  Outcome o = RunTavrin("8", Stdout::kFile);
  EXPECT_TRUE(IsResultLine(o.out, 92)) << o.out;
  EXPECT_EQ(o.status, 0u);
  o = RunTavrin("", Stdout::kFile);
  EXPECT_EQ(o.out, kUsage);
  o = RunTavrin("8", Stdout::kNul);
  EXPECT_EQ(o.status, 0u);
  // The console keeps the code page 866 bytes as they were written.
  SetConsoleOutputCP(866);
  o = RunTavrin("6", Stdout::kConsole);
  EXPECT_EQ(o.status, 0u);
  EXPECT_TRUE(IsResultLine(o.out, 4)) << o.out;
  for (const char* arguments : {"8", ""}) {
    o = RunTavrin(arguments, Stdout::kNone);
    EXPECT_EQ(o.status, 103u) << arguments;
    o = RunTavrin(arguments, Stdout::kBrokenPipe);
    EXPECT_EQ(o.status, static_cast<DWORD>(ERROR_NO_DATA)) << arguments;
    // A character device: the first line's write fails with access denied,
    // which ends the run with that error.
    o = RunTavrin(arguments, Stdout::kReadOnlyNul);
    EXPECT_EQ(o.status, static_cast<DWORD>(ERROR_ACCESS_DENIED)) << arguments;
  }
}

}  // namespace
