// The report options screen, the printer sequences in hexadecimal, and the
// error detection question.
#include "frontend/report_options.h"

#include <algorithm>
#include <cstdint>

#include "frontend/line_editor.h"
#include "frontend/prompts.h"

namespace qiv::frontend {

namespace {

// The prompt stands on this row and the entry line on the one below it.
constexpr int kSequenceRow = 15;

// A character that is no hexadecimal digit counts as 0, so a stray one still fills its place in
// the pair and the pairs after it do not shift.
int hexValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return 0;
}

// An answer below the minimum is raised to it without a message: a page width of 30 is stored as
// 50, and so is a shown value that the user wipes, because an empty line reads as 0.
void askPageSize(platform::Console& console, std::string_view question, std::int16_t& field,
                 int minimum) {
  const std::int16_t value = askNumber(console, question, field, true);
  field = static_cast<std::int16_t>(std::max<int>(value, minimum));
}

// One pass of the entry: the sequence as the line leaves it.
shared::PrinterSequence editSequence(platform::Console& console,
                                     const shared::PrinterSequence& present) {
  // Kept apart from `text`, which the editor changes, so that the two can be compared afterwards.
  const std::string shown = hexText(present.view());
  std::string text = shown;
  console.screen.setAttribute(kInputAttribute);
  {
    HexLineEditor editor(console, kHexDigits);
    editor.edit(kSequenceRow + 1, 1, text, true, static_cast<int>(text.size()));
  }
  console.screen.setAttribute(kNormalAttribute);
  // The line shows at most 39 bytes, so converting an untouched line would cut a longer sequence
  // down to those. Once the line is changed, what it holds replaces the whole sequence.
  if (text == shown && present.count > kHexEntryBytes) return present;
  shared::PrinterSequence result;
  result.assign(bytesFromHex(text));
  return result;
}

}  // namespace

// Stops after kHexEntryBytes = 79 / 2 = 39 bytes, that is 78 digits, so the text fits the entry
// line without half a byte at its end.
std::string hexText(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (std::size_t i = 0; i < bytes.size() && i < kHexEntryBytes; ++i) {
    // Without the unsigned type a byte such as 0x9B could be negative, and the shift would give an
    // index in front of the table.
    const auto byte = static_cast<unsigned char>(bytes[i]);
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 0x0F]);
  }
  return text;
}

std::string bytesFromHex(std::string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    // The shift binds tighter than the |, so '1' and 'b' give 0x10 | 0x0B = 0x1B.
    bytes.push_back(static_cast<char>(hexValue(text[i]) << 4 | hexValue(text[i + 1])));
  }
  return bytes;
}

// Runs editSequence twice on the same two rows, once for each sequence, and holds the results in
// locals until both are done.
void printerSequenceEntry(platform::Console& console, shared::ControlPanel& panel) {
  platform::Screen& screen = console.screen;
  screen.writeAt(1, kSequenceRow, "Enter a hex printer set up sequence on the line below ...");
  const shared::PrinterSequence setup = editSequence(console, panel.printerSetup);
  // The second prompt is shorter than the first, so the end of the first would stay visible if the
  // row were not cleared.
  clearRows(screen, 1, kSequenceRow, 1);
  screen.writeAt(1, kSequenceRow, "Enter a hex printer reset sequence ...");
  clearRows(screen, 1, kSequenceRow + 1, 1);
  const shared::PrinterSequence reset = editSequence(console, panel.printerReset);
  clearRows(screen, 1, kSequenceRow, 2);
  // Stored together after the second entry; until then `panel` still holds the old pair.
  panel.printerSetup = setup;
  panel.printerReset = reset;
}

// Same pattern as processingMenu: draw the settings, take one key, act on it. The prompt starts at
// row 15 here, so menuChoice clears rows 7 to 18, and its key range has to match the cases.
bool reportOptionsMenu(platform::Console& console, shared::ControlPanel& panel) {
  platform::Screen& screen = console.screen;
  screen.writeAt(28, 7, "-REPORT OPTIONS-");
  screen.writeAt(kMenuColumn, 9, "1.  Produce Observations and Errors only.  Currently ");
  screen.write(switchText(panel.errorsOnly));
  screen.writeAt(kMenuColumn, 10, "2.  Produce a verbose report.              Currently ");
  screen.write(switchText(panel.verboseReport));
  screen.writeAt(kMenuColumn, 11, "3.  Set report page width.                 Currently ");
  screen.write(std::to_string(panel.pageWidth));
  screen.writeAt(kMenuColumn, 12, "4.  Set report page length.                Currently ");
  screen.write(std::to_string(panel.pageLength));
  screen.writeAt(kMenuColumn, 13, "5.  Set printer control sequences.");

  switch (menuChoice(console, 7, 15, '1', '5')) {
    case '1':
      askSwitch(console, "Do you want 'Observations and Errors' only [Y/N] : ", panel.errorsOnly);
      return true;
    case '2':
      askSwitch(console, "Do you want a verbose report [Y/N] : ", panel.verboseReport);
      return true;
    case '3':
      askPageSize(console, "Type the page width in characters", panel.pageWidth, kMinimumPageWidth);
      return true;
    case '4':
      askPageSize(console, "Type the page length in lines", panel.pageLength, kMinimumPageLength);
      return true;
    case '5':
      printerSequenceEntry(console, panel);
      return true;
    default:
      return false;
  }
}

// There is no menu to come back to, so the answer is false whatever key was pressed, and one
// question is the whole visit.
bool errorDetectionQuestion(platform::Console& console, shared::ControlPanel& panel) {
  console.screen.writeAt(kMenuColumn, 17, "Report clause sequence errors:  Currently ");
  console.screen.write(switchText(panel.reportSequenceErrors));
  askSwitch(console, "Report clause sequence problems? [Y/N] : ", panel.reportSequenceErrors);
  return false;
}

}  // namespace qiv::frontend
