// The drafting style options: the "Currently" texts, the format samples, each
// question with its wrong keys, the annexures screen, and the settings file
// that each change saves.
#include "frontend/drafting_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frontend/annexure_menu.h"
#include "shared/clause_format_presets.h"
#include "tests/frontend/options_test_rig.h"

namespace qiv::frontend {
namespace {

using shared::NumberingType;
using test::OptionsRig;

// The drafting menu once, with `keys` typed; answers what the menu answered.
bool runMenu(OptionsRig& rig, std::string_view keys) {
  // The keys are queued before the menu starts. The two counts checked after it make the script
  // exact: the menu may neither ask for a key beyond the last one nor leave one unread.
  rig.keyboard.type(keys);
  const bool again = draftingStyleMenu(rig.console, rig.panel);
  EXPECT_EQ(rig.keyboard.overruns, 0);
  EXPECT_EQ(rig.keyboard.unread(), 0u);
  return again;
}

TEST(DraftingStyleMenu, FreshSettingsScreen) {
  OptionsRig rig;
  EXPECT_FALSE(runMenu(rig, "<Esc>"));
  // A frame is the screen as it stood when a key was read, one frame for each key. So frames.at(0)
  // is the finished menu, while rig.screen is what is left once the menu has returned.
  const platform::Screen& shown = rig.keyboard.frames.at(0);
  EXPECT_EQ(shown.textAt(28, 7, 24), "-DRAFTING STYLE OPTIONS-");
  // Reads just as many cells as the expected text has, from column 12: the blank that ends each
  // expected row is checked, but nothing to its right.
  const auto row = [&shown](int r, const std::string& text) {
    return shown.textAt(12, r, static_cast<int>(text.size()));
  };
  const std::string rows[] = {
      "1.  Specify Annexure Banner(s). Currently 'Schedule', 'Annexure' ",
      "2.  Specify Definition Section Number.   Currently 1 ",
      "3.  Specify Type of Quote marks.         Currently \" ",
      "4.  Specify Maximum Clause Number.       Currently 40 ",
      "5.  Specify Clause Format used.      Now NONE! ",
  };
  for (int i = 0; i < 5; ++i) EXPECT_EQ(row(9 + i, rows[i]), rows[i]);
  EXPECT_EQ(shown.textAt(12, 16, 46), "Press 'Esc' or 'q' to return to the Main Menu,");
  EXPECT_EQ(shown.textAt(12, 15, 45), std::string(45, '\xC4'));
  // On leaving, the menu has blanked its area. 69 cells from column 12 reach column 80, the right
  // edge.
  for (int row = 7; row <= 18; ++row)
    EXPECT_EQ(rig.screen.textAt(12, row, 69), std::string(69, ' '));
}

TEST(DraftingStyleMenu, AnnexureNamesText) {
  struct Case {
    const char* first;
    const char* second;
    const char* shown;
  };
  // The comma goes with the second name: it is written whenever that name is set, so an empty
  // first name gives a text that starts with a comma. NONE needs both names empty.
  constexpr Case kCases[] = {
      {"Schedule", "Annexure", "'Schedule', 'Annexure'"},
      {"Schedule", "", "'Schedule'"},
      {"", "Exhibit", ", 'Exhibit'"},
      {"", "", "NONE"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.shown);
    shared::ControlPanel panel;
    panel.annexureName1 = c.first;
    panel.annexureName2 = c.second;
    EXPECT_EQ(annexureNamesText(panel), c.shown);
  }
}

TEST(DraftingStyleMenu, DefinitionSectionText) {
  struct Case {
    char preset;  // 0: the fresh format
    std::int16_t value;
    const char* shown;
  };
  // Below 48 the value is shown in decimal, from 48 on as the character of its low byte: 65 is A,
  // 150 is hexadecimal 96, and 263 - 256 leaves byte 7. Under preset F a value from 100 on is
  // divided by 100 instead, so 250 gives 2 while 99 is still c. A negative value counts as
  // unsigned 16 bits: -1 is 65535, which is the byte FF, or 655 after the division.
  constexpr Case kCases[] = {
      {0, 1, "1"},     {0, 47, "47"},    {0, 0, "0"},     {0, 48, "0"},     {0, 65, "A"},
      {'A', 100, "d"}, {'F', 100, "1"},  {'F', 150, "1"}, {'F', 250, "2"},  {'F', 99, "c"},
      {'F', 7, "7"},   {0, 150, "\x96"}, {0, -1, "\xFF"}, {'F', -1, "655"}, {0, 263, "\x07"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(1, c.preset) + " " + std::to_string(c.value));
    shared::ControlPanel panel;
    if (c.preset != 0) shared::applyClauseFormatPreset(panel.clauseFormat, c.preset);
    panel.definitionSection = c.value;
    EXPECT_EQ(definitionSectionText(panel), c.shown);
  }
}

TEST(DraftingStyleMenu, QuoteTypeText) {
  EXPECT_EQ(quoteTypeText(0), "\"");
  EXPECT_EQ(quoteTypeText(1), "'");
  // Types 2 and 3 have no mark to show. They are what the keys T and E store in QuoteTypeQuestion.
  EXPECT_EQ(quoteTypeText(2), "");
  EXPECT_EQ(quoteTypeText(3), "");
}

TEST(DraftingStyleMenu, PresetSamples) {
  struct Case {
    char preset;
    const char* sample;
  };
  // Each sample starts with a blank and then has one number for each level in use, with the
  // brackets or points of that level. The count of levels differs: B has six, F only four.
  constexpr Case kCases[] = {
      {'A', " 1.1(a)(i)(A)(I)"}, {'B', " 1.1.1.1.1.1."}, {'C', " 1.(a)(i)(A)(I)"},
      {'D', " A. 1.1(a)(1)(A)"}, {'E', " 1.1(a)(1)(A)"}, {'F', " 1A.(1A)(a1)(i)"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.preset);
    shared::ClauseFormat format;
    // An assertion, because a sample taken after a refused label would say nothing about the
    // preset.
    ASSERT_TRUE(shared::applyClauseFormatPreset(format, c.preset));
    EXPECT_EQ(clauseFormatSample(format), c.sample);
  }
  EXPECT_EQ(clauseFormatSample(shared::ClauseFormat{}), "NONE!");
}

TEST(DraftingStyleMenu, SampleOfAllEightLevelsWritesTheLastClosingCharacter) {
  shared::ClauseFormat format;
  // Every level has a point on both sides, yet only one is written between two numbers. The result
  // has eight numbers and eight points: seven between them, and the closing one of level 8, which
  // no further level follows.
  for (int i = 0; i < shared::kClauseLevels; ++i) format[i] = {NumberingType::Arabic, '.', '.', 0};
  // Without this the sample would have a point before its first number.
  format[0].openChar = 0;
  EXPECT_EQ(clauseFormatSample(format), " 1.1.1.1.1.1.1.1.");
}

TEST(DraftingStyleMenu, LongNamesAndOddValuesStayOnTheirRows) {
  OptionsRig rig;
  // The names start at column 54, so 27 cells remain up to column 80: the opening quote and 26 of
  // the 29 letters.
  rig.panel.annexureName1 = std::string(29, 'S');
  rig.panel.definitionSection = 263;  // shown as the byte 7, a glyph
  EXPECT_FALSE(runMenu(rig, "<Esc>"));
  const platform::Screen& shown = rig.keyboard.frames.at(0);
  // The list is cut at the right edge instead of running onto row 10.
  EXPECT_EQ(shown.textAt(54, 9, 27), "'" + std::string(26, 'S'));
  EXPECT_EQ(shown.textAt(12, 10, 53), "2.  Specify Definition Section Number.   Currently \x07 ");
  // Byte 7 sent as console output would ring the bell. A count of 0 shows that it was drawn
  // instead.
  EXPECT_EQ(rig.screen.bellCount(), 0);

  // A name read from a file may hold a control byte: it is one glyph.
  OptionsRig other;
  other.panel.annexureName2 = "A\nB";
  EXPECT_FALSE(runMenu(other, "<Esc>"));
  // The text goes on behind the line feed on the same row, and row 10 still starts with item 2, so
  // the byte moved nothing.
  EXPECT_EQ(other.keyboard.frames.at(0).textAt(54, 9, 18), "'Schedule', 'A\nB' ");
  EXPECT_EQ(other.keyboard.frames.at(0).textAt(12, 10, 4), "2.  ");
}

TEST(DraftingStyleMenu, KeysSixToEightOnlyRedraw) {
  for (const char* key : {"6", "7", "8"}) {
    SCOPED_TRACE(key);
    OptionsRig rig;
    // The encoded settings are compared as a whole, so the test need not know which field a stray
    // key might change. The answer true asks for the menu to be shown again.
    const std::string before = rig.panel.encode();
    EXPECT_TRUE(runMenu(rig, key));
    EXPECT_TRUE(rig.speaker.tones.empty());
    EXPECT_EQ(rig.panel.encode(), before);
  }
  OptionsRig rig;
  EXPECT_FALSE(runMenu(rig, "q"));
  EXPECT_FALSE(runMenu(rig, "Q"));
}

TEST(DraftingStyleMenu, QuoteTypeQuestion) {
  struct Case {
    const char* key;
    std::int16_t stored;
    bool refused;
  };
  // The stored type starts at 3, so Esc and the refused keys show that the old value stays. T and
  // E are taken although the question names only D and S. E stores the 3 that is already there, so
  // its rows prove no more than that the key is accepted.
  constexpr Case kCases[] = {
      {"d", 0, false},     {"D", 0, false}, {"s", 1, false},      {"S", 1, false},
      {"t", 2, false},     {"T", 2, false}, {"e", 3, false},      {"E", 3, false},
      {"<Esc>", 3, false}, {"x", 3, true},  {"<Enter>", 3, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.key);
    OptionsRig rig;
    rig.panel.quoteType = 3;
    // A refused key brings up a message that waits for a key, hence the extra blank. The keys 3, x
    // and blank make three frames; 3 and d make two.
    rig.keyboard.type(std::string("3") + c.key + (c.refused ? " " : ""));
    EXPECT_TRUE(draftingStyleMenu(rig.console, rig.panel));
    EXPECT_EQ(rig.panel.quoteType, c.stored);
    const platform::Screen& asked = rig.keyboard.frames.at(1);
    EXPECT_EQ(asked.textAt(17, 7, 37), "Type 'D' if you use double quotes -\",");
    EXPECT_EQ(asked.textAt(17, 8, 49), "or type 'S' if you use single quotes -` and '  : ");
    ASSERT_EQ(rig.keyboard.frames.size(), c.refused ? 3u : 2u);
    if (c.refused) {
      const platform::Screen& tap = rig.keyboard.frames.at(2);
      EXPECT_EQ(tap.textAt(17, 12, 39), "You need to type 'D' or 'S' to indicate");
      EXPECT_EQ(tap.textAt(17, 13, 55), "whether your are using Double -\"- or Single -'- Quotes.");
      EXPECT_EQ(tap.textAt(17, 15, 27), "(nothing valid was entered)");
      EXPECT_EQ(tap.textAt(17, 17, 24), "Tap any key to continue.");
    }
    // The question and the message share this area, and whichever was shown last must be gone. 64
    // cells from column 17 reach column 80.
    for (int row = 7; row <= 17; ++row) {
      EXPECT_EQ(rig.screen.textAt(17, row, 64), std::string(64, ' ')) << row;
    }
  }
}

TEST(DraftingStyleMenu, QuoteTypeTShowsNothingAfterCurrently) {
  OptionsRig rig;
  EXPECT_TRUE(runMenu(rig, "3t"));
  EXPECT_FALSE(runMenu(rig, "<Esc>"));
  // Frames collect over both runs of the menu, so back() is the second one. Where the fresh screen
  // has its quote mark, at column 63, there is now a blank.
  EXPECT_EQ(rig.keyboard.frames.back().textAt(12, 11, 53),
            "3.  Specify Type of Quote marks.         Currently   ");
  // The expected bytes are those of a file with preset A, so the panel needs that preset before it
  // is saved.
  shared::applyClauseFormatPreset(rig.panel.clauseFormat, 'A');
  EXPECT_EQ(test::savedAndReloaded(rig.panel), test::presetAFileWith("$w2\n"));
}

TEST(DraftingStyleMenu, ClauseFormatChoice) {
  struct Case {
    const char* key;
    const char* sample;  // of the format afterwards
    bool refused;
  };
  // Each case starts from preset B, whose sample comes back after Esc and after a refused key. The
  // label is taken in either case of letter, and g is the first letter past F.
  constexpr Case kCases[] = {
      {"a", " 1.1(a)(i)(A)(I)", false}, {"C", " 1.(a)(i)(A)(I)", false},
      {"f", " 1A.(1A)(a1)(i)", false},  {"<Esc>", " 1.1.1.1.1.1.", false},
      {"x", " 1.1.1.1.1.1.", true},     {"g", " 1.1.1.1.1.1.", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.key);
    OptionsRig rig;
    shared::applyClauseFormatPreset(rig.panel.clauseFormat, 'B');
    rig.keyboard.type(std::string("5") + c.key + (c.refused ? " " : ""));
    EXPECT_TRUE(draftingStyleMenu(rig.console, rig.panel));
    EXPECT_EQ(clauseFormatSample(rig.panel.clauseFormat), c.sample);
    const platform::Screen& asked = rig.keyboard.frames.at(1);
    EXPECT_EQ(asked.textAt(17, 7, 35), "Type the label of one of the clause");
    EXPECT_EQ(asked.textAt(17, 8, 31), "numbering styles shown below : ");
    for (int i = 0; i < 6; ++i) {
      // The six styles stand on rows 17 to 22, each line followed by a blank.
      const std::string line =
          std::string(shared::presetMenuLine(static_cast<char>('A' + i))) + " ";
      EXPECT_EQ(asked.textAt(12, 17 + i, static_cast<int>(line.size())), line);
    }
    ASSERT_EQ(rig.keyboard.frames.size(), c.refused ? 3u : 2u);
    if (c.refused) {
      const platform::Screen& tap = rig.keyboard.frames.at(2);
      EXPECT_EQ(tap.textAt(17, 9, 48), "You need to type 'A', 'B', 'C',  'D', 'E' or 'F'");
      EXPECT_EQ(tap.textAt(17, 10, 25), "from the selection below.");
      EXPECT_EQ(tap.textAt(17, 12, 27), "(nothing valid was entered)");
      EXPECT_EQ(tap.textAt(17, 14, 24), "Tap any key to continue.");
    }
    // This area is larger than that of the quote question, as the list of styles starts at column
    // 12 and ends on row 22.
    for (int row = 7; row <= 22; ++row) {
      EXPECT_EQ(rig.screen.textAt(12, row, 69), std::string(69, ' ')) << row;
    }
  }
}

TEST(DraftingStyleMenu, PresetFAfterBEndsSampleAndFileAfterLevelFour) {
  // F fills four levels and clears the fifth, but leaves the sixth as B set it. The sample and the
  // saved records both stop at the first cleared level, so the leftover shows in neither: the file
  // has $a0 to $a3 and no $a5.
  OptionsRig rig;
  EXPECT_TRUE(runMenu(rig, "5B"));
  EXPECT_TRUE(runMenu(rig, "5F"));
  // Level 6 of preset B stays behind the cleared level 5.
  EXPECT_EQ(rig.panel.clauseFormat[5].closeChar, '.');
  EXPECT_EQ(rig.panel.clauseFormat[4].closeChar, 0);
  EXPECT_FALSE(runMenu(rig, "<Esc>"));
  EXPECT_EQ(rig.keyboard.frames.back().textAt(12, 13, 57),
            "5.  Specify Clause Format used.      Now  1A.(1A)(a1)(i) ");
  using namespace std::string_literals;
  // The s suffix covers all the joined literals and makes them one std::string with its full
  // length. As a plain C string the expected text would end at the zero byte after $u.
  EXPECT_EQ(test::savedAndReloaded(rig.panel),
            "Generated by Qivfront. \n\rQiv, 2.2 \n\r\r\n\n"
            "$a0Y0.N\n$a1Y()0\n$a2Z()0\n$a3i()0\n"
            "$b0\n$c1\n$dSchedule\n$yAnnexure\n$e1\n$f1\n$g1\n$h1\n$i1\n$s0\n"
            "$j70\n$k55\n$l40\n$m1\n$n0\n$o0\n$p0\n$q[\n$r*\n$t0\n$u\0\n$v\0\n"
            "$w0\n$x1\n$z1\n"s);
}

TEST(DraftingStyleMenu, NumberQuestions) {
  struct Case {
    const char* keys;
    std::int16_t definitionSection;
    std::int16_t maxClauseNumber;
    const char* records;  // in the saved file
  };
  // The cursor starts on the first character of the old value. Ctrl-End empties the field, so 150
  // replaces it. With 40 in the field, Del leaves 0 and the 5 goes in before it, giving 50; End
  // and Backspace leave 4, and the 5 after it gives 45. Text that is no number becomes 0, and Esc
  // keeps the old value. The last blank of each script is one more key that is read after the
  // answer, even after Esc.
  constexpr Case kCases[] = {
      {"2<CEnd>150<Enter> ", 150, 40, "$c150\n"}, {"2<Esc> ", 1, 40, "$c1\n"},
      {"2<CEnd>x<Enter> ", 0, 40, "$c0\n"},       {"4<CEnd>250<Enter> ", 1, 250, "$l250\n"},
      {"4<Del>5<Enter> ", 1, 50, "$l50\n"},       {"4<End><BS>5<Enter> ", 1, 45, "$l45\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    OptionsRig rig;
    shared::applyClauseFormatPreset(rig.panel.clauseFormat, 'A');
    EXPECT_TRUE(runMenu(rig, c.keys));
    EXPECT_EQ(rig.panel.definitionSection, c.definitionSection);
    EXPECT_EQ(rig.panel.maxClauseNumber, c.maxClauseNumber);
    // The whole file is compared, so a question that also touched some other saved setting would
    // fail here.
    EXPECT_EQ(test::savedAndReloaded(rig.panel), test::presetAFileWith(c.records));
  }
}

TEST(DraftingStyleMenu, DefinitionSectionQuestionShowsTheValueInDecimal) {
  OptionsRig rig;
  rig.panel.definitionSection = 65;  // shown as A on the menu
  // Enter takes the proposed text as it stands. Were the field filled with the A of the menu, the
  // answer would not be a number, and the x case of NumberQuestions shows that this stores 0.
  EXPECT_TRUE(runMenu(rig, "2<Enter> "));
  EXPECT_EQ(rig.keyboard.frames.at(0).textAt(63, 10, 2), "A ");
  EXPECT_EQ(rig.keyboard.frames.at(1).textAt(12, 7, 34), "Type the definition section number");
  EXPECT_EQ(rig.keyboard.frames.at(1).textAt(44, 8, 4), "65  ");
  EXPECT_EQ(rig.panel.definitionSection, 65);
}

TEST(AnnexureMenu, ScreenAndNames) {
  OptionsRig rig;
  // Fresh settings have both names set, so one is emptied to bring up the "unused" text.
  rig.panel.annexureName2.clear();
  rig.keyboard.type("<Esc>");
  EXPECT_FALSE(annexureMenu(rig.console, rig.panel));
  const platform::Screen& shown = rig.keyboard.frames.at(0);
  EXPECT_EQ(shown.textAt(28, 10, 11), "-ANNEXURES-");
  EXPECT_EQ(shown.textAt(12, 12, 56), "1.  Specify First Annexure Name. (currently 'Schedule') ");
  EXPECT_EQ(shown.textAt(12, 13, 53), "2.  Specify Second Annexure Name. (currently unused) ");
  EXPECT_EQ(shown.textAt(12, 16, 55), "Press 'Esc' or 'q' to return to the Drafting Style Menu");

  // The row of a second name in use has "Currently" with a capital, unlike the first name's row
  // and the "unused" texts. The expected strings keep that difference.
  rig.panel.annexureName2 = "Exhibit";
  rig.keyboard.type("<Esc>");
  annexureMenu(rig.console, rig.panel);
  EXPECT_EQ(rig.keyboard.frames.back().textAt(12, 13, 56),
            "2.  Specify Second Annexure Name. (Currently 'Exhibit') ");
}

TEST(AnnexureMenu, Answers) {
  struct Case {
    const char* keys;
    const char* first;
    const char* second;
  };
  // Ctrl-End empties the field and the last blank answers the key wait after the question. Blanks
  // alone give an empty name, but blanks before a word stay in the panel. Esc drops what was
  // typed, so Schedule remains.
  constexpr Case kCases[] = {
      {"1<CEnd><Enter> ", "", "Annexure"},
      {"1<CEnd>   <Enter> ", "", "Annexure"},
      {"1<CEnd>Part<Enter> ", "Part", "Annexure"},
      {"1<CEnd>  Part<Enter> ", "  Part", "Annexure"},
      {"1<CEnd>Part<Esc> ", "Schedule", "Annexure"},
      {"2<CEnd>Exhibit<Enter> ", "Schedule", "Exhibit"},
      {"2<CEnd><Enter> ", "Schedule", ""},
      // A name is one word in the settings file: what follows a blank after
      // it is not taken, so that the run reads the name the menu shows and
      // no typed text turns into another setting.
      {"1<CEnd>Part A<Enter> ", "Part", "Annexure"},
      {"1<CEnd>  Part  A<Enter> ", "  Part", "Annexure"},
      {"2<CEnd>X $s1$a0Z()0<Enter> ", "Schedule", "X"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    OptionsRig rig;
    shared::applyClauseFormatPreset(rig.panel.clauseFormat, 'A');
    rig.keyboard.type(c.keys);
    EXPECT_TRUE(annexureMenu(rig.console, rig.panel));
    EXPECT_EQ(rig.panel.annexureName1, c.first);
    EXPECT_EQ(rig.panel.annexureName2, c.second);
    EXPECT_EQ(rig.keyboard.unread(), 0u);
    // The back end's loader reads the saved file into the same settings
    // (blanks before a name aside: the loader skips them).
    shared::ControlPanel shown = rig.panel;
    const std::string first = shown.annexureName1.str();
    // For an empty name find_first_not_of gives npos, and substr would throw on it. The smaller of
    // npos and the size 0 gives an empty string instead. For "  Part" the position is 2, which
    // leaves "Part".
    shown.annexureName1 = first.substr(std::min(first.find_first_not_of(' '), first.size()));
    const std::string bytes = test::savedAndReloaded(shown);
    // The typed "$s1" has the shape of a settings record. Found in the file, it would mean that a
    // name had turned into another option.
    EXPECT_EQ(bytes.find("$s1"), std::string::npos);
  }
}

TEST(AnnexureMenu, NameQuestionTakesTwentyNineCharacters) {
  OptionsRig rig;
  rig.keyboard.type("1<CEnd>" + std::string(31, 'x') + "<Enter> ");
  EXPECT_TRUE(annexureMenu(rig.console, rig.panel));
  // Of the 31 letters typed, 29 fit. The other two are dropped, and each rings the bell once.
  EXPECT_EQ(rig.panel.annexureName1, std::string(29, 'x'));
  EXPECT_EQ(rig.screen.bellCount(), 2);
}

TEST(AnnexureMenu, FirstNameClearedThroughTheDraftingMenuAndSaved) {
  OptionsRig rig;
  shared::applyClauseFormatPreset(rig.panel.clauseFormat, 'A');
  // Item 1 repeats the annexures screen until it is left.
  EXPECT_TRUE(runMenu(rig, "11<CEnd><Enter> <Esc>"));
  // The frames count from the drafting menu: 0 is its key 1, 1 the key 1 on the annexures screen,
  // 2 Ctrl-End, 3 Enter, 4 the blank. Frame 5, read by Esc, is therefore the annexures screen
  // drawn again with the name gone.
  EXPECT_EQ(rig.keyboard.frames.at(5).textAt(12, 12, 51),
            "1.  Specify First Annexure Name. (currently unused)");
  EXPECT_FALSE(runMenu(rig, "<Esc>"));
  EXPECT_EQ(rig.keyboard.frames.back().textAt(12, 9, 55),
            "1.  Specify Annexure Banner(s). Currently , 'Annexure' ");
  // An emptied name is still saved, as a $d record with nothing after the letter, and is not left
  // out of the file.
  EXPECT_EQ(test::savedAndReloaded(rig.panel), test::presetAFileWith("$d\n"));
}

}  // namespace
}  // namespace qiv::frontend
