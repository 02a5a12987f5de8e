// The first placement that the plain search, one square at a time, finds
// on boards of 33 columns and more, each as its columns for rows 1..n.
// Made by tools/make-first-finds; run it again to remake this file.
#ifndef TAVRIN_TESTS_FIRST_FINDS_H_
#define TAVRIN_TESTS_FIRST_FINDS_H_

#include <vector>

struct FirstFind {
  int n;
  std::vector<int> columns;
};

inline const FirstFind kFirstFinds[] = {
    {33, {33, 31, 29, 32, 30, 25, 23, 21, 19, 28, 26, 9,  7,  1,  3,  11, 6,
          8,  5,  2,  4,  18, 16, 22, 24, 17, 27, 20, 13, 15, 10, 12, 14}},
};

#endif  // TAVRIN_TESTS_FIRST_FINDS_H_
