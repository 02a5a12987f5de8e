// A millisecond stopwatch over the system's monotonic clock.
#ifndef TAVRIN_TIMER_H_
#define TAVRIN_TIMER_H_

#include <cstdint>

/// Remembers the clock's current reading as the start.
void StartTimer();

/// Milliseconds since the last StartTimer; the start stays as it is.
int64_t ElapsedMs();

#endif  // TAVRIN_TIMER_H_
