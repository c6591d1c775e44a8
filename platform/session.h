// One program's hold on the user's terminal: the Terminal when there is one,
// the Screen model shown on it, the Console over both, and the pause around a
// hand-over to the next program of the chain.
#pragma once

#include <memory>
#include <string>

#include "platform/console.h"
#include "platform/screen.h"
#include "platform/terminal.h"

namespace qiv::platform {

class Session {
 public:
  /// Opens the terminal on standard input and output when there is one, and
  /// shows the screen on it. Without one (batch use, or a terminal smaller
  /// than 80 x 25) the screen is a model only and there is no console.
  Session();
  /// Ends the terminal, if it is still held: the user's modes come back.
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  /// The screen model; shown on the terminal while the session holds one.
  Screen& screen() { return screen_; }
  /// The console on the terminal, or null without one. Lives as long as the
  /// session.
  Console* console() { return console_.get(); }
  bool hasTerminal() const { return terminal_ != nullptr; }
  /// Why there is no terminal: empty when there is none at all (batch use),
  /// the message for the user when it is too small.
  const std::string& whyNoTerminal() const { return why_; }

  /// Just before a hand-over: the screen is no longer shown, and the terminal
  /// is left for the next program without clearing it, so the switch does not
  /// flash. Nothing without a terminal.
  void suspend();
  /// After a hand-over that did not happen: the terminal is taken again and
  /// the screen shown on it (repainted whole at the next present).
  void resume();
  /// Ends the terminal for good, as the user had it; the screen stays a model
  /// and the console goes. For a program that ends in place of handing over.
  void close();

 private:
  std::string why_;
  std::unique_ptr<Terminal> terminal_;
  Screen screen_;
  std::unique_ptr<Console> console_;
};

}  // namespace qiv::platform
