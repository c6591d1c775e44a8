// Buffered forward reading of a document's bytes.
#include "backend/input/byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace qiv::input {

ByteSource::~ByteSource() { close(); }

void ByteSource::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  memory_ = false;
  memoryBytes_ = {};
  resetBuffer();
}

void ByteSource::resetBuffer() {
  pos_ = end_ = buffer_.get();
  endOffset_ = 0;
  limit_ = kNoLimit;
  ended_ = false;
}

bool ByteSource::openFile(const std::string& path) {
  close();
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  // A regular file: reads may block as usual.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  fd_ = fd;
  if (!buffer_) buffer_ = std::make_unique<unsigned char[]>(kBufferSize);
  resetBuffer();
  return true;
}

void ByteSource::openMemory(std::string_view bytes) {
  close();
  memory_ = true;
  memoryBytes_ = bytes;
  rewind();
}

bool ByteSource::rewind() {
  if (memory_) {
    const auto* base = reinterpret_cast<const unsigned char*>(memoryBytes_.data());
    pos_ = base;
    end_ = base + memoryBytes_.size();
    endOffset_ = memoryBytes_.size();
    limit_ = kNoLimit;
    ended_ = false;
    return true;
  }
  if (fd_ < 0 || ::lseek(fd_, 0, SEEK_SET) != 0) return false;
  resetBuffer();
  return true;
}

void ByteSource::setLimit(std::uint64_t limit) {
  limit_ = limit;
  if (endOffset_ <= limit) return;
  const std::uint64_t at = offset();
  if (at >= limit) {
    end_ = pos_;
    endOffset_ = at;
  } else {
    end_ -= endOffset_ - limit;
    endOffset_ = limit;
  }
}

int ByteSource::refill() {
  if (ended_ || memory_ || fd_ < 0 || endOffset_ >= limit_) {
    ended_ = true;
    pos_ = end_;
    return -1;
  }
  const std::uint64_t room = limit_ - endOffset_;
  const std::size_t want = room < kBufferSize ? static_cast<std::size_t>(room) : kBufferSize;
  ssize_t n;
  do {
    n = ::read(fd_, buffer_.get(), want);
  } while (n < 0 && errno == EINTR);
  if (n <= 0) {  // end of file, or a read error, which ends the text the same way
    ended_ = true;
    pos_ = end_ = buffer_.get();
    return -1;
  }
  pos_ = buffer_.get();
  end_ = pos_ + n;
  endOffset_ += static_cast<std::uint64_t>(n);
  return *pos_++;
}

bool ByteSource::identity(Identity& out) const {
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return false;
  out.size = st.st_size;
  out.modifiedSeconds = st.st_mtim.tv_sec;
  out.modifiedNanoseconds = st.st_mtim.tv_nsec;
  return true;
}

}  // namespace qiv::input
