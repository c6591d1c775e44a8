// The browser's text area: lines read from the report onto the rows, scrolling,
// paging forward and back, and the flash to the end.
#include "browser/pager.h"

#include <algorithm>
#include <string_view>

namespace qiv::browser {

namespace {

struct CommandKey {
  int character;
  Command command;
};

constexpr int kEsc = 27;
constexpr int kCtrlX = 24;

constexpr CommandKey kCommandKeys[] = {
    {'2', Command::NextLine}, {10, Command::NextLine},    {'3', Command::NextPage},
    {' ', Command::NextPage}, {'9', Command::PageBack},   {'8', Command::LineBack},
    {'7', Command::Start},    {'1', Command::Flash},      {kEsc, Command::Quit},
    {'q', Command::Quit},     {kCtrlX, Command::Nothing},
};

constexpr int kShownColumns = platform::Screen::kColumns;
// Page Up takes back the 23 lines shown and a screen of 24 lines before them;
// the entry under those is where the new page starts.
constexpr int kPageBackPops = 47;

}  // namespace

Command commandFor(int character) {
  for (const CommandKey& key : kCommandKeys) {
    if (key.character == character) return key.command;
  }
  return Command::Help;
}

bool isForward(Command command) {
  return command == Command::NextLine || command == Command::NextPage;
}

Pager::Pager(platform::Screen& screen, ReportReader& reader) : screen_(screen), reader_(reader) {}

void Pager::drawLine(const ReportLine& line) {
  const int shown = static_cast<int>(std::min<std::size_t>(line.length, kShownColumns));
  // Glyphs, so that the report's bytes are shown and never obeyed.
  screen_.moveCursor(1, cursorRow_);
  screen_.writeGlyphs(line.text().substr(0, static_cast<std::size_t>(shown)),
                      platform::GlyphEdge::Cut);
  // Where console output leaves the cursor: after the text, or back in
  // column 1 of the same row when the text filled it.
  screen_.moveCursor(shown < kShownColumns ? shown + 1 : 1, cursorRow_);
  if (shown < kShownColumns) screen_.clearToEndOfRow();
}

bool Pager::readLine(bool show) {
  const std::uint64_t offset = reader_.tell();
  screen_.moveCursor(1, cursorRow_);
  if (!reader_.readLine(line_)) return false;
  ++lineCount_;
  stack_.push(offset);
  // A printer marker line is on no row and leaves the cursor row as it is:
  // after going back a line that row may still show the next line to read.
  if (line_.text().starts_with(kPrinterMarker)) return true;
  screen_.clearToEndOfRow();
  if (!show) return true;
  drawLine(line_);
  if (++cursorRow_ > kTextRows) {
    screen_.moveCursor(1, 1);
    screen_.deleteRow();
    screen_.moveCursor(1, kTextRows);
    screen_.clearToEndOfRow();
    cursorRow_ = kTextRows;
  }
  return true;
}

void Pager::carryOut(Command command) {
  switch (command) {
    case Command::NextLine:
      showNextLine();
      break;
    case Command::NextPage:
      showNextPage();
      break;
    case Command::PageBack:
      goBackPage();
      break;
    case Command::LineBack:
      goBackLine();
      break;
    case Command::Start:
      goToStart();
      break;
    default:
      break;
  }
}

void Pager::showNextPage() {
  screen_.setAttribute(kTextAttribute);
  screen_.clearWindow();
  cursorRow_ = 1;
  for (int read = 0; read < kPageLines; ++read) {
    if (!readLine(true)) break;
  }
}

void Pager::takeBackLine() {
  stack_.pop();
  --lineCount_;
}

void Pager::goBackPage() {
  for (int i = 0; i < kPageBackPops; ++i) takeBackLine();
  const std::uint64_t offset = stack_.pop();
  lineCount_ = std::max<std::int64_t>(lineCount_ - 1, 0);
  reader_.seek(offset);
  showNextPage();
}

bool Pager::isHiddenLineAt(std::uint64_t offset) {
  reader_.seek(offset);
  ReportLine line;
  return !reader_.readLine(line) || line.text().starts_with(kPrinterMarker);
}

void Pager::goBackLine() {
  const OffsetStack savedStack = stack_;
  const std::int64_t savedCount = lineCount_;
  const std::uint64_t savedOffset = reader_.tell();

  // Take back the lines shown above the cursor row, and with them the printer
  // marker lines read among or after them, which are on no row (the reset
  // line at the end of a report is one); the last line taken is the first
  // line shown.
  std::uint64_t firstShown = savedOffset;
  for (int row = 1; row < cursorRow_;) {
    if (stack_.empty()) {
      firstShown = 0;
      break;
    }
    firstShown = stack_.pop();
    --lineCount_;
    if (!isHiddenLineAt(firstShown)) ++row;
  }
  // The nearest earlier line that is shown (printer marker lines are not).
  // An empty stack answers offset 0, the start of the report: offsets only
  // grow from the bottom of the stack to its top, so an earlier line lies
  // below `firstShown`.
  for (;;) {
    const std::uint64_t before = stack_.pop();
    lineCount_ = std::max<std::int64_t>(lineCount_ - 1, 0);
    if (before >= firstShown) break;
    if (!isHiddenLineAt(before)) {
      reader_.seek(before);
      screen_.moveCursor(1, 1);
      screen_.insertRow();
      cursorRow_ = 1;
      readLine(true);
      return;
    }
    firstShown = before;
  }
  // No earlier line: the screen stays, and so does the history of the lines
  // up to the one above the cursor row.
  stack_ = savedStack;
  lineCount_ = savedCount;
  reader_.seek(savedOffset);
}

void Pager::goToStart() {
  stack_.clear();
  lineCount_ = 0;
  reader_.seek(0);
  showNextPage();
}

void Pager::flash(const std::function<bool()>& stop) {
  // The cursor row is not cleared first: each line read clears it as it is
  // drawn, and a printer marker line read there leaves it, so that a flash
  // stopped after one marker line keeps the line below the cursor on show.
  while (readLine(true)) {
    if (stop()) break;
  }
}

}  // namespace qiv::browser
