// Drawing bytes as glyphs, through the cells of the screen model.
#include "browser/glyph_row.h"

#include <algorithm>

namespace qiv::browser {

void drawGlyphs(platform::Screen& screen, int column, int row, std::string_view bytes,
                platform::SavedCells& scratch) {
  const int room = platform::Screen::kColumns - column + 1;
  const int count = std::min(static_cast<int>(bytes.size()), room);
  if (count <= 0) return;
  // A rectangle of cells put back whole: the screen's one operation that
  // takes cells as they are, with no byte read as a control.
  if (scratch.cells.size() < static_cast<std::size_t>(count)) scratch.cells.resize(count);
  scratch.left = column;
  scratch.right = column + count - 1;
  scratch.top = scratch.bottom = row;
  for (int i = 0; i < count; ++i) {
    scratch.cells[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(bytes[i]),
                                                  screen.attribute()};
  }
  screen.restore(scratch);
}

}  // namespace qiv::browser
