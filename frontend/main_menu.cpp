// The main menu and the start of a cross-referencing run.
#include "frontend/main_menu.h"

#include <string>

#include "frontend/document_selection.h"
#include "frontend/drafting_options.h"
#include "frontend/front_end.h"
#include "frontend/processing_options.h"
#include "frontend/prompts.h"
#include "frontend/report_options.h"

namespace qiv::frontend {

namespace {

// Matches the row of item 1 in the table below; the two must change together.
constexpr int kFirstRow = 9;
constexpr int kPromptRow = 17;
constexpr int kMessageRow = 19;

// An option menu runs while it answers again.
template <bool (*menu)(platform::Console&, shared::ControlPanel&)>
void repeated(FrontEnd& frontEnd) {
  // The menu edits the front end's own controlPanel, which startCrossReferencing later saves.
  while (menu(frontEnd.console(), frontEnd.controlPanel)) {
  }
}

// Returns after a key. The message is not erased here; the main loop in run() clears its rows
// before the next menu.
void showMessage(FrontEnd& frontEnd, std::string_view message) {
  frontEnd.screen().writeAt(kMenuColumn, kMessageRow, message);
  tapAnyKeyAt(frontEnd.console(), kMenuColumn, kMessageRow + 1);
}

}  // namespace

// Built once and kept for the whole program, which matters because mainMenu's default argument is
// a span over it. The keys must stay within the '1' to '6' that mainMenu asks for.
const std::vector<MenuItem>& mainMenuItems() {
  static const std::vector<MenuItem> items = {
      {'1', 9, "1.  Specify document for cross referencing", selectDocument},
      {'2', 10, "2.  Start Cross Referencing", startCrossReferencing},
      {'3', 12, "3.  Set Drafting Style Options", repeated<draftingStyleMenu>},
      {'4', 13, "4.  Set Processing Options", repeated<processingMenu>},
      {'5', 14, "5.  Set Reporting Options", repeated<reportOptionsMenu>},
      {'6', 15, "6.  Set Error Detection Options", repeated<errorDetectionQuestion>},
  };
  return items;
}

bool mainMenu(FrontEnd& frontEnd, std::span<const MenuItem> items) {
  platform::Screen& screen = frontEnd.screen();
  drawMenu(screen, items);
  if (const MenuItem* start = findMenuItem(items, '2')) {
    // The path follows the label on its row, cut at the screen's edge: a
    // wrapped end would be left behind on the next row when the menu goes.
    screen.moveCursor(kMenuColumn + static_cast<int>(start->label.size()), start->row);
    // The label has 27 characters from column 12, so the blank falls on column 39 and the path
    // starts at column 40.
    writeGlyphsCut(screen, " " + frontEnd.currentDocumentPath);
  }
  const char key = menuChoice(frontEnd.console(), kFirstRow, kPromptRow, '1', '6', kQuitLine);
  if (key == 0x1B || key == 'q' || key == 'Q') return false;
  // A key without an item in the caller's table does nothing, and the menu is shown again.
  if (const MenuItem* item = findMenuItem(items, key)) item->action(frontEnd);
  return true;
}

void startCrossReferencing(FrontEnd& frontEnd) {
  if (frontEnd.currentDocumentPath.empty()) {
    showMessage(frontEnd, "No input file specified");
    return;
  }
  const int saved = frontEnd.controlPanel.save(frontEnd.settings().controlPanelPath);
  // 1 means saved, 0 a failed write, and any other answer a missing clause format. Either failure
  // stops the run before the hand-over.
  if (saved != 1) {
    showMessage(frontEnd, saved == 0 ? "**failed to write control panel!**"
                                     : "** no clause format has been specified! **");
    return;
  }
  shared::handOverToBackEnd(frontEnd.search(), frontEnd.currentDocumentPath,
                            frontEnd.currentReportPath, frontEnd.handOverHooks());
  // Needs no test, because the hand-over comes back only when the back end could not be started.
  showMessage(frontEnd, "** can't find Qivback executable **");
}

}  // namespace qiv::frontend
