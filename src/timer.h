// A millisecond stopwatch over the system's monotonic clock.
#ifndef TAVRIN_TIMER_H_
#define TAVRIN_TIMER_H_

#include <cstdint>

/// A reading of a monotonic millisecond clock that counts in `bits` bits:
/// 64, or 32 for a clock that wraps about every 49.7 days.
struct TickReading {
  uint64_t ms;
  int bits;
};

/// Remembers the clock's current reading as the start.
void StartTimer();

/// Milliseconds since the last StartTimer; the start stays as it is.
int64_t ElapsedMs();

/// The milliseconds from `start` to `end`, two readings of one clock,
/// counted in that clock's width with wrap-around: a 32-bit clock gives a
/// signed 32-bit difference.
int64_t MsBetween(TickReading start, TickReading end);

#endif  // TAVRIN_TIMER_H_
