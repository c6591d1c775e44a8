// The DOS text-mode line reader of the browser.
#include "browser/report_reader.h"

#include "platform/files.h"

namespace qiv::browser {

namespace {
constexpr unsigned char kCtrlZ = 0x1A;
}  // namespace

std::ptrdiff_t FileByteSource::read(unsigned char* buffer, std::size_t size) {
  return file_.read(buffer, size);
}

bool FileByteSource::seek(std::uint64_t offset) { return file_.seek(offset); }

ReportReader::ReportReader(ByteSource& source, std::size_t bufferSize)
    : source_(source), buffer_(bufferSize > 0 ? bufferSize : 1) {}

bool ReportReader::fill() {
  const std::uint64_t next = bufferStart_ + length_;
  if (!sourceAt_) {
    if (!source_.seek(next)) return false;
    sourceAt_ = true;
  }
  bufferStart_ = next;
  position_ = 0;
  length_ = 0;
  const std::ptrdiff_t got = source_.read(buffer_.data(), buffer_.size());
  if (got <= 0) return false;
  length_ = static_cast<std::size_t>(got);
  return true;
}

bool ReportReader::readLine(ReportLine& line) {
  line.length = 0;
  line.hadLineEnd = false;
  if (ended_) return false;
  for (;;) {
    if (position_ == length_ && !fill()) {
      ended_ = true;
      break;
    }
    const unsigned char c = buffer_[position_];
    // A printer sequence may hold the byte 26: inside a marker line it is a
    // printer byte like the others, not the end of the report.
    if (c == kCtrlZ && !line.text().starts_with(kPrinterMarker)) {
      ended_ = true;  // the Ctrl-Z stays unread: the text ends there
      break;
    }
    if (c == '\r') {
      ++position_;
      continue;
    }
    if (c == '\n') {
      ++position_;
      line.hadLineEnd = true;
      break;
    }
    if (line.length == ReportLine::kMaxCharacters) break;
    line.bytes[line.length++] = c;
    ++position_;
  }
  return line.length > 0 || line.hadLineEnd;
}

void ReportReader::seek(std::uint64_t offset) {
  ended_ = false;
  if (offset >= bufferStart_ && offset <= bufferStart_ + length_) {
    position_ = static_cast<std::size_t>(offset - bufferStart_);
    return;
  }
  // The next fill reads from the new offset.
  bufferStart_ = offset;
  length_ = 0;
  position_ = 0;
  sourceAt_ = false;
}

}  // namespace qiv::browser
