// The key tables: what a PC keyboard would give for the characters, curses
// key codes and terminfo key names that a terminal delivers.
#include "platform/key_map.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/keyboard.h"

#define NCURSES_NOMACROS
#include <curses.h>

namespace qiv::platform {
namespace {

// A code holds the scan code of the key in its high byte and the character in its low byte. For
// 'a', 0x1E61 is key 0x1E with 0x61; 'A' is the same key with 0x41, giving 0x1E41.
TEST(KeyMapTest, PrintableKeysCarryTheirUsKeyboardScanCode) {
  struct Case {
    char ch;
    std::uint16_t code;
  };
  constexpr Case kCases[] = {
      {'a', 0x1E61}, {'A', 0x1E41}, {'q', 0x1071},  {'Q', 0x1051}, {'z', 0x2C7A}, {'m', 0x326D},
      {'1', 0x0231}, {'!', 0x0221}, {'0', 0x0B30},  {'-', 0x0C2D}, {'=', 0x0D3D}, {'[', 0x1A5B},
      {']', 0x1B5D}, {';', 0x273B}, {'\'', 0x2827}, {'`', 0x2960}, {'~', 0x297E}, {'\\', 0x2B5C},
      {',', 0x332C}, {'.', 0x342E}, {'/', 0x352F},  {'?', 0x353F}, {' ', 0x3920},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(1, c.ch));
    // Both routes to a code must agree, so that a key named in the program equals the one a
    // terminal delivers.
    EXPECT_EQ(keys::printable(c.ch), c.code);
    EXPECT_EQ(biosCodeForCharacter(static_cast<unsigned char>(c.ch)), c.code);
  }
}

TEST(KeyMapTest, ControlCharacters) {
  struct Case {
    char32_t ch;
    std::uint16_t code;
  };
  // 0x7F is taken as Backspace, while 0x08 stays Ctrl-H. The bytes 0x1C and 0x1D carry the scan
  // codes of the backslash and right bracket keys, 0x2B and 0x1B, as in the table of printable
  // keys.
  constexpr Case kCases[] = {
      {U'\r', keys::kEnter}, {U'\n', keys::kEnter}, {0x1B, keys::kEsc},   {0x7F, keys::kBackspace},
      {0x08, keys::kCtrlH},  {U'\t', keys::kTab},   {0x03, keys::kCtrlC}, {0x18, 0x2D18},
      {0x01, 0x1E01},        {0x1A, 0x2C1A},        {0x11, 0x1011},       {0x00, 0x0300},
      {0x1C, 0x2B1C},        {0x1D, 0x1B1D},        {0x1E, 0x071E},       {0x1F, 0x0C1F},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "char " << static_cast<int>(c.ch));
    EXPECT_EQ(biosCodeForCharacter(c.ch), c.code);
  }
  // Ctrl with a letter is that letter's key with the control byte, except
  // where the byte is a key of its own (Tab, and Enter for CR and LF).
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    // These three letters give 9, 10 and 13, the bytes of Tab, LF and CR.
    if (letter == 'i' || letter == 'j' || letter == 'm') continue;
    const char32_t control = static_cast<char32_t>(letter - 'a' + 1);
    SCOPED_TRACE(std::string("Ctrl-") + letter);
    // For 'x' the control byte is 24, or 0x18. The high byte of the printable code is 0x2D, so the
    // result is 0x2D18.
    EXPECT_EQ(biosCodeForCharacter(control), (keys::printable(letter) & 0xFF00) | control);
  }
}

TEST(KeyMapTest, CharactersBeyondAsciiAreTheirPcByteOrNoKey) {
  // Such characters have no scan code: the high byte is 0 and the low byte is the place in code
  // page 437. A result of 0 means no key.
  EXPECT_EQ(biosCodeForCharacter(U'\u00E9'), 0x0082);  // e acute
  EXPECT_EQ(biosCodeForCharacter(U'\u00A3'), 0x009C);  // pound sign
  EXPECT_EQ(biosCodeForCharacter(U'\u20AC'), 0);       // the euro sign has no byte
  EXPECT_EQ(biosCodeForCharacter(U'\u4E2D'), 0);
}

TEST(KeyMapTest, CursesKeys) {
  struct Case {
    int key;
    std::uint16_t code;
  };
  // Several curses codes fold into one key: KEY_FIND and KEY_A1 both act as Home, and shifted
  // arrows lose their shift. F1 to F10 have scan codes in sequence, F2 at 0x3C and F9 at 0x43, but
  // F11 and F12 jump to 0x85 and 0x86.
  const Case kCases[] = {
      {KEY_UP, keys::kUp},
      {KEY_DOWN, keys::kDown},
      {KEY_LEFT, keys::kLeft},
      {KEY_RIGHT, keys::kRight},
      {KEY_HOME, keys::kHome},
      {KEY_FIND, keys::kHome},
      {KEY_A1, keys::kHome},
      {KEY_END, keys::kEnd},
      {KEY_SELECT, keys::kEnd},
      {KEY_C1, keys::kEnd},
      {KEY_PPAGE, keys::kPageUp},
      {KEY_NPAGE, keys::kPageDown},
      {KEY_IC, keys::kInsert},
      {KEY_DC, keys::kDelete},
      {KEY_ENTER, keys::kEnter},
      {KEY_BACKSPACE, keys::kBackspace},
      {KEY_F(1), keys::kF1},
      {KEY_F(2), 0x3C00},
      {KEY_F(9), 0x4300},
      {KEY_F(10), 0x4400},
      {KEY_F(11), 0x8500},
      {KEY_F(12), 0x8600},
      {KEY_SLEFT, keys::kLeft},
      {KEY_SRIGHT, keys::kRight},
      {KEY_BTAB, 0x0F00},
      {KEY_RESIZE, 0},
      {KEY_MOUSE, 0},
      {KEY_F(13), 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key);
    EXPECT_EQ(biosCodeForCursesKey(c.key), c.code);
  }
}

TEST(KeyMapTest, ExtendedKeyNames) {
  struct Case {
    const char* name;
    std::uint16_t code;
  };
  // The final digit is the modifier in the xterm manner: 5 is Ctrl, 6 is Ctrl with Shift, 3 is
  // Alt. So kLFT6 gives the same code as kLFT5, while kLFT3 and the bare kLFT give no key.
  constexpr Case kCases[] = {
      {"kLFT5", keys::kCtrlLeft},
      {"kRIT5", keys::kCtrlRight},
      {"kHOM5", keys::kCtrlHome},
      {"kEND5", keys::kCtrlEnd},
      {"kLFT6", keys::kCtrlLeft},
      {"kPRV5", 0x8400},
      {"kNXT5", 0x7600},
      {"kLFT3", 0},
      {"kUP5", 0},
      {"kLFT", 0},
      {"", 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(biosCodeForKeyName(c.name), c.code);
  }
}

TEST(KeyMapTest, AltKeys) {
  struct Case {
    char32_t ch;
    std::uint16_t code;
  };
  // Alt leaves the low byte 0, so 'x' and 'X' give one code. Letters keep their scan code, but the
  // digit row has codes of its own: '1' is 0x78, '9' is 0x80, and '0', '-' and '=' follow.
  constexpr Case kCases[] = {
      {U'x', 0x2D00}, {U'X', 0x2D00}, {U'a', 0x1E00}, {U'q', 0x1000},
      {U'1', 0x7800}, {U'9', 0x8000}, {U'0', 0x8100}, {U'-', 0x8200},
      {U'=', 0x8300}, {U'[', 0},      {U' ', 0},      {0x7F, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "Alt " << static_cast<int>(c.ch));
    EXPECT_EQ(biosCodeForAltCharacter(c.ch), c.code);
  }
}

TEST(KeyMapTest, FallbackSequencesAreDistinctEscapeSequences) {
  std::set<std::string_view> seen;
  // Set only when the sequence is met with the right code. Without this flag a table that lacks
  // the sequence would pass the loop unnoticed.
  bool ctrlLeft = false;
  for (const KeySequence& s : fallbackKeySequences()) {
    // The leading escape byte is left out of the trace so that a failure message does not send a
    // live key sequence to the terminal.
    SCOPED_TRACE(std::string(s.bytes.substr(1)));
    EXPECT_GE(s.bytes.size(), 3u);
    EXPECT_EQ(s.bytes[0], '\033');
    EXPECT_NE(s.code, 0);
    // The insertion reports false for a sequence already seen, so a duplicate fails here.
    EXPECT_TRUE(seen.insert(s.bytes).second);
    if (s.bytes == "\033[1;5D") ctrlLeft = s.code == keys::kCtrlLeft;
  }
  EXPECT_TRUE(ctrlLeft);
}

}  // namespace
}  // namespace qiv::platform
