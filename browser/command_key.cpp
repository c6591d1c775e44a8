// Translation of BIOS key codes into command characters.
#include "browser/command_key.h"

namespace qiv::browser {

namespace {

struct KeypadTwin {
  std::uint8_t scanCode;
  char digit;
};

// The extended keys and the digits their numeric-keypad keys give with Num
// Lock on.
constexpr KeypadTwin kKeypadTwins[] = {
    {0x47, '7'},  // Home
    {0x48, '8'},  // Up
    {0x49, '9'},  // Page Up
    {0x4F, '1'},  // End
    {0x50, '2'},  // Down
    {0x51, '3'},  // Page Down
};

}  // namespace

int commandCharacter(std::uint16_t biosCode) {
  const int character = biosCode & 0xFF;
  if (character == 0) {
    const int scanCode = biosCode >> 8;
    for (const KeypadTwin& twin : kKeypadTwins) {
      if (twin.scanCode == scanCode) return twin.digit;
    }
    return 0;
  }
  if (character == 13) return kEnterCharacter;
  return character;
}

}  // namespace qiv::browser
