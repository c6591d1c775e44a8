// The prompt routines of the front end: menu choice, questions, the pause, the
// warning and row clearing.
#include "frontend/prompts.h"

#include <cstdio>

#include "frontend/line_editor.h"

namespace qiv::frontend {

namespace {
constexpr int kMenuRuleLength = 45;
constexpr std::uint8_t kHorizontalLine = 0xC4;
// Where the line editor starts. The prompt before it is 32 characters long and begins at column
// 12, so it fills columns 12 to 43.
constexpr int kAnswerColumn = 44;
// Room for -999 to 9999. askNumber starts from an empty answer when the present value needs more.
constexpr int kNumberAnswerLength = 4;
}  // namespace

std::uint16_t tapAnyKey(platform::Console& console) {
  // The high bit of the attribute makes the text blink. It is dropped again before the wait, so
  // that whatever is written next does not blink.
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

// Columns to the left of `column` keep their contents, and a count of zero or less clears nothing.
void clearRows(platform::Screen& screen, int column, int firstRow, int count) {
  for (int row = firstRow; row < firstRow + count; ++row) {
    screen.moveCursor(column, row);
    screen.clearToEndOfRow();
  }
}

void beep(platform::Console& console) { console.beep(); }

// Waits until a key is acceptable, so the caller gets a character from its range or one of 0x1B,
// 'q' and 'Q', and nothing else. The menu is gone from the screen on return.
char menuChoice(platform::Console& console, int firstRow, int promptRow, char lowest, char highest,
                std::string_view firstPromptLine) {
  platform::Screen& screen = console.screen;
  screen.moveCursor(kMenuColumn, promptRow);
  for (int i = 0; i < kMenuRuleLength; ++i) screen.writeChar(kHorizontalLine);
  screen.writeAt(kMenuColumn, promptRow + 1, firstPromptLine);
  screen.writeAt(kMenuColumn, promptRow + 2, "or select one of the above");
  screen.writeAt(kMenuColumn, promptRow + 3, "options by typing its number: ");
  char choice = 0;
  for (;;) {
    // The low byte alone is compared. A key whose low byte is 0 falls below a range that starts at
    // '1' and gets the beep.
    const auto ch = static_cast<char>(console.readKey() & 0xFF);
    if ((ch >= lowest && ch <= highest) || ch == 0x1B || ch == 'q' || ch == 'Q') {
      choice = ch;
      break;
    }
    beep(console);
  }
  screen.writeChar(static_cast<std::uint8_t>(choice));
  // With firstRow 7 and promptRow 16 the count is 16 + 3 - 7 + 1 = 13, which covers rows 7 to 19.
  clearRows(screen, kMenuColumn, firstRow, promptRow + 3 - firstRow + 1);
  return choice;
}

// The wording of the question picks the mode: one that holds exactly "[Y/N]" reads a single key
// and replaces the present text, any other opens the line editor on it. Dropping or respelling
// that mark in a question changes how it is answered.
void askQuestion(platform::Console& console, std::string_view question, AnswerBuffer& answer) {
  platform::Screen& screen = console.screen;
  screen.writeAt(kMenuColumn, kTopRow, question);
  int lastRow = kTopRow;
  if (question.find("[Y/N]") != std::string_view::npos) {
    const auto ch = static_cast<char>(console.readKeyEcho() & 0xFF);
    if (ch == 'Y' || ch == 'y' || ch == 'N' || ch == 'n') {
      answer.text.assign(1, ch);
    } else {
      // Emptied so that the caller can tell a refused key from an 'N'.
      answer.text.clear();
      screen.writeAt(kMenuColumn, kTopRow + 1, kYesNoRefusal);
      lastRow = kTopRow + 1;
    }
  } else {
    screen.writeAt(kMenuColumn, kTopRow + 1, "then press 'return' or 'enter': ");
    screen.setAttribute(kInputAttribute);
    LineEditor editor(console, answer.count);
    if (answer.text.size() > answer.count) answer.text.resize(answer.count);
    editor.edit(kTopRow + 1, kAnswerColumn, answer.text, true, 0);
    screen.setAttribute(kNormalAttribute);
    lastRow = kTopRow + 1;
  }
  // From here on `count` is a length and no longer a limit, so a buffer used for a second question
  // would need its limit set again.
  answer.count = static_cast<std::uint8_t>(answer.text.size());
  // A plain Y/N answer has lastRow 7, so the pause is on row 9 and rows 7 to 9 are cleared. When
  // row 8 was used too, the pause is on row 10 and rows 7 to 10 go.
  tapAnyKeyAt(console, kMenuColumn, lastRow + 2);
  clearRows(screen, kMenuColumn, kTopRow, lastRow + 2 - kTopRow + 1);
}

// The whole && expression is the test of the conditional. As an empty answer counts as yes,
// askSwitch has to check for one before it calls this.
int answerIsYes(std::string_view answer) {
  return !answer.empty() && (answer.front() == 'N' || answer.front() == 'n') ? 0 : 1;
}

void askSwitch(platform::Console& console, std::string_view question, std::int16_t& value) {
  AnswerBuffer answer(2);
  askQuestion(console, question, answer);
  if (!answer.text.empty()) value = static_cast<std::int16_t>(answerIsYes(answer.text));
}

// Reads digits until the first other character and limits the result to the range of the 16-bit
// field, so "12ab" gives 12 and "99999" gives 32767.
std::int16_t leadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Capping inside the loop keeps a long row of digits from overflowing. The cap is 32768 and
    // not 32767 so that "-32768" comes out exact; a positive 32768 is lowered after the loop.
    if (value > 32768) value = 32768;
  }
  if (negative) value = -value;
  if (value > 32767) value = 32767;
  return static_cast<std::int16_t>(value);
}

std::int16_t askNumber(platform::Console& console, std::string_view question, std::int16_t value,
                       bool rightAligned) {
  char digits[16];
  std::snprintf(digits, sizeof digits, rightAligned ? "%4d" : "%d", value);
  const std::string present(digits);
  const bool fits = present.size() <= kNumberAnswerLength;
  AnswerBuffer answer(kNumberAnswerLength, fits ? present : std::string());
  askQuestion(console, question, answer);
  // A value such as 12345 was not shown, so an empty answer means that nothing was typed and the
  // value stays. Had it been shown, an emptied line would be a deliberate change and would read as
  // 0.
  if (!fits && answer.text.empty()) return value;
  return leadingNumber(answer.text);
}

std::string_view switchText(int value) { return value != 0 ? "YES" : "NO"; }

bool isBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace qiv::frontend
