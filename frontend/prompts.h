// The front end's screen conventions and its small prompt routines: the menu
// choice, the question with its answer, the pause, the warning and row clearing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/console.h"
#include "platform/screen.h"

namespace qiv::frontend {

inline constexpr int kMenuColumn = 12;
inline constexpr int kTopRow = 7;
inline constexpr std::uint8_t kTitleAttribute = 0x1F;
inline constexpr std::uint8_t kNormalAttribute = 0x1E;
inline constexpr std::uint8_t kInputAttribute = 0x13;
inline constexpr std::uint8_t kWarningAttribute = 0x1C;

inline constexpr std::string_view kMainMenuReturnLine =
    "Press 'Esc' or 'q' to return to the Main Menu,";
inline constexpr std::string_view kYesNoRefusal =
    "You need to type 'Y' or 'N' to indicate 'yes' or 'no'.";

/// Writes "Tap any key to continue." blinking at the cursor, clears the rest of
/// the row, restores the normal attribute and waits for a key.
std::uint16_t tapAnyKey(platform::Console& console);
/// Moves to (column, row), then tapAnyKey.
std::uint16_t tapAnyKeyAt(platform::Console& console, int column, int row);
/// Clears `count` rows from `firstRow`, each from `column` to its end.
void clearRows(platform::Screen& screen, int column, int firstRow, int count);
/// The two-tone warning (120 Hz, then 250 Hz, 90 ms each).
void beep(platform::Console& console);

/// The prompt under a menu: a rule of 45 line characters at (12, promptRow),
/// `firstPromptLine` and two more lines below it; waits for a key whose
/// character lies in [lowest, highest], or Esc, 'q', 'Q' (any other key
/// beeps), writes it after the prompt, clears rows `firstRow` to the last
/// prompt line from column 12 and answers the key's character (0x1B for Esc).
char menuChoice(platform::Console& console, int firstRow, int promptRow, char lowest, char highest,
                std::string_view firstPromptLine = kMainMenuReturnLine);

/// The answer of askQuestion. Before asking, `count` is the longest answer
/// allowed (2 for Y/N or one character, 4 for a number, 29 for a name) and
/// `text` the present value; afterwards `count` is the answer's length.
struct AnswerBuffer {
  explicit AnswerBuffer(int maximum, std::string present = {})
      : count(static_cast<std::uint8_t>(maximum)), text(std::move(present)) {}
  std::uint8_t count;
  std::string text;
};

/// Asks `question` at (12, 7). A question holding "[Y/N]" reads one key: the
/// answer is 'Y', 'y', 'N' or 'n', or empty after the refusal message on row 8.
/// Any other question is answered in a line editor at (44, 8), starting from
/// the present text (cut to `count` characters). Then "Tap any key to
/// continue." two rows below the last row written, and rows 7 down to it are
/// cleared from column 12.
void askQuestion(platform::Console& console, std::string_view question, AnswerBuffer& answer);

/// 0 for an answer that begins with 'N' or 'n', 1 otherwise (the empty answer
/// included).
int answerIsYes(std::string_view answer);

/// Asks a Y/N question about a switch and sets it from the answer. A key that
/// is no answer leaves the switch as it was.
void askSwitch(platform::Console& console, std::string_view question, std::int16_t& value);

/// Asks for a number with a 4-character answer that starts from `value`
/// ("%d", or "%4d" when `rightAligned`) and answers the decimal number at the
/// start of the answer (leading blanks and a sign allowed, 0 when there is
/// none). A value whose text does not fit the four characters is not shown:
/// the answer starts empty, and an answer left empty keeps the value.
std::int16_t askNumber(platform::Console& console, std::string_view question, std::int16_t value,
                       bool rightAligned);

/// The decimal number at the start of `text`: blanks, then an optional sign,
/// then digits; 0 when there are none.
std::int16_t leadingNumber(std::string_view text);

/// Writes `text` at the cursor, each byte as its glyph (control bytes
/// included, so a setting read from a file never acts on the console), and
/// stops at the right edge of the window instead of wrapping; the cursor
/// follows the text and stays on the last cell of the row once it is reached.
inline void writeGlyphsCut(platform::Screen& screen, std::string_view text) {
  screen.writeGlyphs(text, platform::GlyphEdge::Cut);
}

/// Writes `text` at (column, row), each byte as its glyph: a BEL, BS, LF or CR
/// in a file name or a status text is drawn, never acted on. Past the right
/// edge it wraps onto the next row as console output does, scrolling the
/// window at its bottom.
inline void writeGlyphsWrapping(platform::Screen& screen, int column, int row,
                                std::string_view text) {
  screen.moveCursor(column, row);
  screen.writeGlyphs(text, platform::GlyphEdge::Wrap);
}

/// "YES" for a nonzero switch, "NO" for zero.
std::string_view switchText(int value);

/// True when `text` is empty or holds only blanks (0x20).
bool isBlank(std::string_view text);

}  // namespace qiv::frontend
