// Qivfront's context and its run: the marker check, start-up in its ten steps
// (title, pending status, the notice when there are no settings), the main
// loop and quitting.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/printer.h"
#include "platform/process.h"
#include "shared/control_panel.h"
#include "shared/hand_over.h"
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
  /// How printing reaches the system spooler.
  platform::SpoolerCommand spooler;
};

/// The program's objects: the settings record, the two current paths, the
/// console, the printer with its abandon flag and the way to the siblings.
/// The front end is the printer's device-error hook for its whole run.
class FrontEnd final : public platform::DeviceErrorHook {
 public:
  /// `console` and `search` must outlive the front end. `handOver` runs
  /// around every hand-over to a sibling (the terminal is suspended there).
  FrontEnd(platform::Console& console, const platform::ProgramSearch& search,
           FrontEndSettings settings = {}, shared::HandOverHooks handOver = {});
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  /// Runs the program from the title screen to the quit; returns the exit
  /// status (0).
  int run();

  /// The title screen: cleared in white on blue, "Qiv" and the version line.
  void showTitle();
  /// Shows a pending ReturnStatusFile at (12, 6); after a successful run the
  /// report viewing menu follows until the user leaves it. The file is then
  /// deleted and the document path emptied. Nothing when there is no file.
  void showPendingStatus();
  /// The notice shown when there is no settings file, then one choice of the
  /// drafting style menu.
  void offerDraftingStyle();

  /// The printer's device-error dialog (see printing.h).
  platform::DeviceErrorChoice deviceError(std::string_view detail) override;

  platform::Console& console() { return console_; }
  platform::Screen& screen() { return console_.screen; }
  const platform::ProgramSearch& search() const { return search_; }
  const FrontEndSettings& settings() const { return settings_; }
  const shared::HandOverHooks& handOverHooks() const { return handOver_; }
  platform::Printer& printer() { return printer_; }

  shared::ControlPanel controlPanel;
  int controlPanelLoaded = 0;
  std::string currentDocumentPath;
  std::string currentReportPath;
  /// Set by the device-error dialog when the user gives up a print job;
  /// cleared before and after each job.
  std::int16_t printAbandon = 0;

 private:
  platform::Console& console_;
  const platform::ProgramSearch& search_;
  FrontEndSettings settings_;
  shared::HandOverHooks handOver_;
  platform::Printer printer_;
};

}  // namespace qiv::frontend
