// The processing options screen: the two definition switches, the two ignore
// characters, the modern drafting rules switch and the switch for capitalised
// terms never defined.
#include "frontend/processing_options.h"

#include <string>

#include "frontend/prompts.h"

namespace qiv::frontend {

namespace {

// First row of the notes and of the ignore-character help. The clearing calls count from here, two
// rows for a note and three for the help, while the writeAt calls spell out 19 to 21 themselves,
// so both have to be changed together.
constexpr int kNoteRow = 19;

void ignoreLines(platform::Screen& screen) {
  screen.writeAt(kMenuColumn, 19,
                 "This facility is for characters like !@#$%^&*+[], etc.  You can't");
  screen.writeAt(kMenuColumn, 20,
                 "ignore '0' or space.  It's not sensible to ignore A-Z, a-z, or 1-9.");
  screen.writeAt(kMenuColumn, 21, "        You must use a space to clear an 'Ignore' character.");
}

// Offers the stored character as the starting answer, lets askQuestion edit it and stores what
// ignoreCharacterFromAnswer makes of the result. The field is written on every call, so an answer
// left empty turns the option off.
void askIgnoreCharacter(platform::Console& console, std::string_view question,
                        std::int16_t& field) {
  ignoreLines(console.screen);
  // Zero means that no character is set, so it becomes an empty answer rather than a string
  // holding a NUL byte. The cast back to char undoes the sign extension: -23 is shown as byte
  // 0xE9.
  AnswerBuffer answer(2, field == 0 ? std::string() : std::string(1, static_cast<char>(field)));
  askQuestion(console, question, answer);
  field = ignoreCharacterFromAnswer(answer.text);
  // askQuestion clears rows 7 to 10 and leaves the help standing while the user types, so the help
  // rows are removed here.
  clearRows(console.screen, kMenuColumn, kNoteRow, 3);
}

// Drawn as a glyph because the stored value may be a control byte. With no character set, the menu
// line ends after its label.
void writeIgnoreCharacter(platform::Screen& screen, std::int16_t ch) {
  if (ch == 0) return;
  writeGlyphsCut(screen, std::string("Currently '") + static_cast<char>(ch) + "'");
}

}  // namespace

std::int16_t ignoreCharacterFromAnswer(std::string_view answer) {
  if (answer.empty() || answer.front() == ' ') return 0;
  // The step through signed char makes the stored value independent of whether plain char is
  // signed: byte 0xE9 gives -23 either way.
  return static_cast<std::int16_t>(static_cast<signed char>(answer.front()));
}

// Handles one choice a call. Changes go straight into `panel`, and the settings are drawn before
// the key is read, so a new value shows when the screen is drawn again.
bool processingMenu(platform::Console& console, shared::ControlPanel& panel) {
  platform::Screen& screen = console.screen;
  screen.writeAt(28, 7, "-PROCESSING OPTIONS-");
  screen.writeAt(kMenuColumn, 9, "1.  Ignore single character definitions. Currently ");
  screen.write(switchText(panel.ignoreSingleCharDefinitions));
  screen.writeAt(kMenuColumn, 10, "2.  Ignore uncapitalised definitions.    Currently ");
  screen.write(switchText(panel.ignoreUncapitalisedDefinitions));
  screen.writeAt(kMenuColumn, 11, "3.  Set Ignore Character Option 1. ");
  writeIgnoreCharacter(screen, panel.ignoreChar1);
  screen.writeAt(kMenuColumn, 12, "4.  Set Ignore Character Option 2. ");
  writeIgnoreCharacter(screen, panel.ignoreChar2);
  // reservedN is the switch behind item 5 and reservedO the one behind item 6; cases '5' and '6'
  // below set them.
  screen.writeAt(kMenuColumn, 13, "5.  Apply modern drafting rules.         Currently ");
  screen.write(switchText(panel.reservedN));
  screen.writeAt(kMenuColumn, 14, "6.  Name capitalised terms not defined.  Currently ");
  screen.write(switchText(panel.reservedO));

  // The key range has to match the cases below, since a key without a case would leave the screen.
  // menuChoice clears rows 7 to 19 on its way out, so a note on row 19 must be written after it
  // returns.
  switch (menuChoice(console, 7, 16, '1', '6')) {
    case '1':
      screen.writeAt(kMenuColumn, 19, "NOTE: if you answer 'yes', definitions which");
      screen.writeAt(kMenuColumn, 20, "contain only a single character will be ignored by Qv.");
      askSwitch(console, "Do you want to ignore single character definitions? [Y/N] : ",
                panel.ignoreSingleCharDefinitions);
      clearRows(screen, kMenuColumn, kNoteRow, 2);
      return true;
    case '2':
      screen.writeAt(kMenuColumn, 19, "NOTE: if you answer 'yes', definitions whose first");
      screen.writeAt(kMenuColumn, 20, "character is not capitalised will be ignored by Qv.");
      askSwitch(console, "Do you want to ignore uncapitalised definitions? [Y/N] : ",
                panel.ignoreUncapitalisedDefinitions);
      clearRows(screen, kMenuColumn, kNoteRow, 2);
      return true;
    case '3':
      askIgnoreCharacter(console, "Type the character to be ignored, or 'Esc' key",
                         panel.ignoreChar1);
      return true;
    case '4':
      askIgnoreCharacter(console, "Type the character to be ignored, or space", panel.ignoreChar2);
      return true;
    case '5':
      screen.writeAt(kMenuColumn, 19, "NOTE: if you answer 'yes', clause numbers, references and");
      screen.writeAt(kMenuColumn, 20, "defined terms are read as today's contracts are drafted.");
      askSwitch(console, "Do you want to apply modern drafting rules? [Y/N] : ", panel.reservedN);
      clearRows(screen, kMenuColumn, kNoteRow, 2);
      return true;
    case '6':
      screen.writeAt(kMenuColumn, 19,
                     "NOTE: if you answer 'yes', the report also names capitalised");
      screen.writeAt(kMenuColumn, 20,
                     "phrases used twice and never defined; some may not be terms.");
      askSwitch(console,
                "Do you want capitalised terms not defined named? [Y/N] : ", panel.reservedO);
      clearRows(screen, kMenuColumn, kNoteRow, 2);
      return true;
    // Esc, 'q' and 'Q' are what menuChoice lets through besides the digits, so they end up here.
    default:
      return false;
  }
}

}  // namespace qiv::frontend
