// The temporary-file-and-rename write of a made document.
#include "tools/modern/output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

namespace qiv::tools::modern {

// Replaces a file in one step: the bytes go to a new, randomly named file beside the target, which
// is closed and then renamed over it. Staying in the same folder keeps the rename within one file
// system. Each failure after the temporary file is made removes it before returning.
bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
  std::random_device random;
  std::FILE* file = nullptr;
  std::string temp;
  for (int attempt = 0; attempt < 16 && !file; ++attempt) {
    temp = path + ".qivdoc-" + std::to_string(random() % 1000000u);
    file = std::fopen(temp.c_str(), "wbx");  // x: never an existing file
    // Only a name clash is worth another random name; other errors, such as a missing folder,
    // would repeat.
    if (!file && errno != EEXIST) break;
  }
  if (!file) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const int writeErrno = errno;
  // Closing flushes the buffered bytes, so a full disk may show up only here.
  const bool closed = std::fclose(file) == 0;
  std::error_code ec;
  if (!written || !closed) {
    std::filesystem::remove(temp, ec);
    error = "cannot write " + path + ": " + std::strerror(written ? errno : writeErrno);
    return false;
  }
  if (std::filesystem::is_directory(path, ec)) {
    std::filesystem::remove(temp, ec);
    error = "cannot write " + path + ": it is a folder";
    return false;
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    error = "cannot write " + path + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace qiv::tools::modern
