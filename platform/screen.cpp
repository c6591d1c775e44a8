// The screen model: windows, cursor, attributes and console output on cells.
#include "platform/screen.h"

#include <algorithm>

namespace qiv::platform {

Screen::Screen() { cells_.fill(Cell{' ', 0x07}); }

Cell& Screen::at(int column, int row) { return cells_[(row - 1) * kColumns + (column - 1)]; }

const Cell& Screen::cell(int column, int row) const {
  column = std::clamp(column, 1, kColumns);
  row = std::clamp(row, 1, kRows);
  return cells_[(row - 1) * kColumns + (column - 1)];
}

void Screen::setWindow(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > kColumns || bottom > kRows || left > right || top > bottom) {
    return;
  }
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
  curX_ = 1;
  curY_ = 1;
}

// Rows of the window are moved and blanked a whole row span at a time: the
// cells of one screen row lie side by side, and the window may be narrower
// than the screen, so each span is the window's columns of one row.

void Screen::clearWindow() {
  const int width = right_ - left_ + 1;
  for (int r = top_; r <= bottom_; ++r) std::fill_n(&at(left_, r), width, Cell{' ', attr_});
  curX_ = 1;
  curY_ = 1;
}

void Screen::clearToEndOfRow() {
  std::fill_n(&at(left_ + curX_ - 1, top_ + curY_ - 1), right_ - left_ - curX_ + 2,
              Cell{' ', attr_});
}

void Screen::scrollUp(int fromRow) {
  const int width = right_ - left_ + 1;
  if (width == kColumns) {
    // The window's rows are whole screen rows and lie end to end: one copy.
    if (fromRow < bottom_)
      std::copy(&at(1, fromRow + 1), &at(1, bottom_) + kColumns, &at(1, fromRow));
  } else {
    for (int r = fromRow; r < bottom_; ++r) {
      const Cell* below = &at(left_, r + 1);
      std::copy(below, below + width, &at(left_, r));
    }
  }
  std::fill_n(&at(left_, bottom_), width, Cell{' ', attr_});
}

void Screen::insertRow() {
  const int width = right_ - left_ + 1;
  const int row = top_ + curY_ - 1;
  for (int r = bottom_; r > row; --r) {
    const Cell* above = &at(left_, r - 1);
    std::copy(above, above + width, &at(left_, r));
  }
  std::fill_n(&at(left_, row), width, Cell{' ', attr_});
}

void Screen::deleteRow() { scrollUp(top_ + curY_ - 1); }

void Screen::newLine() {
  if (top_ + curY_ - 1 < bottom_) {
    ++curY_;
  } else {
    scrollUp(top_);
  }
}

void Screen::writeChar(std::uint8_t ch) {
  switch (ch) {
    case 7:
      bell();
      return;
    case 8:
      if (curX_ > 1) --curX_;
      return;
    case 10:
      newLine();
      return;
    case 13:
      curX_ = 1;
      return;
    default:
      break;
  }
  putGlyph(ch);
}

void Screen::putGlyph(std::uint8_t ch) {
  at(left_ + curX_ - 1, top_ + curY_ - 1) = Cell{ch, attr_};
  if (left_ + curX_ - 1 < right_) {
    ++curX_;
  } else {
    curX_ = 1;
    if (autoAdvance_) newLine();
  }
}

void Screen::write(std::string_view text) {
  for (char c : text) writeChar(static_cast<std::uint8_t>(c));
}

void Screen::writeGlyphs(std::string_view bytes, GlyphEdge edge) {
  if (edge == GlyphEdge::Wrap) {
    for (char c : bytes) putGlyph(static_cast<std::uint8_t>(c));
    return;
  }
  // The cursor is always inside the window, so there is room for one cell.
  const int width = right_ - left_ + 1;
  const int count =
      static_cast<int>(std::min(bytes.size(), static_cast<std::size_t>(width - curX_ + 1)));
  if (count == 0) return;
  const std::uint8_t attr = attr_;
  std::transform(bytes.begin(), bytes.begin() + count, &at(left_ + curX_ - 1, top_ + curY_ - 1),
                 [attr](char c) {
                   return Cell{static_cast<std::uint8_t>(c), attr};
                 });
  curX_ = std::min(curX_ + count, width);
}

void Screen::writeAt(int column, int row, std::string_view text) {
  moveCursor(column, row);
  write(text);
}

SavedCells Screen::save(int left, int top, int right, int bottom) const {
  SavedCells saved;
  left = std::clamp(left, 1, kColumns);
  right = std::clamp(right, 1, kColumns);
  top = std::clamp(top, 1, kRows);
  bottom = std::clamp(bottom, 1, kRows);
  saved.left = left;
  saved.top = top;
  saved.right = right;
  saved.bottom = bottom;
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) saved.cells.push_back(cell(c, r));
  return saved;
}

void Screen::restore(const SavedCells& saved) {
  std::size_t i = 0;
  for (int r = saved.top; r <= saved.bottom; ++r)
    for (int c = saved.left; c <= saved.right && i < saved.cells.size(); ++c)
      at(c, r) = saved.cells[i++];
}

std::string Screen::rowText(int row) const { return textAt(1, row, kColumns); }

std::string Screen::textAt(int column, int row, int count) const {
  std::string text;
  for (int c = column; c < column + count && c <= kColumns; ++c)
    text.push_back(static_cast<char>(cell(c, row).ch));
  return text;
}

void Screen::bell() {
  ++bells_;
  if (presenter_ != nullptr) presenter_->bell();
}

void Screen::present() {
  if (presenter_ != nullptr) presenter_->present(*this);
}

ScreenScope::ScreenScope(Screen& screen)
    : screen_(screen),
      window_(screen.window()),
      attr_(screen.attribute()),
      column_(screen.cursorColumn()),
      row_(screen.cursorRow()),
      autoAdvance_(screen.autoAdvance()) {}

ScreenScope::~ScreenScope() {
  // The window first: setting it homes the cursor, which then goes back to
  // where it was in that window.
  screen_.setWindow(window_);
  screen_.moveCursor(column_, row_);
  screen_.setAttribute(attr_);
  screen_.setAutoAdvance(autoAdvance_);
}

}  // namespace qiv::platform
