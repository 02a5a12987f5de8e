// Every 64-bit millisecond count through the seconds field, against a
// model built another way: 128-bit arithmetic and printf.
#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "report.h"

namespace {

/// The field as described: (|t| + 5) div 10 hundredths, "-" when t < 0,
/// two decimals, padded with spaces to seven characters.
std::string Model(int64_t ms) {
  const __int128 magnitude = ms < 0 ? -static_cast<__int128>(ms) : ms;
  const auto hundredths = static_cast<uint64_t>((magnitude + 5) / 10);
  char text[40];
  std::snprintf(text, sizeof text, "%s%" PRIu64 ".%02" PRIu64,
                ms < 0 ? "-" : "", hundredths / 100, hundredths % 100);
  char padded[48];
  std::snprintf(padded, sizeof padded, "%7s", text);
  return padded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int64_t ms = 0;
  std::memcpy(&ms, data, std::min(size, sizeof ms));
  const std::string field(SecondsField(ms).View());
  if (field != Model(ms)) {
    std::fprintf(stderr, "%" PRId64 ": \"%s\", model \"%s\"\n", ms,
                 field.c_str(), Model(ms).c_str());
    std::abort();
  }
  if (field.size() < 7 || field[field.size() - 3] != '.' ||
      (field.size() > 7 && field[0] == ' ')) {
    std::fprintf(stderr, "%" PRId64 ": bad shape \"%s\"\n", ms, field.c_str());
    std::abort();
  }
  return 0;
}
