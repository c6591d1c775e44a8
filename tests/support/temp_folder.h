// Test support: a temporary folder that is removed with everything in it, and
// small file helpers.
#pragma once

#include <string>
#include <string_view>

namespace qiv::test {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  /// `name` inside the folder.
  std::string file(std::string_view name) const;

 private:
  std::string path_;
};

/// The whole file as bytes; empty when it cannot be read.
std::string readFile(const std::string& path);
bool fileExists(const std::string& path);
void writeFile(const std::string& path, std::string_view bytes);
/// Writes an executable shell script.
void writeScript(const std::string& path, std::string_view body);

}  // namespace qiv::test
