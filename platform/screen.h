// The 80 x 25 colour text screen as a model of cells: the one truth that every
// drawing operation changes; a presenter (the terminal backend) shows it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qiv::platform {

/// One character cell: a byte of the PC character set and its text attribute
/// (background in the high nibble, foreground in the low nibble, 0x80 blink).
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

class Screen;

/// Shows the screen model somewhere (a real terminal); tests use none.
class ScreenPresenter {
 public:
  virtual ~ScreenPresenter() = default;
  /// Make the visible screen match `screen`, cursor included.
  virtual void present(const Screen& screen) = 0;
  /// The console bell (BEL written to the console).
  virtual void bell() = 0;
};

/// A rectangle of saved cells, as taken by `Screen::save`.
struct SavedCells {
  int left = 1, top = 1, right = 0, bottom = 0;
  std::vector<Cell> cells;
};

/// What glyph output (`Screen::writeGlyphs`) does at the window's right edge.
enum class GlyphEdge {
  /// The bytes past the edge are not shown and nothing scrolls; the cursor
  /// follows the text and stays on the edge's cell once the text reaches it.
  Cut,
  /// The text goes on as console output does: onto the next row, scrolling
  /// the window at its bottom, or back to column 1 of the same row when
  /// auto-advance is off.
  Wrap,
};

/// A text window: inclusive whole-screen coordinates, counted from 1; the whole
/// 80 x 25 screen by default.
struct Window {
  int left = 1, top = 1, right = 80, bottom = 25;
  bool operator==(const Window&) const = default;
};

/// The text screen. Positions are (column, row) counted from 1. Cursor
/// positions are relative to the current window, as console output is;
/// `cell` and the window bounds use whole-screen coordinates.
class Screen {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;

  Screen();

  /// Sets the text window (inclusive screen coordinates) and homes the cursor
  /// in it. Out-of-range or reversed bounds leave the window unchanged.
  void setWindow(int left, int top, int right, int bottom);
  void setWindow(const Window& window) {
    setWindow(window.left, window.top, window.right, window.bottom);
  }
  Window window() const { return Window{left_, top_, right_, bottom_}; }
  int windowLeft() const { return left_; }
  int windowTop() const { return top_; }
  int windowRight() const { return right_; }
  int windowBottom() const { return bottom_; }

  void setAttribute(std::uint8_t attr) { attr_ = attr; }
  std::uint8_t attribute() const { return attr_; }
  /// Sets or clears the intensity bit (0x08) of the current attribute.
  void highIntensity() { attr_ |= 0x08; }
  void lowIntensity() { attr_ &= static_cast<std::uint8_t>(~0x08); }

  /// Moves the cursor within the window; positions outside it are ignored.
  /// In line: the progress window moves it with every recorded reference.
  void moveCursor(int column, int row) {
    if (column < 1 || row < 1 || column > right_ - left_ + 1 || row > bottom_ - top_ + 1) return;
    curX_ = column;
    curY_ = row;
  }
  int cursorColumn() const { return curX_; }
  int cursorRow() const { return curY_; }

  /// Fills the window with blanks in the current attribute; cursor to (1, 1).
  void clearWindow();
  /// Blanks from the cursor to the right edge of the window; the cursor stays.
  void clearToEndOfRow();
  /// Inserts a blank row at the cursor row; the rows below move down and the
  /// window's last row is lost.
  void insertRow();
  /// Deletes the cursor row; the rows below move up and a blank row enters at
  /// the bottom of the window.
  void deleteRow();

  /// Console output at the cursor. BEL rings the bell, BS moves left, LF moves
  /// down a row (scrolling the window at its bottom), CR returns to column 1;
  /// every other byte is drawn as its glyph. Past the right edge the cursor
  /// moves to the next row (and the window scrolls) unless auto-advance is off,
  /// when it returns to column 1 of the same row.
  void write(std::string_view text);
  void writeChar(std::uint8_t ch);
  /// Writes text at (column, row) of the window: moveCursor, then write.
  void writeAt(int column, int row, std::string_view text);
  /// Writes `bytes` at the cursor in the current attribute, each byte as its
  /// glyph of the PC character set: BEL, BS, LF and CR are drawn like any
  /// other byte, never obeyed, so that text read from a file cannot act on
  /// the console. `edge` says what happens at the window's right edge.
  void writeGlyphs(std::string_view bytes, GlyphEdge edge);
  void setAutoAdvance(bool on) { autoAdvance_ = on; }
  bool autoAdvance() const { return autoAdvance_; }

  SavedCells save(int left, int top, int right, int bottom) const;
  void restore(const SavedCells& saved);

  /// The cell at whole-screen coordinates.
  const Cell& cell(int column, int row) const;
  /// The characters of a whole screen row as bytes.
  std::string rowText(int row) const;
  /// Characters of a screen row from `column` for `count` cells.
  std::string textAt(int column, int row, int count) const;

  /// The bell is rung through the presenter; `bellCount` counts rings.
  void bell();
  int bellCount() const { return bells_; }

  /// Shows the model through the attached presenter, if any.
  void present();
  /// `presenter` must outlive the screen or be detached (nullptr).
  void attach(ScreenPresenter* presenter) { presenter_ = presenter; }
  bool attached() const { return presenter_ != nullptr; }

 private:
  Cell& at(int column, int row);
  void newLine();
  void putGlyph(std::uint8_t ch);
  void scrollUp(int fromRow);

  std::array<Cell, kColumns * kRows> cells_{};
  int left_ = 1, top_ = 1, right_ = kColumns, bottom_ = kRows;
  int curX_ = 1, curY_ = 1;
  std::uint8_t attr_ = 0x07;
  bool autoAdvance_ = true;
  int bells_ = 0;
  ScreenPresenter* presenter_ = nullptr;
};

/// Keeps a screen's window, attribute, cursor and auto-advance for the scope's
/// lifetime and puts them back when it ends, however it ends (a dialog drawn
/// over another window). The cells are not kept: use `Screen::save` for them.
/// `screen` must outlive the scope.
class ScreenScope {
 public:
  explicit ScreenScope(Screen& screen);
  ~ScreenScope();
  ScreenScope(const ScreenScope&) = delete;
  ScreenScope& operator=(const ScreenScope&) = delete;

 private:
  Screen& screen_;
  Window window_;
  std::uint8_t attr_;
  int column_, row_;
  bool autoAdvance_;
};

}  // namespace qiv::platform
