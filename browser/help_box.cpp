// Drawing and removing the browser's help box.
#include "browser/help_box.h"

#include <string>
#include <string_view>

namespace qiv::browser {

namespace {

constexpr int kLeft = 15, kTop = 9;
// The box is 54 columns wide (52 and two borders), so it covers columns 15 to 68 and the saved
// area reaches one further. Its 12 rows end exactly at row 20: another help row needs a larger
// kSavedBottom, or the bottom border would stay on the screen.
constexpr int kSavedRight = 69, kSavedBottom = 20;
constexpr int kInnerWidth = 52;

// The single-line box characters of the PC character set.
constexpr char kTopLeft = '\xDA', kTopRight = '\xBF', kBottomLeft = '\xC0', kBottomRight = '\xD9',
               kHorizontal = '\xC4', kVertical = '\xB3';

constexpr std::string_view kHelpRows[] = {
    "              - Qiv BROWSER HELP -                  ",
    "'Page Dn' or space... Display next screen           ",
    "'Page Up' key........ Go back a screen              ",
    "'End' key............ Flash thru; any key will halt ",
    "'Home' key........... Go to start of the Qiv listing",
    " Down arrow.......... Down one line                 ",
    " Up arrow............ Up one line                   ",
    "'Esc' or 'q'......... return to Qiv menu system     ",
    "                                                    ",
    "    Press any key to  return to the Qiv listing.    ",
};

constexpr bool rowsFitTheBox() {
  for (std::string_view row : kHelpRows) {
    if (row.size() != kInnerWidth) return false;
  }
  return true;
}
static_assert(rowsFitTheBox(), "every text row of the help box is 52 characters");

std::string border(char left, char right) {
  return left + std::string(kInnerWidth, kHorizontal) + right;
}

}  // namespace

std::uint16_t showHelpBox(platform::Console& console, int cursorRow) {
  platform::Screen& screen = console.screen;
  const std::uint8_t textAttribute = screen.attribute();
  // Taken before anything is drawn, since these cells are the only record of the report text under
  // the box.
  const platform::SavedCells saved = screen.save(kLeft, kTop, kSavedRight, kSavedBottom);

  // The window is the text area, whose coordinates are the screen's.
  screen.setAttribute(kHelpAttribute);
  // Goes from 9 to 10 after the top border and to 20 after the ten help rows, where the bottom
  // border is drawn.
  int row = kTop;
  screen.writeAt(kLeft, row++, border(kTopLeft, kTopRight));
  for (std::string_view text : kHelpRows) {
    // The view is copied into a std::string because a char cannot be joined to a string_view with
    // +.
    screen.writeAt(kLeft, row++, kVertical + std::string(text) + kVertical);
  }
  screen.writeAt(kLeft, row, border(kBottomLeft, kBottomRight));

  // The box stays up until this returns. The key is handed back so that the caller can still end
  // the browser on Ctrl-C.
  const std::uint16_t key = console.readKey();

  screen.setAttribute(textAttribute);
  screen.restore(saved);
  screen.moveCursor(1, cursorRow);
  return key;
}

}  // namespace qiv::browser
