/*
 * Collects text in a fixed buffer and hands it to the device when the buffer fills, at line ends
 * of a character device, or on Flush. Put and LineEnd open the device on demand and leave failures
 * in the pending error.
 */
#include "channel.h"

#include <algorithm>

bool Channel::EnsureOpen() {
  // A missing device leaves open_ false, so the next call tries again.
  if (!open_) {
    const DeviceKind kind = device_.Open();
    open_ = kind != DeviceKind::kMissing;
    line_policy_ = kind == DeviceKind::kLine;
  }
  return open_;
}

void Channel::Append(std::string_view bytes) {
  while (!bytes.empty()) {
    // With 100 bytes waiting, 50 new ones split: 28 fill the buffer and go out, 22 stay.
    const size_t n = std::min(bytes.size(), buffer_.size() - used_);
    std::copy_n(bytes.begin(), n, buffer_.begin() + used_);
    used_ += n;
    bytes.remove_prefix(n);
    if (used_ == buffer_.size()) {
      if (const uint32_t error = WriteBuffer()) pending_error_ = error;
    }
  }
}

uint32_t Channel::WriteBuffer() {
  // Emptied first: bytes whose write failed are gone.
  const std::string_view bytes(buffer_.data(), used_);
  used_ = 0;
  return device_.Write(bytes);
}

void Channel::Put(std::string_view bytes) {
  if (!EnsureOpen()) {
    pending_error_ = kErrorNotOpenForOutput;
    return;
  }
  Append(bytes);
}

void Channel::LineEnd() {
  if (!EnsureOpen()) {
    pending_error_ = kErrorNotOpen;
    return;
  }
  Append("\r\n");
  if (line_policy_) {
    if (const uint32_t error = WriteBuffer()) pending_error_ = error;
  }
}

uint32_t Channel::Flush() { return open_ && used_ > 0 ? WriteBuffer() : 0; }
