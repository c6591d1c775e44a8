// Splitting plain text into lines and joining wrapped lines.
#include "tools/modern/plain_text.h"

#include <vector>

namespace qiv::tools::modern {

namespace {

// Cuts plain text at its line ends and makes each line a paragraph, or folds hard-wrapped lines
// back into the paragraph they belong to. Both readers get their lines from linesOf as views into
// the caller's text and copy what they keep into strings, so the result does not depend on that
// text. The joining reader also asks opensWithNumber whether an indented line starts a paragraph
// of its own.
std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || text[i] == '\r') {
      lines.push_back(text.substr(start, i - start));
      // CR LF counts as one end: without this skip "a\r\nb" would give an empty line between its
      // two.
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  // Text that ends with a line end leaves nothing over, so "a\n" gives one line, not two.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

bool opensWithNumber(std::string_view line) {
  std::string_view s = trimmed(line);
  const std::size_t end = s.find_first_of(" \t");
  std::string_view word = s.substr(0, end);
  if (word.empty()) return false;
  if (word.front() == '(') {
    // (a), (iv), (1), (12A)
    const std::size_t close = word.find(')');
    // The position of ')' is one more than the characters inside, so one to five pass: "(12A)" has
    // it at 4, while "()" has it at 1 and fails.
    if (close == std::string_view::npos || close < 2 || close > 6) return false;
    for (char c : word.substr(1, close - 1)) {
      if (!isDigit(c) && !isLetter(c)) return false;
    }
    return true;
  }
  // 1  1.  2.1  3.4.1  12A.  a)  iv.  A.
  std::size_t i = 0;
  if (isDigit(word[0])) {
    while (i < word.size() && (isDigit(word[i]) || word[i] == '.')) ++i;
    // "12A." goes digits, one letter, mark, and i reaches the end; "12th" stops at 3 of 4 and
    // fails.
    if (i < word.size() && isLetter(word[i])) ++i;
    if (i < word.size() && (word[i] == '.' || word[i] == ')')) ++i;
    return i == word.size();
  }
  while (i < word.size() && isLetter(word[i]) && i < 5) ++i;
  // The size test comes first and keeps word[i] in range. Several letters must all be Roman
  // numerals: "iv." passes, "the." does not.
  return i > 0 && i + 1 == word.size() && (word[i] == '.' || word[i] == ')') &&
         (i == 1 || word.find_first_not_of("ivxlcdmIVXLCDM") == i);
}

ReadDocument readPlainText(std::string_view text) {
  ReadDocument out;
  for (const std::string_view line : linesOf(text))
    out.paragraphs.push_back({"", std::string(line)});
  return out;
}

ReadDocument readJoinedText(std::string_view text) {
  ReadDocument out;
  bool open = false;  // the last paragraph takes more lines
  for (const std::string_view line : linesOf(text)) {
    const std::string_view body = trimmed(line);
    if (body.empty()) {
      out.paragraphs.emplace_back();
      open = false;
      continue;
    }
    const bool indented = isBlank(line.front());
    if (open && !(indented && opensWithNumber(line))) {
      std::string& last = out.paragraphs.back().text;
      last += ' ';
      last += body;
      continue;
    }
    // Only trailing blanks go, so a paragraph's first line keeps its indent.
    std::string_view kept = line;
    while (!kept.empty() && isBlank(kept.back())) kept.remove_suffix(1);
    out.paragraphs.push_back({"", std::string(kept)});
    open = true;
  }
  return out;
}

}  // namespace qiv::tools::modern
