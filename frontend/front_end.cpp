// Qivfront's start-up and end.
#include "frontend/front_end.h"

#include <cstring>

#include "frontend/prompts.h"
#include "shared/launch_markers.h"

namespace qiv::frontend {

bool launchedWithMarker(int argc, const char* const* argv) {
  return argc >= 2 && argv[1] != nullptr && std::strcmp(argv[1], shared::kFrontEndMarker) == 0;
}

void refuseStart(std::FILE* console, void (*wait)(int seconds)) {
  std::fputs("Qiv config problem...\r\n", console);
  std::fflush(console);
  wait(1);
  std::fputs("rule base image lost", console);
  std::fflush(console);
}

FrontEnd::FrontEnd(platform::Console& console, const platform::ProgramSearch& search,
                   FrontEndSettings settings)
    : console_(console), search_(search), settings_(std::move(settings)) {}

void FrontEnd::showTitle() {
  platform::Screen& screen = console_.screen;
  screen.setWindow(1, 1, platform::Screen::kColumns, platform::Screen::kRows);
  screen.setAttribute(kTitleAttribute);
  screen.clearWindow();
  screen.writeAt(25, 1, "Qiv");
  screen.writeAt(35, 2, shared::kVersionText);
}

void FrontEnd::showPendingStatus() {
  const auto status = shared::readReturnStatusFile(settings_.returnStatusPath);
  if (!status) return;
  platform::Screen& screen = console_.screen;
  currentReportPath = status->reportPath;
  screen.writeAt(kMenuColumn, 6, status->message);
  if (status->success()) {
    screen.write(" The Qiv Report is in " + currentReportPath + ".");
    console_.readKey();
  } else {
    tapAnyKeyAt(console_, kMenuColumn, 8);
  }
  std::remove(settings_.returnStatusPath.c_str());
  clearRows(screen, kMenuColumn, 7, 3);
  currentDocumentPath.clear();
}

int FrontEnd::run() {
  currentDocumentPath.clear();
  currentReportPath.clear();
  controlPanelLoaded = controlPanel.load({}, settings_.controlPanelPath);
  showTitle();
  console_.screen.setAttribute(kNormalAttribute);
  showPendingStatus();

  console_.screen.setAttribute(0x07);
  console_.screen.clearWindow();
  console_.screen.present();
  return 0;
}

}  // namespace qiv::frontend
