// The key tables: characters, curses key codes and terminfo key names to BIOS
// key codes as a PC keyboard gives them.
#include "platform/key_map.h"

#include <array>

#include "platform/cp437.h"
#include "platform/keyboard.h"

#define NCURSES_NOMACROS
#include <curses.h>

namespace qiv::platform {

namespace {

// The scan code of a key, as BIOS codes carry it in their high byte.
std::uint16_t scanOf(char c) { return static_cast<std::uint16_t>(keys::printable(c) & 0xFF00); }

struct NamedKey {
  std::string_view name;
  std::uint16_t code;
};

// Extended key names: the digit after the key is the modifier set (2 Shift,
// 5 Ctrl, 6 Ctrl-Shift). Shift does not change what a PC keyboard gives for
// these keys, so Ctrl-Shift counts as Ctrl.
constexpr NamedKey kNamedKeys[] = {
    {"kLFT5", keys::kCtrlLeft},  {"kLFT6", keys::kCtrlLeft}, {"kRIT5", keys::kCtrlRight},
    {"kRIT6", keys::kCtrlRight}, {"kHOM5", keys::kCtrlHome}, {"kHOM6", keys::kCtrlHome},
    {"kEND5", keys::kCtrlEnd},   {"kEND6", keys::kCtrlEnd},  {"kPRV5", 0x8400},
    {"kPRV6", 0x8400},           {"kNXT5", 0x7600},          {"kNXT6", 0x7600},
    {"kUP", keys::kUp},          {"kDN", keys::kDown},
};

// Ctrl-Left and its kind as xterm and its followers send them, and as rxvt
// does; Home and End as the two cursor modes and the VT220 keypad send them.
constexpr KeySequence kFallbacks[] = {
    {"\033[1;5D", keys::kCtrlLeft},
    {"\033[1;5C", keys::kCtrlRight},
    {"\033[1;5H", keys::kCtrlHome},
    {"\033[1;5F", keys::kCtrlEnd},
    {"\033[5;5~", 0x8400},
    {"\033[6;5~", 0x7600},
    {"\033Od", keys::kCtrlLeft},
    {"\033Oc", keys::kCtrlRight},
    {"\033[7^", keys::kCtrlHome},
    {"\033[8^", keys::kCtrlEnd},
    {"\033[5^", 0x8400},
    {"\033[6^", 0x7600},
    {"\033[H", keys::kHome},
    {"\033[F", keys::kEnd},
    {"\033OH", keys::kHome},
    {"\033OF", keys::kEnd},
    {"\033[1~", keys::kHome},
    {"\033[4~", keys::kEnd},
    {"\033[7~", keys::kHome},
    {"\033[8~", keys::kEnd},
    {"\033[A", keys::kUp},
    {"\033[B", keys::kDown},
    {"\033[C", keys::kRight},
    {"\033[D", keys::kLeft},
    {"\033OA", keys::kUp},
    {"\033OB", keys::kDown},
    {"\033OC", keys::kRight},
    {"\033OD", keys::kLeft},
    {"\033[2~", keys::kInsert},
    {"\033[3~", keys::kDelete},
    {"\033[5~", keys::kPageUp},
    {"\033[6~", keys::kPageDown},
};

}  // namespace

std::uint16_t biosCodeForCharacter(char32_t ch) {
  switch (ch) {
    case 0x00:
      return 0x0300;  // Ctrl-@ is Ctrl with the 2 key
    case 0x08:
      return keys::kCtrlH;
    case 0x09:
      return keys::kTab;
    case 0x0A:
    case 0x0D:
      return keys::kEnter;
    case 0x1B:
      return keys::kEsc;
    case 0x1C:
      return static_cast<std::uint16_t>(scanOf('\\') | 0x1C);
    case 0x1D:
      return static_cast<std::uint16_t>(scanOf(']') | 0x1D);
    case 0x1E:
      return static_cast<std::uint16_t>(scanOf('6') | 0x1E);
    case 0x1F:
      return static_cast<std::uint16_t>(scanOf('-') | 0x1F);
    case 0x7F:
      return keys::kBackspace;
    default:
      break;
  }
  if (ch < 0x20) {
    // Ctrl-A to Ctrl-Z: the letter's scan code with the control byte.
    return static_cast<std::uint16_t>(scanOf(static_cast<char>('a' + ch - 1)) | ch);
  }
  if (ch < 0x7F) return keys::printable(static_cast<char>(ch));
  const int byte = unicodeToCp437High(ch);
  return byte < 0 ? 0 : static_cast<std::uint16_t>(byte);
}

std::uint16_t biosCodeForAltCharacter(char32_t ch) {
  if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) return scanOf(static_cast<char>(ch));
  if (ch >= '1' && ch <= '9') return static_cast<std::uint16_t>((0x78 + (ch - '1')) << 8);
  switch (ch) {
    case '0':
      return 0x8100;
    case '-':
      return 0x8200;
    case '=':
      return 0x8300;
    default:
      return 0;
  }
}

std::uint16_t biosCodeForCursesKey(int key) {
  if (key >= KEY_F(1) && key <= KEY_F(10)) {
    return static_cast<std::uint16_t>((0x3B + (key - KEY_F(1))) << 8);
  }
  switch (key) {
    case KEY_F(11):
      return 0x8500;
    case KEY_F(12):
      return 0x8600;
    case KEY_UP:
    case KEY_SR:
      return keys::kUp;
    case KEY_DOWN:
    case KEY_SF:
      return keys::kDown;
    case KEY_LEFT:
    case KEY_SLEFT:
      return keys::kLeft;
    case KEY_RIGHT:
    case KEY_SRIGHT:
      return keys::kRight;
    case KEY_HOME:
    case KEY_FIND:
    case KEY_A1:
    case KEY_SHOME:
      return keys::kHome;
    case KEY_END:
    case KEY_SELECT:
    case KEY_C1:
    case KEY_SEND:
      return keys::kEnd;
    case KEY_PPAGE:
    case KEY_A3:
    case KEY_SPREVIOUS:
      return keys::kPageUp;
    case KEY_NPAGE:
    case KEY_C3:
    case KEY_SNEXT:
      return keys::kPageDown;
    case KEY_IC:
    case KEY_SIC:
      return keys::kInsert;
    case KEY_DC:
    case KEY_SDC:
      return keys::kDelete;
    case KEY_ENTER:
      return keys::kEnter;
    case KEY_BACKSPACE:
      return keys::kBackspace;
    case KEY_BTAB:
      return 0x0F00;  // Shift-Tab
    default:
      return 0;
  }
}

std::uint16_t biosCodeForKeyName(std::string_view name) {
  for (const NamedKey& k : kNamedKeys) {
    if (k.name == name) return k.code;
  }
  return 0;
}

std::span<const KeySequence> fallbackKeySequences() { return kFallbacks; }

}  // namespace qiv::platform
