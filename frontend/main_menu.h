// The main menu: its table of six items, and item 2, the start of a run.
#pragma once

#include <span>
#include <vector>

#include "frontend/menu_table.h"

namespace qiv::frontend {

class FrontEnd;

/// The first prompt line under the main menu.
inline constexpr std::string_view kQuitLine = "Press 'Esc' or 'q' to QUIT Qiv,";

/// The six items: document selection, the start of a run and the four option
/// menus (each repeated while it answers again).
const std::vector<MenuItem>& mainMenuItems();

/// Draws the menu (item 2 followed by a blank and the current document path),
/// reads one choice and carries it out. Answers true (again) for an item and
/// false (quit) for Esc, 'q' or 'Q'.
bool mainMenu(FrontEnd& frontEnd, std::span<const MenuItem> items = mainMenuItems());

/// Item 2: with a document selected, saves the settings and hands over to the
/// back end. Returns only when the run could not be started, after its
/// message and a key.
void startCrossReferencing(FrontEnd& frontEnd);

}  // namespace qiv::frontend
