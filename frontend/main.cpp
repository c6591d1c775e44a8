// Qivfront: the interactive front end of the chain.
#include <cstdint>
#include <cstdio>
#include <string>

#include "frontend/front_end.h"
#include "frontend/line_editor.h"
#include "platform/process.h"
#include "platform/session.h"
#include "platform/system.h"

namespace {

// Ctrl-C at any key wait of the front end (a menu, an editor, a dialog) ends
// the chain: the flag raised by the break handler, seen before or during the
// wait, ends the program through FrontEndExit, so the screen's objects are
// undone in order and the terminal is given back as the user had it.
constexpr int kBreakStatus = 130;

class BreakingKeyboard final : public qiv::platform::Keyboard {
 public:
  explicit BreakingKeyboard(qiv::platform::Keyboard& keys) : keys_(keys) {}
  std::uint16_t readKey() override {
    if (!qiv::platform::breakRequested()) {
      const std::uint16_t key = keys_.readKey();
      if (!qiv::platform::breakRequested()) return key;
    }
    throw qiv::frontend::FrontEndExit{kBreakStatus};
  }
  bool keyWaiting() override { return keys_.keyWaiting(); }

 private:
  qiv::platform::Keyboard& keys_;
};

}  // namespace

int main(int argc, char** argv) {
  using namespace qiv;
  if (!frontend::launchedWithMarker(argc, argv)) {
    frontend::refuseStart(stdout, platform::waitSeconds);
    return 0;
  }
  // Before the terminal is taken, so that a Ctrl-C held back by the program
  // that handed over arrives as this program's own.
  platform::installBreakHandler();
  platform::Session session;
  if (session.console() == nullptr) {
    const std::string& why = session.whyNoTerminal();
    std::fprintf(
        stderr, "qivovl1: %s\n",
        why.empty() ? "Qiv needs a terminal: run it from a terminal window." : why.c_str());
    return 1;
  }
  const auto search = platform::ProgramSearch::fromEnvironment(argv[0]);
  shared::HandOverHooks handOver{[&] {
                                   session.screen().present();
                                   session.suspend();
                                 },
                                 [&] { session.resume(); }};
  BreakingKeyboard keyboard(session.console()->keyboard);
  platform::Console console{session.screen(), keyboard, session.console()->speaker};
  try {
    frontend::FrontEnd frontEnd(console, search, {}, handOver);
    return frontEnd.run();
  } catch (const frontend::FrontEndExit& exit) {
    return exit.status;
  }
}
