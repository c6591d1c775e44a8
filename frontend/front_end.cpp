// Qivfront's start-up, main loop and end.
#include "frontend/front_end.h"

#include <cstring>

#include "frontend/drafting_options.h"
#include "frontend/main_menu.h"
#include "frontend/printing.h"
#include "frontend/prompts.h"
#include "frontend/report_viewing.h"
#include "platform/files.h"
#include "shared/launch_markers.h"

namespace qiv::frontend {

// Argument 1 must match the marker exactly. The count and null tests come first because strcmp
// needs a valid string; on false, main calls refuseStart and returns 0.
bool launchedWithMarker(int argc, const char* const* argv) {
  return argc >= 2 && argv[1] != nullptr && std::strcmp(argv[1], shared::kFrontEndMarker) == 0;
}

void refuseStart(std::FILE* console, void (*wait)(int seconds)) {
  std::fputs("Qiv config problem...\r\n", console);
  // Flushed before the wait, so that a buffered stream still shows the first line during the
  // pause.
  std::fflush(console);
  wait(1);
  std::fputs("rule base image lost", console);
  std::fflush(console);
}

// printer_ is declared after settings_, so the spooler passed to it comes from the member already
// filled, not from the moved-from parameter.
FrontEnd::FrontEnd(platform::Console& console, const platform::ProgramSearch& search,
                   FrontEndSettings settings, shared::HandOverHooks handOver)
    : console_(console),
      search_(search),
      settings_(std::move(settings)),
      handOver_(std::move(handOver)),
      printer_(*this, settings_.spooler) {}

platform::DeviceErrorChoice FrontEnd::deviceError(std::string_view detail) {
  return deviceErrorHandler(*this, detail);
}

void FrontEnd::showTitle() {
  platform::Screen& s = screen();
  s.setWindow(1, 1, platform::Screen::kColumns, platform::Screen::kRows);
  s.setAttribute(kTitleAttribute);
  s.clearWindow();
  s.writeAt(25, 1, "Qiv");
  s.writeAt(35, 2, shared::kVersionText);
}

void FrontEnd::showPendingStatus() {
  const auto status = shared::readReturnStatusFile(settings_.returnStatusPath);
  if (!status) return;
  platform::Screen& s = screen();
  // Stored before the success test, so the report path of a failed run is kept as well.
  currentReportPath = status->reportPath;
  writeGlyphsWrapping(s, kMenuColumn, 6, status->message);
  if (status->success()) {
    const std::string where = " The Qiv Report is in " + currentReportPath + ".";
    // Continues the sentence wherever the wrapped message left the cursor.
    writeGlyphsWrapping(s, s.cursorColumn(), s.cursorRow(), where);
    while (reportViewingMenu(*this)) {
    }
  } else {
    tapAnyKeyAt(console_, kMenuColumn, 8);
  }
  // Deleted only once the user has finished above. An exception from those waits, such as
  // FrontEndExit on Ctrl-C, skips this line and leaves the file for the next start.
  platform::removeFile(settings_.returnStatusPath);
  clearRows(s, kMenuColumn, 7, 3);
  currentDocumentPath.clear();
}

void FrontEnd::offerDraftingStyle() {
  platform::Screen& s = screen();
  s.writeAt(8, 12, "There are no current control panel settings.  The");
  s.writeAt(8, 13, "'Drafting Style Options' menu will therefore be offered to you,");
  s.writeAt(8, 14, "with standard internal defaults set up for you to modify.");
  tapAnyKeyAt(console_, 8, 15);
  // Four rows from 12 cover the three text lines and the key prompt on row 15.
  clearRows(s, 8, 12, 4);
  draftingStyleMenu(console_, controlPanel);  // one choice, whatever it answers
}

int FrontEnd::run() {
  platform::Screen& s = screen();
  s.setAttribute(kTitleAttribute);
  // The paths are emptied before showPendingStatus, which may set the report path again for the
  // menus.
  currentDocumentPath.clear();
  currentReportPath.clear();
  // The loader's messages about single records are dropped: the menus show
  // what was read, and a fresh save writes every record again.
  controlPanelLoaded = controlPanel.load({}, settings_.controlPanelPath);
  showTitle();
  s.setAttribute(kNormalAttribute);
  showPendingStatus();
  if (controlPanelLoaded == 0) offerDraftingStyle();
  do {
    // Clears rows 4 to 23 before each drawing, which removes old messages but keeps the title on
    // rows 1 and 2.
    clearRows(s, 1, 4, 20);
  } while (mainMenu(*this));
  // Set before the clear, because clearWindow fills the cells with the current attribute.
  s.setAttribute(0x07);
  s.clearWindow();
  s.present();
  return 0;
}

}  // namespace qiv::frontend
