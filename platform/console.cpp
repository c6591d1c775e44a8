// Key reading with the screen shown first, echo, and the two-tone warning.
#include "platform/console.h"

namespace qiv::platform {

std::uint16_t Console::readKey() {
  screen.present();
  return keyboard.readKey();
}

std::uint16_t Console::readKeyEcho() {
  const std::uint16_t key = readKey();
  const auto ch = static_cast<std::uint8_t>(key & 0xFF);
  if (ch >= 0x20 && ch != 0x7F) {
    screen.writeChar(ch);
    screen.present();
  }
  return key;
}

void Console::beep() {
  speaker.tone(120, 90);
  speaker.tone(250, 90);
}

}  // namespace qiv::platform
