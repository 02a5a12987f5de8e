#include "command_line.h"

#include "board.h"
#include "convert.h"

namespace {

bool IsBlank(char ch) {
  const auto byte = static_cast<unsigned char>(ch);
  return byte >= 0x01 && byte <= 0x20;
}

/// Skips blanks and pairs of double quotes before a parameter.
size_t SkipSeparators(std::string_view line, size_t i) {
  for (;;) {
    if (i < line.size() && IsBlank(line[i])) {
      ++i;
    } else if (line.substr(i).starts_with("\"\"")) {
      i += 2;
    } else {
      return i;
    }
  }
}

}  // namespace

std::optional<Parameters> SplitCommandLine(std::string_view line) {
  line = line.substr(0, line.find('\0'));
  Parameters parameters;
  for (size_t i = SkipSeparators(line, 0); i < line.size();
       i = SkipSeparators(line, i)) {
    std::string parameter;
    bool quoted = false;
    for (; i < line.size(); ++i) {
      // A full unquoted run ends here, whatever the next byte: it starts
      // the next parameter, even a double quote.
      if (!quoted && (IsBlank(line[i]) || parameter.size() == kMaxParameter))
        break;
      if (line[i] == '"') {
        quoted = !quoted;
        continue;
      }
      if (parameter.size() == kMaxParameter) return std::nullopt;
      parameter += line[i];
    }
    // Only an unclosed quote at the very end leaves a parameter empty.
    if (parameter.empty()) break;
    parameters.push_back(std::move(parameter));
  }
  return parameters;
}

std::optional<int32_t> BoardSize(const std::optional<Parameters>& parameters) {
  if (!parameters || parameters->size() != 2) return std::nullopt;
  int32_t value = 0;
  if (ConvertInteger((*parameters)[1], value) != 0) return std::nullopt;
  if (value < 2 || value > MaxBoard) return std::nullopt;
  return value;
}
