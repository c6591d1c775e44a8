// Masking the parts of a report that change from run to run.
#include "tests/golden/report_mask.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "tests/support/text_lines.h"

namespace qiv::test {

namespace {

// The line without its CR LF; false when it does not end with CR LF.
bool body(std::string_view line, std::string_view& out) {
  if (line.size() < 2 || line.substr(line.size() - 2) != "\r\n") return false;
  out = line.substr(0, line.size() - 2);
  return true;
}

bool isFigure(std::string_view s) {
  if (!s.empty() && s.front() == '-') s.remove_prefix(1);
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
  });
}

constexpr std::string_view kMemoryCaptions[] = {
    "Start, free memory: ", "End of First Pass, free memory: ",
    "End of Second Pass, free memory: "};

std::string maskMemory(std::string_view line) {
  std::string_view text;
  if (!body(line, text)) return std::string(line);
  for (const std::string_view caption : kMemoryCaptions) {
    if (text.substr(0, caption.size()) == caption && isFigure(text.substr(caption.size()))) {
      return std::string(caption) + std::string(kMemoryMask) + "\r\n";
    }
  }
  return std::string(line);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the date text ("%I:%M %p, %A %d %b '%y" in the C locale, as
// "09:05 PM, Wednesday 03 Mar '27") that ends `text`, or 0 when it does not
// end with one.
std::size_t dateAtEnd(std::string_view text) {
  static constexpr std::string_view kDays[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                               "Friday", "Saturday", "Sunday"};
  static constexpr std::string_view kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (const std::string_view day : kDays) {
    const std::size_t length = 21 + day.size();
    if (text.size() < length) continue;
    const std::string_view d = text.substr(text.size() - length);
    const auto at = [&](std::size_t i) { return d[i]; };
    const bool time = isDigit(at(0)) && isDigit(at(1)) && at(2) == ':' && isDigit(at(3)) &&
                      isDigit(at(4)) && at(5) == ' ' && (at(6) == 'A' || at(6) == 'P') &&
                      at(7) == 'M' && d.substr(8, 2) == ", ";
    if (!time || d.substr(10, day.size()) != day) continue;
    const std::string_view rest = d.substr(10 + day.size());  // " dd Mon 'yy"
    bool month = false;
    for (const std::string_view m : kMonths) month = month || rest.substr(4, 3) == m;
    if (rest[0] == ' ' && isDigit(rest[1]) && isDigit(rest[2]) && rest[3] == ' ' && month &&
        rest[7] == ' ' && rest[8] == '\'' && isDigit(rest[9]) && isDigit(rest[10])) {
      return length;
    }
  }
  return 0;
}

// The blanks that the page header writes before a date text of `dateLength`
// characters (its line end included) after `written` characters.
std::size_t blanksBefore(std::size_t written, std::size_t dateLength, int pageWidth) {
  const long long target = static_cast<long long>(pageWidth) - static_cast<long long>(dateLength);
  return target > static_cast<long long>(written) ? static_cast<std::size_t>(target) - written : 0;
}

std::string maskDate(std::string_view line, int pageWidth) {
  std::string_view text;
  if (!body(line, text)) return std::string(line);
  const std::size_t found = dateAtEnd(text);
  if (found == 0) return std::string(line);
  const std::size_t dateStart = text.size() - found;
  const std::size_t dateLength = found + 1;  // and its "\n"
  std::size_t written = dateStart;
  while (written > 0 && text[written - 1] == ' ') --written;
  // The blanks must be what the rule gives for the real date, else the line
  // is left for the comparison to show; a document name may end in blanks
  // of its own, which then count as written.
  const std::size_t blanks = dateStart - written;
  const std::size_t expected = blanksBefore(written, dateLength, pageWidth);
  if (blanks < expected) return std::string(line);
  const std::size_t prefix = dateStart - expected;
  std::string out(text.substr(0, prefix));
  out.append(blanksBefore(prefix, kDateMask.size() + 1, pageWidth), ' ');
  out += kDateMask;
  out += "\r\n";
  return out;
}

}  // namespace

std::string maskReport(std::string_view report, int pageWidth) {
  const std::vector<std::string_view> lines = splitLines(report);
  std::string out;
  out.reserve(report.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The version line of a page header is the second line after the line
    // that begins with the form feed.
    const bool versionLine = i >= 2 && !lines[i - 2].empty() && lines[i - 2].front() == '\f' &&
                             lines[i].substr(0, 11) == "Qiv, 2.2   ";
    out += versionLine ? maskDate(lines[i], pageWidth) : maskMemory(lines[i]);
  }
  return out;
}

}  // namespace qiv::test
