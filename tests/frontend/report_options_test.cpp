// The report options: the screen, the switches, the page size with its
// minimums, the printer sequences in hexadecimal, the error detection
// question, and the settings file each change saves.
#include "frontend/report_options.h"

#include <gtest/gtest.h>

#include <string>

#include "shared/clause_format_presets.h"
#include "tests/frontend/options_test_rig.h"

namespace qiv::frontend {
namespace {

using namespace std::string_literals;
using test::OptionsRig;

// Runs one visit to the menu and gives back its result: true after a choice was carried out, false
// after Esc. The two checks require the script to match the visit exactly, with no key missing and
// none left over. Frames pile up over several visits with the same rig.
bool runMenu(OptionsRig& rig, std::string_view keys) {
  rig.keyboard.type(keys);
  const bool again = reportOptionsMenu(rig.console, rig.panel);
  EXPECT_EQ(rig.keyboard.overruns, 0);
  EXPECT_EQ(rig.keyboard.unread(), 0u);
  return again;
}

std::string rowFrom(const platform::Screen& screen, int column, int row, std::size_t length) {
  return screen.textAt(column, row, static_cast<int>(length));
}

TEST(ReportOptionsMenu, Screen) {
  OptionsRig rig;
  rig.panel.verboseReport = 1;
  rig.panel.pageWidth = 132;
  EXPECT_FALSE(runMenu(rig, "<Esc>"));
  const platform::Screen& shown = rig.keyboard.frames.at(0);
  EXPECT_EQ(shown.textAt(28, 7, 16), "-REPORT OPTIONS-");
  // The test sets the verbose switch and the width; NO and 55 are the values the rig starts with.
  // The trailing space of each row belongs to the text compared.
  const std::string rows[] = {
      "1.  Produce Observations and Errors only.  Currently NO ",
      "2.  Produce a verbose report.              Currently YES ",
      "3.  Set report page width.                 Currently 132 ",
      "4.  Set report page length.                Currently 55 ",
      "5.  Set printer control sequences. ",
  };
  for (int i = 0; i < 5; ++i) EXPECT_EQ(rowFrom(shown, 12, 9 + i, rows[i].size()), rows[i]);
  EXPECT_EQ(shown.textAt(12, 15, 45), std::string(45, '\xC4'));
}

TEST(ReportOptionsMenu, SwitchesAndTheirRecords) {
  struct Case {
    const char* keys;
    std::int16_t errorsOnly;
    std::int16_t verbose;
    const char* records;
  };
  // Each script is the menu digit, the answer and a key for the pause. Yes to the first item also
  // gives $g0, $h0 and $i0 beside its own $s1, while no gives $s0 alone. A wrong key leaves the
  // switch as it was, but its record is still saved.
  constexpr Case kCases[] = {
      {"1y ", 1, 0, "$g0\n$h0\n$i0\n$s1\n"},
      {"1n ", 0, 0, "$s0\n"},
      {"1x ", 0, 0, "$s0\n"},
      {"2Y ", 0, 1, "$b1\n"},
      {"2<Esc> ", 0, 0, "$b0\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    OptionsRig rig;
    // The expected file is built on preset A, so the panel must have the same preset before it is
    // saved.
    shared::applyClauseFormatPreset(rig.panel.clauseFormat, 'A');
    EXPECT_TRUE(runMenu(rig, c.keys));
    EXPECT_EQ(rig.panel.errorsOnly, c.errorsOnly);
    EXPECT_EQ(rig.panel.verboseReport, c.verbose);
    EXPECT_EQ(test::savedAndReloaded(rig.panel), test::presetAFileWith(c.records));
  }
}

TEST(ReportOptionsMenu, VerboseNoShownNextTime) {
  OptionsRig rig;
  rig.panel.verboseReport = 1;
  EXPECT_TRUE(runMenu(rig, "2n "));
  EXPECT_EQ(rowFrom(rig.keyboard.frames.at(1), 12, 7, 37), "Do you want a verbose report [Y/N] : ");
  EXPECT_FALSE(runMenu(rig, "<Esc>"));
  EXPECT_EQ(rowFrom(rig.keyboard.frames.back(), 12, 10, 56),
            "2.  Produce a verbose report.              Currently NO ");
}

TEST(ReportOptionsMenu, PageSize) {
  struct Case {
    const char* keys;
    std::int16_t widthBefore;
    std::int16_t lengthBefore;
    const char* shown;  // the answer's cells at the first key
    std::int16_t width;
    std::int16_t length;
  };
  // A width below 50 becomes 50 and a length below 40 becomes 40. The limit is applied to whatever
  // the question returns, so even Esc raises an old width of 30 to 50, and "wide", read as 0, ends
  // at 50 too. A width of 12345 does not fit the four cells and is shown empty, yet Enter keeps
  // it.
  constexpr Case kCases[] = {
      {"3<CEnd>30<Enter> ", 70, 55, "  70", 50, 55},
      {"3<CEnd>120<Enter> ", 70, 55, "  70", 120, 55},
      {"3<Esc> ", 30, 55, "  30", 50, 55},
      {"3<CEnd>wide<Enter> ", 70, 55, "  70", 50, 55},
      {"3<Enter> ", 12345, 55, "    ", 12345, 55},
      {"3<CEnd>9999<Enter> ", 70, 55, "  70", 9999, 55},
      {"3<CEnd>-5<Enter> ", 70, 55, "  70", 50, 55},
      {"4<CEnd>30<Enter> ", 70, 55, "  55", 70, 40},
      {"4<CEnd>100<Enter> ", 70, 55, "  55", 70, 100},
      {"4<Esc> ", 70, -3, "  -3", 70, 40},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    OptionsRig rig;
    shared::applyClauseFormatPreset(rig.panel.clauseFormat, 'A');
    rig.panel.pageWidth = c.widthBefore;
    rig.panel.pageLength = c.lengthBefore;
    EXPECT_TRUE(runMenu(rig, c.keys));
    EXPECT_EQ(rig.keyboard.frames.at(1).textAt(44, 8, 4), c.shown);
    EXPECT_EQ(rig.panel.pageWidth, c.width);
    EXPECT_EQ(rig.panel.pageLength, c.length);
    // Both sizes are expected in the file, whichever of the two was asked for.
    const std::string records =
        "$j" + std::to_string(c.width) + "\n$k" + std::to_string(c.length) + "\n";
    EXPECT_EQ(test::savedAndReloaded(rig.panel), test::presetAFileWith(records));
  }
}

TEST(ReportOptionsMenu, PageSizeQuestions) {
  OptionsRig rig;
  EXPECT_TRUE(runMenu(rig, "3<Enter> "));
  EXPECT_EQ(rowFrom(rig.keyboard.frames.at(1), 12, 7, 33), "Type the page width in characters");
  EXPECT_TRUE(runMenu(rig, "4<Enter> "));
  // Each visit reads three keys. The first one fills frames 0 to 2, so frame 3 is the second
  // visit's menu and frame 4 its question.
  EXPECT_EQ(rowFrom(rig.keyboard.frames.at(4), 12, 7, 29), "Type the page length in lines");
}

// The printer sequence entry alone, with `keys` for both lines.
void runEntry(OptionsRig& rig, std::string_view keys) {
  rig.keyboard.type(keys);
  printerSequenceEntry(rig.console, rig.panel);
  EXPECT_EQ(rig.keyboard.overruns, 0);
  EXPECT_EQ(rig.keyboard.unread(), 0u);
}

TEST(PrinterSequenceEntry, Sequences) {
  struct Case {
    const char* name;
    std::string setupBefore;
    std::string resetBefore;
    const char* keys;
    // A std::string and not a character pointer, because an expected sequence may hold a zero
    // byte, at which a C string would end.
    std::string setup;
    std::string reset;
  };
  // Two digits make one byte, and a last digit without a partner is dropped: "1b4" gives the
  // single byte 1B. Esc ends the line as well as restoring it, so the "00" typed after it goes to
  // the reset line. The cursor starts behind the text, which is why emptying a line takes Home
  // before Ctrl+End.
  const Case kCases[] = {
      {"typed in lower case", "", "", "1b45<Enter><Enter>", "\x1B\x45", ""},
      {"typed in upper case", "", "", "1B45<Enter><Enter>", "\x1B\x45", ""},
      {"unchanged lines are stored again", "\x1B\x45", "\x9B", "<Enter><Enter>", "\x1B\x45",
       "\x9B"},
      {"an emptied line is an empty sequence", "\x1B\x45", "\x0C", "<Home><CEnd><Enter><Esc>", "",
       "\x0C"},
      {"Esc restores the line shown", "\x1B", "", "<BS><BS>ff<Esc>00<Enter>", "\x1B", "\x00"s},
      {"a digit without a partner makes no byte", "", "", "1b4<Enter>7<Enter>", "\x1B", ""},
      {"Up and Down end a line as Enter does", "", "", "0d<Up>0a<Down>", "\x0D", "\x0A"},
      {"only hex digits enter", "", "", "1g Gb<Enter><Enter>", "\x1B", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    OptionsRig rig;
    rig.panel.printerSetup.assign(c.setupBefore);
    rig.panel.printerReset.assign(c.resetBefore);
    runEntry(rig, c.keys);
    EXPECT_EQ(rig.panel.printerSetup.view(), c.setup);
    EXPECT_EQ(rig.panel.printerReset.view(), c.reset);
  }
}

TEST(PrinterSequenceEntry, ScreenOfBothLines) {
  OptionsRig rig;
  rig.panel.printerSetup.assign("\x1B\x45");
  rig.panel.printerReset.assign("\x9B");
  runEntry(rig, "gg<Enter><Enter>");
  // Refused keys ring the screen's bell here, unlike the two speaker tones of the menu prompt.
  EXPECT_EQ(rig.screen.bellCount(), 2);  // the two g's

  const platform::Screen& first = rig.keyboard.frames.at(0);
  EXPECT_EQ(rowFrom(first, 1, 15, 58),
            "Enter a hex printer set up sequence on the line below ... ");
  EXPECT_EQ(rowFrom(first, 1, 16, 5), "1b45 ");
  EXPECT_EQ(first.cell(1, 16).attr, kInputAttribute);
  // Four digits from column 1 leave the cursor at column 5, behind the text, whereas the question
  // fields start with it on their first cell.
  EXPECT_EQ(first.cursorColumn(), 5);
  EXPECT_EQ(first.cursorRow(), 16);

  // The two refused keys and the first Enter used frames 0 to 2, so frame 3 is the first one of
  // the reset line.
  const platform::Screen& second = rig.keyboard.frames.at(3);
  // This prompt is shorter than the one before it. Comparing all 80 cells proves that no end of
  // the set up prompt, nor of its digits on the next row, is left behind.
  EXPECT_EQ(rowFrom(second, 1, 15, 80),
            "Enter a hex printer reset sequence ..." + std::string(42, ' '));
  EXPECT_EQ(rowFrom(second, 1, 16, 80), "9b" + std::string(78, ' '));
  EXPECT_EQ(second.cursorColumn(), 3);

  EXPECT_EQ(rig.screen.rowText(15), std::string(80, ' '));
  EXPECT_EQ(rig.screen.rowText(16), std::string(80, ' '));
  EXPECT_EQ(rig.screen.attribute(), kNormalAttribute);
}

TEST(PrinterSequenceEntry, SeventyNineDigitsAtMost) {
  OptionsRig rig;
  runEntry(rig, std::string(80, 'a') + "<Enter><Enter>");
  EXPECT_EQ(rig.screen.bellCount(), 1);
  // The line takes 79 digits and the 80th rings the bell. They make 39 whole bytes, and the odd
  // last digit is dropped.
  EXPECT_EQ(rig.panel.printerSetup.view(), std::string(39, '\xAA'));
}

TEST(PrinterSequenceEntry, SequenceLongerThanTheLineIsKeptUnlessEdited) {
  // 45 bytes would need 90 digits, more than the line can hold.
  const std::string longer(45, '\x1B');
  OptionsRig rig;
  rig.panel.printerSetup.assign(longer);
  runEntry(rig, "<Enter><Enter>");
  // The line shows the first 39 bytes.
  std::string digits;
  for (int i = 0; i < 39; ++i) digits += "1b";
  EXPECT_EQ(rig.keyboard.frames.at(0).textAt(1, 16, 80), digits + "  ");
  // An unedited line must not be converted back and stored, or the six bytes that were not shown
  // would be lost.
  EXPECT_EQ(rig.panel.printerSetup.view(), longer);

  OptionsRig edited;
  edited.panel.printerSetup.assign(longer);
  runEntry(edited, "<BS><BS><Enter><Enter>");
  // Once edited, the line replaces the whole sequence: 78 digits less two make 38 bytes, and the
  // hidden six are gone.
  EXPECT_EQ(edited.panel.printerSetup.view(), std::string(38, '\x1B'));
}

TEST(PrinterSequenceEntry, ThroughTheMenuAndTheFile) {
  OptionsRig rig;
  shared::applyClauseFormatPreset(rig.panel.clauseFormat, 'A');
  // The first 5 is the menu choice and the digits after it belong to the set up line. No pause
  // follows the entry, so the script ends with the second Enter.
  EXPECT_TRUE(runMenu(rig, "51b45<Enter>1b40<Enter>"));
  EXPECT_EQ(test::savedAndReloaded(rig.panel),
            test::presetAFileWith("$u\x02\x1b\x45\n$v\x02\x1b\x40\n"));
  // The next visit shows the bytes as typed, in lower case.
  EXPECT_TRUE(runMenu(rig, "5<Enter><Enter>"));
  // The last visit reads three keys: the menu's 5, then one Enter for each line. The last frame
  // but one is therefore the set up line.
  EXPECT_EQ(rowFrom(rig.keyboard.frames.at(rig.keyboard.frames.size() - 2), 1, 16, 5), "1b45 ");
}

TEST(HexText, Table) {
  EXPECT_EQ(hexText(""), "");
  EXPECT_EQ(hexText("\x1B\x45"), "1b45");
  // Bytes above 7F must give two digits each, without sign extension. The s suffix keeps the zero
  // byte in the text.
  EXPECT_EQ(hexText("\x9B\xFF\x00"s), "9bff00");
  EXPECT_EQ(bytesFromHex("1b45"), "\x1B\x45");
  EXPECT_EQ(bytesFromHex("1B45"), "\x1B\x45");
  EXPECT_EQ(bytesFromHex("aBcD"), "\xAB\xCD");
  EXPECT_EQ(bytesFromHex("f"), "");
  EXPECT_EQ(bytesFromHex(""), "");
}

TEST(ErrorDetectionQuestion, AnswersAndScreen) {
  struct Case {
    const char* key;
    std::int16_t before;
    std::int16_t after;
  };
  constexpr Case kCases[] = {
      {"n", 1, 0}, {"Y", 0, 1}, {"x", 0, 0}, {"x", 1, 1}, {"<Esc>", 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.key);
    OptionsRig rig;
    shared::applyClauseFormatPreset(rig.panel.clauseFormat, 'A');
    rig.panel.reportSequenceErrors = c.before;
    rig.keyboard.type(std::string(c.key) + " ");
    // The result is false whatever the answer was, so it does not tell whether the setting
    // changed; that has to be read from the panel.
    EXPECT_FALSE(errorDetectionQuestion(rig.console, rig.panel));
    EXPECT_EQ(rig.panel.reportSequenceErrors, c.after);
    EXPECT_EQ(rig.keyboard.unread(), 0u);
    // The line shows the value from before the question and is not written again after the answer:
    // with 'n' on a set switch it still says YES. It stands on row 17, below the rows that the
    // question clears.
    const std::string currently =
        std::string("Report clause sequence errors:  Currently ") + (c.before ? "YES" : "NO");
    EXPECT_EQ(rowFrom(rig.keyboard.frames.at(0), 12, 17, currently.size()), currently);
    EXPECT_EQ(rowFrom(rig.keyboard.frames.at(0), 12, 7, 41),
              "Report clause sequence problems? [Y/N] : ");
    // The "Currently" line stays until the main menu clears its rows.
    EXPECT_EQ(rowFrom(rig.screen, 12, 17, currently.size()), currently);
    // The setting is saved after a wrong key too, with its value unchanged.
    EXPECT_EQ(test::savedAndReloaded(rig.panel),
              test::presetAFileWith("$m" + std::to_string(c.after) + "\n"));
  }
}

}  // namespace
}  // namespace qiv::frontend
