// Qivfront: the interactive front end of the chain.
#include <cstdio>
#include <string>

#include "frontend/front_end.h"
#include "frontend/line_editor.h"
#include "platform/process.h"
#include "platform/session.h"
#include "platform/system.h"

int main(int argc, char** argv) {
  using namespace qiv;
  if (!frontend::launchedWithMarker(argc, argv)) {
    frontend::refuseStart(stdout, platform::waitSeconds);
    return 0;
  }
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
  try {
    frontend::FrontEnd frontEnd(*session.console(), search, {}, handOver);
    return frontEnd.run();
  } catch (const frontend::FrontEndExit& exit) {
    return exit.status;
  }
}
