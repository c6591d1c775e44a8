// Readable comparison of whole texts.
#include "tests/xref/text_diff.h"

#include <cstdio>
#include <vector>

namespace qiv::test {

namespace {

// Cuts texts into lines, writes each byte so that it can be seen, and reports where two texts
// part. visibleByte has short escapes for four control bytes and gives others outside 32 to 126 as
// two hex digits, so byte 7 becomes \x07. sameText compares the whole texts first and cuts them
// into lines only when they differ. The lines are views into the caller's text and are not kept
// past the call.
std::string visibleByte(unsigned char c) {
  switch (c) {
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\f':
      return "\\f";
    case '\t':
      return "\\t";
    default:
      break;
  }
  if (c < 32 || c > 126) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\x%02X", c);
    return buf;
  }
  return std::string(1, static_cast<char>(c));
}

// Each line keeps its "\n", so that a missing line end shows.
std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> out;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // A last line without "\n" takes the rest of the text; n is at least 1, so the loop ends.
    const std::size_t n = end == std::string_view::npos ? text.size() : end + 1;
    out.push_back(text.substr(0, n));
    text.remove_prefix(n);
  }
  return out;
}

std::string visibleLine(std::string_view line) {
  std::string out = "|";
  for (unsigned char c : line) out += visibleByte(c);
  return out + "|";
}

}  // namespace

std::string visible(std::string_view text) {
  std::string out;
  for (std::string_view line : lines(text)) out += visibleLine(line) + "\n";
  return out;
}

::testing::AssertionResult sameText(std::string_view expected, std::string_view actual) {
  if (expected == actual) return ::testing::AssertionSuccess();
  const std::vector<std::string_view> e = lines(expected);
  const std::vector<std::string_view> a = lines(actual);
  std::size_t first = 0;
  while (first < e.size() && first < a.size() && e[first] == a[first]) ++first;

  auto result = ::testing::AssertionFailure();
  result << "texts differ from line " << first + 1 << " (expected " << expected.size()
         << " bytes, got " << actual.size() << ")\n";
  // Shows up to three equal lines before the difference; the test keeps the unsigned subtraction
  // from wrapping below 0.
  const std::size_t from = first >= 3 ? first - 3 : 0;
  const std::size_t to = first + 6;
  for (std::size_t i = from; i < to && (i < e.size() || i < a.size()); ++i) {
    // A line that one text lacks counts as different and shows as (none).
    const bool same = i < e.size() && i < a.size() && e[i] == a[i];
    if (same) {
      result << "    " << i + 1 << "  " << visibleLine(e[i]) << "\n";
      continue;
    }
    result << "  - " << i + 1 << "  " << (i < e.size() ? visibleLine(e[i]) : "(none)") << "\n";
    result << "  + " << i + 1 << "  " << (i < a.size() ? visibleLine(a[i]) : "(none)") << "\n";
  }
  return result;
}

}  // namespace qiv::test
