// DOS text-mode files: writing stores every LF as CR LF; reading drops every CR
// and ends at a Ctrl-Z byte.
#pragma once

#include <cstdio>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace qiv::platform {

/// A stream buffer that writes to a file in DOS text mode. Write failures are
/// remembered: `failed` stays true once any byte could not be stored.
class DosTextFileBuf final : public std::streambuf {
 public:
  DosTextFileBuf() = default;
  ~DosTextFileBuf() override;
  DosTextFileBuf(const DosTextFileBuf&) = delete;
  DosTextFileBuf& operator=(const DosTextFileBuf&) = delete;

  /// Creates or empties the file. False when it cannot be created.
  bool open(const std::string& path);
  /// As `open`, but never waits and never writes anything but a regular file:
  /// a FIFO, a device or a folder at `path` is refused (false) and left as it
  /// is, a FIFO without a reader included. A regular file that holds data and
  /// has no other name is replaced by a new file (which takes the mode new
  /// files get); through a link, or with other names, it is emptied in place.
  bool openRegular(const std::string& path);
  /// Flushes and closes; false when anything written was lost.
  bool close();
  bool isOpen() const { return file_ != nullptr; }
  bool failed() const { return failed_; }

 protected:
  int_type overflow(int_type ch) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  // Bytes translated in one go before they are handed to the file.
  static constexpr std::size_t kBlockSize = 8192;
  // The file's own buffer: writes reach the system this many bytes at a time.
  static constexpr std::size_t kFileBufferSize = 64 * 1024;
  void useLargeBuffer();
  void put(char c);
  std::FILE* file_ = nullptr;
  // Kept while any file is open on it, and for the next one.
  std::unique_ptr<char[]> fileBuffer_;
  bool failed_ = false;
};

/// An output text stream on a DOS text file.
class DosTextFile final : public std::ostream {
 public:
  DosTextFile() : std::ostream(&buf_) {}
  bool open(const std::string& path);
  bool close() { return buf_.close(); }
  bool isOpen() const { return buf_.isOpen(); }
  /// True once a write was lost (full device, I/O error).
  bool writeFailed() const { return buf_.failed() || fail(); }

 private:
  DosTextFileBuf buf_;
};

/// Reads a DOS text file line by line: CR bytes are dropped, a Ctrl-Z byte or
/// the end of the file ends the text.
class DosTextReader {
 public:
  DosTextReader() = default;
  ~DosTextReader();
  DosTextReader(const DosTextReader&) = delete;
  DosTextReader& operator=(const DosTextReader&) = delete;

  bool open(const std::string& path);
  void close();
  bool isOpen() const { return file_ != nullptr; }
  /// Reads like fgets with a buffer of `size` bytes: at most size - 1
  /// characters, stopping after a LF (which is kept). False at the end of the
  /// text with nothing read.
  bool readLine(std::string& line, std::size_t size);
  /// The file offset of the next byte to read.
  long tell() const;
  bool seek(long offset);

 private:
  int next();
  std::FILE* file_ = nullptr;
  bool ended_ = false;
};

/// Writes `text` to a new DOS text file at `path` (see `openRegular`); false
/// when that fails or `path` names anything but a regular file.
bool writeDosTextFile(const std::string& path, std::string_view text);

}  // namespace qiv::platform
