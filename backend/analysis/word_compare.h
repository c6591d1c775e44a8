// Comparing words of the document: the letters a to z match either case, every
// other byte must be equal.
#pragma once

#include <string_view>

namespace qiv::analysis {

constexpr char foldAsciiLetter(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

constexpr bool equalWords(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i] && foldAsciiLetter(a[i]) != foldAsciiLetter(b[i])) return false;
  }
  return true;
}

}  // namespace qiv::analysis
