/*
 * Drives a Channel over a device held in memory and checks which bytes reach it, in how many
 * writes, and which error is left. Text goes in through Put and LineEnd. The device's kind decides
 * when it comes out: at each line end for kLine, at a full buffer or the flush for kBuffered.
 * Tests change the kind or the failure between calls, and the channel meets the change at its next
 * open or write.
 */
#include "channel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// A device in memory that holds each write apart and fails on demand.
class MemoryDevice final : public OutputDevice {
 public:
  explicit MemoryDevice(DeviceKind kind) : kind_(kind) {}

  // Counts opens that find kMissing too, so that retries show.
  DeviceKind Open() override {
    ++opens;
    return kind_;
  }
  // A failing write returns before it records anything, so `writes` holds successful writes alone.
  uint32_t Write(std::string_view bytes) override {
    if (fail_with_ != 0) return fail_with_;
    writes.emplace_back(bytes);
    return 0;
  }

  /// Later writes fail with `error`, or succeed again for 0.
  void FailWith(uint32_t error) { fail_with_ = error; }
  /// Later opens find a device of `kind`.
  void Become(DeviceKind kind) { kind_ = kind; }

  int opens = 0;
  std::vector<std::string> writes;

 private:
  DeviceKind kind_;
  // 0 means success; another value fails each write until the next FailWith.
  uint32_t fail_with_ = 0;
};

TEST(ChannelTest, CharacterDeviceGetsEachLineInOneWrite) {
  MemoryDevice device(DeviceKind::kLine);
  Channel channel(device);
  channel.Put("92");
  channel.Put(" Sec");
  EXPECT_TRUE(device.writes.empty());
  channel.LineEnd();
  // With no text held, the line end still goes out at once, as a write of its own.
  channel.LineEnd();
  EXPECT_EQ(device.writes, (std::vector<std::string>{"92 Sec\r\n", "\r\n"}));
  EXPECT_EQ(channel.Flush(), 0u);
  EXPECT_EQ(device.writes.size(), 2u);
  EXPECT_EQ(device.opens, 1);
  EXPECT_EQ(channel.PendingError(), 0u);
}

TEST(ChannelTest, FileOrPipeGetsEverythingAtTheFlush) {
  MemoryDevice device(DeviceKind::kBuffered);
  Channel channel(device);
  channel.LineEnd();
  channel.Put("Usage");
  channel.LineEnd();
  EXPECT_TRUE(device.writes.empty());
  EXPECT_EQ(channel.Flush(), 0u);
  EXPECT_EQ(device.writes, std::vector<std::string>{"\r\nUsage\r\n"});
  EXPECT_EQ(channel.Flush(), 0u);
  EXPECT_EQ(device.writes.size(), 1u);
}

// The buffer takes 128 bytes: "b" fills it after the 127 and goes out with them, while "cd" waits.
// With 126 more it is full again, so the second write needs no flush.
TEST(ChannelTest, AFullBufferIsWrittenAtOnce) {
  MemoryDevice device(DeviceKind::kBuffered);
  Channel channel(device);
  channel.Put(std::string(127, 'a'));
  EXPECT_TRUE(device.writes.empty());
  channel.Put("bcd");
  ASSERT_EQ(device.writes.size(), 1u);
  EXPECT_EQ(device.writes[0], std::string(127, 'a') + "b");
  channel.Put(std::string(126, 'e'));
  ASSERT_EQ(device.writes.size(), 2u);
  EXPECT_EQ(device.writes[1], "cd" + std::string(126, 'e'));
  EXPECT_EQ(channel.Flush(), 0u);
  EXPECT_EQ(device.writes.size(), 2u);
}

TEST(ChannelTest, MissingDeviceRecordsErrorsAndRetriesTheOpen) {
  MemoryDevice device(DeviceKind::kMissing);
  Channel channel(device);
  channel.Put("92");
  EXPECT_EQ(channel.PendingError(), kErrorNotOpenForOutput);
  channel.LineEnd();
  // The later error replaces the pending one.
  EXPECT_EQ(channel.PendingError(), kErrorNotOpen);
  EXPECT_EQ(channel.Flush(), 0u);
  EXPECT_EQ(device.opens, 2);
  EXPECT_TRUE(device.writes.empty());
}

TEST(ChannelTest, BytesGivenWhileTheDeviceIsMissingAreDropped) {
  MemoryDevice device(DeviceKind::kMissing);
  Channel channel(device);
  channel.Put("lost");
  device.Become(DeviceKind::kBuffered);
  channel.Put("x");
  EXPECT_EQ(channel.Flush(), 0u);
  EXPECT_EQ(device.writes, std::vector<std::string>{"x"});
  // The open and write that succeed leave the earlier error pending.
  EXPECT_EQ(channel.PendingError(), kErrorNotOpenForOutput);
}

// The failed line is not tried again: the next write holds "held" alone. Neither that success nor
// reading the error clears it.
TEST(ChannelTest, FailedWriteDiscardsTheBytesAndStaysPending) {
  MemoryDevice device(DeviceKind::kLine);
  Channel channel(device);
  device.FailWith(5);
  channel.Put("lost");
  channel.LineEnd();
  EXPECT_EQ(channel.PendingError(), 5u);
  device.FailWith(0);
  channel.Put("held");
  channel.LineEnd();
  EXPECT_EQ(device.writes, std::vector<std::string>{"held\r\n"});
  EXPECT_EQ(channel.PendingError(), 5u);
}

// Of 130 bytes the first 128 are lost with the failed write, and the other 2 stay held. Flush
// returns 0 although 27 is pending, since it reports its own write.
TEST(ChannelTest, FailedWriteOfAFullBufferStaysPending) {
  MemoryDevice device(DeviceKind::kBuffered);
  Channel channel(device);
  device.FailWith(27);
  channel.Put(std::string(130, 'a'));
  EXPECT_EQ(channel.PendingError(), 27u);
  device.FailWith(0);
  EXPECT_EQ(channel.Flush(), 0u);
  EXPECT_EQ(device.writes, std::vector<std::string>{"aa"});
}

TEST(ChannelTest, FlushReportsItsFailureWithoutRecordingIt) {
  MemoryDevice device(DeviceKind::kBuffered);
  Channel channel(device);
  channel.Put("92");
  channel.LineEnd();
  device.FailWith(28);
  EXPECT_EQ(channel.Flush(), 28u);
  EXPECT_EQ(channel.PendingError(), 0u);
  // The device still fails here, so 0 shows that the failed flush emptied the buffer and nothing
  // was written.
  EXPECT_EQ(channel.Flush(), 0u);
}

}  // namespace
