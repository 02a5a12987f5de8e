// The engine for this processor: the engine table's questions of the
// system, apart from board.cc, which asks the system nothing.
#include "board-engine-list.h"
#include "board.h"
#include "os.h"

Engine ProcessorsEngine() {
  return EngineFor([](Engine engine) {
    switch (engine) {
// NOLINTNEXTLINE(cppcoreguidelines-macro-usage): one case per engine.
#define TAVRIN_ENGINE_CASE(name, Name, runs) \
  case Engine::k##Name:                      \
    return static_cast<bool>(runs);
      TAVRIN_ENGINES(TAVRIN_ENGINE_CASE)
#undef TAVRIN_ENGINE_CASE
    }
    return false;
  });
}
