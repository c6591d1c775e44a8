// The keyboard as BIOS key codes (scan code in the high byte, character in the
// low byte), and the speaker.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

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
  /// deliver another key (end of a script, no terminal) returns kEsc, so no
  /// program hangs waiting for a key that cannot come.
  virtual std::uint16_t readKey() = 0;
  /// True when a key is waiting to be read.
  virtual bool keyWaiting() = 0;
};

/// Keys given in advance, for tests and batch runs.
class ScriptedKeyboard : public Keyboard {
 public:
  ScriptedKeyboard() = default;
  explicit ScriptedKeyboard(std::vector<std::uint16_t> keys) : keys_(keys.begin(), keys.end()) {}
  void push(std::uint16_t key) { keys_.push_back(key); }
  std::uint16_t readKey() override;
  bool keyWaiting() override { return !keys_.empty(); }
  /// Keys read after the script ran out.
  int overruns() const { return overruns_; }

 private:
  std::deque<std::uint16_t> keys_;
  int overruns_ = 0;
};

/// The PC speaker: tones of a frequency and length.
class Speaker {
 public:
  virtual ~Speaker() = default;
  /// Sounds `hertz` for `milliseconds`, then stays silent.
  virtual void tone(int hertz, int milliseconds) = 0;
};

/// A speaker that only remembers what it was asked to play (tests, no terminal).
class RecordingSpeaker : public Speaker {
 public:
  struct Tone {
    int hertz;
    int milliseconds;
  };
  void tone(int hertz, int milliseconds) override { tones.push_back({hertz, milliseconds}); }
  std::vector<Tone> tones;
};

}  // namespace qiv::platform
