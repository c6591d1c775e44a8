// Files on disk: reading nothing but regular files and never waiting on a
// device, telling two names of one file apart, replacing a file whole, removing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qiv::platform {

/// Where a file lives on the machine: two names of the same file (links, other
/// spellings of the path) have equal identities.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

/// Size and time of the last change of a file, to tell whether it changed
/// while it was being read.
struct FileStamp {
  std::uint64_t size = 0;
  std::int64_t modifiedSeconds = 0;
  long modifiedNanoseconds = 0;
  bool operator==(const FileStamp&) const = default;
};

/// A regular file open for reading, read byte for byte. Closed when destroyed;
/// movable, not copyable.
class ReadableFile {
 public:
  ReadableFile() = default;
  ~ReadableFile();
  ReadableFile(ReadableFile&& other) noexcept;
  ReadableFile& operator=(ReadableFile&& other) noexcept;
  ReadableFile(const ReadableFile&) = delete;
  ReadableFile& operator=(const ReadableFile&) = delete;

  /// Opens `path` (following links) for reading. The result is closed when the
  /// file does not exist, cannot be read by this user, or is anything but a
  /// regular file: a folder, a FIFO, a device or a socket is refused without
  /// waiting for a writer and without reading a byte from it.
  static ReadableFile open(const std::string& path);

  bool isOpen() const { return fd_ >= 0; }
  /// Reads up to `size` bytes at the current offset into `buffer`: the number
  /// of bytes read, 0 at the end of the file, -1 on a read error or when
  /// closed. A read interrupted by a signal is retried.
  std::ptrdiff_t read(unsigned char* buffer, std::size_t size);
  /// Moves to `offset` bytes from the start; false when closed or it fails.
  bool seek(std::uint64_t offset);
  /// The open file's size and last change now; nothing when closed.
  std::optional<FileStamp> stamp() const;
  /// The open file's identity; nothing when closed.
  std::optional<FileIdentity> identity() const;
  void close();

 private:
  explicit ReadableFile(int fd) : fd_(fd) {}
  int fd_ = -1;
};

/// True when `path` names (through links) a regular file this user can open
/// for reading. Never opens a FIFO or a device, so it never waits.
bool isReadableRegularFile(const std::string& path);

/// The identity of the file `path` names, through links; nothing when there is
/// no such file.
std::optional<FileIdentity> fileIdentity(const std::string& path);

/// True when both paths name one existing file (through links and hard links).
bool sameFile(const std::string& first, const std::string& second);

/// Replaces the whole content of the file at `path` with `bytes`, or creates
/// it. The bytes are written to a new file in the same folder and renamed over
/// the old one, so a failed write (a full disk) leaves the old file as it was
/// and never a cut one. A link is followed: the file it names is replaced and
/// the link stays. A replaced file keeps its permissions, and its owner where
/// this user may keep it. False, with nothing
/// changed, when `path` (or a link's target) is a folder, a device or anything
/// else but a regular file, when a link leads nowhere, or when writing fails.
bool replaceFile(const std::string& path, std::string_view bytes);

/// Removes the file or link at `path` (never a folder). True when nothing is
/// left at `path`: removed, or there was nothing to remove.
bool removeFile(const std::string& path);

}  // namespace qiv::platform
