// The "-REPORT VIEWING-" menu offered after a successful run: browse the
// report (a hand-over to the browser) or print it.
#pragma once

#include <span>
#include <vector>

#include "frontend/menu_table.h"

namespace qiv::frontend {

class FrontEnd;

/// The two items: Browse Report, Print Report.
const std::vector<MenuItem>& reportViewingItems();

/// Draws the menu, reads one choice and carries it out. Answers true (again)
/// after an item, false (leave) for Esc, 'q' or 'Q'.
bool reportViewingMenu(FrontEnd& frontEnd, std::span<const MenuItem> items = reportViewingItems());

/// Item 1: hands over to the browser on the current report. The pending
/// status file is removed just before the switch, so that the front end the
/// browser hands back to starts at its main menu. Returns only when the
/// browser could not be started, after its message and a key.
void browseReport(FrontEnd& frontEnd);

}  // namespace qiv::frontend
