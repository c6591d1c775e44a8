// Buffered forward reading of a document's bytes, from a file or from memory,
// never beyond a limit.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace qiv::input {

/// One byte at a time out of a large buffer filled by read(2). End of file, a
/// read error and the limit all read as -1, and stay -1 until `rewind`.
class ByteSource {
 public:
  static constexpr std::uint64_t kNoLimit = ~std::uint64_t{0};

  ByteSource() = default;
  ~ByteSource();
  ByteSource(const ByteSource&) = delete;
  ByteSource& operator=(const ByteSource&) = delete;

  /// Opens `path` for reading. False, with nothing open, when the file cannot
  /// be opened or is not a regular file; a FIFO or a device is never waited
  /// on and never read.
  bool openFile(const std::string& path);
  /// Reads `bytes`, which must outlive every read from this source.
  void openMemory(std::string_view bytes);
  bool isOpen() const { return file_.isOpen() || memory_; }

  /// Back to offset 0 with no limit; false when the file cannot be rewound.
  bool rewind();
  /// Bytes at file offsets from `limit` on are never read.
  void setLimit(std::uint64_t limit);

  /// The next byte, 0 to 255, or -1.
  int next() { return pos_ < end_ ? *pos_++ : refill(); }
  /// File offset of the next byte.
  std::uint64_t offset() const { return endOffset_ - static_cast<std::uint64_t>(end_ - pos_); }

  /// Size and modification time of the open file, to tell whether it changed
  /// under the reader; false for a memory source or when they cannot be read.
  using Identity = platform::FileStamp;
  bool identity(Identity& out) const;

  // The buffered bytes not yet taken, for a caller that scans them in place:
  // take bytes by moving `pos` forward with `consumeTo`, and call `refill` when
  // `pos` reaches `end` (refill returns the next byte, already taken, or -1).
  const unsigned char* pos() const { return pos_; }
  const unsigned char* end() const { return end_; }
  void consumeTo(const unsigned char* pos) { pos_ = pos; }
  int refill();

 private:
  static constexpr std::size_t kBufferSize = 1 << 16;

  void close();
  void resetBuffer();

  platform::ReadableFile file_;
  bool memory_ = false;
  std::string_view memoryBytes_;
  std::unique_ptr<unsigned char[]> buffer_;
  const unsigned char* pos_ = nullptr;
  const unsigned char* end_ = nullptr;
  std::uint64_t endOffset_ = 0;  // file offset just after the buffered bytes
  std::uint64_t limit_ = kNoLimit;
  bool ended_ = false;
};

}  // namespace qiv::input
