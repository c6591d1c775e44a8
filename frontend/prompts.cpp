// The pause prompt and row clearing.
#include "frontend/prompts.h"

namespace qiv::frontend {

std::uint16_t tapAnyKey(platform::Console& console) {
  console.screen.setAttribute(kNormalAttribute | 0x80);
  console.screen.write("Tap any key to continue.");
  console.screen.clearToEndOfRow();
  console.screen.setAttribute(kNormalAttribute);
  return console.readKey();
}

std::uint16_t tapAnyKeyAt(platform::Console& console, int column, int row) {
  console.screen.moveCursor(column, row);
  return tapAnyKey(console);
}

void clearRows(platform::Screen& screen, int column, int firstRow, int count) {
  for (int row = firstRow; row < firstRow + count; ++row) {
    screen.moveCursor(column, row);
    screen.clearToEndOfRow();
  }
}

}  // namespace qiv::frontend
