// The line editor: every key by its BIOS code in insert and overwrite mode,
// the bell, the undo copy, and what it draws, on the screen model.
#include "frontend/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "tests/frontend/line_editor_test_keys.h"
#include "tests/support/screen_keyboard.h"
#include "tests/xref/failing_allocations.h"

namespace qiv::frontend {
namespace {

// Drives LineEditor and HexLineEditor with scripted keys against an in-memory screen, then
// compares the returned key code, the edited string, the bell count and the drawn cells. Keys have
// to be queued before edit is called, since edit keeps reading until a key such as Enter, Esc, Up
// or Down ends it. The console is declared last because it is built from the three members above
// it, and C++ constructs members in declaration order. The table tests take a new rig per row,
// while the field and drawing tests reuse one to see what carries over between edits.
struct Rig {
  platform::Screen screen;
  test::ScriptedKeyboard keyboard;
  test::RecordingSpeaker speaker;
  platform::Console console{screen, keyboard, speaker};

  // keysFrom builds the whole list before the loop starts, so a misspelt key name throws with
  // nothing queued.
  void type(std::string_view script) {
    for (std::uint16_t key : test::keysFrom(script)) keyboard.push(key);
  }
};

// One edit as a table row. The cursor is a zero-based offset into the text: "ac" with cursor 1 and
// the key b gives "abc". The maxLength is the width of the entry, and keys uses the notation of
// keysFrom.
struct Case {
  const char* name;
  const char* text;
  int maxLength;
  int cursor;
  const char* keys;
  const char* expected;
  int result;
  int bells;
};

// Two rows worth tracing. In "one two  three" Ctrl-Left goes from 14 to 9, X lands there and
// leaves the cursor at 10, the next Ctrl-Left returns to 9 and the third reaches 4, where Y goes
// in. In overwrite mode, Backspace at offset 2 of "abc" blanks the b and stands on offset 1, so x
// then gives "axc".
constexpr Case kCases[] = {
    {"typing into an empty text", "", 10, 0, "abc<Enter>", "abc", kEditEnter, 0},
    {"insert at the cursor", "ac", 10, 1, "b<Enter>", "abc", kEditEnter, 0},
    {"full text in insert mode rings", "abc", 3, 3, "d<Enter>", "abc", kEditEnter, 1},
    {"full text, inside, insert mode rings", "abc", 3, 1, "d<Enter>", "abc", kEditEnter, 1},
    {"Insert then overwrite a full text", "abc", 3, 0, "<Ins>xy<Enter>", "xyc", kEditEnter, 0},
    {"overwrite at the end appends", "ab", 3, 2, "<Ins>c<Enter>", "abc", kEditEnter, 0},
    {"overwrite at the end of a full text rings", "abc", 3, 3, "<Ins>d<Enter>", "abc", kEditEnter,
     1},
    {"Insert twice is insert again", "abc", 5, 0, "<Ins><Ins>x<Enter>", "xabc", kEditEnter, 0},
    {"number shown right-aligned, Ctrl-End, typed", "  70", 4, 0, "<CEnd>80<Enter>", "80",
     kEditEnter, 0},
    {"Esc gives back the text of the start", "abc", 10, 3, "<BS><BS>xy<Esc>", "abc", kEditEsc, 0},
    {"Esc after Ctrl-Home", "abc", 10, 3, "<CHome><Esc>", "abc", kEditEsc, 0},
    {"Enter drops trailing blanks only", "", 20, 0, "  a b   <Enter>", "  a b", kEditEnter, 0},
    {"Up ends the edit", "ab  ", 10, 0, "<Up>", "ab", kEditUp, 0},
    {"Down ends the edit", "  ", 10, 0, "<Down>", "", kEditDown, 0},
    {"Backspace at the start is silent", "abc", 10, 0, "<BS><Enter>", "abc", kEditEnter, 0},
    {"Backspace in insert mode closes the gap", "abc", 10, 2, "<BS><Enter>", "ac", kEditEnter, 0},
    {"Backspace in overwrite mode blanks and moves onto it", "abc", 10, 2, "<Ins><BS>x<Enter>",
     "axc", kEditEnter, 0},
    {"Backspace in overwrite mode keeps the length", "abc", 10, 3, "<Ins><BS><BS><Home>z<Enter>",
     "z", kEditEnter, 0},
    {"Delete in insert mode", "abc", 10, 1, "<Del><Enter>", "ac", kEditEnter, 0},
    {"Delete at the end does nothing, silently", "abc", 10, 3, "<Del><Enter>", "abc", kEditEnter,
     0},
    {"Delete in overwrite mode types a blank", "abc", 10, 1, "<Ins><Del><Enter>", "a c", kEditEnter,
     0},
    {"overwrite Delete at the end of a short text appends a blank", "ab", 4, 2,
     "<Ins><Del>x<Enter>", "ab x", kEditEnter, 0},
    {"overwrite Delete at the end of a full text rings", "abc", 3, 3, "<Ins><Del><Enter>", "abc",
     kEditEnter, 1},
    {"Left at the start rings", "abc", 10, 0, "<Left>x<Enter>", "xabc", kEditEnter, 1},
    {"Right at the end rings", "abc", 10, 3, "<Right>x<Enter>", "abcx", kEditEnter, 1},
    {"Ctrl-Left at the start rings", "abc", 10, 0, "<CLeft><Enter>", "abc", kEditEnter, 1},
    {"Ctrl-Right at the end rings", "abc", 10, 3, "<CRight><Enter>", "abc", kEditEnter, 1},
    {"Left and Right move one", "abc", 10, 1, "<Left>x<Right><Right>y<Enter>", "xabyc", kEditEnter,
     0},
    {"Ctrl-Left stops at word starts", "one two  three", 20, 14, "<CLeft>X<CLeft><CLeft>Y<Enter>",
     "one Ytwo  Xthree", kEditEnter, 0},
    {"Ctrl-Left inside the first word goes to the start", "one two", 20, 2, "<CLeft>X<Enter>",
     "Xone two", kEditEnter, 0},
    {"Ctrl-Right stops at word starts, then the end", "one  two", 20, 0,
     "<CRight>X<CRight>Y<Enter>", "one  XtwoY", kEditEnter, 0},
    {"Ctrl-Right over trailing blanks to the end", "ab  ", 20, 0, "<CRight>X<Enter>", "ab  X",
     kEditEnter, 0},
    {"Home and End", "abc", 10, 1, "<Home>X<End>Y<Enter>", "XabcY", kEditEnter, 0},
    {"Ctrl-Home deletes before the cursor", "abcdef", 10, 3, "<CHome>X<Enter>", "Xdef", kEditEnter,
     0},
    {"Ctrl-End deletes from the cursor", "abcdef", 10, 3, "<CEnd>X<Enter>", "abcX", kEditEnter, 0},
    {"Ctrl-H is not Backspace", "ab", 10, 2, "<CtrlH><Enter>", "ab", kEditEnter, 1},
    {"Tab, F1 and Alt keys are refused", "ab", 10, 2, "<Tab><F1><AltX><Enter>", "ab", kEditEnter,
     3},
    {"a character of the upper half is refused", "ab", 10, 2, "<x82><Enter>", "ab", kEditEnter, 1},
    {"a cursor offset past the text starts at its end", "ab", 10, 9, "c<Enter>", "abc", kEditEnter,
     0},
};

TEST(LineEditor, Keys) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new rig and editor per row keep bell counts, leftover keys and the Insert toggle of one
    // row out of the next.
    Rig rig;
    rig.type(c.keys);
    LineEditor editor(rig.console, c.maxLength);
    std::string text = c.text;
    // The editor takes row before column, here row 5 and column 10, while the screen's own calls
    // take column first. The text is both input and output.
    EXPECT_EQ(editor.edit(5, 10, text, true, c.cursor), c.result);
    EXPECT_EQ(text, c.expected);
    EXPECT_EQ(rig.screen.bellCount(), c.bells);
    EXPECT_TRUE(rig.speaker.tones.empty()) << "the bell is not the two-tone warning";
    EXPECT_EQ(rig.keyboard.overruns(), 0);
  }
}

TEST(LineEditor, HexEditorTakesOnlyHexDigits) {
  // The digit filter also covers the blank that Delete types in overwrite mode, so that key rings
  // once and leaves "1b" whole. The three keys g, G and blank ring three times.
  constexpr Case kHex[] = {
      {"digits and both cases", "", 10, 0, "09afAF<Enter>", "09afAF", kEditEnter, 0},
      {"g, G and a blank refused", "1b", 10, 2, "gG <Enter>", "1b", kEditEnter, 3},
      {"overwrite Delete types a blank, refused", "1b", 10, 0, "<Ins><Del><Enter>", "1b",
       kEditEnter, 1},
      {"Backspace still works", "1b45", 10, 4, "<BS><BS><Enter>", "1b", kEditEnter, 0},
  };
  for (const Case& c : kHex) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.type(c.keys);
    HexLineEditor editor(rig.console, c.maxLength);
    std::string text = c.text;
    EXPECT_EQ(editor.edit(16, 1, text, true, c.cursor), c.result);
    EXPECT_EQ(text, c.expected);
    EXPECT_EQ(rig.screen.bellCount(), c.bells);
  }
}

TEST(LineEditor, FieldsBeforeAndAfterAnEdit) {
  Rig rig;
  LineEditor editor(rig.console, 8);
  // Before the first edit both fields hold -1, which no real length or offset can be.
  EXPECT_EQ(editor.currentLength(), -1);
  EXPECT_EQ(editor.exitOffset(), -1);
  EXPECT_TRUE(editor.insertMode());
  EXPECT_EQ(editor.maxLength(), 8);

  // Typing abcd puts the cursor at 4 and Left moves it to 3, so the exit offset is 3 while the
  // length stays 4.
  rig.type("abcd<Left><Ins><Enter>");
  std::string text;
  EXPECT_EQ(editor.edit(1, 1, text, true, 0), kEditEnter);
  EXPECT_EQ(editor.currentLength(), 4);
  EXPECT_EQ(editor.exitOffset(), 3);
  // The toggle holds for the next edit of the same editor, not for a new one.
  EXPECT_FALSE(editor.insertMode());
  // The editor is still in overwrite mode, so x at offset 0 replaces the a; insert mode would have
  // given "xabcd".
  rig.type("x<Enter>");
  EXPECT_EQ(editor.edit(1, 1, text, true, 0), kEditEnter);
  EXPECT_EQ(text, "xbcd");
  LineEditor fresh(rig.console, 8);
  EXPECT_TRUE(fresh.insertMode());
}

TEST(LineEditor, EscKeepsTheWholeTextOfTheStartAndTheScreenAsItIs) {
  Rig rig;
  rig.screen.setAttribute(0x13);
  // A text longer than the entry is edited as its first characters ...
  std::string text = "abcdefgh";
  // The entry holds "abcde". End goes to offset 5, Backspace leaves "abcd", X fills the entry
  // again and Y finds it full, which is the one bell expected below.
  rig.type("<End><BS>XY<Esc>");
  LineEditor editor(rig.console, 5);
  EXPECT_EQ(editor.edit(3, 10, text, true, 0), kEditEsc);
  // ... and Esc gives back all of it, without redrawing the typing.
  EXPECT_EQ(text, "abcdefgh");
  // Eight cells are read although the entry has five: the last three must be blank, so the tail
  // "fgh" was not drawn past the entry.
  EXPECT_EQ(rig.screen.textAt(10, 3, 8), "abcdX   ");
  EXPECT_EQ(rig.screen.bellCount(), 1);
  EXPECT_EQ(editor.exitOffset(), 5);
}

TEST(LineEditor, Drawing) {
  Rig rig;
  LineEditor editor(rig.console, 6);

  // An empty text is shown as blanks over the whole entry, in the attribute.
  rig.screen.writeAt(1, 2, "########################");
  rig.screen.setAttribute(0x13);
  std::string text;
  rig.type("<Esc>");
  editor.edit(2, 5, text, true, 0);
  // The entry covers columns 5 to 10. Read from column 1, that is four marks, six blanks and four
  // marks.
  EXPECT_EQ(rig.screen.textAt(1, 2, 14), "####      ####");
  EXPECT_EQ(rig.screen.cell(5, 2).attr, 0x13);
  EXPECT_EQ(rig.screen.cell(10, 2).attr, 0x13);
  // Column 11 is the first cell after the entry and keeps the attribute it was written in before
  // 0x13 was set.
  EXPECT_EQ(rig.screen.cell(11, 2).attr, 0x07);

  // Backspace and Ctrl-Home redraw the rest and blank the freed cells; the
  // cursor stands at the edit position.
  text = "abcdef";
  // Left goes from 6 to 5, Backspace removes the e at offset 4, and the cursor stays at 4, which
  // is column 9.
  rig.type("<Left><BS><Enter>");
  editor.edit(2, 5, text, true, 6);
  EXPECT_EQ(text, "abcdf");
  EXPECT_EQ(rig.screen.textAt(5, 2, 7), "abcdf #");
  EXPECT_EQ(rig.screen.cursorColumn(), 5 + 4);
  // Two steps right reach offset 2 and Ctrl-Home removes "ab". The row still shows "abcdf" from
  // the last edit, so the two cells freed now have to be blanked by the editor.
  rig.type("<Right><Right><CHome><Enter>");
  editor.edit(2, 5, text, false, 0);
  EXPECT_EQ(text, "cdf");
  EXPECT_EQ(rig.screen.textAt(5, 2, 7), "cdf   #");

  // Without "show first" nothing is drawn before the first key.
  rig.screen.writeAt(5, 4, "zzzz");
  text = "ab";
  rig.type("<Enter>");
  editor.edit(4, 5, text, false, 0);
  EXPECT_EQ(rig.screen.textAt(5, 4, 4), "zzzz");
}

TEST(LineEditor, ControlBytesOfAPresentTextAreGlyphsAndTheRowIsNotPassed) {
  Rig rig;
  // A name read from a file may hold any byte: each one is one cell.
  std::string text = std::string("a\a\b\n\r\x1b") + "z";
  rig.type("<Enter>");
  LineEditor editor(rig.console, 10);
  editor.edit(3, 76, text, true, 0);
  EXPECT_EQ(rig.screen.bellCount(), 0);
  // From column 76 only five of the seven bytes fit on an 80-column row. The checks below make
  // sure that the other two appear neither on row 4 nor back at column 1.
  EXPECT_EQ(rig.screen.textAt(76, 3, 5), std::string("a\a\b\n\r"));
  EXPECT_EQ(rig.screen.rowText(4), std::string(80, ' '));
  EXPECT_EQ(rig.screen.textAt(1, 3, 3), "   ");
  EXPECT_EQ(text, std::string("a\a\b\n\r\x1bz"));
}

TEST(LineEditor, LowMemoryCallsTheHandlerWithCodeOne) {
  Rig rig;
  int code = 0;
  const char* message = nullptr;
  // Only the pointer is kept, so the comparison at the end needs a zero-terminated message that
  // outlives the call.
  const LineEditorErrorHandler handler = [&code, &message](int c, std::string_view m) {
    code = c;
    message = m.data();
  };
  {
    // The inner block limits the failure to the constructor. The handler is made before it and the
    // checks run after it, so neither has to work without memory.
    const test::FailingAllocations failing;
    LineEditor editor(rig.console, 49, true, handler);
  }
  EXPECT_EQ(code, 1);
  ASSERT_NE(message, nullptr);
  EXPECT_STREQ(message, "Qv line editor - low memory");
}

TEST(LineEditor, InstalledHandlerEndsWithStatusOne) {
  try {
    endOnLineEditorError(1, "Qv line editor - low memory");
    // Reached only if the call comes back; leaving by a FrontEndExit exception is the expected way
    // out.
    FAIL() << "the handler returned";
  } catch (const FrontEndExit& exit) {
    EXPECT_EQ(exit.status, 1);
  }
}

}  // namespace
}  // namespace qiv::frontend
