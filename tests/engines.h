// The engines of this build, for the tests that run each one.
#ifndef TAVRIN_TESTS_ENGINES_H_
#define TAVRIN_TESTS_ENGINES_H_

#include <vector>

#include "board.h"

/// The portable engine, and SSE2's where the build has it.
inline std::vector<Engine> BuiltEngines() {
  std::vector<Engine> engines = {Engine::kPortable};
  if (EngineFor(true) != Engine::kPortable) engines.push_back(EngineFor(true));
  return engines;
}

#endif  // TAVRIN_TESTS_ENGINES_H_
