// Qivbrowse: pages through the report, then hands back to the front end.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "browser/browser.h"
#include "browser/entry_check.h"
#include "platform/console.h"
#include "platform/process.h"
#include "platform/session.h"
#include "platform/system.h"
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

// The flash through the report shows the screen and looks for a key once a
// frame (1/60 s), not once a line; reading the clock costs no system call.
std::function<bool()> oncePerFrame() {
  using Clock = std::chrono::steady_clock;
  constexpr auto kFrame = std::chrono::microseconds(1'000'000 / 60);
  return [last = Clock::now(), kFrame]() mutable {
    const Clock::time_point now = Clock::now();
    if (now - last < kFrame) return false;
    last = now;
    return true;
  };
}

}  // namespace

int main(int argc, char** argv) {
  using namespace qiv;
  if (browser::checkArguments(argc, argv) == browser::Start::Refused) {
    std::fputs(browser::kRefusal, stdout);
    return 0;
  }
  platform::installBreakHandler();
  const auto search = platform::ProgramSearch::fromEnvironment(argv[0]);

  platform::Session session;
  if (!session.whyNoTerminal().empty()) {
    std::fprintf(stderr, "qivovl3: %s\n", session.whyNoTerminal().c_str());
  }
  NoKeyboard noKeyboard;
  NoSpeaker noSpeaker;
  platform::Console headless{session.screen(), noKeyboard, noSpeaker};
  platform::Console& console = session.console() ? *session.console() : headless;
  browser::BrowserSettings settings;
  if (session.hasTerminal()) settings.frameDue = oncePerFrame();
  int status = 0;
  {
    browser::Browser browser(console, argv[1], std::move(settings));
    status = browser.run();  // the report is closed when it returns
  }

  shared::handOverToFrontEnd(search, {[&] { session.suspend(); }, [&] { session.resume(); }});
  session.close();
  // Standard error, not the screen: the launcher leaves its full screen when
  // the chain ends, and shows what the programs wrote there only afterwards.
  std::fputs("Qiv browser -- can't find Qivfront executable\n", stderr);
  return status;
}
