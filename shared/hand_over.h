// The hand-overs of the chain: each program replaces itself by the next.
#pragma once

#include <functional>
#include <string>

#include "platform/process.h"

namespace qiv::shared {

/// Hooks around a hand-over: `before` runs just before the switch (the
/// terminal is suspended there), `afterFailure` when it did not happen.
struct HandOverHooks {
  std::function<void()> before;
  std::function<void()> afterFailure;
};

/// Starts the front end ("qivovl1" with the front-end marker) in place of this
/// program. Returns only when it could not be started.
void handOverToFrontEnd(const platform::ProgramSearch& search, const HandOverHooks& hooks = {});
/// Starts the back end with the document and report paths.
void handOverToBackEnd(const platform::ProgramSearch& search, const std::string& documentPath,
                       const std::string& reportPath, const HandOverHooks& hooks = {});
/// Starts the browser on the report.
void handOverToBrowser(const platform::ProgramSearch& search, const std::string& reportPath,
                       const HandOverHooks& hooks = {});

}  // namespace qiv::shared
