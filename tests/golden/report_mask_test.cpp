// The masking of the golden runner: what changes from run to run is masked
// whatever the day, and nothing else is.
#include "tests/golden/report_mask.h"

#include <gtest/gtest.h>

#include <string>

namespace qiv::test {
namespace {

// A page header as the writer lays it out for `date` (without its line end):
// blanks until the line reaches the page width minus the date and its line
// end.
std::string header(const std::string& prefix, const std::string& date, int width) {
  const long long blanks = static_cast<long long>(width) - static_cast<long long>(date.size()) - 1 -
                           static_cast<long long>(prefix.size());
  return "\f    Title\r\n\r\n" + prefix + std::string(blanks > 0 ? blanks : 0, ' ') + date +
         "\r\n____\r\n";
}

TEST(ReportMask, TheDateOfAPageHeaderWhateverTheDay) {
  struct Case {
    const char* what;
    const char* prefix;
    const char* date;
    int width;
  };
  constexpr Case kCases[] = {
      {"seven-letter day", "Qiv, 2.2   X.DOC", "05:17 AM, Tuesday 22 Dec '26", 70},
      {"longest day", "Qiv, 2.2   X.DOC", "09:05 PM, Wednesday 03 Mar '27", 70},
      {"shortest day", "Qiv, 2.2   X.DOC", "12:00 AM, Friday 01 Jan '27", 70},
      {"narrow page", "Qiv, 2.2   X.DOC", "11:59 PM, Sunday 31 Oct '27", 17},
      {"long name", "Qiv, 2.2   a-document-with-a-long-name.doc", "01:02 PM, Monday 04 Jul '27",
       70},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string expected = header(c.prefix, std::string(kDateMask), c.width);
    EXPECT_EQ(maskReport(header(c.prefix, c.date, c.width), c.width), expected);
  }
}

TEST(ReportMask, AHeaderWithWrongBlanksIsLeftForTheComparison) {
  const std::string right = header("Qiv, 2.2   X.DOC", "09:05 PM, Wednesday 03 Mar '27", 70);
  std::string short_by_one = right;
  short_by_one.erase(short_by_one.find("X.DOC") + 5, 1);
  EXPECT_EQ(maskReport(short_by_one, 70), short_by_one);
  // Not the second line after a form feed: no page header.
  const std::string plain =
      "Qiv, 2.2   X.DOC                         05:17 AM, Tuesday 22 Dec '26\r\n";
  EXPECT_EQ(maskReport(plain, 70), plain);
}

TEST(ReportMask, FreeMemoryFiguresOnly) {
  struct Case {
    const char* line;
    const char* masked;
  };
  constexpr Case kCases[] = {
      {"Start, free memory: 2147483647\r\n", "Start, free memory: #\r\n"},
      {"End of First Pass, free memory: 0\r\n", "End of First Pass, free memory: #\r\n"},
      {"End of Second Pass, free memory: -12\r\n", "End of Second Pass, free memory: #\r\n"},
      {"Start, free memory: 12 bytes\r\n", "Start, free memory: 12 bytes\r\n"},
      {"Start, free memory: \r\n", "Start, free memory: \r\n"},
      {"Start, free memory: 12\n", "Start, free memory: 12\n"},
      {" *** Last clause number processed was 12.\r\n",
       " *** Last clause number processed was 12.\r\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(maskReport(c.line, 70), c.masked);
  }
}

}  // namespace
}  // namespace qiv::test
