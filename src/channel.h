// The buffered text channel over standard output, with its pending error.
#ifndef TAVRIN_CHANNEL_H_
#define TAVRIN_CHANNEL_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

/// How an opened device wants its bytes.
enum class DeviceKind {
  kMissing,   ///< There is no usable device.
  kLine,      ///< A character device: each line end writes the line.
  kBuffered,  ///< A file or pipe: written when the buffer fills, at shutdown.
};

/// Where a Channel sends its bytes.
class OutputDevice {
 public:
  OutputDevice() = default;
  OutputDevice(const OutputDevice&) = delete;
  OutputDevice& operator=(const OutputDevice&) = delete;
  OutputDevice(OutputDevice&&) = delete;
  OutputDevice& operator=(OutputDevice&&) = delete;
  virtual ~OutputDevice() = default;

  /// Gets the device ready and tells its kind.
  virtual DeviceKind Open() = 0;
  /// Writes all of `bytes`; returns 0 or the system's error number.
  virtual uint32_t Write(std::string_view bytes) = 0;
};

/// Error numbers the channel records itself.
inline constexpr uint32_t kErrorNotOpenForOutput = 105;
inline constexpr uint32_t kErrorNotOpen = 103;

/// A text channel with a 128-byte buffer. It opens its device at the first
/// write and records the last failure as its pending error, which later
/// successful writes do not clear.
class Channel {
 public:
  explicit Channel(OutputDevice& device) : device_(device) {}

  /// Appends bytes; a full buffer is written out at once.
  void Put(std::string_view bytes);
  /// Appends CR LF; a character device gets the buffered line now.
  void LineEnd();
  /// Writes out what is buffered; returns 0 or that write's error number,
  /// which is not recorded as pending.
  uint32_t Flush();
  /// The last failure, or 0.
  [[nodiscard]] uint32_t PendingError() const { return pending_error_; }

 private:
  bool EnsureOpen();
  void Append(std::string_view bytes);
  uint32_t WriteBuffer();

  OutputDevice& device_;
  bool open_ = false;
  bool line_policy_ = false;
  std::array<char, 128> buffer_{};
  size_t used_ = 0;
  uint32_t pending_error_ = 0;
};

#endif  // TAVRIN_CHANNEL_H_
