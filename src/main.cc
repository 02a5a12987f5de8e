// Tavrin N: counts the ways to place N pieces on an N x N board so that no
// two share a row, a column or a diagonal, and times the search.
#include <cstdint>
#include <new>
#include <optional>

#include "board.h"
#include "channel.h"
#include "command_line.h"
#include "os.h"
#include "report.h"
#include "timer.h"

namespace {

constexpr uint32_t kErrorOutOfMemory = 203;

Channel Output(os::StandardOutput());

/// Flushes and exits: with status 0, unless that last write fails, since
/// output lost is not success.
[[noreturn]] void Shutdown() { os::Exit(Output.Flush()); }

/// Writes the run-time error message and exits with its number.
[[noreturn]] void RunError(uint32_t number, const void* where) {
  const RunErrorText message = RunErrorMessage(number, os::ImageOffset(where));
  Output.Put({message.data(), message.size()});
  Output.LineEnd();
  Output.Flush();
  os::Exit(number);
}

/// Ends the run when any output so far has failed (the error stays
/// pending). The message's location is the place of `check`, the marker of
/// this check, in the image.
void CheckOutput(const char& check) {
  if (const uint32_t error = Output.PendingError()) RunError(error, &check);
}

// One marker for each check of the output. A return address would not do:
// the compiler may fold checks whose code ends alike into one.
constexpr char kBlankLineCheck = 1;
constexpr char kUsageLineCheck = 2;
constexpr char kResultLineCheck = 3;

/// Ends the run with error 203; the caller's address tells where.
[[noreturn, gnu::noinline]] void OutOfMemory() {
  RunError(kErrorOutOfMemory, __builtin_return_address(0));
}

/// The command line's parameters; memory running out while they are read
/// ends the run with error 203, located here rather than in the library.
std::optional<Parameters> ReadCommandLine(int argc, char** argv) {
  try {
    return os::CommandLineParameters(argc, argv);
  } catch (const std::bad_alloc&) {
    OutOfMemory();
  }
}

[[noreturn]] void ShowUsage() {
  Output.LineEnd();
  CheckOutput(kBlankLineCheck);
  Output.Put(kUsageText);
  Output.LineEnd();
  CheckOutput(kUsageLineCheck);
  Shutdown();
}

}  // namespace

int main(int argc, char** argv) {
  FreeBoard();
  const std::optional<int32_t> n = BoardSize(ReadCommandLine(argc, argv));
  if (!n) ShowUsage();

  UseEngine(ProcessorsEngine());
  StartTimer();
  CountSolutions(*n);
  const int64_t ms = ElapsedMs();

  Output.Put(ResultLine(SolutionCount, ms).View());
  Output.LineEnd();
  CheckOutput(kResultLineCheck);
  Shutdown();
}
