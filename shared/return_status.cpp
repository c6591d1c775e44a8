// Writing and reading the ReturnStatusFile.
#include "shared/return_status.h"

#include "platform/files.h"
#include "platform/text_file.h"

namespace qiv::shared {

namespace {

void removeLineEnd(std::string& line) {
  if (!line.empty() && line.back() == '\n') {
    line.pop_back();
    while (!line.empty() && line.back() == '\r') line.pop_back();
  }
}

}  // namespace

bool writeReturnStatusFile(std::string_view message, const std::string& path) {
  return platform::writeDosTextFile(path, message);
}

std::optional<ReturnStatus> readReturnStatusFile(const std::string& path) {
  // Only a regular file is a status: anything else at that name (a folder, a
  // FIFO that would keep the open waiting) is no status at all.
  if (!platform::isReadableRegularFile(path)) return std::nullopt;
  platform::DosTextReader reader;
  if (!reader.open(path)) return std::nullopt;
  constexpr std::size_t kLineBuffer = 200;
  ReturnStatus status;
  std::string line;
  reader.readLine(line, kLineBuffer);
  std::string message = line;
  status.reportPath = line;
  removeLineEnd(status.reportPath);
  if (reader.readLine(line, kLineBuffer)) message = line;
  removeLineEnd(message);
  status.message = message;
  return status;
}

}  // namespace qiv::shared
