// The prompt routines: the menu choice, questions in their two forms, the
// switches and numbers asked through them, the pause and the warning.
#include "frontend/prompts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "tests/frontend/options_test_rig.h"
#include "tests/support/screen_keyboard.h"

namespace qiv::frontend {
namespace {

using test::SnapshotKeyboard;

// Members are initialised in the order they are declared, so the console comes after the three
// parts it is built from, and the keyboard after the screen it copies. Entry n of the keyboard's
// frames is the screen as it stood when key n was asked for, counting from 0. A test reads what
// was shown before a key from the frames, and what remains at the end from the screen itself.
struct Rig {
  Rig() { screen.setAttribute(kNormalAttribute); }
  platform::Screen screen;
  SnapshotKeyboard keyboard{screen};
  test::RecordingSpeaker speaker;
  platform::Console console{screen, keyboard, speaker};
};

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

TEST(MenuChoice, PromptRefusedKeysAndClearing) {
  Rig rig;
  // Marks to check the edges of the clearing: column 11 is just left of the cleared area, row 21
  // just below it, and the item on row 9 lies inside it.
  rig.screen.writeAt(11, 9, "X");
  rig.screen.writeAt(12, 9, "1.  first item");
  rig.screen.writeAt(12, 21, "below the prompt");
  // '6' is above the range and '0' below it, so both are refused and the routine reads on. 'Q'
  // ends the choice and comes back as typed, not turned into 'q'.
  rig.keyboard.type("60Q");
  EXPECT_EQ(menuChoice(rig.console, 9, 17, '1', '5'), 'Q');

  ASSERT_EQ(rig.keyboard.frames.size(), 3u);
  const platform::Screen& shown = rig.keyboard.frames[0];
  // The rule fills columns 12 to 56. The 46th cell read is a space, which proves that it stops
  // there.
  EXPECT_EQ(shown.textAt(12, 17, 46), std::string(45, '\xC4') + " ");
  EXPECT_EQ(shown.textAt(12, 18, 46), "Press 'Esc' or 'q' to return to the Main Menu,");
  EXPECT_EQ(shown.textAt(12, 19, 26), "or select one of the above");
  EXPECT_EQ(shown.textAt(12, 20, 30), "options by typing its number: ");
  // The last prompt line starts at column 12 and has 30 characters with its trailing space, so the
  // cursor waits at 12 + 30 = 42.
  EXPECT_EQ(shown.cursorColumn(), 42);
  EXPECT_EQ(shown.cursorRow(), 20);

  // '6' and '0' each gave the two-tone warning; nothing else sounded.
  ASSERT_EQ(rig.speaker.tones.size(), 4u);
  EXPECT_EQ(rig.speaker.tones[0].hertz, 120);
  EXPECT_EQ(rig.speaker.tones[3].hertz, 250);
  EXPECT_EQ(rig.screen.bellCount(), 0);

  // Rows 9 to 20 are cleared from column 12; what lies left and below stays.
  for (int row = 9; row <= 20; ++row) EXPECT_EQ(rig.screen.textAt(12, row, 69), blanks(69));
  EXPECT_EQ(rig.screen.textAt(11, 9, 1), "X");
  EXPECT_EQ(rig.screen.textAt(12, 21, 16), "below the prompt");
}

TEST(MenuChoice, AcceptedKeys) {
  struct Case {
    const char* keys;
    char expected;
    std::size_t beeps;
  };
  // The beeps field counts refused keys. In the last case F1, 7 and a are refused before 3 is
  // taken: three beeps, which the check below expects as six tones.
  constexpr Case kCases[] = {
      {"1", '1', 0},      {"5", '5', 0},       {"q", 'q', 0},
      {"<Esc>", 0x1B, 0}, {"<F1>7a3", '3', 3},  // keys outside the range, letters and function keys
                                                // beep
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    Rig rig;
    rig.keyboard.type(c.keys);
    // The last argument takes the place of the first text line under the rule, which otherwise
    // speaks of the Main Menu.
    EXPECT_EQ(menuChoice(rig.console, 9, 17, '1', '5', "Press 'Esc' or 'q' to QUIT Qiv,"),
              c.expected);
    EXPECT_EQ(rig.speaker.tones.size(), 2 * c.beeps);
    EXPECT_EQ(rig.keyboard.frames.front().textAt(12, 18, 31), "Press 'Esc' or 'q' to QUIT Qiv,");
  }
}

TEST(AskQuestion, YesNoFormWithAValidKey) {
  Rig rig;
  // The 'y' answers at once, without Enter. The space is the key for the pause that follows, so
  // the second frame shows the answered question.
  rig.keyboard.type("y ");
  AnswerBuffer answer(2);
  askQuestion(rig.console, "Do you want a verbose report [Y/N] : ", answer);
  EXPECT_EQ(answer.text, "y");
  EXPECT_EQ(answer.count, 1);
  ASSERT_EQ(rig.keyboard.frames.size(), 2u);
  const platform::Screen& tap = rig.keyboard.frames[1];
  EXPECT_EQ(tap.textAt(12, 7, 38), "Do you want a verbose report [Y/N] : y");
  // After a valid key row 8 stays empty and the pause stands on row 9. A wrong key puts its
  // message on row 8 and moves the pause down to row 10.
  EXPECT_EQ(tap.textAt(12, 8, 40), blanks(40));
  EXPECT_EQ(tap.textAt(12, 9, 24), "Tap any key to continue.");
  EXPECT_EQ(tap.cell(12, 9).attr, 0x9E);
  for (int row = 7; row <= 9; ++row) EXPECT_EQ(rig.screen.textAt(12, row, 69), blanks(69));
  EXPECT_EQ(rig.screen.attribute(), kNormalAttribute);
}

TEST(AskQuestion, YesNoFormWithAWrongKey) {
  for (const char* key : {"x", "<Esc>", "<Enter>", "<F1>"}) {
    SCOPED_TRACE(key);
    Rig rig;
    rig.keyboard.type(std::string(key) + " ");
    // The buffer starts with "Y" to show that a wrong key empties it instead of leaving the
    // earlier text. A count of 0 is how a caller can tell that neither Y nor N was typed.
    AnswerBuffer answer(2, "Y");
    askQuestion(rig.console, "Report clause sequence problems? [Y/N] : ", answer);
    EXPECT_EQ(answer.text, "");
    EXPECT_EQ(answer.count, 0);
    const platform::Screen& tap = rig.keyboard.frames.at(1);
    EXPECT_EQ(tap.textAt(12, 8, 54), "You need to type 'Y' or 'N' to indicate 'yes' or 'no'.");
    EXPECT_EQ(tap.textAt(12, 9, 24), blanks(24));
    EXPECT_EQ(tap.textAt(12, 10, 24), "Tap any key to continue.");
    for (int row = 7; row <= 10; ++row) EXPECT_EQ(rig.screen.textAt(12, row, 69), blanks(69));
  }
}

TEST(AskQuestion, EditedFormAt44And8) {
  Rig rig;
  // The cursor starts on the first cell of the field, so Ctrl+End alone removes the "40" before
  // the new digits are typed. The final space is for the pause.
  rig.keyboard.type("<CEnd>120<Enter> ");
  AnswerBuffer answer(4, "40");
  askQuestion(rig.console, "Type the maximum clause number", answer);
  EXPECT_EQ(answer.text, "120");
  EXPECT_EQ(answer.count, 3);

  const platform::Screen& first = rig.keyboard.frames.at(0);
  EXPECT_EQ(first.textAt(12, 7, 30), "Type the maximum clause number");
  EXPECT_EQ(first.textAt(12, 8, 34), "then press 'return' or 'enter': 40");
  EXPECT_EQ(first.cell(44, 8).attr, kInputAttribute);
  EXPECT_EQ(first.cell(43, 8).attr, kNormalAttribute);
  // The line before the field, "then press 'return' or 'enter': ", has 32 characters from column
  // 12, which puts the field at column 44.
  EXPECT_EQ(first.cursorColumn(), 44);
  EXPECT_EQ(first.cursorRow(), 8);

  const platform::Screen& tap = rig.keyboard.frames.back();
  EXPECT_EQ(tap.textAt(44, 8, 4), "120 ");
  EXPECT_EQ(tap.textAt(12, 10, 24), "Tap any key to continue.");
  EXPECT_EQ(rig.screen.attribute(), kNormalAttribute);
  for (int row = 7; row <= 10; ++row) EXPECT_EQ(rig.screen.textAt(12, row, 69), blanks(69));
}

TEST(AskQuestion, EditedFormKeepsThePresentTextOnEscAndStaysInItsCount) {
  Rig rig;
  rig.keyboard.type("<BS><BS>zz<Esc> ");
  AnswerBuffer answer(4, "Annexure");  // longer than the answer may be
  askQuestion(rig.console, "Type the name you use for annexures", answer);
  // Esc brings back the text as it was first shown, already cut to the buffer's four characters,
  // and not the longer text the buffer was given.
  EXPECT_EQ(answer.text, "Anne");
  EXPECT_EQ(answer.count, 4);
  EXPECT_EQ(rig.keyboard.frames.at(0).textAt(44, 8, 6), "Anne  ");
}

TEST(AnswerIsYes, Table) {
  struct Case {
    const char* answer;
    int yes;
  };
  // The first character alone decides, and just 'N' or 'n' there means no. An empty answer
  // therefore counts as yes, and so does " n", whose first character is a space.
  constexpr Case kCases[] = {{"", 1},  {"Y", 1},  {"y", 1}, {"N", 0},
                             {"n", 0}, {"no", 0}, {"x", 1}, {" n", 1}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.answer);
    EXPECT_EQ(answerIsYes(c.answer), c.yes);
  }
}

TEST(AskSwitch, AWrongKeyKeepsTheValue) {
  struct Case {
    const char* key;
    std::int16_t before;
    std::int16_t after;
  };
  // Esc leaves a 0 at 0, although answerIsYes takes the empty answer for yes. The switch must
  // therefore not be set from answerIsYes when the question ended with a wrong key.
  constexpr Case kCases[] = {
      {"x", 0, 0}, {"<Esc>", 0, 0}, {"<Esc>", 1, 1}, {"<Enter>", 0, 0},
      {"y", 0, 1}, {"Y", 0, 1},     {"n", 1, 0},     {"N", 1, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.key);
    Rig rig;
    rig.keyboard.type(std::string(c.key) + " ");
    std::int16_t value = c.before;
    askSwitch(rig.console, "Do you want a verbose report [Y/N] : ", value);
    EXPECT_EQ(value, c.after);
    EXPECT_EQ(rig.keyboard.overruns, 0);
  }
}

TEST(AskNumber, Table) {
  struct Case {
    const char* name;
    std::int16_t value;
    bool rightAligned;
    const char* keys;
    const char* shown;  // the answer's four cells at the first key
    std::int16_t result;
  };
  // The field has four cells, so -999 fits while 12345 and -1234 are shown as an empty field.
  // Enter on that untouched field keeps the value, but Enter on a field the user has emptied gives
  // 0, so an empty text alone does not tell the two cases apart.
  constexpr Case kCases[] = {
      {"right-aligned, cleared and typed", 70, true, "<CEnd>80<Enter>", "  70", 80},
      {"Enter keeps the value", 70, true, "<Enter>", "  70", 70},
      {"Esc keeps the value", 30, true, "<CEnd>99<Esc>", "  30", 30},
      {"left-aligned", 40, false, "<End>0<Enter>", "40  ", 400},
      {"not a number is 0", 40, false, "<CEnd>ab<Enter>", "40  ", 0},
      {"a sign", 40, false, "<CEnd> -12<Enter>", "40  ", -12},
      {"emptied is 0", 40, false, "<CEnd><Enter>", "40  ", 0},
      {"negative fits", -999, true, "<Enter>", "-999", -999},
      {"too long: shown empty, kept on Enter", 12345, true, "<Enter>", "    ", 12345},
      {"too long: kept on Esc", -1234, true, "<Esc>", "    ", -1234},
      {"too long: replaced when typed", 12345, true, "99<Enter>", "    ", 99},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.keyboard.type(std::string(c.keys) + " ");
    EXPECT_EQ(askNumber(rig.console, "Type the page width in characters", c.value, c.rightAligned),
              c.result);
    EXPECT_EQ(rig.keyboard.frames.at(0).textAt(44, 8, 4), c.shown);
    EXPECT_EQ(rig.keyboard.overruns, 0);
  }
}

TEST(LeadingNumber, Table) {
  struct Case {
    const char* text;
    std::int16_t value;
  };
  // Leading spaces and one sign are accepted, but a digit must follow the sign directly: " - 5"
  // gives 0. Reading stops at the first other character, and leading zeros do not make the number
  // octal. Results are held at the 16-bit limits; plain wrapping would turn 99999 into -31073.
  constexpr Case kCases[] = {{"", 0},      {"12", 12},       {"  70", 70},      {"-5", -5},
                             {"+5", 5},    {" - 5", 0},      {"12ab", 12},      {"ab12", 0},
                             {"0065", 65}, {"99999", 32767}, {"-99999", -32768}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(leadingNumber(c.text), c.value);
  }
}

TEST(Prompts, BlankTestAndSwitchText) {
  EXPECT_TRUE(isBlank(""));
  EXPECT_TRUE(isBlank("   "));
  EXPECT_FALSE(isBlank(" a "));
  // Spaces count as blank but a tab does not.
  EXPECT_FALSE(isBlank("\t"));
  EXPECT_EQ(switchText(1), "YES");
  EXPECT_EQ(switchText(-1), "YES");
  EXPECT_EQ(switchText(0), "NO");
}

TEST(Prompts, TapAnyKeyBlinksClearsTheRowAndAnswersTheKey) {
  Rig rig;
  rig.screen.writeAt(1, 20, std::string(80, '#'));
  rig.keyboard.type("k");
  EXPECT_EQ(tapAnyKeyAt(rig.console, 12, 20), platform::keys::printable('k'));
  // Columns 1 to 11 are left alone, the 24 characters of the prompt fill 12 to 35, and the other
  // 45 cells of the row are blanked. The prompt is still there after the key, so removing it is
  // the caller's work.
  EXPECT_EQ(rig.screen.textAt(1, 20, 80),
            std::string(11, '#') + "Tap any key to continue." + blanks(45));
  EXPECT_EQ(rig.screen.cell(12, 20).attr, 0x9E);
  EXPECT_EQ(rig.screen.cell(35, 20).attr, 0x9E);
  EXPECT_EQ(rig.screen.attribute(), kNormalAttribute);
}

TEST(Prompts, BeepIsTwoTones) {
  Rig rig;
  beep(rig.console);
  ASSERT_EQ(rig.speaker.tones.size(), 2u);
  EXPECT_EQ(rig.speaker.tones[0].hertz, 120);
  EXPECT_EQ(rig.speaker.tones[0].milliseconds, 90);
  EXPECT_EQ(rig.speaker.tones[1].hertz, 250);
  EXPECT_EQ(rig.speaker.tones[1].milliseconds, 90);
  // The warning goes to the speaker and does not ring the screen's bell.
  EXPECT_EQ(rig.screen.bellCount(), 0);
}

}  // namespace
}  // namespace qiv::frontend
