// Qivback: cross-references one document in two passes, writes the report and
// the ReturnStatusFile, then hands over to the front end.
#include <cstdio>
#include <memory>
#include <string>

#include "backend/driver/back_end.h"
#include "backend/driver/entry_check.h"
#include "platform/process.h"
#include "platform/session.h"
#include "platform/system.h"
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
  // The terminal when there is one; without it (a script) the run goes on
  // without a progress window or dialog.
  platform::Session session;

  // The run's objects stay alive through the hand-over: the next program
  // replaces this one, and tearing down large tables first would only cost
  // time. They are released only when the hand-over fails.
  auto backEnd = std::make_unique<driver::BackEnd>(session.screen(), session.console(),
                                                   driver::BackEndSettings{});
  const std::string status = driver::runToStatus(*backEnd, argv[1], argv[2]);
  shared::writeFinishStatus(status.c_str(), shared::Finisher::BackEnd);
  backEnd->report.close();

  shared::handOverToFrontEnd(search, {[&] { session.suspend(); }, [&] { session.resume(); }});
  backEnd.reset();
  session.close();
  std::fputs("Qivback -- can't find Qivfront executable\n", stderr);
  return 1;
}
