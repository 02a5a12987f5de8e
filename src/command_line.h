// Splitting the command line and deciding the board size from it.
#ifndef TAVRIN_COMMAND_LINE_H_
#define TAVRIN_COMMAND_LINE_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The command line's parameters, the program path first.
using Parameters = std::vector<std::string>;

/// The most bytes one parameter holds.
inline constexpr size_t kMaxParameter = 4096;

/// Splits a raw command line into parameters: blanks (0x01..0x20) separate
/// them, double quotes enclose stretches that hold blanks and are dropped.
/// Returns nullopt when a quoted stretch would exceed kMaxParameter bytes.
std::optional<Parameters> SplitCommandLine(std::string_view line);

/// The board size of a command line that has exactly one argument, a number
/// in 2..MaxBoard; nullopt for every other command line.
std::optional<int32_t> BoardSize(const std::optional<Parameters>& parameters);

#endif  // TAVRIN_COMMAND_LINE_H_
