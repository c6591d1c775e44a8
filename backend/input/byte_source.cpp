// Buffered forward reading of a document's bytes.
#include "backend/input/byte_source.h"

namespace qiv::input {

// Hands out the bytes between pos_ and end_, refilling that span from the file in blocks of up to
// 65536 bytes, or pointing it once at the caller's memory. endOffset_ is the offset of end_, so
// the two must change together or offset() goes wrong. Opening and rewinding both remove the
// limit, so it has to be set after them.
ByteSource::~ByteSource() { close(); }

void ByteSource::close() {
  file_.close();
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
  file_ = platform::ReadableFile::open(path);
  if (!file_.isOpen()) return false;
  if (!buffer_) buffer_ = std::make_unique_for_overwrite<unsigned char[]>(kBufferSize);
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
  if (!file_.seek(0)) return false;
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
    // Drops buffered bytes beyond the limit: with endOffset_ 1000, limit 600 and offset 100, end_
    // moves back 400 and 500 bytes remain.
    end_ -= endOffset_ - limit;
    endOffset_ = limit;
  }
}

int ByteSource::refill() {
  // Memory is one span with nothing to refill, so its end is final. The limit test also keeps the
  // subtraction below from wrapping.
  if (ended_ || memory_ || !file_.isOpen() || endOffset_ >= limit_) {
    ended_ = true;
    pos_ = end_;
    return -1;
  }
  const std::uint64_t room = limit_ - endOffset_;
  const std::size_t want = room < kBufferSize ? static_cast<std::size_t>(room) : kBufferSize;
  const std::ptrdiff_t n = file_.read(buffer_.get(), want);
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
  const auto stamp = file_.stamp();
  if (!stamp) return false;
  out = *stamp;
  return true;
}

}  // namespace qiv::input
