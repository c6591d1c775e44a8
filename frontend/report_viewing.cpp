// The report viewing menu and the hand-over to the browser.
#include "frontend/report_viewing.h"

#include "frontend/front_end.h"
#include "frontend/printing.h"
#include "frontend/prompts.h"
#include "platform/files.h"

namespace qiv::frontend {

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Its keys must lie within the range reportViewingMenu gives to menuChoice, or they
// cannot be chosen.
const std::vector<MenuItem>& reportViewingItems() {
  static const std::vector<MenuItem> items = {
      {'1', 12, "1.  Browse Report", browseReport},
      {'2', 13, "2.  Print Report", printReport},
  };
  return items;
}

bool reportViewingMenu(FrontEnd& frontEnd, std::span<const MenuItem> items) {
  platform::Screen& screen = frontEnd.screen();
  screen.writeAt(28, 10, "-REPORT VIEWING-");
  drawMenu(screen, items);
  const char key = menuChoice(frontEnd.console(), 10, 15, '1', '2');
  if (key == 0x1B || key == 'q' || key == 'Q') return false;
  // A caller may pass a table of its own; a key that has no item in it does nothing and the menu
  // is offered again.
  if (const MenuItem* item = findMenuItem(items, key)) item->action(frontEnd);
  return true;
}

void browseReport(FrontEnd& frontEnd) {
  const shared::HandOverHooks& outer = frontEnd.handOverHooks();
  const std::string statusPath = frontEnd.settings().returnStatusPath;
  shared::HandOverHooks hooks;
  // Captures by reference, so the hook is valid only while this function is running; it has to be
  // called from within handOverToBrowser.
  hooks.before = [&outer, &statusPath] {
    // The message has been shown and the viewing menu is being left.
    platform::removeFile(statusPath);
    if (outer.before) outer.before();
  };
  hooks.afterFailure = outer.afterFailure;
  shared::handOverToBrowser(frontEnd.search(), frontEnd.currentReportPath, hooks);
  // Reached only when handOverToBrowser comes back, which means that the browser did not start.
  frontEnd.screen().writeAt(kMenuColumn, 19, "** can't find Qivbrowse executable **");
  tapAnyKeyAt(frontEnd.console(), kMenuColumn, 20);
}

}  // namespace qiv::frontend
