// The front end's rules without whole screens: the report name proposal, the
// same-name test, glyph output of names and statuses, and the main menu's
// dispatch through its table.
#include "frontend/front_end.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/document_selection.h"
#include "frontend/main_menu.h"
#include "frontend/prompts.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "tests/support/screen_keyboard.h"

namespace qiv::frontend {
namespace {

TEST(ReportNameProposal, Examples) {
  struct Case {
    const char* document;
    const char* report;
  };
  constexpr Case kCases[] = {
      {"CONTRACT.DOC", "CONTRACT.lst"},
      {"LEASE", "LEASE.lst"},
      {"..\\DEEDS\\SALE.TXT", "..\\DEEDS\\SALE.lst"},
      {"C:\\MY.DIR\\SALE.TXT", "C:\\MY.lst"},
      {".\\SALE.TXT", ".lst"},
      {"../deeds/sale.doc", "../deeds/sale.lst"},
      {"contract.final.doc", "contract.lst"},
      {"..", "..lst"},
      {"", ".lst"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.document);
    EXPECT_EQ(proposeReportName(c.document), c.report);
  }
}

TEST(ReportNameProposal, StaysWithinTheFieldAndEndsInLst) {
  struct Case {
    std::string document;
    std::string report;
  };
  // A proposal has at most 49 characters, four of them for .lst, so 45 remain for the name. 45
  // letters stay whole and 46 lose one. The cut at the point comes first: 47 letters with .D lose
  // the ending, then two more letters.
  const Case kCases[] = {
      {std::string(49, 'x'), std::string(45, 'x') + ".lst"},
      {std::string(45, 'x'), std::string(45, 'x') + ".lst"},
      {std::string(46, 'x'), std::string(45, 'x') + ".lst"},
      {std::string(44, 'x') + ".DOC", std::string(44, 'x') + ".lst"},
      {std::string(47, 'x') + ".D", std::string(45, 'x') + ".lst"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.document);
    const std::string proposal = proposeReportName(c.document);
    EXPECT_EQ(proposal, c.report);
    // Ties the lengths written above to the constant: a field made shorter than 49 fails here.
    EXPECT_LE(proposal.size(), static_cast<std::size_t>(kPathLength));
  }
}

TEST(SameName, IgnoresTheCaseOfAsciiLettersOnly) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  // The comparison covers the full length, so a blank at the end makes two names differ. In the
  // fifth case the T and DOC would fold, but the bytes C9 and E9 do not, and that alone makes the
  // names different.
  constexpr Case kCases[] = {
      {"CONTRACT.DOC", "contract.doc", true},
      {"Contract.Doc", "CONTRACT.DOC", true},
      {"CONTRACT.DOC", "CONTRACT.lst", false},
      {"CONTRACT.DOC", "CONTRACT.DOC ", false},
      {"\xc9T\xc9.DOC", "\xe9t\xe9.doc", false},  // only a to z fold
      {"", "", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    EXPECT_EQ(sameNameIgnoringCase(c.a, c.b), c.same);
  }
}

TEST(Glyphs, ControlBytesAreDrawnNotActedOn) {
  platform::Screen screen;
  screen.setAttribute(0x1E);
  // The literal is split because a hexadecimal escape takes in every hexadecimal digit that
  // follows: \x07 directly before b would be read as one larger number. The text ends in the
  // terminal sequence that clears a screen, which must also appear as plain characters.
  writeGlyphsWrapping(screen, 12, 6,
                      std::string("a\x07"
                                  "b\x08"
                                  "c\x0a"
                                  "d\x0d"
                                  "e\x1b[2J",
                                  13));
  EXPECT_EQ(screen.textAt(12, 6, 13), std::string("a\x07"
                                                  "b\x08"
                                                  "c\x0a"
                                                  "d\x0d"
                                                  "e\x1b[2J",
                                                  13));
  // Column 13 holds the byte 7, so a control byte gets the current attribute like any letter.
  EXPECT_EQ(screen.cell(13, 6).attr, 0x1E);
  EXPECT_EQ(screen.bellCount(), 0);
  // 13 bytes from column 12 leave the cursor at column 25. A backspace or carriage return that was
  // acted on would leave it further left, a line feed on a lower row.
  EXPECT_EQ(screen.cursorColumn(), 25);
  EXPECT_EQ(screen.cursorRow(), 6);
  EXPECT_EQ(screen.rowText(7), std::string(80, ' '));
}

TEST(Glyphs, WrapAndScrollAsConsoleOutput) {
  platform::Screen screen;
  // Past the right edge onto the next row, a control byte included.
  writeGlyphsWrapping(screen, 79, 3,
                      "ab\x07"
                      "c");
  EXPECT_EQ(screen.textAt(79, 3, 2), "ab");
  EXPECT_EQ(screen.textAt(1, 4, 2),
            "\x07"
            "c");
  // A control byte in the very last cell scrolls the screen like any byte,
  // and its glyph moves up with its row.
  writeGlyphsWrapping(screen, 80, 25, "\x0d");
  // The last cell is filled first and the scroll follows, so the glyph ends up on row 24 and row
  // 25 is blank.
  EXPECT_EQ(screen.cell(80, 24).ch, 0x0D);
  EXPECT_EQ(screen.cell(80, 25).ch, ' ');
  EXPECT_EQ(screen.textAt(1, 3, 2),
            "\x07"
            "c");  // row 4 moved up to row 3
}

TEST(MainMenu, DispatchesThroughItsTable) {
  // Reads keys from a script, noting row 10 as it is when each key is read.
  struct Peek : test::ScriptedKeyboard {
    // Set after construction, and needed before the first key is read, as readKey goes through it
    // unchecked.
    platform::Screen* screen = nullptr;
    std::string row10;
    std::uint16_t readKey() override {
      // 37 cells are the 27 of the item text, a blank and the nine of LEASE.DOC.
      row10 = screen->textAt(12, 10, 37);
      return ScriptedKeyboard::readKey();
    }
  };
  platform::Screen screen;
  Peek keyboard;
  keyboard.screen = &screen;
  test::RecordingSpeaker speaker;
  platform::Console console{screen, keyboard, speaker};
  platform::ProgramSearch search;
  FrontEnd frontEnd(console, search);
  frontEnd.currentDocumentPath = "LEASE.DOC";
  std::vector<char> done;
  // The text of item 2 has no document name. The menu adds the current one itself, which the check
  // of row 10 below relies on.
  const std::vector<MenuItem> items = {
      {'1', 9, "1.  First", [&](FrontEnd&) { done.push_back('1'); }},
      {'2', 10, "2.  Start Cross Referencing", [&](FrontEnd&) { done.push_back('2'); }},
      {'6', 15, "6.  Last", [&](FrontEnd&) { done.push_back('6'); }},
  };
  struct Case {
    std::uint16_t key;
    bool again;
    std::vector<char> done;
  };
  const Case kCases[] = {
      {platform::keys::printable('2'), true, {'2'}},
      {platform::keys::printable('6'), true, {'6'}},
      // A key the menu takes but whose item this table lacks does nothing.
      {platform::keys::printable('4'), true, {}},
      {platform::keys::kEsc, false, {}},
      {platform::keys::printable('q'), false, {}},
      {platform::keys::printable('Q'), false, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.key);
    // The actions of all cases write to the same list, so it is emptied to show only what this key
    // ran.
    done.clear();
    keyboard.push(c.key);
    EXPECT_EQ(mainMenu(frontEnd, items), c.again);
    EXPECT_EQ(done, c.done);
    // Checked for the leaving keys too: the menu is drawn in full before it reads its key.
    EXPECT_EQ(keyboard.row10, "2.  Start Cross Referencing LEASE.DOC");
  }
  // One key is pushed for each call, so a menu that read a second one would be counted here.
  EXPECT_EQ(keyboard.overruns(), 0);
}

}  // namespace
}  // namespace qiv::frontend
