// The pager's history after going back a line near the start of the report:
// the offsets and the line count hold exactly the lines up to the one above
// the cursor row, so that the next Down shows the line after it; and the rows
// below the cursor when a Down reads a printer marker line.
#include "browser/pager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace qiv::browser {
namespace {

class StringSource final : public ByteSource {
 public:
  explicit StringSource(std::string bytes) : bytes_(std::move(bytes)) {}
  std::ptrdiff_t read(unsigned char* buffer, std::size_t size) override {
    const std::size_t n = std::min(size, bytes_.size() - std::min(at_, bytes_.size()));
    std::memcpy(buffer, bytes_.data() + at_, n);
    at_ += n;
    return static_cast<std::ptrdiff_t>(n);
  }
  bool seek(std::uint64_t offset) override {
    at_ = static_cast<std::size_t>(offset);
    return true;
  }

 private:
  std::string bytes_;
  std::size_t at_ = 0;
};

// Numbered lines "line 1" ..., after a printer marker line when `marker`.
std::string report(bool marker, int lines) {
  std::string text = marker ? "!Qv!\x1B\x45\r\n" : "";
  for (int i = 1; i <= lines; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

enum Step { kDown, kUp };

// How row text begins for "line N" (N below 1000).
std::string shownLine(int n) {
  const std::string text = "line " + std::to_string(n);
  return text + std::string(8 - text.size(), ' ');
}

TEST(Pager, GoingBackALineNearTheStartKeepsAnExactHistory) {
  struct Case {
    const char* name;
    bool marker;
    std::vector<Step> steps;  // after the first page
    int cursorRow;
    std::size_t offsets;  // entries of the history: the lines read up to row above the cursor
    int firstRowLine;     // the number shown on row 1
    int nextLine;         // what Down shows next
  };
  const Case kCases[] = {
      {"first page: no earlier line", false, {kUp}, 24, 23, 1, 24},
      {"first line just above", false, {kDown, kUp}, 2, 1, 1, 2},
      {"twice back to the start", false, {kDown, kDown, kUp, kUp}, 2, 1, 1, 2},
      {"back past the start", false, {kDown, kUp, kUp}, 2, 1, 1, 2},
      {"only the marker above", true, {kUp}, 23, 23, 1, 23},
      {"the marker and line 1 above", true, {kDown, kDown, kUp}, 2, 2, 1, 2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    StringSource source(report(c.marker, 100));
    ReportReader reader(source);
    platform::Screen screen;
    screen.setWindow(1, 1, platform::Screen::kColumns, kTextRows);
    screen.setAutoAdvance(false);
    Pager pager(screen, reader);
    pager.showNextPage();
    for (Step step : c.steps) {
      if (step == kDown) {
        pager.showNextLine();
      } else {
        pager.goBackLine();
      }
    }
    EXPECT_EQ(pager.cursorRow(), c.cursorRow);
    EXPECT_EQ(pager.offsets().size(), c.offsets);
    EXPECT_EQ(pager.lineCount(), static_cast<std::int64_t>(c.offsets));
    EXPECT_EQ(screen.rowText(1).substr(0, 8), shownLine(c.firstRowLine));
    ASSERT_TRUE(pager.showNextLine());
    // The row the line went to: the last one when the area scrolled.
    const int row = pager.cursorRow() == kTextRows ? kTextRows - 1 : pager.cursorRow() - 1;
    EXPECT_EQ(screen.rowText(row).substr(0, 8), shownLine(c.nextLine));
  }
}

// A printer marker line between the line going back brought onto row 1 and
// the line below it: the Down that reads the marker leaves that line on its
// row, and no later Up shows the screen with a hole where it was.
TEST(Pager, ReadingAPrinterMarkerLeavesTheLineBelowTheCursor) {
  std::string text;
  for (int i = 1; i <= 30; ++i) {
    if (i == 24) text += "!Qv!\x1B\x45\r\n";
    text += "line " + std::to_string(i) + "\r\n";
  }
  StringSource source(text);
  ReportReader reader(source);
  platform::Screen screen;
  screen.setWindow(1, 1, platform::Screen::kColumns, kTextRows);
  screen.setAutoAdvance(false);
  Pager pager(screen, reader);
  pager.showNextPage();  // lines 1 to 23
  pager.showNextPage();  // the marker, lines 24 to 30
  pager.goBackLine();    // line 23 onto row 1
  ASSERT_EQ(pager.cursorRow(), 2);
  const auto expectRows = [&](int firstLine, const char* when) {
    SCOPED_TRACE(when);
    for (int row = 1; row <= 30 - firstLine + 1; ++row) {
      EXPECT_EQ(screen.rowText(row).substr(0, 8), shownLine(firstLine + row - 1)) << row;
    }
  };
  expectRows(23, "after Up");
  ASSERT_TRUE(pager.showNextLine());  // the marker
  EXPECT_EQ(pager.cursorRow(), 2);
  expectRows(23, "after the Down that read the marker");
  pager.goBackLine();  // line 22 onto row 1
  expectRows(22, "after a second Up");
  ASSERT_TRUE(pager.showNextLine());  // line 23 again
  ASSERT_TRUE(pager.showNextLine());  // the marker
  ASSERT_TRUE(pager.showNextLine());  // line 24 again
  EXPECT_EQ(pager.cursorRow(), 4);
  expectRows(22, "after reading down to line 24 again");

  // The flash to the end, stopped by a key after its first line, which is
  // the marker: line 24 stays below line 23.
  pager.goBackLine();                 // line 21 onto row 1
  pager.goBackLine();                 // line 20 onto row 1
  ASSERT_TRUE(pager.showNextLine());  // line 21 again
  ASSERT_TRUE(pager.showNextLine());  // line 22 again
  ASSERT_TRUE(pager.showNextLine());  // line 23 again
  int lines = 0;
  pager.flash([&] { return ++lines == 1; });
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(pager.cursorRow(), 5);
  expectRows(20, "after a flash stopped after the marker");
}

}  // namespace
}  // namespace qiv::browser
