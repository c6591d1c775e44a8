// The clause format confirmation dialog on the screen model with a scripted
// keyboard: what it shows, how it sounds, and which keys halt the run.
#include "backend/analysis/format_confirmation.h"

#include <gtest/gtest.h>

#include <string>

#include "backend/driver/back_end.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "shared/clause_format.h"
#include "shared/clause_format_presets.h"
#include "shared/run_ended.h"
#include "tests/support/screen_keyboard.h"
#include "tests/support/screen_picture.h"
#include "tests/support/temp_folder.h"
#include "tools/document_maker.h"

namespace qiv::analysis {
namespace {

using platform::Screen;

constexpr std::uint8_t kYellowOnBlue = 0x1E;
constexpr int kLeft = 15, kTop = 5, kRight = 65, kBottom = 10;

shared::ClauseFormat preset(char letter) {
  shared::ClauseFormat format;
  EXPECT_TRUE(shared::applyClauseFormatPreset(format, letter));
  return format;
}

struct Dialog {
  Screen screen;
  test::ScriptedKeyboard keyboard;
  test::RecordingSpeaker speaker;
  platform::Console console{screen, keyboard, speaker};

  explicit Dialog(std::uint16_t key) {
    keyboard.push(key);
    // As during pass 1: the progress window is the text window, its cursor
    // after the field written last.
    screen.setWindow(22, 12, 58, 19);
    screen.setAttribute(kYellowOnBlue);
    screen.moveCursor(27, 8);
  }

  // The progress window is the text window again, as it was.
  void expectProgressWindowBack() const {
    EXPECT_EQ(screen.window(), (platform::Window{22, 12, 58, 19}));
    EXPECT_EQ(screen.cursorColumn(), 27);
    EXPECT_EQ(screen.cursorRow(), 8);
    EXPECT_EQ(screen.attribute(), kYellowOnBlue);
  }

  // The dialog's row `row` (1 to 6) as 51 characters.
  std::string row(int row) const {
    return screen.textAt(kLeft, kTop + row - 1, kRight - kLeft + 1);
  }
};

std::string padded(std::string text) {
  text.resize(kRight - kLeft + 1, ' ');
  return text;
}

TEST(FormatConfirmation, ShowsTheQuestionAndTheChosenFormat) {
  struct Case {
    const char* what;
    shared::ClauseFormat format;
    const char* shown;
  };
  const Case cases[] = {
      {"preset A", preset('A'), "1.1(a)(i)(A)(I)"},  {"preset F", preset('F'), "1A.(1A)(a1)(i)"},
      {"preset C", preset('C'), "1.(a)(i)(A)(I)"},   {"preset D", preset('D'), "A.1.1(a)(1)(A)"},
      {"no level", shared::ClauseFormat{}, "NONE!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen screen;
    test::RecordingSpeaker speaker;
    test::PlayingKeyboard keyboard(screen, speaker);
    keyboard.press({platform::keys::printable('n')});
    platform::Console console{screen, keyboard, speaker};
    screen.setWindow(22, 12, 58, 19);
    confirmClauseFormatDialog(&console, c.format);

    // The screen while the dialog waits for its key: the dialog's rows in
    // yellow on blue between columns 15 and 65, nothing outside it touched,
    // the cursor after the prompt (the key is echoed there), the warning
    // sounded before the key is read.
    ASSERT_EQ(keyboard.frames().size(), 1u);
    const auto row = [](int r, const std::string& text) {
      std::string line = (r < 10 ? " " : "") + std::to_string(r) + "|";
      line += std::string(kLeft - 1, ' ') + text;
      line.resize(3 + Screen::kColumns, ' ');
      return line + "|";
    };
    const std::string outside = std::string(80, 'A');
    const std::string inside = std::string(14, 'A') + std::string(51, 'B') + std::string(15, 'A');
    const std::vector<std::string> expected = {
        "screen",
        row(4, ""),
        row(5, "Does the specified clause format"),
        row(6, "match those of the current document?"),
        row(7, std::string("The menu format you selected is") + c.shown),
        row(8, ""),
        row(9, "Do you wish to halt Qv [Y/N] "),
        row(10, ""),
        row(11, ""),
        "attributes",
        " 4|" + outside + "|",
        " 5|" + inside + "|",
        "10|" + inside + "|",
        "11|" + outside + "|",
        "legend A=07 light grey on black, B=1E yellow on blue",
        "cursor 44,9",
        "tones 120/90 250/90",
    };
    EXPECT_TRUE(test::samePicture(expected, keyboard.frames()[0]));
  }
}

TEST(FormatConfirmation, SoundsTheTwoToneWarningBeforeTheKey) {
  Dialog dialog(platform::keys::kEnter);
  confirmClauseFormatDialog(&dialog.console, preset('A'));
  ASSERT_EQ(dialog.speaker.tones.size(), 2u);
  EXPECT_EQ(dialog.speaker.tones[0].hertz, 120);
  EXPECT_EQ(dialog.speaker.tones[0].milliseconds, 90);
  EXPECT_EQ(dialog.speaker.tones[1].hertz, 250);
  EXPECT_EQ(dialog.speaker.tones[1].milliseconds, 90);
}

TEST(FormatConfirmation, YesHaltsTheRun) {
  for (const char key : {'Y', 'y'}) {
    SCOPED_TRACE(std::string(1, key));
    Dialog dialog(platform::keys::printable(key));
    try {
      confirmClauseFormatDialog(&dialog.console, preset('A'));
      ADD_FAILURE() << "the dialog returned";
    } catch (const shared::RunEnded& ended) {
      EXPECT_EQ(ended.status(), "Halted at user command.");
    }
    // The answer was echoed after the prompt, and the window given back.
    EXPECT_EQ(dialog.row(5), padded(std::string("Do you wish to halt Qv [Y/N] ") + key));
    dialog.expectProgressWindowBack();
  }
}

TEST(FormatConfirmation, AnyOtherKeyCarriesOnAndGivesTheWindowBack) {
  struct Case {
    const char* what;
    std::uint16_t key;
  };
  const Case cases[] = {
      {"n", platform::keys::printable('n')},     {"N", platform::keys::printable('N')},
      {"Enter", platform::keys::kEnter},         {"Esc", platform::keys::kEsc},
      {"space", platform::keys::printable(' ')}, {"F1", platform::keys::kF1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Dialog dialog(c.key);
    EXPECT_NO_THROW(confirmClauseFormatDialog(&dialog.console, preset('A')));
    EXPECT_EQ(dialog.keyboard.overruns(), 0);
    EXPECT_FALSE(dialog.keyboard.keyWaiting());
    // The dialog is cleared, in its colours, and the progress window is the
    // text window again.
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(dialog.row(r), padded("")) << "row " << r;
    EXPECT_EQ(dialog.screen.cell(kLeft, kTop).attr, kYellowOnBlue);
    dialog.expectProgressWindowBack();
  }
}

TEST(FormatConfirmation, EndOfTheScriptCarriesOn) {
  // A keyboard that can deliver no key answers Esc: the run goes on.
  Screen screen;
  test::ScriptedKeyboard keyboard;
  test::RecordingSpeaker speaker;
  platform::Console console{screen, keyboard, speaker};
  EXPECT_NO_THROW(confirmClauseFormatDialog(&console, preset('B')));
  EXPECT_EQ(keyboard.overruns(), 1);
}

TEST(FormatConfirmation, WithoutATerminalItCarriesOnSilently) {
  EXPECT_NO_THROW(confirmClauseFormatDialog(nullptr, preset('A')));
}

// The dialog as the first-pass handler raises it in a whole run of the back
// end: headings that suggest a wrong format (more than three top-level and
// twenty second-level headings, none deeper) ask once, during pass 1.
namespace run {

std::string formatDoubtingText() {
  std::string text = "FORMAT CHECK\n";
  for (int c = 1; c <= 4; ++c) {
    text += std::to_string(c) + ". TITLE\n";
    for (int s = 1; s <= 6; ++s) text += std::to_string(c) + "." + std::to_string(s) + " Words.\n";
  }
  return text + "5. See clause 4.6 here.\nEND\n";
}

struct Outcome {
  std::string status;
  std::string report;
  std::size_t tones = 0;
  bool progressWindowBack = false;
};

Outcome runWithKey(std::uint16_t key) {
  test::TempFolder folder;
  const tools::MadeDocument document =
      tools::makeDocument(formatDoubtingText(), tools::DocumentKind::Dos, tools::ParagraphMark::Cr);
  EXPECT_TRUE(document.ok());
  test::writeFile(folder.file("doubt.doc"), document.bytes);
  shared::ControlPanel panel;
  shared::applyClauseFormatPreset(panel.clauseFormat, 'A');
  EXPECT_EQ(panel.save(folder.file(shared::kControlPanelFileName)), 1);

  Screen screen;
  test::ScriptedKeyboard keyboard({key});
  test::RecordingSpeaker speaker;
  platform::Console console{screen, keyboard, speaker};
  driver::BackEndSettings settings;
  settings.controlPanelPath = folder.file(shared::kControlPanelFileName);
  settings.freeMemory = [] { return 1000; };
  settings.dateText = [] { return std::string("12:00 PM, Monday 01 Jan '24\n"); };
  Outcome outcome;
  {
    driver::BackEnd backEnd(screen, &console, settings);
    outcome.status =
        driver::runToStatus(backEnd, folder.file("doubt.doc"), folder.file("doubt.lst"));
    backEnd.report.close();
  }
  outcome.report = test::readFile(folder.file("doubt.lst"));
  outcome.tones = speaker.tones.size();
  outcome.progressWindowBack = screen.windowLeft() == 22 && screen.windowTop() == 12 &&
                               screen.windowRight() == 58 && screen.windowBottom() == 19;
  EXPECT_EQ(keyboard.overruns(), 0);
  return outcome;
}

TEST(FormatConfirmationInARun, YesHaltsDuringTheFirstPass) {
  const Outcome outcome = runWithKey(platform::keys::printable('y'));
  EXPECT_EQ(outcome.status, "Halted at user command.");
  EXPECT_EQ(outcome.tones, 2u);
  // The report keeps what was written before the halt: the header, not the
  // end of the first pass.
  EXPECT_NE(outcome.report.find("Start, free memory: 1000"), std::string::npos);
  EXPECT_EQ(outcome.report.find("End of First Pass"), std::string::npos);
}

TEST(FormatConfirmationInARun, AnyOtherKeyLetsTheRunComplete) {
  const Outcome outcome = runWithKey(platform::keys::printable('n'));
  EXPECT_NE(outcome.status.find("Processing completed."), std::string::npos) << outcome.status;
  // Asked once in the whole run, although the headings go on suggesting it.
  EXPECT_EQ(outcome.tones, 2u);
  EXPECT_NE(outcome.report.find("    Clause '4.6.' has 1 reference: 5."), std::string::npos);
  EXPECT_TRUE(outcome.progressWindowBack);
}

}  // namespace run

}  // namespace
}  // namespace qiv::analysis
