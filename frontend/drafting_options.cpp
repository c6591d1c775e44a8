// The drafting style options screen and its questions: definition section,
// quote type, maximum clause number and the clause format presets.
#include "frontend/drafting_options.h"

#include <cstdint>
#include <string_view>

#include "frontend/annexure_menu.h"
#include "frontend/prompts.h"
#include "shared/clause_format_presets.h"

namespace qiv::frontend {

namespace {

constexpr int kQuestionColumn = 17;
// The list starts below row 14, the lowest row the format question writes on, so the presets stay
// on show while a refused key is explained.
constexpr int kPresetFirstRow = 17;
constexpr char kEsc = 0x1B;

constexpr std::string_view kNothingValid = "(nothing valid was entered)";

// The character of a key as read with echo; 0 for keys without one.
char keyCharacter(std::uint16_t key) { return static_cast<char>(key & 0xFF); }

// The present number goes into askNumber and its answer is stored as it comes back. Nothing is
// converted here: definitionSectionText alone decides whether the number reads as a decimal, a
// hundredth or a character.
void definitionSectionQuestion(platform::Console& console, shared::ControlPanel& panel) {
  panel.definitionSection =
      askNumber(console, "Type the definition section number", panel.definitionSection, false);
}

void maximumClauseQuestion(platform::Console& console, shared::ControlPanel& panel) {
  panel.maxClauseNumber =
      askNumber(console, "Type the maximum clause number", panel.maxClauseNumber, false);
}

// One key press decides. 'T' and 't' store 2, 'E' and 'e' store 3, though the prompt offers just
// 'D' and 'S'; quoteTypeText shows nothing for either value. Esc, like a refused key, leaves the
// setting as it was.
void quoteTypeQuestion(platform::Console& console, shared::ControlPanel& panel) {
  platform::Screen& screen = console.screen;
  screen.writeAt(kQuestionColumn, 7, "Type 'D' if you use double quotes -\",");
  screen.writeAt(kQuestionColumn, 8, "or type 'S' if you use single quotes -` and '  : ");
  // The lowest row written so far, which sets how much is cleared at the end: 8 gives 8 - 7 + 1 =
  // 2 rows, and 17 after a refusal gives 11, covering the message and the wait for a key.
  int lastRow = 8;
  switch (keyCharacter(console.readKeyEcho())) {
    case 'D':
    case 'd':
      panel.quoteType = 0;
      break;
    case 'S':
    case 's':
      panel.quoteType = 1;
      break;
    case 'T':
    case 't':
      panel.quoteType = 2;
      break;
    case 'E':
    case 'e':
      panel.quoteType = 3;
      break;
    case kEsc:
      break;
    default:
      screen.writeAt(kQuestionColumn, 12, "You need to type 'D' or 'S' to indicate");
      screen.writeAt(kQuestionColumn, 13,
                     "whether your are using Double -\"- or Single -'- Quotes.");
      screen.writeAt(kQuestionColumn, 15, kNothingValid);
      tapAnyKeyAt(console, kQuestionColumn, 17);
      lastRow = 17;
      break;
  }
  clearRows(screen, kQuestionColumn, 7, lastRow - 7 + 1);
}

// Lists one preset per row, labelled from 'A' upwards, and takes a single key as the choice. The
// list and the question stand in different columns and rows, so each has its own clearing at the
// end.
void clauseFormatChoice(platform::Console& console, shared::ControlPanel& panel) {
  platform::Screen& screen = console.screen;
  for (int i = 0; i < shared::kPresetCount; ++i) {
    screen.writeAt(kMenuColumn, kPresetFirstRow + i,
                   shared::presetMenuLine(static_cast<char>('A' + i)));
  }
  screen.writeAt(kQuestionColumn, 7, "Type the label of one of the clause");
  screen.writeAt(kQuestionColumn, 8, "numbering styles shown below : ");
  int lastRow = 8;
  const char ch = keyCharacter(console.readKeyEcho());
  // The preset is applied inside this condition. Esc is tested first so that it skips the call and
  // leaves the format alone without a message; a false answer from the call brings the refusal.
  if (ch != kEsc && !shared::applyClauseFormatPreset(panel.clauseFormat, ch)) {
    screen.writeAt(kQuestionColumn, 9, "You need to type 'A', 'B', 'C',  'D', 'E' or 'F'");
    screen.writeAt(kQuestionColumn, 10, "from the selection below.");
    screen.writeAt(kQuestionColumn, 12, kNothingValid);
    tapAnyKeyAt(console, kQuestionColumn, 14);
    lastRow = 14;
  }
  clearRows(screen, kQuestionColumn, 7, lastRow - 7 + 1);
  clearRows(screen, kMenuColumn, kPresetFirstRow, shared::kPresetCount);
}

}  // namespace

std::string annexureNamesText(const shared::ControlPanel& panel) {
  std::string text;
  if (!panel.annexureName1.empty()) text.append("'").append(panel.annexureName1.str()).append("'");
  if (!panel.annexureName2.empty())
    text.append(", '").append(panel.annexureName2.str()).append("'");
  return text.empty() ? "NONE" : text;
}

std::string definitionSectionText(const shared::ControlPanel& panel) {
  const auto value = static_cast<std::uint16_t>(panel.definitionSection);
  // This test comes before the character branch: 165 gives "1" under an ArabicLetter top level,
  // but under any other type it goes on to be shown as a character.
  if (panel.clauseFormat[0].numberingType == shared::NumberingType::ArabicLetter && value > 99) {
    return std::to_string(value / 100);
  }
  if (value < '0') return std::to_string(panel.definitionSection);
  // A digit's character code and the digit itself look alike on the menu: 53 arrives here and
  // gives "5", and 5 gives "5" by the decimal branch above.
  return std::string(1, static_cast<char>(value & 0xFF));
}

std::string quoteTypeText(int quoteType) {
  if (quoteType == 0) return "\"";
  if (quoteType == 1) return "'";
  return "";
}

// A closing character of 0 marks a level as unused, and the sample stops at the first such level
// even if later ones are filled in.
std::string clauseFormatSample(const shared::ClauseFormat& format) {
  if (format[0].closeChar == 0) return "NONE!";
  std::string sample;
  for (int i = 0; i < shared::kClauseLevels && format[i].closeChar != 0; ++i) {
    const shared::ClauseLevel& level = format[i];
    sample.push_back(level.openChar == 0 ? ' ' : static_cast<char>(level.openChar));
    sample += shared::numberingTypeName(level.numberingType);
    const bool last = i + 1 == shared::kClauseLevels;
    // A character shared by two levels is written once, as the next level's opening: a level
    // closed by '(' before one opened by '(' adds no '(' of its own. Testing `last` first keeps
    // format[i + 1] within the levels.
    if (last || level.closeChar != format[i + 1].openChar) {
      sample.push_back(static_cast<char>(level.closeChar));
    }
  }
  return sample;
}

// The settings are read afresh on each call, so a caller that calls again on true shows the change
// just made.
bool draftingStyleMenu(platform::Console& console, shared::ControlPanel& panel) {
  platform::Screen& screen = console.screen;
  screen.writeAt(28, 7, "-DRAFTING STYLE OPTIONS-");
  screen.writeAt(kMenuColumn, 9, "1.  Specify Annexure Banner(s). Currently ");
  writeGlyphsCut(screen, annexureNamesText(panel));
  screen.writeAt(kMenuColumn, 10, "2.  Specify Definition Section Number.   Currently ");
  writeGlyphsCut(screen, definitionSectionText(panel));
  screen.writeAt(kMenuColumn, 11, "3.  Specify Type of Quote marks.         Currently ");
  writeGlyphsCut(screen, quoteTypeText(panel.quoteType));
  screen.writeAt(kMenuColumn, 12, "4.  Specify Maximum Clause Number.       Currently ");
  writeGlyphsCut(screen, std::to_string(panel.maxClauseNumber));
  screen.writeAt(kMenuColumn, 13, "5.  Specify Clause Format used.      Now ");
  writeGlyphsCut(screen, clauseFormatSample(panel.clauseFormat));

  switch (menuChoice(console, 7, 15, '1', '8')) {
    case '1':
      // The work is in the condition: each call asks for one name, and the loop ends when the user
      // leaves that screen. The answer is still true, so leaving the annexures does not leave this
      // menu.
      while (annexureMenu(console, panel)) {
      }
      return true;
    case '2':
      definitionSectionQuestion(console, panel);
      return true;
    case '3':
      quoteTypeQuestion(console, panel);
      return true;
    case '4':
      maximumClauseQuestion(console, panel);
      return true;
    case '5':
      clauseFormatChoice(console, panel);
      return true;
    // These keys are accepted and change nothing; they just ask for the menu again.
    case '6':
    case '7':
    case '8':
      return true;
    default:
      return false;
  }
}

}  // namespace qiv::frontend
