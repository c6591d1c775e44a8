// Qivback's objects for one run, built in the order the run needs them, and the
// run itself.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "backend/driver/progress_window.h"
#include "platform/screen.h"
#include "platform/text_file.h"
#include "shared/control_panel.h"
#include "shared/fixed_text.h"

namespace qiv::driver {

/// Where a run finds its outside world; tests give other values.
struct BackEndSettings {
  std::string controlPanelPath = shared::kControlPanelFileName;
  /// The free-memory figure shown in the window and written in the report.
  std::function<std::int32_t()> freeMemory;
};

/// The objects of one back-end run, as members in their construction order.
/// `screen` must outlive the object.
struct BackEnd {
  BackEnd(platform::Screen& screen, BackEndSettings settings);

  shared::FixedText<10> editionLabel;
  shared::ControlPanel controlPanel;
  platform::DosTextFile report;

  /// The document path as given on the command line, whole.
  std::string documentName;
  /// The title of the listing being written.
  shared::FixedText<35> listingTitle;

  BackEndSettings settings;
  platform::Screen& screen;
  ProgressWindow progress;
};

/// Writes the caption, the free-memory figure and "\n\n" to the report;
/// returns the figure.
std::int32_t logFreeMemory(BackEnd& backEnd, std::string_view caption);

/// The two-pass run, from loading the control panel to the report's trailer.
/// Every end other than a completed run throws shared::RunEnded.
void runBackEnd(BackEnd& backEnd, const std::string& documentPath, const std::string& reportPath);

/// Everything after the argument check: the same-file check, opening the
/// report, the run. Returns the status message for the ReturnStatusFile; the
/// report is still open (the exit hand-over closes it).
std::string runToStatus(BackEnd& backEnd, const std::string& documentPath,
                        const std::string& reportPath);

/// True when the two paths name the same file: equal but for the case of the
/// letters a to z, or two names of one existing file (a link, "./" in front).
bool sameFile(const std::string& documentPath, const std::string& reportPath);

}  // namespace qiv::driver
