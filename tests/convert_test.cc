/*
 * Runs ConvertInteger over a table of texts and compares the status it returns and, on success,
 * the value it stores.
 */
#include "convert.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* text;
  // 0 on success, else the position, counted from 1, where the conversion stopped: "8x" gives 2.
  // Decimal overflow gives one past the last digit, so "2147483648" gives 11, while "$1FFFFFFFF"
  // stops at its tenth character.
  int32_t status;
  int32_t value;  ///< Checked only when status is 0.
};

TEST(ConvertTest, Table) {
  const Case cases[] = {
      {"0", 0, 0},
      {"8", 0, 8},
      {"-0", 0, 0},
      {"+8", 0, 8},
      {"-8", 0, -8},
      {"   08", 0, 8},
      {"0000000000000000000063", 0, 63},
      {"2147483647", 0, 2147483647},
      {"-2147483648", 0, INT32_MIN},
      {"$3F", 0, 63},
      {"x3f", 0, 63},
      {"X3F", 0, 63},
      {"0x0A", 0, 10},
      {"0XaB", 0, 171},
      {"$7FFFFFFF", 0, INT32_MAX},
      {"$80000000", 0, INT32_MIN},
      {"$FFFFFFFF", 0, -1},
      {"$00000000FFFFFFFF", 0, -1},
      {"", 1, 0},
      {"   ", 4, 0},
      {"\t8", 1, 0},
      {"8 ", 2, 0},
      {"8x", 2, 0},
      {"8.0", 2, 0},
      {"1e1", 2, 0},
      {"-", 2, 0},
      {"+", 2, 0},
      {"--8", 2, 0},
      {"+-8", 2, 0},
      {"-$A", 2, 0},
      {"-0x5", 3, 0},
      {"$", 2, 0},
      {"0x", 3, 0},
      {"x", 2, 0},
      {"$G", 2, 0},
      {"$1FFFFFFFF", 10, 0},
      {"2147483648", 11, 0},
      {"-2147483649", 12, 0},
      {"4294967304", 11, 0},  // Would wrap to 8.
      {"99999999999999999999999999", 27, 0},
      {"\xA8", 1, 0},
  };
  for (const Case& c : cases) {
    // Differs from every value in the table, so a success that stores nothing is caught.
    int32_t value = 12345;
    EXPECT_EQ(ConvertInteger(c.text, value), c.status) << '"' << c.text << '"';
    if (c.status == 0) {
      EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
  }
}

}  // namespace
