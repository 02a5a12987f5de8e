// Arbitrary bytes as a raw command line: splitting, conversion and the
// board-size decision must hold their promises on every input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "board.h"
#include "command_line.h"
#include "convert.h"

namespace {

// Ends the run with abort() and not assert(), so that a broken promise is caught under NDEBUG too.
void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

/// The canonical decimal and hexadecimal texts of `value` convert back to it.
void CheckRoundTrip(int32_t value) {
  int32_t back = 0;
  Require(ConvertInteger(std::to_string(value), back) == 0 && back == value,
          "decimal text converts back");
  char hex[16];
  // The cast prints a negative value as its 32-bit two's complement: -1 as $FFFFFFFF, which must
  // come back as -1.
  std::snprintf(hex, sizeof hex, "$%X", static_cast<uint32_t>(value));
  // Cleared so that the decimal text's result cannot stand in for this one's.
  back = 0;
  Require(ConvertInteger(hex, back) == 0 && back == value,
          "hexadecimal text converts back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const std::optional<Parameters> parameters = SplitCommandLine(line);
  if (parameters) {
    for (const std::string& parameter : *parameters) {
      Require(parameter.size() <= kMaxParameter, "parameter within 4096");
      Require(parameter.find('"') == std::string::npos, "no quote kept");
      Require(!parameter.empty(), "no empty parameter");
      int32_t value = 0;
      if (ConvertInteger(parameter, value) == 0) CheckRoundTrip(value);
    }
  }
  // An empty optional goes in as well: BoardSize must also answer for a line that gave no
  // parameters.
  const std::optional<int32_t> board = BoardSize(parameters);
  Require(!board || (*board >= 2 && *board <= MaxBoard), "size in 2..63");
  int32_t value = 0;
  // The size is tested first, as element 1 may be read only once it holds.
  Require(!board ||
              (parameters->size() == 2 &&
               ConvertInteger((*parameters)[1], value) == 0 && value == *board),
          "a size only from one argument that converts to it");

  int32_t raw = 0;
  // Fewer than four bytes leave the rest of raw zero; four can give every int32_t.
  std::memcpy(&raw, data, std::min(size, sizeof raw));
  CheckRoundTrip(raw);
  return 0;
}
