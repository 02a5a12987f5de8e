#include "report.h"

#include <algorithm>

namespace {
constexpr std::string_view kRunErrorTemplate = "Runtime error     at 00000000";
}

std::string SecondsField(int64_t ms) {
  // The magnitude in unsigned arithmetic, so that INT64_MIN has one too.
  const uint64_t magnitude =
      ms < 0 ? 0 - static_cast<uint64_t>(ms) : static_cast<uint64_t>(ms);
  const uint64_t hundredths = magnitude / 10 + (magnitude % 10 >= 5 ? 1 : 0);
  const uint64_t fraction = hundredths % 100;
  std::string text = ms < 0 ? "-" : "";
  text += std::to_string(hundredths / 100);
  text += '.';
  text += static_cast<char>('0' + fraction / 10);
  text += static_cast<char>('0' + fraction % 10);
  if (text.size() < 7) text.insert(0, 7 - text.size(), ' ');
  return text;
}

std::string ResultLine(int64_t count, int64_t ms) {
  return std::to_string(count) + std::string(kVariantsWord) + SecondsField(ms) +
         " Sec";
}

RunErrorText RunErrorMessage(uint32_t number, uint32_t location) {
  RunErrorText text;
  std::copy(kRunErrorTemplate.begin(), kRunErrorTemplate.end(), text.begin());
  size_t i = 16;
  do {
    text[i--] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number != 0);
  for (i = 28; i >= 21; --i, location >>= 4)
    text[i] = "0123456789ABCDEF"[location & 0xF];
  return text;
}
