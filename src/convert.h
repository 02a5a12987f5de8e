// Conversion of an argument's text to a signed 32-bit integer.
#ifndef TAVRIN_CONVERT_H_
#define TAVRIN_CONVERT_H_

#include <cstdint>
#include <string_view>

/// Converts decimal ("-12", "+7", "0063") or hexadecimal ("$3F", "x3f",
/// "0X3F") text, after leading spaces only, into `value`. Returns 0 on
/// success, else the 1-based position of the byte where conversion stopped:
/// the first byte that is not a digit ("99999999999x" gives 12, out of range
/// or not), or the hexadecimal digit that would overflow; one past the end
/// when the text ends too early or ends a decimal out of range.
int32_t ConvertInteger(std::string_view text, int32_t& value);

#endif  // TAVRIN_CONVERT_H_
