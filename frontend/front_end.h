// Qivfront's start-up: the marker check, the title screen and the message of a
// pending ReturnStatusFile.
#pragma once

#include <cstdio>
#include <string>

#include "platform/console.h"
#include "platform/process.h"
#include "shared/control_panel.h"
#include "shared/return_status.h"

namespace qiv::frontend {

/// True when argument 1 is the front-end marker (further arguments ignored).
bool launchedWithMarker(int argc, const char* const* argv);
/// The refusal: "Qiv config problem...\r\n", a wait of one second, "rule base
/// image lost".
void refuseStart(std::FILE* console, void (*wait)(int seconds));

struct FrontEndSettings {
  std::string controlPanelPath = shared::kControlPanelFileName;
  std::string returnStatusPath = shared::kReturnStatusFileName;
};

class FrontEnd {
 public:
  /// `console` and `search` must outlive the front end.
  FrontEnd(platform::Console& console, const platform::ProgramSearch& search,
           FrontEndSettings settings = {});

  /// Runs the program from the title screen to its end; returns the exit status.
  int run();

  /// The title screen: cleared in white on blue, "Qiv" and the version line.
  void showTitle();
  /// Shows and deletes a pending ReturnStatusFile; nothing when there is none.
  void showPendingStatus();

  shared::ControlPanel controlPanel;
  int controlPanelLoaded = 0;
  std::string currentDocumentPath;
  std::string currentReportPath;

 private:
  platform::Console& console_;
  const platform::ProgramSearch& search_;
  FrontEndSettings settings_;
};

}  // namespace qiv::frontend
