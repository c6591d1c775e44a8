// Qivfront: the interactive front end of the chain.
#include <cstdio>
#include <memory>
#include <string>

#include "frontend/front_end.h"
#include "platform/system.h"
#include "platform/terminal.h"

int main(int argc, char** argv) {
  using namespace qiv;
  if (!frontend::launchedWithMarker(argc, argv)) {
    frontend::refuseStart(stdout, platform::waitSeconds);
    return 0;
  }
  std::string why;
  std::unique_ptr<platform::Terminal> terminal = platform::Terminal::open(why);
  if (!terminal) {
    std::fprintf(
        stderr, "qivovl1: %s\n",
        why.empty() ? "Qiv needs a terminal: run it from a terminal window." : why.c_str());
    return 1;
  }
  const auto search = platform::ProgramSearch::fromEnvironment(argv[0]);
  platform::Screen screen;
  screen.attach(terminal.get());
  platform::Console console{screen, *terminal, *terminal};
  frontend::FrontEnd frontEnd(console, search);
  const int status = frontEnd.run();
  screen.attach(nullptr);
  return status;
}
