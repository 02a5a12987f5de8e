// Starts Tavrin.exe with CreateProcessA and an exact raw command line, its
// standard output bound to a pipe, a disk file, NUL, a console or nothing,
// and checks the exact bytes and the exit status; for a console write that
// fails, under the debug API. Under Wine it needs a terminal of its own for
// the console.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstddef>
#include <cstring>
#include <fstream>
#include <regex>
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

/// The console buffer's first `rows` rows, each as a line: its text, CR LF.
std::string ConsoleRows(HANDLE console, int rows) {
  std::string text;
  for (SHORT row = 0; row < rows; ++row) {
    std::string line(80, '\0');
    DWORD read = 0;
    ReadConsoleOutputCharacterA(console, line.data(), 80, COORD{0, row}, &read);
    line.resize(line.find_last_not_of(' ', read) + 1);
    text += line + "\r\n";
  }
  return text;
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

/// Starts `program` with exactly `command_line` as its raw command line and
/// `out` as its standard output, with CreateProcessA's `flags`.
PROCESS_INFORMATION Start(const std::string& program,
                          const std::string& command_line, HANDLE out,
                          DWORD flags = 0) {
  std::string line = command_line;  // CreateProcessA may write to it.
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = INVALID_HANDLE_VALUE;
  startup.hStdOutput = out;
  startup.hStdError = INVALID_HANDLE_VALUE;
  PROCESS_INFORMATION process{};
  EXPECT_TRUE(CreateProcessA(program.c_str(), line.data(), nullptr, nullptr,
                             TRUE, flags, nullptr, nullptr, &startup, &process))
      << GetLastError();
  return process;
}

/// Runs `program` with exactly `command_line` as its raw command line.
Outcome RunRaw(const std::string& program, const std::string& command_line,
               Stdout kind = Stdout::kPipe) {
  const Target target = MakeTarget(kind);
  const PROCESS_INFORMATION process =
      Start(program, command_line, target.child);
  Outcome outcome;
  WaitForSingleObject(process.hProcess, INFINITE);
  GetExitCodeProcess(process.hProcess, &outcome.status);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  if (kind == Stdout::kConsole) outcome.out = ConsoleRows(target.child, 1);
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
  // The console holds the code page 866 bytes as they were written.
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

/// The thread environment block of `thread`, in its own process: the
/// second word of its ThreadBasicInformation, after the exit status, in
/// this 32-bit build.
void* ThreadBlock(HANDLE thread) {
  ULONG_PTR info[7] = {};  // The whole THREAD_BASIC_INFORMATION.
  using Query = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
  const auto query =
      reinterpret_cast<Query>(reinterpret_cast<void (*)()>(GetProcAddress(
          GetModuleHandleA("ntdll.dll"), "NtQueryInformationThread")));
  query(thread, 0, info, sizeof info, nullptr);
  return reinterpret_cast<void*>(info[1]);
}

/// Runs Tavrin.exe with `arguments` on a console of its own, under the debug
/// API, so that its `failing`-th write to the console (from 1) fails with
/// `error`, as a console write may: a breakpoint on WriteFile, where that
/// write returns FALSE with the error set; every other write goes through.
Outcome RunWithFailingWrite(const std::string& arguments, int failing,
                            DWORD error) {
  const Target target = MakeTarget(Stdout::kConsole);
  const PROCESS_INFORMATION process =
      Start(TavrinPath(), '"' + TavrinPath() + "\" " + arguments, target.child,
            DEBUG_ONLY_THIS_PROCESS);
  Outcome outcome;
  // kernel32 lies at the same place in every process.
  auto* const write_file = reinterpret_cast<BYTE*>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "WriteFile"));
  BYTE original = 0;
  const BYTE trap = 0xCC;
  const auto poke = [&](const BYTE* byte) {
    WriteProcessMemory(process.hProcess, write_file, byte, 1, nullptr);
    FlushInstructionCache(process.hProcess, write_file, 1);
  };
  int writes = 0;
  bool armed = false;
  for (;;) {
    DEBUG_EVENT event{};
    if (!WaitForDebugEvent(&event, 20000)) break;  // Within the time limit.
    DWORD status = DBG_CONTINUE;
    if (event.dwDebugEventCode == CREATE_PROCESS_DEBUG_EVENT) {
      CloseHandle(event.u.CreateProcessInfo.hFile);
    } else if (event.dwDebugEventCode == LOAD_DLL_DEBUG_EVENT) {
      CloseHandle(event.u.LoadDll.hFile);
      if (event.u.LoadDll.lpBaseOfDll == GetModuleHandleA("kernel32.dll")) {
        ReadProcessMemory(process.hProcess, write_file, &original, 1, nullptr);
        poke(&trap);
      }
    } else if (event.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT) {
      outcome.status = event.u.ExitProcess.dwExitCode;
      ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status);
      break;
    } else if (event.dwDebugEventCode == EXCEPTION_DEBUG_EVENT) {
      const EXCEPTION_RECORD& record = event.u.Exception.ExceptionRecord;
      const HANDLE thread =
          OpenThread(THREAD_ALL_ACCESS, FALSE, event.dwThreadId);
      CONTEXT context{};
      context.ContextFlags = CONTEXT_FULL;
      GetThreadContext(thread, &context);
      if (record.ExceptionCode == EXCEPTION_BREAKPOINT &&
          record.ExceptionAddress == write_file) {
        DWORD frame[2] = {};  // The return address and the handle.
        ReadProcessMemory(process.hProcess,
                          reinterpret_cast<void*>(context.Esp), frame,
                          sizeof frame, nullptr);
        poke(&original);
        if (reinterpret_cast<HANDLE>(frame[1]) == target.child &&
            ++writes == failing) {
          // Returns FALSE from WriteFile's five arguments, its error set
          // in the thread's TEB, as SetLastError sets it.
          WriteProcessMemory(process.hProcess,
                             static_cast<BYTE*>(ThreadBlock(thread)) + 0x34,
                             &error, sizeof error, nullptr);
          context.Eax = FALSE;
          context.Eip = frame[0];
          context.Esp += 4 + 5 * 4;
        } else {
          // Runs WriteFile's first instruction, then traps it again.
          context.Eip = reinterpret_cast<DWORD>(write_file);
          context.EFlags |= 0x100;
          armed = writes < failing;
        }
        SetThreadContext(thread, &context);
      } else if (record.ExceptionCode == EXCEPTION_SINGLE_STEP) {
        if (armed) poke(&trap);
        armed = false;
      } else if (record.ExceptionCode == EXCEPTION_BREAKPOINT) {
        // The loader's own, at start.
      } else {
        status = DBG_EXCEPTION_NOT_HANDLED;
      }
      CloseHandle(thread);
    }
    ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status);
  }
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  outcome.out = ConsoleRows(target.child, 2);
  CloseHandle(target.child);
  return outcome;
}

/// The offset from the image base of Tavrin.exe's symbol whose name ends
/// in `name` (as the compiler spells it), from the COFF symbol table that
/// its unstripped build records: its section's address plus its value.
DWORD SymbolOffset(const std::string& name) {
  std::ifstream file(TavrinPath(), std::ios::binary);
  const auto read = [&file](DWORD offset, auto& item) {
    file.seekg(static_cast<std::streamoff>(offset));
    file.read(reinterpret_cast<char*>(&item), sizeof item);
  };
  IMAGE_DOS_HEADER dos{};
  read(0, dos);
  IMAGE_NT_HEADERS32 headers{};
  read(dos.e_lfanew, headers);
  const IMAGE_FILE_HEADER& coff = headers.FileHeader;
  const DWORD sections = dos.e_lfanew +
                         offsetof(IMAGE_NT_HEADERS32, OptionalHeader) +
                         coff.SizeOfOptionalHeader;
  const DWORD strings =
      coff.PointerToSymbolTable + coff.NumberOfSymbols * IMAGE_SIZEOF_SYMBOL;
  IMAGE_SYMBOL symbol{};
  for (DWORD i = 0; i < coff.NumberOfSymbols;
       i += 1 + symbol.NumberOfAuxSymbols) {
    read(coff.PointerToSymbolTable + i * IMAGE_SIZEOF_SYMBOL, symbol);
    std::string symbol_name;
    if (symbol.N.Name.Short == 0) {
      file.seekg(static_cast<std::streamoff>(strings + symbol.N.Name.Long));
      std::getline(file, symbol_name, '\0');
    } else {
      const auto* short_name =
          reinterpret_cast<const char*>(symbol.N.ShortName);
      symbol_name.assign(short_name, strnlen(short_name, sizeof symbol.N));
    }
    if (symbol.SectionNumber < 1 || !symbol_name.ends_with(name)) continue;
    IMAGE_SECTION_HEADER section{};
    read(sections + (symbol.SectionNumber - 1) * sizeof section, section);
    return section.VirtualAddress + symbol.Value;
  }
  ADD_FAILURE() << "no symbol " << name << " in " << TavrinPath();
  return 0;
}

TEST(TavrinWin32Test, EachOutputChecksRunTimeErrorIsAtItsOwnMarker) {
  const struct {
    std::string arguments;
    int failing;         ///< The write that fails.
    std::string before;  ///< The rows before the message.
    std::string check;   ///< The marker of the check that fails.
  } cases[] = {
      {"", 1, "", "kBlankLineCheckE"},      // The usage's empty line.
      {"", 2, "\r\n", "kUsageLineCheckE"},  // Its text.
      {"8", 1, "", "kResultLineCheckE"},    // The result line.
  };
  for (const auto& c : cases) {
    const DWORD marker = SymbolOffset(c.check);
    // The same location, the marker's, in every run.
    for (int run = 0; run < 2; ++run) {
      const Outcome o =
          RunWithFailingWrite(c.arguments, c.failing, ERROR_ACCESS_DENIED);
      EXPECT_EQ(o.status, static_cast<DWORD>(ERROR_ACCESS_DENIED));
      std::smatch match;
      const std::regex message(c.before +
                               "Runtime error   5 at ([0-9A-F]{8})(\r\n)+");
      ASSERT_TRUE(std::regex_match(o.out, match, message))
          << c.failing << ": " << o.out;
      EXPECT_EQ(std::stoul(match[1], nullptr, 16), marker)
          << c.check << ", run " << run;
    }
  }
}

}  // namespace
