// What Tavrin makes of one argument, and the bytes it writes; shared by the
// unit tests and by the end-to-end tests of both builds.
#ifndef TAVRIN_TESTS_CASES_H_
#define TAVRIN_TESTS_CASES_H_

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <regex>
#include <string>

struct ArgumentCase {
  const char* argument;
  int32_t board;  ///< The board size it runs with, or 0 for the usage output.
};

inline constexpr ArgumentCase kArgumentCases[] = {
    {"8", 8},           {"08", 8},
    {"+8", 8},          {"  8", 8},
    {"2", 2},           {"$a", 10},
    {"0x0A", 10},       {"x0c", 12},
    {"0000000063", 63}, {"$3F", 63},
    {"X3f", 63},        {"", 0},
    {"1", 0},           {"0", 0},
    {"-0", 0},          {"-8", 0},
    {"64", 0},          {"$40", 0},
    {"$FFFFFFFF", 0},   {"2147483647", 0},
    {"2147483648", 0},  {"4294967304", 0},
    {"-4294967288", 0}, {"$100000008", 0},
    {"8x", 0},          {"8.0", 0},
    {"1e1", 0},         {"-$A", 0},
    {"+-8", 0},         {"$", 0},
    {"0x", 0},          {"8 ", 0},
    {"\t8", 0},         {"\xA8", 0},
    {"$9", 9},          {"$:", 0},
    {"1/", 0},          {"!8", 0},
    {"8\x7F", 0},       {"18446744073709551624", 0},
};

/// The number of solutions of board n at index n, for boards of 2..17;
/// indices 0 and 1 hold no board.
inline constexpr uint64_t kSolutions[] = {
    0,   0,   0,    0,     2,     10,     4,       40,       92,
    352, 724, 2680, 14200, 73712, 365596, 2279184, 14772512, 95815104};

/// The usage output, byte for byte.
inline const std::string kUsage = "\r\nUsage: Tavrin N [2..63]\r\n";

/// Whether `out` is the whole result line for `count`, whatever the time.
inline bool IsResultLine(const std::string& out, uint64_t count) {
  static const std::regex seconds(R"( *\d+\.\d\d)");
  const std::string head =
      std::to_string(count) + "\x20\xA2\xA0\xE0\xA8\xA0\xAD\xE2\xAE\xA2";
  const std::string tail = " Sec\r\n";
  if (!out.starts_with(head) || !out.ends_with(tail)) return false;
  if (out.size() < head.size() + 7 + tail.size()) return false;
  const std::string field =
      out.substr(head.size(), out.size() - head.size() - tail.size());
  // Seven characters at least; padded only up to seven.
  return std::regex_match(field, seconds) &&
         (field.size() == 7 || field[0] != ' ');
}

/// Whether `out` is what Tavrin writes for `board`: the usage output for 0,
/// else the result line; false for a board beyond kSolutions.
inline bool IsOutputFor(const std::string& out, int32_t board) {
  if (board == 0) return out == kUsage;
  return board > 0 && static_cast<size_t>(board) < std::size(kSolutions) &&
         IsResultLine(out, kSolutions[board]);
}

#endif  // TAVRIN_TESTS_CASES_H_
