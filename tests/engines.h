// The engines of this build, for the tests that run each one.
#ifndef TAVRIN_TESTS_ENGINES_H_
#define TAVRIN_TESTS_ENGINES_H_

#include <iterator>
#include <vector>

#include "board.h"

/// This build's engines, from its engine table: the portable one first.
inline std::vector<Engine> BuiltEngines() {
  return {std::begin(kEngines), std::end(kEngines)};
}

#endif  // TAVRIN_TESTS_ENGINES_H_
