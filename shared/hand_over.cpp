// Argument vectors of the three hand-overs.
#include "shared/hand_over.h"

#include "platform/system.h"
#include "shared/launch_markers.h"

namespace qiv::shared {

void handOverToFrontEnd(const platform::ProgramSearch& search, const HandOverHooks& hooks) {
  platform::executeProgram(search, kFrontEndProgram, {kFrontEndProgram, kFrontEndMarker},
                           hooks.before, hooks.afterFailure);
}

void handOverToBackEnd(const platform::ProgramSearch& search, const std::string& documentPath,
                       const std::string& reportPath, const HandOverHooks& hooks) {
  // Ctrl-C is held back across the switch: the back end lets it through once
  // its own handler is in place, so a Ctrl-C pressed as it starts still ends
  // the run with its status and hand-over.
  platform::executeProgram(
      search, kBackEndProgram, {kBackEndProgram, documentPath, reportPath},
      [&] {
        if (hooks.before) hooks.before();
        platform::holdBreakForHandOver();
      },
      [&] {
        platform::releaseBreak();
        if (hooks.afterFailure) hooks.afterFailure();
      });
}

void handOverToBrowser(const platform::ProgramSearch& search, const std::string& reportPath,
                       const HandOverHooks& hooks) {
  // As for the back end: a Ctrl-C pressed while the browser starts waits for
  // its handler, and so ends the browser with its status and hand-over
  // instead of killing it before it can hand back.
  platform::executeProgram(
      search, kBrowserProgram, {kBrowserProgram, reportPath, kBrowserMarker},
      [&] {
        platform::holdBreakForHandOver();
        if (hooks.before) hooks.before();
      },
      [&] {
        platform::releaseBreak();
        if (hooks.afterFailure) hooks.afterFailure();
      });
}

}  // namespace qiv::shared
