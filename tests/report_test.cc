/*
 * Pins the exact text of the seconds field, the result line built around it and the run error
 * message, so padding and rounding count as much as the digits.
 */
#include "report.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Halves of a hundredth round away from zero, so 15 ms gives 0.02 and -5 ms gives -0.01, and -1 ms
// keeps its sign as -0.00. The field is padded to seven characters and grows when the number needs
// more, as 9999995 ms does with 10000.00.
TEST(ReportTest, SecondsField) {
  const struct {
    int64_t ms;
    const char* field;
  } cases[] = {
      {0, "   0.00"},
      {1, "   0.00"},
      {4, "   0.00"},
      {5, "   0.01"},
      {9, "   0.01"},
      {14, "   0.01"},
      {15, "   0.02"},
      {16, "   0.02"},
      {25, "   0.03"},
      {994, "   0.99"},
      {995, "   1.00"},
      {999, "   1.00"},
      {1005, "   1.01"},
      {9995, "  10.00"},
      {99994, "  99.99"},
      {99995, " 100.00"},
      {999995, "1000.00"},
      {9999994, "9999.99"},
      {9999995, "10000.00"},
      {2147483647, "2147483.65"},
      {-1, "  -0.00"},
      {-4, "  -0.00"},
      {-5, "  -0.01"},
      {-9994, "  -9.99"},
      {-9995, " -10.00"},
      {-99995, "-100.00"},
      {-999995, "-1000.00"},
      {-2147483648LL, "-2147483.65"},
      {INT64_MAX, "9223372036854775.81"},
      {INT64_MIN, "-9223372036854775.81"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SecondsField(c.ms).View(), c.field) << c.ms;
}

TEST(ReportTest, ResultLineBytes) {
  EXPECT_EQ(ResultLine(92, 16).View(),
            "92\x20\xA2\xA0\xE0\xA8\xA0\xAD\xE2\xAE\xA2   0.02 Sec");
  EXPECT_EQ(ResultLine(0, 0).View(),
            std::string("0").append(kVariantsWord) + "   0.00 Sec");
  // This count needs more than 32 bits, and 1000.00 fills the seven characters, so no space parts
  // it from the word.
  EXPECT_EQ(ResultLine(4968057848, 1000000).View(),
            std::string("4968057848").append(kVariantsWord) + "1000.00 Sec");
  // The count is unsigned: its largest value has no sign.
  EXPECT_EQ(ResultLine(18446744073709551615U, 0).View(),
            std::string("18446744073709551615").append(kVariantsWord) +
                "   0.00 Sec");
}

// The number is right-aligned and grows leftwards over the text, so the length stays 29: 1234
// takes the space after "error", and ten digits cover that word too. The location is padded with
// zeros to eight hexadecimal digits.
TEST(ReportTest, RunErrorMessage) {
  const struct {
    uint32_t number;
    uint32_t location;
    const char* text;
  } cases[] = {
      {103, 0x1234, "Runtime error 103 at 00001234"},
      {5, 0xABCDEF01, "Runtime error   5 at ABCDEF01"},
      {203, 0x56789ABC, "Runtime error 203 at 56789ABC"},
      {28, 0, "Runtime error  28 at 00000000"},
      {1234, 0xF, "Runtime error1234 at 0000000F"},
      {4294967295, 0xFFFFFFFF, "Runtime4294967295 at FFFFFFFF"},
  };
  for (const auto& c : cases) {
    const RunErrorText text = RunErrorMessage(c.number, c.location);
    EXPECT_EQ(std::string(text.begin(), text.end()), c.text);
  }
}

}  // namespace
