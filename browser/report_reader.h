// Reading the report line by line as a DOS text file (carriage returns
// dropped, a Ctrl-Z byte ends the text), from any offset, in pieces of at most
// 255 characters.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace qiv::platform {
class ReadableFile;
}

namespace qiv::browser {

/// Where the report's bytes come from. Abstract so that tests can feed bytes
/// from memory and fail reads on purpose.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  /// Up to `size` bytes from the current offset: the count read, 0 at the end,
  /// -1 on an error.
  virtual std::ptrdiff_t read(unsigned char* buffer, std::size_t size) = 0;
  /// Moves to `offset` bytes from the start; false when that fails.
  virtual bool seek(std::uint64_t offset) = 0;
};

/// A source on an open regular file; `file` must outlive the source.
class FileByteSource final : public ByteSource {
 public:
  explicit FileByteSource(platform::ReadableFile& file) : file_(file) {}
  std::ptrdiff_t read(unsigned char* buffer, std::size_t size) override;
  bool seek(std::uint64_t offset) override;

 private:
  platform::ReadableFile& file_;
};

/// How a printer marker line of the report begins: the rest of it is printer
/// bytes, and the line is never shown.
inline constexpr std::string_view kPrinterMarker = "!Qv!";

/// One piece of a report line: at most kMaxCharacters characters, without its
/// line end.
struct ReportLine {
  static constexpr std::size_t kMaxCharacters = 255;
  std::array<unsigned char, kMaxCharacters> bytes{};
  std::size_t length = 0;
  bool hadLineEnd = false;  ///< the piece ended with its line's LF

  std::string_view text() const { return {reinterpret_cast<const char*>(bytes.data()), length}; }
};

/// Reads lines through a buffer, so that going back to an offset read a
/// moment ago costs no read of the file. `source` must outlive the reader.
class ReportReader {
 public:
  static constexpr std::size_t kBufferSize = 64 * 1024;
  /// `bufferSize` (at least 1) bytes are read from the source at a time.
  explicit ReportReader(ByteSource& source, std::size_t bufferSize = kBufferSize);

  /// Reads the next piece: the characters up to and without the LF that ends
  /// the line, dropping every CR, at most 255 of them; a longer line is left
  /// for the following reads (an LF that comes right after the 255th
  /// character still belongs to this piece). A Ctrl-Z byte, the end of the
  /// file or a read error ends the text; a Ctrl-Z in a piece that begins with
  /// kPrinterMarker is one of its printer bytes. False when the text had
  /// already ended or nothing was left to read.
  bool readLine(ReportLine& line);
  /// True once a read came to the end of the text; a seek clears it.
  bool atEnd() const { return ended_; }
  /// The offset in the file of the next byte to read.
  std::uint64_t tell() const { return bufferStart_ + position_; }
  /// Positions the reader at `offset` and clears the end of the text.
  void seek(std::uint64_t offset);

 private:
  bool fill();

  ByteSource& source_;
  std::vector<unsigned char> buffer_;
  std::uint64_t bufferStart_ = 0;  // file offset of buffer_[0]
  std::size_t length_ = 0;         // bytes held in buffer_
  std::size_t position_ = 0;       // next byte to read in buffer_
  bool sourceAt_ = true;           // the source's offset is bufferStart_ + length_
  bool ended_ = false;
};

}  // namespace qiv::browser
