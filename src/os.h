// The platform layer: everything Tavrin asks of the operating system.
#ifndef TAVRIN_OS_H_
#define TAVRIN_OS_H_

#include <cstdint>
#include <optional>

#include "channel.h"
#include "command_line.h"
#include "timer.h"

namespace os {

/// The command line's parameters, or nullopt when it cannot be used.
std::optional<Parameters> CommandLineParameters(int argc, char** argv);

/// A reading of the system's monotonic millisecond clock.
TickReading TickMs();

/// Whether the processor, and the system with it, runs SSE2 instructions.
bool HasSse2();

/// The process's standard output.
OutputDevice& StandardOutput();

/// The offset of `address` from the start of the loaded image holding it.
uint32_t ImageOffset(const void* address);

/// Ends the process with `status`.
[[noreturn]] void Exit(uint32_t status);

}  // namespace os

#endif  // TAVRIN_OS_H_
