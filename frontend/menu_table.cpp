// Drawing a menu table and finding the item of a key.
#include "frontend/menu_table.h"

#include "frontend/prompts.h"

namespace qiv::frontend {

void drawMenu(platform::Screen& screen, std::span<const MenuItem> items) {
  for (const MenuItem& item : items) screen.writeAt(kMenuColumn, item.row, item.label);
}

const MenuItem* findMenuItem(std::span<const MenuItem> items, char key) {
  for (const MenuItem& item : items)
    if (item.key == key) return &item;
  return nullptr;
}

}  // namespace qiv::frontend
