// Qivback: cross-references one document in two passes, writes the report and
// the ReturnStatusFile, then hands over to the front end.
#include <cstdio>
#include <memory>
#include <string>

#include "backend/driver/back_end.h"
#include "backend/driver/entry_check.h"
#include "platform/console.h"
#include "platform/process.h"
#include "platform/system.h"
#include "platform/terminal.h"
#include "shared/hand_over.h"
#include "shared/run_ended.h"

int main(int argc, char** argv) {
  using namespace qiv;
  const int arguments = argc - 1;
  if (arguments != 2) {
    driver::refuseArguments(arguments, stdout, platform::waitSeconds);
    return 1;
  }
  // From here on Ctrl-C ends the run through the status file and the
  // hand-over, however early it comes.
  platform::installBreakHandler();
  const auto search = platform::ProgramSearch::fromEnvironment(argv[0]);
  std::string why;
  std::unique_ptr<platform::Terminal> terminal = platform::Terminal::open(why);
  platform::Screen screen;
  std::unique_ptr<platform::Console> console;
  if (terminal) {
    screen.attach(terminal.get());
    console = std::make_unique<platform::Console>(platform::Console{screen, *terminal, *terminal});
  }

  // The run's objects stay alive through the hand-over: the next program
  // replaces this one, and tearing down large tables first would only cost
  // time. They are released only when the hand-over fails.
  auto backEnd =
      std::make_unique<driver::BackEnd>(screen, console.get(), driver::BackEndSettings{});
  const std::string status = driver::runToStatus(*backEnd, argv[1], argv[2]);
  shared::writeFinishStatus(status.c_str(), shared::Finisher::BackEnd);
  backEnd->report.close();

  shared::HandOverHooks hooks;
  if (terminal) {
    hooks.before = [&] { terminal->suspend(); };
    hooks.afterFailure = [&] { terminal->resume(); };
  }
  screen.attach(nullptr);
  shared::handOverToFrontEnd(search, hooks);
  backEnd.reset();
  terminal.reset();
  std::fputs("Qivback -- can't find Qivfront executable\n", stderr);
  return 1;
}
