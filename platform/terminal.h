// The real terminal through ncursesw: presents the Screen model, turns terminal
// input into BIOS key codes, rings the bell.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/keyboard.h"
#include "platform/screen.h"

namespace qiv::platform {

class Terminal final : public ScreenPresenter, public Keyboard, public Speaker {
 public:
  /// Opens the terminal on standard input and output. Returns nullptr and sets
  /// `why` when there is no terminal (`why` empty: batch use) or when it is
  /// smaller than 80 x 25 (`why` holds a message for the user).
  static std::unique_ptr<Terminal> open(std::string& why);
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  void present(const Screen& screen) override;
  void bell() override;
  std::uint16_t readKey() override;
  bool keyWaiting() override;
  void tone(int hertz, int milliseconds) override;

  /// Before a hand-over to a sibling program: puts the terminal modes back for
  /// the next program without clearing the screen, so the hand-over does not
  /// flash. `resume` takes the terminal again when the hand-over failed.
  void suspend();
  void resume();

 private:
  Terminal() = default;
  bool suspended_ = false;
};

}  // namespace qiv::platform
