// Readable comparison of whole texts: a line diff by longest common
// subsequence over the lines between the common start and end.
#include "tests/support/text_diff.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "tests/support/text_lines.h"

namespace qiv::test {

namespace {

// Compares two texts line by line and builds a failure message from the result. The common start
// and end are cut off first, so that the costly table covers only the middle; the whole comparison
// then becomes one list of steps, from which the lines near a difference are printed. Lines keep
// their line ends, so a change from CR LF to LF is a difference and is visible as an escape.
std::string visibleLine(std::string_view line) {
  std::string out = "|";
  for (const unsigned char c : line) {
    switch (c) {
      case '\n':
        out += "\\n";
        // Goes on to the next byte of the line, past the general case below the switch.
        continue;
      case '\r':
        out += "\\r";
        continue;
      case '\f':
        out += "\\f";
        continue;
      case '\t':
        out += "\\t";
        continue;
      default:
        break;
    }
    if (c < 32 || c > 126) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out + "|";
}

// The text is a view into one of the compared texts, so a step must not outlive them.
struct Step {
  char op;           // ' ' in both, '-' expected only, '+' actual only
  std::size_t line;  // 1-based, in the text the line comes from
  std::string_view text;
};

// Beyond this many cells the table costs more than a test should spend; the
// middle is then shown line against line.
constexpr std::size_t kMostCells = 4'000'000;

// The steps that turn e[from..) into a[from..) up to the common ends.
void diffMiddle(const std::vector<std::string_view>& e, const std::vector<std::string_view>& a,
                std::size_t from, std::size_t eEnd, std::size_t aEnd, std::vector<Step>& steps) {
  const std::size_t n = eEnd - from;
  const std::size_t m = aEnd - from;
  // The table has one extra row and column: 1999 lines on each side give exactly 4,000,000 cells
  // and still use it, while 3000 on each side give 9,006,001 and do not.
  if ((n + 1) * (m + 1) > kMostCells) {
    for (std::size_t k = 0; k < std::max(n, m); ++k) {
      if (k < n) steps.push_back({'-', from + k + 1, e[from + k]});
      if (k < m) steps.push_back({'+', from + k + 1, a[from + k]});
    }
    return;
  }
  // lcs[i][j]: the longest common subsequence of e[from+i..eEnd) and
  // a[from+j..aEnd).
  std::vector<std::vector<int>> lcs(n + 1, std::vector<int>(m + 1, 0));
  // Filled from the end backwards, with the extra row and column left at 0, so that the walk below
  // can go forwards and know at each point what is still to be gained.
  for (std::size_t i = n; i-- > 0;) {
    for (std::size_t j = m; j-- > 0;) {
      lcs[i][j] = e[from + i] == a[from + j] ? lcs[i + 1][j + 1] + 1
                                             : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    }
  }
  std::size_t i = 0, j = 0;
  while (i < n || j < m) {
    if (i < n && j < m && e[from + i] == a[from + j]) {
      steps.push_back({' ', from + i + 1, e[from + i]});
      ++i;
      // On a tie the expected line goes first, so a changed line shows as "-" and then "+". The
      // test for j == m also keeps the lookup of column j + 1 inside the table.
      ++j;
    } else if (i < n && (j == m || lcs[i + 1][j] >= lcs[i][j + 1])) {
      steps.push_back({'-', from + i + 1, e[from + i]});
      ++i;
    } else {
      steps.push_back({'+', from + j + 1, a[from + j]});
      ++j;
    }
  }
}

}  // namespace

std::string visible(std::string_view text) {
  std::string out;
  for (const std::string_view line : splitLines(text)) out += visibleLine(line) + "\n";
  return out;
}

::testing::AssertionResult sameText(std::string_view expected, std::string_view actual) {
  if (expected == actual) return ::testing::AssertionSuccess();
  const std::vector<std::string_view> e = splitLines(expected);
  const std::vector<std::string_view> a = splitLines(actual);
  std::size_t first = 0;
  while (first < e.size() && first < a.size() && e[first] == a[first]) ++first;
  std::size_t eEnd = e.size(), aEnd = a.size();
  // Stopping at `first` keeps a line from being counted in both common parts. For "a" against "a",
  // "a" the start takes one line, the end takes none, and the second "a" is left as the added
  // line.
  while (eEnd > first && aEnd > first && e[eEnd - 1] == a[aEnd - 1]) {
    --eEnd;
    --aEnd;
  }

  std::vector<Step> steps;
  for (std::size_t k = 0; k < first; ++k) steps.push_back({' ', k + 1, e[k]});
  diffMiddle(e, a, first, eEnd, aEnd, steps);
  // Common lines carry the number they have in the expected text, even where the actual text has
  // shifted.
  for (std::size_t k = eEnd; k < e.size(); ++k) {
    steps.push_back({' ', k + 1, e[k]});
  }

  auto result = ::testing::AssertionFailure();
  result << "the texts differ from line " << first + 1 << " (expected " << expected.size()
         << " bytes, got " << actual.size()
         << "; - expected only, + got only, with the line numbers of each text):\n";
  constexpr std::size_t kContext = 2;
  std::size_t lastShown = 0;
  bool any = false;
  for (std::size_t k = 0; k < steps.size(); ++k) {
    bool near = false;
    // `low` stops at 0 because the unsigned subtraction would wrap for the first two steps.
    const std::size_t low = k >= kContext ? k - kContext : 0;
    for (std::size_t d = low; d <= k + kContext && d < steps.size(); ++d) {
      near = near || steps[d].op != ' ';
    }
    if (!near) continue;
    // The dots stand between two printed runs only, not before the first or after the last.
    if (any && k > lastShown + 1) result << "  ...\n";
    char number[16];
    std::snprintf(number, sizeof number, "%5zu", steps[k].line);
    result << ' ' << steps[k].op << number << " " << visibleLine(steps[k].text) << "\n";
    lastShown = k;
    any = true;
  }
  return result;
}

}  // namespace qiv::test
