// The keyboard as BIOS key codes (scan code in the high byte, character in the
// low byte), and the speaker.
#pragma once

#include <cstdint>

namespace qiv::platform {

namespace keys {
inline constexpr std::uint16_t kEnter = 0x1C0D;
inline constexpr std::uint16_t kEsc = 0x011B;
inline constexpr std::uint16_t kBackspace = 0x0E08;
inline constexpr std::uint16_t kCtrlH = 0x2308;
inline constexpr std::uint16_t kTab = 0x0F09;
inline constexpr std::uint16_t kUp = 0x4800;
inline constexpr std::uint16_t kDown = 0x5000;
inline constexpr std::uint16_t kLeft = 0x4B00;
inline constexpr std::uint16_t kRight = 0x4D00;
inline constexpr std::uint16_t kHome = 0x4700;
inline constexpr std::uint16_t kEnd = 0x4F00;
inline constexpr std::uint16_t kPageUp = 0x4900;
inline constexpr std::uint16_t kPageDown = 0x5100;
inline constexpr std::uint16_t kInsert = 0x5200;
inline constexpr std::uint16_t kDelete = 0x5300;
inline constexpr std::uint16_t kCtrlLeft = 0x7300;
inline constexpr std::uint16_t kCtrlRight = 0x7400;
inline constexpr std::uint16_t kCtrlHome = 0x7700;
inline constexpr std::uint16_t kCtrlEnd = 0x7500;
inline constexpr std::uint16_t kF1 = 0x3B00;
inline constexpr std::uint16_t kCtrlC = 0x2E03;
/// The BIOS code of a printable ASCII key (its scan code as on a US keyboard).
std::uint16_t printable(char c);
}  // namespace keys

/// What the programs read keys from. Abstract so that tests can script it.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  /// Waits for a key and returns its BIOS code. A keyboard that can never
  /// deliver another key (the terminal has gone away) returns kEsc, so no
  /// program hangs waiting for a key that cannot come.
  virtual std::uint16_t readKey() = 0;
  /// True when a key is waiting to be read.
  virtual bool keyWaiting() = 0;
};

/// The PC speaker: tones of a frequency and length.
class Speaker {
 public:
  virtual ~Speaker() = default;
  /// Sounds `hertz` for `milliseconds`, then stays silent.
  virtual void tone(int hertz, int milliseconds) = 0;
};

}  // namespace qiv::platform
