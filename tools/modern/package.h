// Reading the parts of a zip package (.docx, .odt) with a cap on the bytes
// inflated, so that a small archive cannot make the reader fill memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace qiv::tools::modern {

/// Caps on inflating: one part, and all the parts read from one package.
struct InflateLimits {
  std::uint64_t partBytes = 256ull << 20;
  std::uint64_t totalBytes = 512ull << 20;
};

/// An open zip package held in memory. Not copyable.
class Package {
 public:
  /// Opens `bytes` as a zip archive; null with `error` set when it is not
  /// one or is damaged.
  static std::unique_ptr<Package> open(std::string bytes, std::string& error,
                                       InflateLimits limits = {});
  ~Package();
  Package(const Package&) = delete;
  Package& operator=(const Package&) = delete;

  /// True when the archive holds a part of that name.
  bool has(std::string_view name) const;
  /// Inflates the part `name` into `out`. False with `error` when the part is
  /// missing or damaged, or inflates past a limit.
  bool read(std::string_view name, std::string& out, std::string& error);

 private:
  struct Archive;
  explicit Package(std::unique_ptr<Archive> archive, InflateLimits limits);
  std::unique_ptr<Archive> archive_;
  InflateLimits limits_;
  std::uint64_t inflated_ = 0;
};

/// True when `bytes` start as a zip archive does.
bool looksLikeZip(std::string_view bytes);

}  // namespace qiv::tools::modern
