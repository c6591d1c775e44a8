// The text area of the browser: reading report lines onto rows 1 to 24, the
// movement commands, and the table of keys that choose the commands.
#pragma once

#include <cstdint>
#include <functional>

#include "browser/offset_stack.h"
#include "browser/report_reader.h"
#include "platform/screen.h"

namespace qiv::browser {

/// What a key asks the browser to do.
enum class Command { NextLine, NextPage, PageBack, LineBack, Start, Flash, Quit, Nothing, Help };

/// The command of a command character (see commandCharacter): Down or '2' and
/// Enter the next line, Page Down or '3' and space the next page, Page Up or
/// '9' back a page, Up or '8' back a line, Home or '7' the start, End or '1'
/// the flash, Esc and 'q' quit, Ctrl-X nothing, every other key the help box.
Command commandFor(int character);
/// The commands that read forward (next line, next page): they do nothing in
/// the end mode.
bool isForward(Command command);

inline constexpr std::uint8_t kTextAttribute = 0x1E;
inline constexpr int kTextRows = 24;
inline constexpr int kPageLines = 23;

/// The lines of the report on the text area (rows 1 to 24 of the screen, the
/// current window) and the history of the lines read. Both references must
/// outlive the pager.
class Pager {
 public:
  Pager(platform::Screen& screen, ReportReader& reader);

  /// Carries out one of the movement commands (NextLine, NextPage, PageBack,
  /// LineBack, Start); the others are not the pager's.
  void carryOut(Command command);
  /// Reads and shows one line at the cursor row, scrolling the text area when
  /// the row passes 24. False when the text had ended.
  bool showNextLine() { return readLine(true); }
  /// Clears the text area and shows up to 23 lines from row 1.
  void showNextPage();
  /// Back a screen (counted as 24 lines): the page that starts 25 lines above
  /// the first line shown, or at the start of the report.
  void goBackPage();
  /// Shows the line before the first line shown on row 1, moving the rest
  /// down, and leaves the cursor on row 2; the following Down commands read
  /// the lines already shown again. When no shown line comes before the first
  /// one, nothing changes.
  void goBackLine();
  void goToStart();
  /// Reads and shows lines until the text ends or `stop`, asked after each
  /// line, answers true.
  void flash(const std::function<bool()>& stop);

  /// The last read came to the end of the report.
  bool atEnd() const { return reader_.atEnd(); }
  /// The row on which the next line read is shown (1 to 24).
  int cursorRow() const { return cursorRow_; }
  /// Lines read, less those taken back.
  std::int64_t lineCount() const { return lineCount_; }
  const OffsetStack& offsets() const { return stack_; }

 private:
  bool readLine(bool show);
  void drawLine(const ReportLine& line);
  void takeBackLine();
  bool isHiddenLineAt(std::uint64_t offset);

  platform::Screen& screen_;
  ReportReader& reader_;
  OffsetStack stack_;
  std::int64_t lineCount_ = 0;
  int cursorRow_ = 1;
  ReportLine line_;
};

}  // namespace qiv::browser
