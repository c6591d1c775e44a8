// Files on disk through the POSIX calls: regular files only, never a wait on a
// FIFO or a device, whole-file replacement by rename.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

namespace qiv::platform {

namespace {

FileIdentity identityOf(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

// The folder that holds `path`, for a file created beside it.
std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool writeAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Creates a new file beside `target` that no other name shares; -1 when the
// folder takes no new file. The name is short, so it fits wherever the
// target's name fits.
int createTemporary(const std::string& target, std::string& name) {
  const std::string stem = folderOf(target) + "/.qiv-" + std::to_string(::getpid()) + "-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = stem + std::to_string(attempt) + ".tmp";
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) return -1;
  }
  return -1;
}

}  // namespace

ReadableFile::~ReadableFile() { close(); }

ReadableFile::ReadableFile(ReadableFile&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

ReadableFile& ReadableFile::operator=(ReadableFile&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

void ReadableFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

ReadableFile ReadableFile::open(const std::string& path) {
  // Looked at before it is opened, so that a device is never opened at all
  // (opening some has effects of its own), and again after, in case the name
  // was pointed elsewhere in between.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  // O_NONBLOCK: a FIFO put in place after the first look would otherwise keep
  // the open waiting for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return {};
  ReadableFile file(fd);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return {};
  // A regular file: reads wait for the disk as usual.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return file;
}

std::ptrdiff_t ReadableFile::read(unsigned char* buffer, std::size_t size) {
  if (fd_ < 0) return -1;
  ssize_t n;
  do {
    n = ::read(fd_, buffer, size);
  } while (n < 0 && errno == EINTR);
  return n;
}

bool ReadableFile::seek(std::uint64_t offset) {
  if (fd_ < 0) return false;
  const auto to = static_cast<off_t>(offset);
  return ::lseek(fd_, to, SEEK_SET) == to;
}

std::optional<FileStamp> ReadableFile::stamp() const {
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return std::nullopt;
  return FileStamp{static_cast<std::uint64_t>(st.st_size), st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

std::optional<FileIdentity> ReadableFile::identity() const {
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return std::nullopt;
  return identityOf(st);
}

bool isReadableRegularFile(const std::string& path) { return ReadableFile::open(path).isOpen(); }

std::optional<FileIdentity> fileIdentity(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return identityOf(st);
}

bool sameFile(const std::string& first, const std::string& second) {
  const auto a = fileIdentity(first);
  if (!a) return false;
  const auto b = fileIdentity(second);
  return b && *a == *b;
}

bool replaceFile(const std::string& path, std::string_view bytes) {
  std::string target = path;
  struct stat st {};
  bool replacing = false;
  if (::lstat(path.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) {
      // The link stays; the file it names gets the new bytes.
      const std::unique_ptr<char, void (*)(void*)> resolved(::realpath(path.c_str(), nullptr),
                                                            std::free);
      if (resolved == nullptr) return false;
      target = resolved.get();
      if (::stat(target.c_str(), &st) != 0) return false;
    }
    if (!S_ISREG(st.st_mode)) return false;
    replacing = true;
  } else if (errno != ENOENT) {
    return false;
  }

  std::string temporary;
  const int fd = createTemporary(target, temporary);
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes);
  if (ok && replacing) {
    // The owner too, where this user may give the file to it (the superuser
    // saving another user's file); elsewhere the new file is this user's.
    [[maybe_unused]] const int owned = ::fchown(fd, st.st_uid, st.st_gid);
    ok = ::fchmod(fd, st.st_mode & 07777) == 0;
  }
  // On the disk before the rename, so that a crash leaves the old file or the
  // whole new one. A file system that cannot sync says EINVAL.
  if (ok && ::fsync(fd) != 0 && errno != EINVAL) ok = false;
  if (::close(fd) != 0) ok = false;
  if (!ok || ::rename(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

bool removeFile(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
  if (S_ISDIR(st.st_mode)) return false;
  return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

}  // namespace qiv::platform
