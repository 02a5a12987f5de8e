#include "timer.h"

#include "os.h"

namespace {
uint64_t start_reading;
}

void StartTimer() { start_reading = os::TickMs(); }

int64_t ElapsedMs() {
  return static_cast<int64_t>(os::TickMs() - start_reading);
}
