// Argument vectors of the three hand-overs.
#include "shared/hand_over.h"

#include "shared/launch_markers.h"

namespace qiv::shared {

void handOverToFrontEnd(const platform::ProgramSearch& search, const HandOverHooks& hooks) {
  platform::executeProgram(search, kFrontEndProgram, {kFrontEndProgram, kFrontEndMarker},
                           hooks.before, hooks.afterFailure);
}

void handOverToBackEnd(const platform::ProgramSearch& search, const std::string& documentPath,
                       const std::string& reportPath, const HandOverHooks& hooks) {
  platform::executeProgram(search, kBackEndProgram, {kBackEndProgram, documentPath, reportPath},
                           hooks.before, hooks.afterFailure);
}

void handOverToBrowser(const platform::ProgramSearch& search, const std::string& reportPath,
                       const HandOverHooks& hooks) {
  platform::executeProgram(search, kBrowserProgram, {kBrowserProgram, reportPath, kBrowserMarker},
                           hooks.before, hooks.afterFailure);
}

}  // namespace qiv::shared
