// The scripted and the playing keyboards.
#include "tests/support/screen_keyboard.h"

#include "platform/system.h"

namespace qiv::test {

// Feeds keys to a program from queues: one filled in advance, the other refilled press by press,
// with a frame recorded before each refill.
std::uint16_t ScriptedKeyboard::readKey() {
  if (keys_.empty()) {
    ++overruns_;
    return platform::keys::kEsc;
  }
  const std::uint16_t key = keys_.front();
  keys_.pop_front();
  return key;
}

std::uint16_t PlayingKeyboard::readKey() {
  if (waiting_.empty()) {
    frames_.push_back(takeFrame(screen_, speaker_.tones));
    // Two presses played to the end leave three frames.
    if (next_ == presses_.size()) throw ScriptFinished{};
    const std::vector<std::uint16_t>& keys = presses_[next_++];
    waiting_.assign(keys.begin(), keys.end());
  }
  const std::uint16_t key = waiting_.front();
  waiting_.pop_front();
  if (key == platform::keys::kCtrlC) platform::requestBreak();
  return key;
}

}  // namespace qiv::test
