// The screen-script support: key names, the playing keyboard's presses and
// frames, pictures of the screen, and scripts checked, failed and regenerated.
#include "tests/support/screen_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "tests/support/key_names.h"
#include "tests/support/screen_keyboard.h"
#include "tests/support/screen_picture.h"

namespace qiv::test {
namespace {

namespace keys = platform::keys;

// Names and codes must convert into each other without loss. C-H (0x2308) and Backspace (0x0E08)
// share the low byte 08, so only the whole 16-bit code tells them apart.
TEST(KeyNames, NamedKeysAndCharactersBothWays) {
  struct Case {
    const char* name;
    std::uint16_t code;
  };
  constexpr Case kCases[] = {
      {"Enter", 0x1C0D},  {"Esc", 0x011B},   {"Backspace", 0x0E08}, {"Tab", 0x0F09},
      {"Up", 0x4800},     {"Down", 0x5000},  {"Left", 0x4B00},      {"Right", 0x4D00},
      {"Home", 0x4700},   {"End", 0x4F00},   {"PgUp", 0x4900},      {"PgDn", 0x5100},
      {"Ins", 0x5200},    {"Del", 0x5300},   {"C-Left", 0x7300},    {"C-Right", 0x7400},
      {"C-Home", 0x7700}, {"C-End", 0x7500}, {"C-H", 0x2308},       {"C-C", 0x2E03},
      {"F1", 0x3B00},     {"Space", 0x3920}, {"a", 0x1E61},         {"A", 0x1E41},
      {"1", 0x0231},      {"?", 0x353F},     {"0x2D00", 0x2D00},    {"0x00C4", 0x00C4},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(keyFromName(c.name), c.code);
    EXPECT_EQ(keyName(c.code), c.name);
  }
  // Every printable character is a key name of its own.
  for (char ch = '!'; ch < 0x7F; ++ch) {
    SCOPED_TRACE(std::string(1, ch));
    EXPECT_EQ(keyFromName(std::string(1, ch)), keys::printable(ch));
    EXPECT_EQ(keyName(keys::printable(ch)), std::string(1, ch));
  }
}

// Case counts, and the hex form takes exactly four digits: 0x12 has too few, 0x12345 too many, and
// 0xZZ00 fails on its digits. A lone blank is refused because that key is called Space.
TEST(KeyNames, UnknownNamesAreRefused) {
  for (const char* name : {"", "enter", "Ctrl-Left", "ab", "0x12", "0x12345", "0xZZ00", " "}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(keyFromName(name), std::nullopt);
  }
}

TEST(KeyNames, LinesOfKeysAndQuotedTexts) {
  std::string error;
  // Inside quotes each character becomes a key and a backslash takes the next character literally,
  // so the second quoted text yields a quote and a backslash. That makes eight keys in all.
  const auto line = keysFromLine(R"(Enter "a b" C-Left "\"\\"  F1)", error);
  ASSERT_TRUE(line) << error;
  const std::vector<std::uint16_t> expected = {
      keys::kEnter,    keys::printable('a'), keys::printable(' '),  keys::printable('b'),
      keys::kCtrlLeft, keys::printable('"'), keys::printable('\\'), keys::kF1};
  EXPECT_EQ(*line, expected);

  EXPECT_FALSE(keysFromLine("Enter \"open", error));
  EXPECT_EQ(error, "a quoted text is not closed");
  EXPECT_FALSE(keysFromLine("Enter Return", error));
  EXPECT_EQ(error, "unknown key \"Return\"");
}

// A program that writes every key it reads, and whether another was waiting.
void echoKeys(platform::Console& console, int count) {
  for (int i = 0; i < count; ++i) {
    const std::uint16_t key = console.readKey();
    console.screen.write(keyName(key));
    // Asked after the read, so the plus sign tells whether more of the same press is still queued:
    // type-ahead of b and c shows as "b+ c ".
    console.screen.write(console.keyboard.keyWaiting() ? "+ " : " ");
  }
}

// Members are built in the order of declaration. The keyboard is made from the screen and the
// speaker, and the console from all three, so neither may move above what it refers to.
struct Rig {
  platform::Screen screen;
  RecordingSpeaker speaker;
  PlayingKeyboard keyboard{screen, speaker};
  platform::Console console{screen, keyboard, speaker};
};

// The three presses hold five keys. A press is handed over only when a read finds no key left, so
// the second arrives as a group of three, and its first two keys are echoed with a plus.
TEST(PlayingKeyboard, PressesComeOnlyWhenTheProgramWaits) {
  Rig rig;
  rig.keyboard.press({keys::printable('a')});
  rig.keyboard.press({keys::kEnter, keys::kF1, keys::printable('b')});  // type-ahead
  rig.keyboard.press({keys::kEsc});
  EXPECT_FALSE(rig.keyboard.keyWaiting());
  echoKeys(rig.console, 5);
  // The columns are: a 1-2, Enter+ 3-9, F1+ 10-13, b 14-15, Esc 16-19, each with its trailing
  // blank. The checks of single cells in the frames rest on these positions.
  EXPECT_EQ(rig.screen.textAt(1, 1, 23), "a Enter+ F1+ b Esc     ");
  // One frame at each wait: before the first press, before the second, before
  // the third; none while type-ahead was waiting.
  ASSERT_EQ(rig.keyboard.frames().size(), 3u);
  EXPECT_EQ(rig.keyboard.frames()[0].cell(1, 1).ch, ' ');
  EXPECT_EQ(rig.keyboard.frames()[1].cell(1, 1).ch, 'a');
  EXPECT_EQ(rig.keyboard.frames()[2].cell(15, 1).ch, ' ');
  EXPECT_EQ(rig.keyboard.frames()[2].cell(14, 1).ch, 'b');
  // Counts presses, not keys: five keys were read out of three presses.
  EXPECT_EQ(rig.keyboard.delivered(), 3u);
  // A wait after the last press ends the script, with the frame taken.
  EXPECT_THROW(rig.console.readKey(), ScriptFinished);
  EXPECT_EQ(rig.keyboard.frames().size(), 4u);
  EXPECT_EQ(rig.keyboard.frames()[3].cell(16, 1).ch, 'E');
}

TEST(PlayingKeyboard, CtrlCRaisesTheBreakFlagAsTheTerminalDoes) {
  // The break flag lives outside the Rig and outlasts it, so it is cleared here and again at the
  // end.
  platform::clearBreak();
  Rig rig;
  rig.keyboard.press({keys::printable('c')});
  rig.keyboard.press({keys::kCtrlC});
  EXPECT_EQ(rig.console.readKey(), keys::printable('c'));
  EXPECT_FALSE(platform::breakRequested());
  EXPECT_EQ(rig.console.readKey(), keys::kCtrlC);
  EXPECT_TRUE(platform::breakRequested());
  platform::clearBreak();
}

TEST(Picture, TextGlyphsAttributesCursorAndSounds) {
  Rig rig;
  // The window spans columns 10 to 30 and rows 3 to 6, and positions count from its corner:
  // writeAt(2, 1) lands on column 11 of row 3, and moveCursor(4, 2) on column 13 of row 4.
  rig.screen.setWindow(10, 3, 30, 6);
  rig.screen.setAttribute(0x1E);
  rig.screen.clearWindow();
  rig.screen.writeAt(2, 1, "\xC4\xC4 Ok");
  rig.screen.setAttribute(0x9F);
  rig.screen.write("!");
  rig.console.beep();
  // Taken after the beep, so the beep's two tones belong to the start frame, and a picture
  // relative to it reports only the later bell and the 440 tone.
  const Frame start = takeFrame(rig.screen, rig.speaker.tones);
  rig.screen.moveCursor(4, 2);
  rig.screen.bell();
  rig.speaker.tone(440, 10);
  const Frame now = takeFrame(rig.screen, rig.speaker.tones);

  PictureParts parts;
  parts.textRows = {3};
  parts.attributeRows = {3, 2};
  parts.cursor = parts.window = parts.bells = parts.tones = true;
  // Row 3 adds up to 80 columns: 9 left of the window, 21 inside it and 50 to its right. Inside,
  // the exclamation mark in column 16 has its own attribute, with 6 cells before it and 14 after.
  const std::string blanks9(9, ' '), row3Tail(50, ' ');
  const std::vector<std::string> expected = {
      "screen",
      " 3|" + blanks9 + " \u2500\u2500 Ok!" + std::string(14, ' ') + row3Tail + "|",
      "attributes",
      " 3|" + std::string(9, 'A') + std::string(6, 'B') + "C" + std::string(14, 'B') +
          std::string(50, 'A') + "|",
      " 2|" + std::string(80, 'A') + "|",
      "legend A=07 light grey on black, B=1E yellow on blue, C=9F white on blue, blinking",
      "cursor 13,4",
      "window 10,3-30,6",
      "bells 1",
      "tones 440/10",
      "ended done",
  };
  EXPECT_EQ(picture(now, parts, &start, "done"), expected);
  // From the start, every sound.
  const std::vector<std::string> sounds = picture(now, [] {
    PictureParts p;
    p.bells = p.tones = true;
    return p;
  }());
  EXPECT_EQ(sounds, (std::vector<std::string>{"bells 1", "tones 120/90 250/90 440/10"}));
  // The GoogleTest form: the parts come from the expected lines.
  EXPECT_TRUE(samePicture({"screen", expected[1], "cursor 13,4"}, now));
  const ::testing::AssertionResult differs = samePicture({"cursor 1,1", "window 10,3-30,6"}, now);
  EXPECT_FALSE(differs);
  EXPECT_STREQ(differs.message(),
               "the screen differs (- expected, + actual)\n"
               "- cursor 1,1\n"
               "+ cursor 13,4\n"
               "  window 10,3-30,6\n");

  std::string error;
  const PictureParts back = partsOfPicture(expected, error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(back.textRows, parts.textRows);
  EXPECT_EQ(back.attributeRows, parts.attributeRows);
  EXPECT_TRUE(back.cursor && back.window && back.bells && back.tones);
}

// The programs of the script tests: "echo N" writes N keys as echoKeys does
// and returns; "boom" throws.
ScreenPrograms testPrograms() {
  return {
      {"echo",
       [](ScreenRun& run) {
         echoKeys(run.console, std::stoi(run.args.at(0)));
         return std::string("echoed");
       }},
      {"boom", [](ScreenRun&) -> std::string { throw std::runtime_error("no disk"); }},
  };
}

std::string row(int r, const std::string& text) {
  std::string line = (r < 10 ? " " : "") + std::to_string(r) + "|" + text;
  // Pads the text to 80 columns behind the three-character prefix, and would cut a longer one. The
  // length counts bytes, so the text must stay ASCII: a glyph of several bytes would leave the row
  // short.
  line.resize(3 + 80, ' ');
  return line + "|";
}

ScriptOutcome play(const std::string& text) {
  std::string error;
  const Script script = parseScript(text, error);
  EXPECT_EQ(error, "");
  return playScript(script, testPrograms(), "t.scr");
}

TEST(ScreenScript, StepsPassAndTheEndIsShown) {
  // The bare "keys" step shows the first wait, before any press. "keys a" then leaves the cursor
  // in column 3, and "typeahead b c" sends both keys in one press, hence the plus after b. With
  // three keys read the program returns, so the last picture also has the end.
  const std::string text = "# two keys, then the end\nrun echo 3\n\nkeys\nscreen\n" + row(1, "") +
                           "\nkeys a\nscreen\n" + row(1, "a ") + "\ncursor 3,1\n" +
                           "typeahead b c\nscreen\n" + row(1, "a b+ c ") + "\nended echoed\n";
  const ScriptOutcome outcome = play(text);
  EXPECT_TRUE(outcome.passed) << outcome.failures;
  // A script that passes must come back byte for byte, comment and blank lines included.
  EXPECT_EQ(outcome.regenerated, text);
}

TEST(ScreenScript, ADifferentScreenFailsWithADiff) {
  const std::string text = "run echo 2\nkeys x y\nscreen\n" + row(1, "x z ") + "\nbells 0\n";
  const ScriptOutcome outcome = play(text);
  EXPECT_FALSE(outcome.passed);
  // The caret stands under the differing cell: two characters of diff mark, three of row prefix
  // and two matching columns put it after 7 blanks. The end is listed though the script's picture
  // lacks it.
  const std::string expected =
      "t.scr:2: \"keys x y\": the screen differs (- expected, + actual)\n"
      "  screen\n"
      "- " +
      row(1, "x z ") + "\n" + "+ " + row(1, "x y ") + "\n" +
      "       ^\n"
      "  bells 0\n"
      "+ ended echoed\n";
  EXPECT_EQ(outcome.failures, expected);
}

TEST(ScreenScript, RegenerateKeepsThePartsAndFillsEmptySteps) {
  const std::string text = "run echo 2\nkeys x\n# row 1 only\nscreen\n" + row(1, "old") +
                           "\n# then everything\nkeys y\n";
  const ScriptOutcome outcome = play(text);
  EXPECT_FALSE(outcome.passed);
  EXPECT_NE(outcome.failures.find("t.scr:7: \"keys y\": the step has no picture"),
            std::string::npos)
      << outcome.failures;
  std::string error;
  const Script again = parseScript(outcome.regenerated, error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(again.steps.size(), 2u);
  EXPECT_EQ(again.steps[0].expected, (std::vector<std::string>{"screen", row(1, "x ")}));
  // The whole picture of the end: 25 rows of text and of attributes.
  EXPECT_EQ(again.steps[1].expected.size(), 1 + 25 + 1 + 25 + 1 + 4 + 1u);
  EXPECT_EQ(again.steps[1].expected.back(), "ended echoed");
  EXPECT_EQ(outcome.regenerated.substr(0, 25), "run echo 2\nkeys x\n# row 1");
  EXPECT_TRUE(playScript(again, testPrograms(), "t.scr").passed);
}

TEST(ScreenScript, StepsAfterTheEndAndUnreadKeysAreFaults) {
  const ScriptOutcome early = play("run echo 1\ntypeahead a b\nbells 0\nkeys c\nbells 0\n");
  EXPECT_FALSE(early.passed);
  EXPECT_EQ(early.unreached, 1);
  EXPECT_NE(early.failures.find("+ ended echoed (keys unread: b)"), std::string::npos)
      << early.failures;
  EXPECT_NE(early.failures.find("t.scr:4: \"keys c\": the program ended before this step (ended "
                                "echoed (keys unread: b))"),
            std::string::npos)
      << early.failures;

  // An exception is an ending like any other: a picture can expect its text, and the script then
  // passes.
  const ScriptOutcome boom = play("run boom\nkeys\nended exception: no disk\n");
  EXPECT_TRUE(boom.passed) << boom.failures;
}

TEST(ScreenScript, MalformedScriptsAreRefused) {
  struct Case {
    const char* text;
    const char* error;
  };
  constexpr Case kCases[] = {
      {"keys a\n", "line 1: a step before the \"run\" line"},
      {"run\n", "line 1: \"run\" names no program"},
      {"run echo 1\nrun echo 2\n", "line 2: a second \"run\""},
      {"run echo 1\n", "no steps"},
      {"# nothing\n", "no \"run\" line"},
      {"run echo 1\nscreen\n", "line 2: a picture before the first step"},
      {"run echo 1\nkeys Return\n", "line 2: unknown key \"Return\""},
      {"run echo 1\ntypeahead\n", "line 2: \"typeahead\" without keys"},
      {"run echo 1\nkeys a\nscren\n", "line 3: neither a step, a picture nor a comment: scren"},
      {"run echo 1\nkeys a\n 1|x|\n", "line 2: a row before \"screen\" or \"attributes\":  1|x|"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    std::string error;
    parseScript(c.text, error);
    EXPECT_EQ(error, c.error);
  }
  // The parser accepts a program name that the runner lacks. The fault shows only when the script
  // is played, together with the names the runner does have.
  const ScriptOutcome unknown = playScript(
      [] {
        std::string error;
        return parseScript("run nothing\nkeys\n", error);
      }(),
      testPrograms(), "t.scr");
  EXPECT_FALSE(unknown.passed);
  EXPECT_EQ(unknown.failures, "t.scr: no program \"nothing\" (this runner has: boom echo)\n");
}

}  // namespace
}  // namespace qiv::test
