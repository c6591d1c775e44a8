// Menus as tables: each item is a key, the row its label is drawn on, the
// label and what the key does.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "platform/screen.h"

namespace qiv::frontend {

class FrontEnd;

/// One line of a menu.
struct MenuItem {
  char key;                ///< the character that chooses it
  int row;                 ///< screen row of the label, at column 12
  std::string_view label;  ///< the text drawn there
  std::function<void(FrontEnd&)> action;
};

/// Writes every label at (12, row).
void drawMenu(platform::Screen& screen, std::span<const MenuItem> items);
/// The item chosen by `key`, or nullptr when no item has that key.
const MenuItem* findMenuItem(std::span<const MenuItem> items, char key);

}  // namespace qiv::frontend
