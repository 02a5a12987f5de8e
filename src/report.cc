/*
 * Builds the output texts in fixed arrays, without allocating. ResultLine joins the count, the
 * word and the padded seconds from SecondsField, while RunErrorMessage overwrites the number and
 * location inside a copy of a template. The template's length must match RunErrorText, and its
 * gaps must stay at the indexes used there.
 */
#include "report.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace {
constexpr std::string_view kRunErrorTemplate = "Runtime error     at 00000000";
}

void ShortText::Append(std::string_view bytes) {
  std::copy(bytes.begin(), bytes.end(), bytes_.begin() + size_);
  size_ += bytes.size();
}

namespace {

/// The decimal digits of `value`.
void AppendDecimal(ShortText& text, uint64_t value) {
  // The largest 64-bit value has 20 digits, so to_chars cannot run out of room.
  char digits[24];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), value);
  text.Append({std::begin(digits), end.ptr});
}

}  // namespace

ShortText SecondsField(int64_t ms) {
  // The magnitude in unsigned arithmetic, so that INT64_MIN has one too.
  const uint64_t magnitude =
      ms < 0 ? 0 - static_cast<uint64_t>(ms) : static_cast<uint64_t>(ms);
  // Rounds before splitting, so a carry reaches the seconds: 1995 ms gives 199 + 1 = 200
  // hundredths, shown as 2.00.
  const uint64_t hundredths = magnitude / 10 + (magnitude % 10 >= 5 ? 1 : 0);
  const uint64_t fraction = hundredths % 100;
  ShortText number;
  if (ms < 0) number.Append("-");
  AppendDecimal(number, hundredths / 100);
  const std::array<char, 3> decimals = {'.',
                                        static_cast<char>('0' + fraction / 10),
                                        static_cast<char>('0' + fraction % 10)};
  number.Append({decimals.data(), decimals.size()});
  constexpr size_t kWidth = 7;
  ShortText field;
  const size_t size = number.View().size();
  // The test also keeps the unsigned subtraction from wrapping; longer numbers simply widen the
  // field.
  if (size < kWidth) field.Append(std::string_view("       ", kWidth - size));
  field.Append(number.View());
  return field;
}

ShortText ResultLine(uint64_t count, int64_t ms) {
  ShortText line;
  AppendDecimal(line, count);
  line.Append(kVariantsWord);
  line.Append(SecondsField(ms).View());
  line.Append(" Sec");
  return line;
}

RunErrorText RunErrorMessage(uint32_t number, uint32_t location) {
  RunErrorText text;
  std::copy(kRunErrorTemplate.begin(), kRunErrorTemplate.end(), text.begin());
  size_t i = 16;
  // Fills leftwards from index 16, so 203 takes 14 to 16; testing at the end lets 0 print one
  // digit.
  do {
    text[i--] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number != 0);
  // The lowest four bits go last: 0x1A2B becomes 00001A2B.
  for (i = 28; i >= 21; --i, location >>= 4)
    text[i] = "0123456789ABCDEF"[location & 0xF];
  return text;
}
