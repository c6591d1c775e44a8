// The screen, the keyboard and the speaker together, as the interactive parts
// of the programs use them.
#pragma once

#include <cstdint>

#include "platform/keyboard.h"
#include "platform/screen.h"

namespace qiv::platform {

/// References only: the three objects must outlive the console.
struct Console {
  Screen& screen;
  Keyboard& keyboard;
  Speaker& speaker;

  /// Shows the screen, then waits for a key and returns its BIOS code.
  std::uint16_t readKey();
  /// As readKey, then writes the key's character at the cursor (console read
  /// with echo); keys without a printable character are not echoed.
  std::uint16_t readKeyEcho();
  /// The two-tone warning: 120 Hz for 90 ms, then 250 Hz for 90 ms.
  void beep();
};

}  // namespace qiv::platform
