// Qivbrowse: pages through the report, then hands back to the front end.
#include <cstdio>
#include <memory>
#include <string>

#include "browser/browser.h"
#include "browser/entry_check.h"
#include "platform/console.h"
#include "platform/process.h"
#include "platform/system.h"
#include "platform/terminal.h"
#include "shared/hand_over.h"

namespace {

// Without a terminal no key can come: the browser leaves at its first key.
class NoKeyboard final : public qiv::platform::Keyboard {
 public:
  std::uint16_t readKey() override { return qiv::platform::keys::kEsc; }
  bool keyWaiting() override { return false; }
};

class NoSpeaker final : public qiv::platform::Speaker {
 public:
  void tone(int, int) override {}
};

}  // namespace

int main(int argc, char** argv) {
  using namespace qiv;
  if (browser::checkArguments(argc, argv) == browser::Start::Refused) {
    std::fputs(browser::kRefusal, stdout);
    return 0;
  }
  platform::installBreakHandler();
  const auto search = platform::ProgramSearch::fromEnvironment(argv[0]);

  int status = 0;
  std::string why;
  std::unique_ptr<platform::Terminal> terminal = platform::Terminal::open(why);
  if (!why.empty()) std::fprintf(stderr, "qivovl3: %s\n", why.c_str());
  {
    platform::Screen screen;
    NoKeyboard noKeyboard;
    NoSpeaker noSpeaker;
    browser::BrowserSettings settings;
    if (terminal) {
      screen.attach(terminal.get());
      settings.frameDue = [&] { return terminal->frameDue(); };
    }
    platform::Console console{screen,
                              terminal ? static_cast<platform::Keyboard&>(*terminal)
                                       : static_cast<platform::Keyboard&>(noKeyboard),
                              terminal ? static_cast<platform::Speaker&>(*terminal)
                                       : static_cast<platform::Speaker&>(noSpeaker)};
    browser::Browser browser(console, argv[1], std::move(settings));
    status = browser.run();  // the report is closed when it returns
    screen.attach(nullptr);
  }

  shared::HandOverHooks hooks;
  if (terminal) {
    hooks.before = [&] { terminal->suspend(); };
    hooks.afterFailure = [&] { terminal->resume(); };
  }
  shared::handOverToFrontEnd(search, hooks);
  terminal.reset();
  std::fputs("Qiv browser -- can't find Qivfront executable\n", stdout);
  return status;
}
