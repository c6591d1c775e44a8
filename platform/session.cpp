// The terminal, the screen and the console of one program, held together.
#include "platform/session.h"

namespace qiv::platform {

Session::Session() : terminal_(Terminal::open(why_)) {
  if (terminal_) {
    screen_.attach(terminal_.get());
    console_ = std::make_unique<Console>(Console{screen_, *terminal_, *terminal_});
  }
}

Session::~Session() { close(); }

void Session::suspend() {
  screen_.attach(nullptr);
  if (terminal_) terminal_->suspend();
}

void Session::resume() {
  if (!terminal_) return;
  terminal_->resume();
  screen_.attach(terminal_.get());
}

void Session::close() {
  screen_.attach(nullptr);
  console_.reset();
  terminal_.reset();
}

}  // namespace qiv::platform
