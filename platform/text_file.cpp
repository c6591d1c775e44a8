// DOS text-mode files on Linux.
#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>

#include "platform/byte_block.h"

namespace qiv::platform {

DosTextFileBuf::~DosTextFileBuf() { close(); }

bool DosTextFileBuf::open(const std::string& path) {
  close();
  failed_ = false;
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ != nullptr) useLargeBuffer();
  return file_ != nullptr;
}

void DosTextFileBuf::useLargeBuffer() {
  // A report can be twice the size of its document: the file's own buffer
  // (a page by default) would cut every translated block into several
  // writes.
  // (The buffer must be given: without one the size asked is ignored.)
  if (!fileBuffer_) fileBuffer_ = std::make_unique_for_overwrite<char[]>(kFileBufferSize);
  std::setvbuf(file_, fileBuffer_.get(), _IOFBF, kFileBufferSize);
}

bool DosTextFileBuf::openRegular(const std::string& path) {
  close();
  failed_ = false;
  // An old file that is only a regular file of this one name is removed and
  // a new one made: emptying a file that holds data makes the file system
  // journal a truncation, which took 0.5 to 4 ms on ext4, where a new file
  // costs nothing. A link, a file with other names and anything that is not
  // a regular file are opened where they are, as below; so is a file that
  // cannot be removed.
  struct stat old {};
  if (::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) && old.st_nlink == 1 &&
      old.st_size > 0) {
    ::unlink(path.c_str());
  }
  // O_NONBLOCK: opening a FIFO that nobody reads fails at once instead of
  // waiting for a reader. Nothing is emptied before the file is known regular.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::ftruncate(fd, 0) != 0) {
    ::close(fd);
    return false;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  file_ = ::fdopen(fd, "wb");
  if (file_ == nullptr) {
    ::close(fd);
    return false;
  }
  useLargeBuffer();
  return true;
}

bool DosTextFileBuf::close() {
  if (file_ == nullptr) return !failed_;
  if (std::fflush(file_) != 0 || std::ferror(file_)) failed_ = true;
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  return !failed_;
}

void DosTextFileBuf::put(char c) {
  if (file_ == nullptr) {
    failed_ = true;
    return;
  }
  if (c == '\n' && std::fputc('\r', file_) == EOF) failed_ = true;
  if (std::fputc(static_cast<unsigned char>(c), file_) == EOF) failed_ = true;
}

DosTextFileBuf::int_type DosTextFileBuf::overflow(int_type ch) {
  if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
  put(traits_type::to_char_type(ch));
  return failed_ ? traits_type::eof() : ch;
}

std::streamsize DosTextFileBuf::xsputn(const char* s, std::streamsize n) {
  if (file_ == nullptr) {
    failed_ = true;
    return 0;
  }
  // The text is translated into a block with CR LF line ends and written a
  // block at a time: one write per block instead of two per line. It is
  // read sixteen bytes at a time: the sixteen are copied into the block
  // whole, and where they hold a line feed only what precedes it is kept,
  // followed by CR LF, and the reading goes on after it.
  // Room past the block for one more run translated: sixteen bytes, or at
  // most fifteen and CR LF.
  constexpr std::size_t kRun = kByteBlock;
  std::array<char, kBlockSize + kRun + 1> block;
  std::size_t used = 0;
  const auto writeBlock = [&] {
    if (used > 0 && std::fwrite(block.data(), 1, used, file_) != used) failed_ = true;
    used = 0;
  };
  const char* at = s;
  const char* const end = s + n;
  while (end - at >= static_cast<std::ptrdiff_t>(kRun)) {
    if (used > kBlockSize) writeBlock();
    const ByteBlock run = loadByteBlock(at);
    std::memcpy(block.data() + used, &run, kRun);
    const auto kept = static_cast<std::size_t>(firstMarked(run == '\n'));
    used += kept;
    at += kept;
    if (kept < kRun) {
      block[used++] = '\r';
      block[used++] = '\n';
      ++at;
    }
  }
  // The last few bytes one by one.
  for (; at < end; ++at) {
    if (used > kBlockSize) writeBlock();
    if (*at == '\n') block[used++] = '\r';
    block[used++] = *at;
  }
  writeBlock();
  return failed_ ? 0 : n;
}

int DosTextFileBuf::sync() {
  if (file_ != nullptr && std::fflush(file_) != 0) failed_ = true;
  return failed_ ? -1 : 0;
}

bool DosTextFile::open(const std::string& path) {
  clear();
  return buf_.open(path);
}

DosTextReader::~DosTextReader() { close(); }

bool DosTextReader::open(const std::string& path) {
  close();
  file_ = std::fopen(path.c_str(), "rb");
  ended_ = false;
  return file_ != nullptr;
}

void DosTextReader::close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

int DosTextReader::next() {
  if (file_ == nullptr || ended_) return EOF;
  for (;;) {
    const int c = std::fgetc(file_);
    if (c == EOF || c == 0x1A) {
      ended_ = true;
      return EOF;
    }
    if (c != '\r') return c;
  }
}

bool DosTextReader::readLine(std::string& line, std::size_t size) {
  line.clear();
  if (size < 2) return false;
  while (line.size() < size - 1) {
    const int c = next();
    if (c == EOF) break;
    line.push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  return !line.empty();
}

long DosTextReader::tell() const { return file_ != nullptr ? std::ftell(file_) : -1; }

bool DosTextReader::seek(long offset) {
  if (file_ == nullptr) return false;
  ended_ = false;
  return std::fseek(file_, offset, SEEK_SET) == 0;
}

bool writeDosTextFile(const std::string& path, std::string_view text) {
  DosTextFileBuf buf;
  if (!buf.openRegular(path)) return false;
  buf.sputn(text.data(), static_cast<std::streamsize>(text.size()));
  return buf.close();
}

}  // namespace qiv::platform
