/*
 * Turns text into a 32-bit integer in one pass: ConvertInteger skips spaces, picks the base from
 * the prefix and leaves the digits to ConvertHex or ConvertDecimal. Both store the value only on
 * success, so a failed conversion leaves the caller's variable untouched.
 */
#include "convert.h"

namespace {

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

// Counting from 1 keeps 0 free to mean success.
int32_t Position(size_t index) { return static_cast<int32_t>(index + 1); }

/// Hexadecimal digits from `i` on; at most eight significant ones.
int32_t ConvertHex(std::string_view text, size_t i, int32_t& value) {
  if (i == text.size()) return Position(i);
  uint32_t pattern = 0;
  for (; i < text.size(); ++i) {
    const int digit = HexDigit(text[i]);
    // Above 0x0FFFFFFF the top four bits are in use and another shift would lose them. Leading
    // zeros leave the pattern at 0, so they do not count towards the eight digits.
    if (digit < 0 || pattern > 0x0FFFFFFF) return Position(i);
    pattern = pattern << 4 | static_cast<uint32_t>(digit);
  }
  // The bits are taken as they are: FFFFFFFF gives -1.
  value = static_cast<int32_t>(pattern);
  return 0;
}

/// Decimal digits from `i` on, within the signed 32-bit range.
int32_t ConvertDecimal(std::string_view text, size_t i, bool negative,
                       int32_t& value) {
  if (i == text.size()) return Position(i);
  // The negative side reaches one further, so -2147483648 converts and 2147483648 does not.
  const uint64_t limit = negative ? 2147483648U : 2147483647U;
  uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return Position(i);
    // Saturates just past the limit, so any number of digits stays in range.
    magnitude = magnitude * 10 + static_cast<uint64_t>(text[i] - '0');
    if (magnitude > limit) magnitude = limit + 1;
  }
  if (magnitude > limit) return Position(i);
  value = static_cast<int32_t>(negative ? -static_cast<int64_t>(magnitude)
                                        : static_cast<int64_t>(magnitude));
  return 0;
}

}  // namespace

int32_t ConvertInteger(std::string_view text, int32_t& value) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  const std::string_view rest = text.substr(i);
  if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X'))
    return ConvertHex(text, i + 1, value);
  if (rest.starts_with("0x") || rest.starts_with("0X"))
    return ConvertHex(text, i + 2, value);
  // A sign leads to decimal only: "-$3F" stops at the dollar sign and returns 2.
  if (rest.starts_with('-') || rest.starts_with('+'))
    return ConvertDecimal(text, i + 1, rest[0] == '-', value);
  return ConvertDecimal(text, i, false, value);
}
