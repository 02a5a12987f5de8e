// The texts Tavrin writes: the usage line, the result line and the
// run-time error message.
#ifndef TAVRIN_REPORT_H_
#define TAVRIN_REPORT_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "board.h"

/// The number of decimal digits of `value`, which is positive.
constexpr size_t DecimalDigits(int32_t value) {
  size_t digits = 1;
  for (; value >= 10; value /= 10) ++digits;
  return digits;
}

/// The bytes of the usage line: "Usage: Tavrin N [2..", the largest
/// board in decimal, "]".
inline constexpr auto kUsageBytes = [] {
  constexpr std::string_view kHead = "Usage: Tavrin N [2..";
  constexpr size_t kEnd = kHead.size() + DecimalDigits(MaxBoard);
  std::array<char, kEnd + 1> bytes{};
  std::copy(kHead.begin(), kHead.end(), bytes.begin());
  int32_t rest = MaxBoard;
  for (size_t k = kEnd; k > kHead.size(); rest /= 10)
    bytes[--k] = static_cast<char>('0' + rest % 10);
  bytes[kEnd] = ']';
  return bytes;
}();

/// The usage line, written after an empty line.
inline constexpr std::string_view kUsageText{kUsageBytes.data(),
                                             kUsageBytes.size()};

/// " вариантов" in code page 866, written after the count.
inline constexpr std::string_view kVariantsWord =
    "\x20\xA2\xA0\xE0\xA8\xA0\xAD\xE2\xAE\xA2";

/// A text of at most 64 bytes, built in place: a result line, whatever its
/// numbers, fits, and writing it allocates nothing.
class ShortText {
 public:
  /// Appends `bytes`; they must fit.
  void Append(std::string_view bytes);
  [[nodiscard]] std::string_view View() const { return {bytes_.data(), size_}; }

 private:
  std::array<char, 64> bytes_{};
  size_t size_ = 0;
};

/// Milliseconds as seconds with two decimals, rounded half up in magnitude,
/// right-aligned in at least seven characters: 16 gives "   0.02".
ShortText SecondsField(int64_t ms);

/// The result line without its line end: count, word, seconds, " Sec".
ShortText ResultLine(uint64_t count, int64_t ms);

/// "Runtime error NNN at LLLLLLLL": the number ends at index 16, the
/// location shows as eight uppercase hexadecimal digits.
using RunErrorText = std::array<char, 29>;
RunErrorText RunErrorMessage(uint32_t number, uint32_t location);

#endif  // TAVRIN_REPORT_H_
