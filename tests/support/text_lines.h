// Test support: a text cut into its lines, each keeping its "\n", so that a
// missing or bare line end stays visible to whoever compares them.
#pragma once

#include <string_view>
#include <vector>

namespace qiv::test {

/// The lines of `text`, each a view into it ending with its "\n" (the last
/// one without it when the text does not end with a line end).
inline std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> out;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::size_t n = end == std::string_view::npos ? text.size() : end + 1;
    out.push_back(text.substr(0, n));
    text.remove_prefix(n);
  }
  return out;
}

}  // namespace qiv::test
