/*
 * Keeps one start reading and subtracts it from later ones.
 */
#include "timer.h"

#include "os.h"

namespace {
TickReading start_reading{0, 64};
}

void StartTimer() { start_reading = os::TickMs(); }

int64_t ElapsedMs() { return MsBetween(start_reading, os::TickMs()); }

int64_t MsBetween(TickReading start, TickReading end) {
  const uint64_t difference = end.ms - start.ms;
  // Dropping the upper half undoes a wrap: 0xFFFFFFF0 to 0x10 gives 32.
  if (end.bits == 32)
    return static_cast<int32_t>(static_cast<uint32_t>(difference));
  return static_cast<int64_t>(difference);
}
