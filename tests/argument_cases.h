// One argument after the program path, and what Tavrin makes of it; read by
// the decision's unit tests and by the end-to-end tests of every build.
#ifndef TAVRIN_TESTS_ARGUMENT_CASES_H_
#define TAVRIN_TESTS_ARGUMENT_CASES_H_

#include <cstdint>

struct ArgumentCase {
  const char* argument;
  int32_t board;  ///< The board size it runs with, or 0 for the usage output.
};

inline constexpr ArgumentCase kArgumentCases[] = {
    {"8", 8},          {"08", 8},          {"+8", 8},
    {"  8", 8},        {"2", 2},           {"$a", 10},
    {"0x0A", 10},      {"x0c", 12},        {"0000000063", 63},
    {"$3F", 63},       {"X3f", 63},        {"", 0},
    {"1", 0},          {"0", 0},           {"-0", 0},
    {"-8", 0},         {"64", 0},          {"$40", 0},
    {"$FFFFFFFF", 0},  {"2147483647", 0},  {"2147483648", 0},
    {"4294967304", 0}, {"-4294967288", 0}, {"$100000008", 0},
    {"8x", 0},         {"8.0", 0},         {"1e1", 0},
    {"-$A", 0},        {"+-8", 0},         {"$", 0},
    {"0x", 0},         {"8 ", 0},          {"\t8", 0},
    {"\xA8", 0},
};

/// The number of solutions for boards of 0..12.
inline constexpr int64_t kSolutions[] = {0,  0,  0,   0,   2,    10,   4,
                                         40, 92, 352, 724, 2680, 14200};

#endif  // TAVRIN_TESTS_ARGUMENT_CASES_H_
