// Test support: keyboards that play keys given in advance, and a speaker that
// only remembers its tones.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/keyboard.h"
#include "platform/screen.h"
#include "tests/support/screen_picture.h"

namespace qiv::test {

/// Keys given in advance, all of them waiting from the start. When they have
/// run out it answers Esc, as a keyboard that can deliver no more keys does.
class ScriptedKeyboard : public platform::Keyboard {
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

/// A speaker that only remembers what it was asked to play.
class RecordingSpeaker : public platform::Speaker {
 public:
  void tone(int hertz, int milliseconds) override { tones.push_back({hertz, milliseconds}); }
  std::vector<Tone> tones;
};

/// Thrown by PlayingKeyboard when the program waits for a key after the last
/// press: the script is over, and the program is unwound. Not a
/// std::exception, so that the program's own handlers let it through.
struct ScriptFinished {};

/// Plays presses as a user makes them: a press is one key, or several keys
/// that arrive at once (type-ahead), and it comes only when the program waits
/// for a key with none waiting. At each such wait the keyboard takes the frame
/// the user sees, before it delivers the next press; a wait after the last
/// press throws ScriptFinished once the frame is taken. Ctrl-C (C-C) comes as
/// it does from the terminal: the break flag is raised as the key is read.
class PlayingKeyboard : public platform::Keyboard {
 public:
  /// `screen` and `speaker` must outlive the keyboard.
  PlayingKeyboard(const platform::Screen& screen, const RecordingSpeaker& speaker)
      : screen_(screen), speaker_(speaker) {}

  /// Adds a press at the end of the script; a press of no keys is none.
  void press(std::vector<std::uint16_t> keys) {
    if (!keys.empty()) presses_.push_back(std::move(keys));
  }

  std::uint16_t readKey() override;
  /// True while keys of a press are left to read; it never makes a press come.
  bool keyWaiting() override { return !waiting_.empty(); }

  /// The frames taken at the waits, in order: frame i was taken when presses
  /// 0 to i-1 had been delivered.
  const std::vector<Frame>& frames() const { return frames_; }
  /// How many presses have been delivered.
  std::size_t delivered() const { return next_; }
  /// Keys delivered and not read yet.
  std::vector<std::uint16_t> unread() const { return {waiting_.begin(), waiting_.end()}; }

 private:
  const platform::Screen& screen_;
  const RecordingSpeaker& speaker_;
  std::vector<std::vector<std::uint16_t>> presses_;
  std::size_t next_ = 0;
  std::deque<std::uint16_t> waiting_;
  std::vector<Frame> frames_;
};

}  // namespace qiv::test
