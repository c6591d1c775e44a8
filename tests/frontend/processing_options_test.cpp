// The processing options: the screen, the two definition switches, the ignore
// character answers, and the settings file each change saves.
#include "frontend/processing_options.h"

#include <gtest/gtest.h>

#include <string>

#include "shared/clause_format_presets.h"
#include "tests/frontend/options_test_rig.h"

namespace qiv::frontend {
namespace {

using test::OptionsRig;

// Plays a key script through one pass of processingMenu and hands back its answer: true to show
// the menu again, false when it was left. The script has to match what the menu reads, because a
// read past its end and a leftover key both fail the test. Scripts that choose an item therefore
// end in a blank, the one key the menu still takes after the answer. The tests then look at the
// captured frames, where index 0 shows the menu and index 1 the question, at the panel's fields,
// and at the settings file saved from them.
bool runMenu(OptionsRig& rig, std::string_view keys) {
  rig.keyboard.type(keys);
  const bool again = processingMenu(rig.console, rig.panel);
  EXPECT_EQ(rig.keyboard.overruns, 0);
  EXPECT_EQ(rig.keyboard.unread(), 0u);
  return again;
}

// The menu's text starts in column 12, so 69 cells reach column 80. A length greater than the text
// also checks that the cells after it are blank.
std::string rowFrom12(const platform::Screen& screen, int row, std::size_t length) {
  return screen.textAt(12, row, static_cast<int>(length));
}

TEST(ProcessingMenu, Screen) {
  OptionsRig rig;
  EXPECT_FALSE(runMenu(rig, "<Esc>"));
  const platform::Screen& shown = rig.keyboard.frames.at(0);
  EXPECT_EQ(shown.textAt(28, 7, 20), "-PROCESSING OPTIONS-");
  const std::string rows[] = {
      "1.  Ignore single character definitions. Currently YES ",
      "2.  Ignore uncapitalised definitions.    Currently YES ",
      "3.  Set Ignore Character Option 1. Currently '[' ",
      "4.  Set Ignore Character Option 2. Currently '*' ",
      "5.  Apply modern drafting rules.         Currently NO ",
      "6.  Name capitalised terms not defined.  Currently NO ",
  };
  // The six items stand on rows 9 to 14, so the blank row checked next is the gap before the line
  // on row 16.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(rowFrom12(shown, 9 + i, rows[i].size()), rows[i]);
  EXPECT_EQ(rowFrom12(shown, 15, 69), std::string(69, ' '));
  EXPECT_EQ(shown.textAt(12, 16, 45), std::string(45, '\xC4'));

  OptionsRig none;
  none.panel.ignoreSingleCharDefinitions = 0;
  none.panel.ignoreChar1 = 0;
  none.panel.ignoreChar2 = 7;  // a byte from a file: shown as its glyph
  EXPECT_FALSE(runMenu(none, "q"));
  const platform::Screen& other = none.keyboard.frames.at(0);
  EXPECT_EQ(rowFrom12(other, 9, 54), "1.  Ignore single character definitions. Currently NO ");
  // With no character set, the whole "Currently" part is left out: 35 characters of text and 34
  // blanks make up the 69 cells.
  EXPECT_EQ(rowFrom12(other, 11, 69), "3.  Set Ignore Character Option 1. " + std::string(34, ' '));
  EXPECT_EQ(rowFrom12(other, 12, 49), "4.  Set Ignore Character Option 2. Currently '\x07' ");

  OptionsRig modern;
  // Item 5 shows the state of reservedN and item 6 that of reservedO, so these two fields are live
  // settings despite their names.
  modern.panel.reservedN = 1;
  EXPECT_FALSE(runMenu(modern, "Q"));
  EXPECT_EQ(rowFrom12(modern.keyboard.frames.at(0), 13, 55),
            "5.  Apply modern drafting rules.         Currently YES ");
  OptionsRig undefinedTerms;
  undefinedTerms.panel.reservedO = 1;
  EXPECT_FALSE(runMenu(undefinedTerms, "Q"));
  EXPECT_EQ(rowFrom12(undefinedTerms.keyboard.frames.at(0), 14, 55),
            "6.  Name capitalised terms not defined.  Currently YES ");
  // The byte 7 on row 12 is also the bell code; a count of zero shows that it was drawn and not
  // sounded.
  EXPECT_EQ(none.screen.bellCount(), 0);
}

TEST(ProcessingMenu, DefinitionSwitches) {
  // The two numbers are the switches after the run, and records is the settings record expected in
  // the saved file.
  struct Case {
    const char* keys;
    std::int16_t single;
    std::int16_t uncapitalised;
    const char* records;
  };
  // Both switches start as 1. A key other than Y or N leaves the value alone, so "1x " still
  // expects the record "$x1".
  constexpr Case kCases[] = {
      {"1n ", 0, 1, "$x0\n"}, {"1Y ", 1, 1, "$x1\n"},     {"2N ", 1, 0, "$z0\n"},
      {"1x ", 1, 1, "$x1\n"}, {"2<Esc> ", 1, 1, "$z1\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    OptionsRig rig;
    // The expected file is built on preset A, so the panel needs the same clause format before it
    // is saved.
    shared::applyClauseFormatPreset(rig.panel.clauseFormat, 'A');
    EXPECT_TRUE(runMenu(rig, c.keys));
    EXPECT_EQ(rig.panel.ignoreSingleCharDefinitions, c.single);
    EXPECT_EQ(rig.panel.ignoreUncapitalisedDefinitions, c.uncapitalised);
    EXPECT_EQ(test::savedAndReloaded(rig.panel), test::presetAFileWith(c.records));
  }
}

TEST(ProcessingMenu, ModernRulesAndUndefinedTermsSwitches) {
  // Item 5 sets the n record and item 6 the o record, nothing else of the
  // file; a key other than Y or N keeps the switch, as every switch question
  // of these screens does.
  struct Case {
    const char* keys;
    std::int16_t shared::ControlPanel::*field;
    std::int16_t before;
    std::int16_t after;
    const char* records;
  };
  constexpr auto n = &shared::ControlPanel::reservedN;
  constexpr auto o = &shared::ControlPanel::reservedO;
  constexpr Case kCases[] = {
      {"5y ", n, 0, 1, "$n1\n"}, {"5N ", n, 1, 0, "$n0\n"}, {"5n ", n, 0, 0, "$n0\n"},
      {"5? ", n, 0, 0, "$n0\n"}, {"5? ", n, 1, 1, "$n1\n"}, {"6y ", o, 0, 1, "$o1\n"},
      {"6N ", o, 1, 0, "$o0\n"}, {"6? ", o, 1, 1, "$o1\n"}, {"6<Esc> ", o, 0, 0, "$o0\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    OptionsRig rig;
    shared::applyClauseFormatPreset(rig.panel.clauseFormat, 'A');
    // Setting the start value per row tells "kept" from "set": "5? " has to give 0 from 0 and 1
    // from 1.
    rig.panel.*c.field = c.before;
    EXPECT_TRUE(runMenu(rig, c.keys));
    EXPECT_EQ(rig.panel.*c.field, c.after);
    EXPECT_EQ(test::savedAndReloaded(rig.panel), test::presetAFileWith(c.records));
  }

  // The question at row 7 and the note at rows 19 and 20, cleared after.
  struct Question {
    const char* keys;
    std::string_view question;
    std::string_view note1;
    std::string_view note2;
  };
  constexpr Question kQuestions[] = {
      {"5y ", "Do you want to apply modern drafting rules? [Y/N] : ",
       "NOTE: if you answer 'yes', clause numbers, references and",
       "defined terms are read as today's contracts are drafted."},
      {"6y ", "Do you want capitalised terms not defined named? [Y/N] : ",
       "NOTE: if you answer 'yes', the report also names capitalised",
       "phrases used twice and never defined; some may not be terms."},
  };
  for (const Question& q : kQuestions) {
    SCOPED_TRACE(q.keys);
    OptionsRig rig;
    EXPECT_TRUE(runMenu(rig, q.keys));
    // Frame 1 is the screen while the question waits for its answer; rig.screen below is the
    // screen after the last key.
    const platform::Screen& asked = rig.keyboard.frames.at(1);
    EXPECT_EQ(rowFrom12(asked, 7, q.question.size()), q.question);
    EXPECT_EQ(rowFrom12(asked, 19, q.note1.size()), q.note1);
    EXPECT_EQ(rowFrom12(asked, 20, q.note2.size()), q.note2);
    for (int row = 19; row <= 20; ++row)
      EXPECT_EQ(rowFrom12(rig.screen, row, 69), std::string(69, ' '));
  }
}

// Starts from 0 because the table of definition switches starts from 1, where keeping the value
// and falling back to YES look the same. The second run uses the same panel, so it also starts
// from what the first one left.
TEST(ProcessingMenu, WrongKeyKeepsASwitchThatWasOff) {
  OptionsRig rig;
  rig.panel.ignoreUncapitalisedDefinitions = 0;
  EXPECT_TRUE(runMenu(rig, "2<Esc> "));
  EXPECT_EQ(rig.panel.ignoreUncapitalisedDefinitions, 0);
  EXPECT_TRUE(runMenu(rig, "2? "));
  EXPECT_EQ(rig.panel.ignoreUncapitalisedDefinitions, 0);
}

TEST(ProcessingMenu, NotesShownWhileAskingThenCleared) {
  OptionsRig rig;
  EXPECT_TRUE(runMenu(rig, "1n "));
  const platform::Screen& asked = rig.keyboard.frames.at(1);
  EXPECT_EQ(rowFrom12(asked, 19, 44), "NOTE: if you answer 'yes', definitions which");
  EXPECT_EQ(rowFrom12(asked, 20, 54), "contain only a single character will be ignored by Qv.");
  EXPECT_EQ(rowFrom12(asked, 7, 60),
            "Do you want to ignore single character definitions? [Y/N] : ");
  // Rows 7 to 21 take in the question, the six items, the line and the notes, so the next pass of
  // the menu starts on a cleared area.
  for (int row = 7; row <= 21; ++row)
    EXPECT_EQ(rowFrom12(rig.screen, row, 69), std::string(69, ' '));

  // A new rig has its own frames, so index 1 is again the question of this run.
  OptionsRig second;
  EXPECT_TRUE(runMenu(second, "2y "));
  EXPECT_EQ(rowFrom12(second.keyboard.frames.at(1), 19, 50),
            "NOTE: if you answer 'yes', definitions whose first");
  EXPECT_EQ(rowFrom12(second.keyboard.frames.at(1), 20, 51),
            "character is not capitalised will be ignored by Qv.");
}

TEST(ProcessingMenu, IgnoreCharacterAnswers) {
  struct Case {
    const char* keys;
    std::int16_t first;
    std::int16_t second;
    std::int16_t firstAfterReload;  // '0' is written for none
    const char* records;
  };
  // The entry opens with the current character in it, so Ctrl-End empties it before typing. Only
  // the first character of the answer counts: "ab" gives 'a' and " x" clears the setting, as an
  // empty answer does. Esc keeps the old '['. An answer of '0' stays '0' in the panel, but its
  // record "$q0" is the same as for none and reads back as 0.
  constexpr Case kCases[] = {
      {"3<CEnd>#<Enter> ", '#', '*', '#', "$q#\n"},  {"3<CEnd> <Enter> ", 0, '*', 0, "$q0\n"},
      {"3<CEnd><Enter> ", 0, '*', 0, "$q0\n"},       {"3<CEnd> x<Enter> ", 0, '*', 0, "$q0\n"},
      {"3<CEnd>ab<Enter> ", 'a', '*', 'a', "$qa\n"}, {"3<CEnd>!<Esc> ", '[', '*', '[', "$q[\n"},
      {"3<CEnd>0<Enter> ", '0', '*', 0, "$q0\n"},    {"4<CEnd> <Enter> ", '[', 0, '[', "$r0\n"},
      {"4<CEnd>~<Enter> ", '[', '~', '[', "$r~\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    OptionsRig rig;
    shared::applyClauseFormatPreset(rig.panel.clauseFormat, 'A');
    EXPECT_TRUE(runMenu(rig, c.keys));
    EXPECT_EQ(rig.panel.ignoreChar1, c.first);
    EXPECT_EQ(rig.panel.ignoreChar2, c.second);
    test::TempFolder folder;
    // Stops here if the save fails, since the checks below read the file it writes.
    ASSERT_EQ(rig.panel.save(folder.file("p.pam")), 1);
    EXPECT_EQ(test::readFile(folder.file("p.pam")), test::presetAFileWith(c.records));
    // Loading into a second panel makes sure that the value compared comes from the file and not
    // from memory.
    shared::ControlPanel loaded;
    loaded.load({}, folder.file("p.pam"));
    EXPECT_EQ(loaded.ignoreChar1, c.firstAfterReload);
  }
}

TEST(ProcessingMenu, IgnoreQuestionScreen) {
  OptionsRig rig;
  // Enter alone accepts the '*' that the entry already shows, so the run asks the question without
  // changing the setting.
  EXPECT_TRUE(runMenu(rig, "4<Enter> "));
  const platform::Screen& asked = rig.keyboard.frames.at(1);
  EXPECT_EQ(rowFrom12(asked, 7, 42), "Type the character to be ignored, or space");
  // The entry starts in column 44 of row 8, and the two blanks show that nothing follows the
  // current character.
  EXPECT_EQ(asked.textAt(44, 8, 3), "*  ");
  const std::string lines[] = {
      "This facility is for characters like !@#$%^&*+[], etc.  You can't",
      "ignore '0' or space.  It's not sensible to ignore A-Z, a-z, or 1-9.",
      "        You must use a space to clear an 'Ignore' character.",
  };
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(rowFrom12(asked, 19 + i, lines[i].size() + 1), lines[i] + " ");
  for (int row = 19; row <= 21; ++row)
    EXPECT_EQ(rowFrom12(rig.screen, row, 69), std::string(69, ' '));

  // The two ignore options ask in different words: this one offers the 'Esc' key where option 2
  // offers a space.
  OptionsRig first;
  EXPECT_TRUE(runMenu(first, "3<Enter> "));
  EXPECT_EQ(rowFrom12(first.keyboard.frames.at(1), 7, 46),
            "Type the character to be ignored, or 'Esc' key");
}

// A leading blank decides the answer whatever follows it, so " #" gives 0. Bytes above 0x7F come
// out negative: 0xE9 is 233, and 233 - 256 = -23.
TEST(ProcessingMenu, IgnoreCharacterFromAnswer) {
  EXPECT_EQ(ignoreCharacterFromAnswer(""), 0);
  EXPECT_EQ(ignoreCharacterFromAnswer(" "), 0);
  EXPECT_EQ(ignoreCharacterFromAnswer(" #"), 0);
  EXPECT_EQ(ignoreCharacterFromAnswer("#"), '#');
  EXPECT_EQ(ignoreCharacterFromAnswer("\xE9"), -23);  // the byte sign-extended
}

}  // namespace
}  // namespace qiv::frontend
