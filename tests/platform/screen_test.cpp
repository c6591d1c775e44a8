// The screen model: windows, the cursor, clearing, scrolling, the right edge,
// rows inserted and deleted, saved rectangles, intensity, console output and
// glyph output.
#include "platform/screen.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace qiv::platform {
namespace {

// A presenter that counts what it is asked to do.
class CountingPresenter : public ScreenPresenter {
 public:
  void present(const Screen&) override { ++presents; }
  void bell() override { ++bells; }
  int presents = 0;
  int bells = 0;
};

// Fills every cell with a letter that names its row ('A' for row 1) in
// attribute 0x07, so that moved and untouched rows can be told apart.
void fillRows(Screen& screen) {
  screen.setWindow(1, 1, Screen::kColumns, Screen::kRows);
  screen.setAttribute(0x07);
  screen.setAutoAdvance(false);
  for (int r = 1; r <= Screen::kRows; ++r) {
    screen.moveCursor(1, r);
    screen.write(std::string(Screen::kColumns, static_cast<char>('A' + r - 1)));
  }
  screen.setAutoAdvance(true);
}

std::string rowOf(char c) { return std::string(Screen::kColumns, c); }

// The cell that fillCells puts at (column, row): a letter naming the row and
// the column number as its attribute, so that a cell moved to another row or
// another column is told from the one that belongs there.
Cell filled(int column, int row) {
  return Cell{static_cast<std::uint8_t>('A' + row - 1), static_cast<std::uint8_t>(column)};
}

void fillCells(Screen& screen) {
  SavedCells all{1, 1, Screen::kColumns, Screen::kRows, {}};
  for (int r = 1; r <= Screen::kRows; ++r)
    for (int c = 1; c <= Screen::kColumns; ++c) all.cells.push_back(filled(c, r));
  screen.restore(all);
}

TEST(ScreenTest, CursorAndWritingAreRelativeToTheWindow) {
  Screen screen;
  screen.setWindow(22, 12, 58, 19);
  EXPECT_EQ(screen.cursorColumn(), 1);
  EXPECT_EQ(screen.cursorRow(), 1);
  screen.writeAt(1, 1, "File : ");
  screen.writeAt(9, 1, "doc");
  EXPECT_EQ(screen.textAt(22, 12, 11), "File :  doc");
  EXPECT_EQ(screen.cursorColumn(), 12);
  screen.writeAt(36, 8, "z");  // next to the window's bottom right corner
  EXPECT_EQ(screen.cell(57, 19).ch, 'z');

  // Positions outside the window leave the cursor where it was.
  screen.moveCursor(5, 3);
  screen.moveCursor(38, 1);
  screen.moveCursor(1, 9);
  screen.moveCursor(0, 1);
  EXPECT_EQ(screen.cursorColumn(), 5);
  EXPECT_EQ(screen.cursorRow(), 3);
}

TEST(ScreenTest, ABadWindowLeavesTheWindowAsItWas) {
  struct Case {
    int left, top, right, bottom;
  };
  constexpr Case kCases[] = {{0, 1, 80, 25}, {1, 0, 80, 25},  {1, 1, 81, 25},
                             {1, 1, 80, 26}, {30, 5, 29, 10}, {5, 10, 20, 9}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.left << "," << c.top << "," << c.right << "," << c.bottom);
    Screen screen;
    screen.setWindow(22, 12, 58, 19);
    screen.moveCursor(3, 4);
    screen.setWindow(c.left, c.top, c.right, c.bottom);
    EXPECT_EQ(screen.windowLeft(), 22);
    EXPECT_EQ(screen.windowTop(), 12);
    EXPECT_EQ(screen.windowRight(), 58);
    EXPECT_EQ(screen.windowBottom(), 19);
    EXPECT_EQ(screen.cursorColumn(), 3);
    EXPECT_EQ(screen.cursorRow(), 4);
  }
}

TEST(ScreenTest, ClearWindowFillsOnlyTheWindowWithTheCurrentAttribute) {
  Screen screen;
  fillRows(screen);
  screen.setWindow(22, 12, 58, 19);
  screen.moveCursor(4, 5);
  screen.setAttribute(0x1E);
  screen.clearWindow();
  EXPECT_EQ(screen.cursorColumn(), 1);
  EXPECT_EQ(screen.cursorRow(), 1);
  for (int r = 1; r <= Screen::kRows; ++r) {
    for (int c = 1; c <= Screen::kColumns; ++c) {
      const bool inside = c >= 22 && c <= 58 && r >= 12 && r <= 19;
      const Cell expected =
          inside ? Cell{' ', 0x1E} : Cell{static_cast<std::uint8_t>('A' + r - 1), 0x07};
      ASSERT_EQ(screen.cell(c, r), expected) << "cell " << c << "," << r;
    }
  }
}

TEST(ScreenTest, ClearToEndOfRowStopsAtTheWindowEdgeAndKeepsTheCursor) {
  Screen screen;
  fillRows(screen);
  screen.setWindow(22, 12, 58, 19);
  screen.setAttribute(0x1E);
  screen.moveCursor(16, 2);
  screen.clearToEndOfRow();
  EXPECT_EQ(screen.cursorColumn(), 16);
  EXPECT_EQ(screen.cursorRow(), 2);
  const std::string row13 = screen.rowText(13);
  EXPECT_EQ(row13, std::string(36, 'M') + std::string(22, ' ') + std::string(22, 'M'));
  EXPECT_EQ(screen.cell(36, 13).attr, 0x07);  // just before the cursor
  EXPECT_EQ(screen.cell(37, 13), (Cell{' ', 0x1E}));
  EXPECT_EQ(screen.cell(58, 13), (Cell{' ', 0x1E}));
  EXPECT_EQ(screen.cell(59, 13), (Cell{'M', 0x07}));
  EXPECT_EQ(screen.rowText(12), rowOf('L'));
  EXPECT_EQ(screen.rowText(14), rowOf('N'));
}

TEST(ScreenTest, LineFeedAtTheWindowBottomScrollsOnlyTheWindow) {
  Screen screen;
  fillRows(screen);
  screen.setWindow(1, 1, 80, 24);
  screen.setAttribute(0x1E);
  screen.moveCursor(7, 24);
  screen.write("\n");
  // LF keeps the column; the window moved up one row and a blank row in the
  // current attribute entered at its bottom; row 25 is outside and stays.
  EXPECT_EQ(screen.cursorColumn(), 7);
  EXPECT_EQ(screen.cursorRow(), 24);
  EXPECT_EQ(screen.rowText(1), rowOf('B'));
  EXPECT_EQ(screen.rowText(23), rowOf('X'));
  EXPECT_EQ(screen.rowText(24), rowOf(' '));
  EXPECT_EQ(screen.cell(1, 24).attr, 0x1E);
  EXPECT_EQ(screen.rowText(25), rowOf('Y'));

  // Above the bottom a LF only moves down.
  screen.moveCursor(3, 10);
  screen.write("\n");
  EXPECT_EQ(screen.cursorRow(), 11);
  EXPECT_EQ(screen.rowText(1), rowOf('B'));
}

TEST(ScreenTest, ScrollingInANarrowWindowLeavesTheColumnsBesideIt) {
  Screen screen;
  fillRows(screen);
  screen.setWindow(22, 12, 58, 19);
  screen.setAttribute(0x1E);
  screen.moveCursor(1, 8);
  screen.write("\n");
  EXPECT_EQ(screen.textAt(1, 12, 21), std::string(21, 'L'));
  EXPECT_EQ(screen.textAt(22, 12, 37), std::string(37, 'M'));
  EXPECT_EQ(screen.textAt(59, 12, 22), std::string(22, 'L'));
  EXPECT_EQ(screen.textAt(22, 18, 37), std::string(37, 'S'));
  EXPECT_EQ(screen.textAt(22, 19, 37), std::string(37, ' '));
  EXPECT_EQ(screen.textAt(59, 19, 22), std::string(22, 'S'));
  EXPECT_EQ(screen.rowText(20), rowOf('T'));
}

TEST(ScreenTest, RowsMoveInsideTheWindowOnlyWhereverItLies) {
  // Windows against either edge of the screen, where a row span one cell too
  // long would reach into the row before or after, a narrow one and rows of
  // one and two.
  constexpr Window kWindows[] = {{22, 12, 58, 19}, {1, 3, 40, 9},   {41, 3, 80, 9}, {1, 1, 80, 25},
                                 {80, 1, 80, 25},  {5, 25, 75, 25}, {1, 24, 80, 25}};
  constexpr Cell kBlank{' ', 0x4E};
  for (const Window& w : kWindows) {
    SCOPED_TRACE(testing::Message() << w.left << "," << w.top << "," << w.right << "," << w.bottom);
    const auto inside = [&](int c, int r) {
      return c >= w.left && c <= w.right && r >= w.top && r <= w.bottom;
    };
    // The whole screen against the rule for each cell: `shifted` tells, for a
    // row of the window, which original row it shows now (0 for a blank).
    const auto expectRows = [&](const Screen& screen, const auto& shifted) {
      for (int r = 1; r <= Screen::kRows; ++r) {
        for (int c = 1; c <= Screen::kColumns; ++c) {
          const int from = inside(c, r) ? shifted(r) : r;
          const Cell expected = from == 0 ? kBlank : filled(c, from);
          ASSERT_EQ(screen.cell(c, r), expected) << "cell " << c << "," << r;
        }
      }
    };
    const int height = w.bottom - w.top + 1;

    // A line feed at the bottom scrolls the window up by one row.
    Screen scrolled;
    fillCells(scrolled);
    scrolled.setWindow(w);
    scrolled.setAttribute(kBlank.attr);
    scrolled.moveCursor(1, height);
    scrolled.write("\n");
    expectRows(scrolled, [&](int r) { return r < w.bottom ? r + 1 : 0; });

    // A row deleted at the second row of the window (its first when it has
    // one row), and one inserted there.
    const int at = height > 1 ? 2 : 1;
    const int atRow = w.top + at - 1;
    Screen deleted;
    fillCells(deleted);
    deleted.setWindow(w);
    deleted.setAttribute(kBlank.attr);
    deleted.moveCursor(1, at);
    deleted.deleteRow();
    expectRows(deleted, [&](int r) { return r < atRow ? r : r < w.bottom ? r + 1 : 0; });

    Screen inserted;
    fillCells(inserted);
    inserted.setWindow(w);
    inserted.setAttribute(kBlank.attr);
    inserted.moveCursor(1, at);
    inserted.insertRow();
    expectRows(inserted, [&](int r) { return r < atRow ? r : r == atRow ? 0 : r - 1; });
  }
}

TEST(ScreenTest, TheRightEdgeAdvancesOrReturnsToColumnOne) {
  // Auto-advance on: the character after the last column goes to the next row.
  Screen on;
  on.setWindow(22, 12, 58, 19);
  on.write(std::string(37, 'a') + "b");
  EXPECT_EQ(on.textAt(22, 12, 37), std::string(37, 'a'));
  EXPECT_EQ(on.cell(22, 13).ch, 'b');
  EXPECT_EQ(on.cursorColumn(), 2);
  EXPECT_EQ(on.cursorRow(), 2);
  // ... and at the bottom right corner the window scrolls.
  on.moveCursor(37, 8);
  on.write("yz");
  EXPECT_EQ(on.cell(58, 18).ch, 'y');
  EXPECT_EQ(on.cell(22, 19).ch, 'z');
  EXPECT_EQ(on.cell(22, 12).ch, 'b');  // row 2 moved up to row 1

  // Auto-advance off: back to column 1 of the same row, nothing scrolls.
  Screen off;
  fillRows(off);
  off.setWindow(1, 1, 80, 24);
  off.setAutoAdvance(false);
  off.moveCursor(1, 24);
  off.write(std::string(80, 'q') + "rs");
  EXPECT_EQ(off.cursorColumn(), 3);
  EXPECT_EQ(off.cursorRow(), 24);
  EXPECT_EQ(off.rowText(24), "rs" + std::string(78, 'q'));
  EXPECT_EQ(off.rowText(23), rowOf('W'));
  EXPECT_EQ(off.rowText(1), rowOf('A'));
  EXPECT_EQ(off.rowText(25), rowOf('Y'));
}

TEST(ScreenTest, InsertAndDeleteRowWorkInsideTheWindow) {
  Screen screen;
  fillRows(screen);
  screen.setWindow(1, 1, 80, 24);
  screen.setAttribute(0x1E);

  screen.moveCursor(1, 1);
  screen.insertRow();
  EXPECT_EQ(screen.rowText(1), rowOf(' '));
  EXPECT_EQ(screen.cell(80, 1).attr, 0x1E);
  EXPECT_EQ(screen.rowText(2), rowOf('A'));
  EXPECT_EQ(screen.rowText(24), rowOf('W'));  // X fell off the window
  EXPECT_EQ(screen.rowText(25), rowOf('Y'));  // the status row stays

  screen.moveCursor(1, 1);
  screen.deleteRow();
  screen.deleteRow();
  EXPECT_EQ(screen.rowText(1), rowOf('B'));
  EXPECT_EQ(screen.rowText(21), rowOf('V'));
  EXPECT_EQ(screen.rowText(22), rowOf('W'));
  EXPECT_EQ(screen.rowText(23), rowOf(' '));
  EXPECT_EQ(screen.rowText(24), rowOf(' '));
  EXPECT_EQ(screen.cell(1, 24).attr, 0x1E);
  EXPECT_EQ(screen.rowText(25), rowOf('Y'));

  // In the middle of a narrow window only the rows below the cursor move.
  Screen narrow;
  fillRows(narrow);
  narrow.setWindow(22, 12, 58, 19);
  narrow.moveCursor(1, 3);
  narrow.insertRow();
  EXPECT_EQ(narrow.textAt(22, 13, 37), std::string(37, 'M'));
  EXPECT_EQ(narrow.textAt(22, 14, 37), std::string(37, ' '));
  EXPECT_EQ(narrow.textAt(22, 15, 37), std::string(37, 'N'));
  EXPECT_EQ(narrow.textAt(22, 19, 37), std::string(37, 'R'));
  EXPECT_EQ(narrow.textAt(1, 14, 21), std::string(21, 'N'));
  narrow.deleteRow();
  EXPECT_EQ(narrow.textAt(22, 14, 37), std::string(37, 'N'));
  EXPECT_EQ(narrow.textAt(22, 18, 37), std::string(37, 'R'));
  EXPECT_EQ(narrow.textAt(22, 19, 37), std::string(37, ' '));
  EXPECT_EQ(narrow.rowText(20), rowOf('T'));
}

TEST(ScreenTest, ARestoredRectangleIsExactlyWhatWasSaved) {
  Screen screen;
  fillRows(screen);
  screen.setAttribute(0x2F);
  screen.writeAt(10, 10, "mixed attributes");
  Screen before = screen;

  const SavedCells saved = screen.save(15, 9, 69, 20);
  EXPECT_EQ(saved.cells.size(), 55u * 12u);
  screen.setWindow(15, 9, 69, 20);
  screen.setAttribute(0x2F);
  screen.clearWindow();
  screen.writeAt(1, 1, "\xDA" + std::string(52, '\xC4') + "\xBF");
  screen.setWindow(1, 1, 80, 25);
  screen.restore(saved);
  for (int r = 1; r <= Screen::kRows; ++r)
    for (int c = 1; c <= Screen::kColumns; ++c)
      ASSERT_EQ(screen.cell(c, r), before.cell(c, r)) << c << "," << r;
}

TEST(ScreenTest, IntensityTurnsTheBrightBitOfTheAttribute) {
  struct Case {
    std::uint8_t attr;
    std::uint8_t high;
    std::uint8_t low;
  };
  constexpr Case kCases[] = {
      {0x1E, 0x1E, 0x16}, {0x17, 0x1F, 0x17}, {0x9E, 0x9E, 0x96}, {0x70, 0x78, 0x70}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << std::hex << int{c.attr});
    Screen screen;
    screen.setAttribute(c.attr);
    screen.highIntensity();
    EXPECT_EQ(screen.attribute(), c.high);
    screen.setAttribute(c.attr);
    screen.lowIntensity();
    EXPECT_EQ(screen.attribute(), c.low);
  }
}

TEST(ScreenTest, ControlBytesInConsoleOutput) {
  Screen screen;
  CountingPresenter presenter;
  screen.attach(&presenter);
  screen.setWindow(11, 6, 70, 20);
  screen.moveCursor(1, 1);
  screen.write("ab\bc");  // BS moves back one: c replaces b
  EXPECT_EQ(screen.textAt(11, 6, 3), "ac ");
  screen.write("\rX");  // CR returns to the first column of the window
  EXPECT_EQ(screen.textAt(11, 6, 2), "Xc");
  screen.write("\a");  // BEL rings and draws nothing
  EXPECT_EQ(screen.bellCount(), 1);
  EXPECT_EQ(presenter.bells, 1);
  EXPECT_EQ(screen.textAt(11, 6, 3), "Xc ");
  EXPECT_EQ(screen.cursorColumn(), 2);

  // Every other control byte is a glyph of its own, a form feed included.
  screen.write(std::string("\x0C\x1A\x1B\x01", 4) + std::string(1, '\0'));
  EXPECT_EQ(screen.textAt(12, 6, 5), std::string("\x0C\x1A\x1B\x01", 4) + std::string(1, '\0'));
  EXPECT_EQ(screen.cursorColumn(), 7);

  // BS at the first column stays there.
  screen.moveCursor(1, 2);
  screen.write("\b");
  EXPECT_EQ(screen.cursorColumn(), 1);

  screen.present();
  EXPECT_EQ(presenter.presents, 1);
  screen.attach(nullptr);
  screen.present();
  screen.bell();
  EXPECT_EQ(presenter.presents, 1);
  EXPECT_EQ(presenter.bells, 1);
  EXPECT_EQ(screen.bellCount(), 2);
}

TEST(ScreenTest, GlyphsCutAtTheRightEdgeShowEveryByteAndObeyNone) {
  // Every byte that console output acts on, and an escape sequence.
  constexpr std::string_view kControls("\a\b\n\r\x1b[2J", 8);
  struct Case {
    int column;  // the cursor's column in a window of 37
    std::string_view text;
    int shown;   // bytes drawn
    int cursor;  // the cursor's column afterwards
  };
  constexpr Case kCases[] = {
      {1, kControls, 8, 9},
      {30, kControls, 8, 37},  // fills the row exactly: the cursor stays on its last cell
      {33, kControls, 5, 37},  // cut at the edge
      {37, kControls, 1, 37},
      {5, "", 0, 5},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "from column " << c.column);
    Screen screen;
    fillCells(screen);
    const Screen before = screen;
    // The window's bottom right corner: nothing may scroll or wrap.
    screen.setWindow(22, 12, 58, 19);
    screen.setAttribute(0x1E);
    screen.moveCursor(c.column, 8);
    screen.writeGlyphs(c.text, GlyphEdge::Cut);
    EXPECT_EQ(screen.cursorColumn(), c.cursor);
    EXPECT_EQ(screen.cursorRow(), 8);
    EXPECT_EQ(screen.bellCount(), 0);
    const int first = 22 + c.column - 1;
    for (int r = 1; r <= Screen::kRows; ++r) {
      for (int col = 1; col <= Screen::kColumns; ++col) {
        const int i = col - first;
        const Cell expected =
            r == 19 && i >= 0 && i < c.shown
                ? Cell{static_cast<std::uint8_t>(c.text[static_cast<std::size_t>(i)]), 0x1E}
                : before.cell(col, r);
        ASSERT_EQ(screen.cell(col, r), expected) << "cell " << col << "," << r;
      }
    }
  }
}

TEST(ScreenTest, GlyphsThatWrapGoOnAsConsoleOutputWithoutObeyingControls) {
  Screen screen;
  fillRows(screen);
  screen.setWindow(22, 12, 58, 19);
  screen.setAttribute(0x1E);
  // Past the edge onto the next row of the window, a BS and a LF drawn.
  screen.moveCursor(36, 1);
  screen.writeGlyphs("a\bc\n", GlyphEdge::Wrap);
  EXPECT_EQ(screen.textAt(57, 12, 2), "a\b");
  EXPECT_EQ(screen.textAt(22, 13, 2), "c\n");
  EXPECT_EQ(screen.cell(22, 13).attr, 0x1E);
  EXPECT_EQ(screen.cell(59, 12).ch, 'L');  // beside the window: untouched
  EXPECT_EQ(screen.cursorColumn(), 3);
  EXPECT_EQ(screen.cursorRow(), 2);

  // A CR in the window's last cell scrolls the window like any glyph, and
  // moves up with its row.
  screen.moveCursor(37, 8);
  screen.writeGlyphs("\r", GlyphEdge::Wrap);
  EXPECT_EQ(screen.cell(58, 18).ch, '\r');
  EXPECT_EQ(screen.textAt(22, 19, 37), std::string(37, ' '));
  EXPECT_EQ(screen.textAt(22, 12, 2), "c\n");  // row 2 moved up to row 1
  EXPECT_EQ(screen.cursorColumn(), 1);
  EXPECT_EQ(screen.cursorRow(), 8);

  // Without auto-advance the text goes on in column 1 of the same row and
  // nothing scrolls.
  screen.setAutoAdvance(false);
  screen.moveCursor(36, 8);
  screen.writeGlyphs("xy\az", GlyphEdge::Wrap);
  EXPECT_EQ(screen.textAt(57, 19, 2), "xy");
  EXPECT_EQ(screen.textAt(22, 19, 3), "\az ");
  EXPECT_EQ(screen.cell(58, 18).ch, '\r');
  EXPECT_EQ(screen.cursorColumn(), 3);
  EXPECT_EQ(screen.bellCount(), 0);
}

TEST(ScreenScope, PutsBackWindowAttributeCursorAndAutoAdvance) {
  Screen screen;
  screen.setWindow(22, 12, 58, 19);
  screen.setAttribute(0x1E);
  screen.moveCursor(27, 8);
  screen.setAutoAdvance(false);
  const auto scribble = [&] {
    const ScreenScope scope(screen);
    screen.setWindow(Window{15, 5, 65, 10});
    EXPECT_EQ(screen.window(), (Window{15, 5, 65, 10}));
    screen.setAttribute(0x70);
    screen.setAutoAdvance(true);
    screen.writeAt(2, 3, "over");
  };
  scribble();
  EXPECT_EQ(screen.window(), (Window{22, 12, 58, 19}));
  EXPECT_EQ(screen.attribute(), 0x1E);
  EXPECT_EQ(screen.cursorColumn(), 27);
  EXPECT_EQ(screen.cursorRow(), 8);
  EXPECT_FALSE(screen.autoAdvance());
  // The cells are not the scope's: what was drawn stays.
  EXPECT_EQ(screen.textAt(16, 7, 4), "over");
  EXPECT_EQ(screen.cell(16, 7).attr, 0x70);

  // Scopes nest, and an exception out of one puts things back as well.
  try {
    const ScreenScope outer(screen);
    screen.setWindow(1, 1, 80, 25);
    screen.moveCursor(80, 25);
    {
      const ScreenScope inner(screen);
      screen.setWindow(1, 24, 80, 25);
      screen.setAttribute(0x4F);
    }
    EXPECT_EQ(screen.window(), (Window{1, 1, 80, 25}));
    EXPECT_EQ(screen.cursorColumn(), 80);
    EXPECT_EQ(screen.cursorRow(), 25);
    throw 1;
  } catch (int) {
  }
  EXPECT_EQ(screen.window(), (Window{22, 12, 58, 19}));
  EXPECT_EQ(screen.cursorColumn(), 27);
  EXPECT_EQ(screen.cursorRow(), 8);
  EXPECT_EQ(screen.attribute(), 0x1E);
}

}  // namespace
}  // namespace qiv::platform
