// The front end's start: the marker check, the title screen and the message of
// a pending ReturnStatusFile, on the screen model with scripted keys.
#include <gtest/gtest.h>

#include "frontend/front_end.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "shared/return_status.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace qiv::frontend {
namespace {

struct Rig {
  test::TempFolder folder;
  platform::Screen screen;
  platform::ScriptedKeyboard keyboard;
  platform::RecordingSpeaker speaker;
  platform::Console console{screen, keyboard, speaker};
  platform::ProgramSearch search;
  FrontEndSettings settings{folder.file("qiv$$$$$.pam"), folder.file("qiv$$ret.pam")};
  FrontEnd frontEnd{console, search, settings};
};

TEST(FrontEndStart, MarkerCheck) {
  const char* good[] = {"qivovl1", "QVfe5"};
  const char* extra[] = {"qivovl1", "QVfe5", "more"};
  const char* wrongCase[] = {"qivovl1", "qvfe5"};
  const char* longer[] = {"qivovl1", "QVfe5x"};
  const char* none[] = {"qivovl1"};
  EXPECT_TRUE(launchedWithMarker(2, good));
  EXPECT_TRUE(launchedWithMarker(3, extra));
  EXPECT_FALSE(launchedWithMarker(2, wrongCase));
  EXPECT_FALSE(launchedWithMarker(2, longer));
  EXPECT_FALSE(launchedWithMarker(1, none));
}

TEST(FrontEndStart, RefusalTextsAndNoFileTouched) {
  test::TempFolder folder;
  test::writeFile(folder.file("qiv$$ret.pam"), "User termination.");
  const test::ProgramRun run =
      test::runProgram(test::builtProgram("qivovl1"), {"QVFE5"}, folder.path());
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.out, "Qiv config problem...\r\nrule base image lost");
  EXPECT_EQ(test::readFile(folder.file("qiv$$ret.pam")), "User termination.");
}

TEST(FrontEndStart, TitleScreen) {
  Rig rig;
  rig.frontEnd.showTitle();
  EXPECT_EQ(rig.screen.textAt(25, 1, 3), "Qiv");
  EXPECT_EQ(rig.screen.textAt(35, 2, 8), "Qiv, 2.2");
  EXPECT_EQ(rig.screen.cell(1, 25).attr, 0x1F);
  EXPECT_EQ(rig.screen.cell(80, 1).attr, 0x1F);
}

TEST(FrontEndStart, FailureMessageWaitsForAKeyAndIsDeleted) {
  Rig rig;
  shared::writeReturnStatusFile("User termination.", rig.settings.returnStatusPath);
  rig.keyboard.push('x');
  rig.frontEnd.showTitle();
  rig.screen.setAttribute(0x1E);
  rig.frontEnd.showPendingStatus();
  EXPECT_EQ(rig.screen.textAt(12, 6, 17), "User termination.");
  EXPECT_EQ(rig.keyboard.overruns(), 0);
  EXPECT_FALSE(rig.keyboard.keyWaiting());
  EXPECT_FALSE(test::fileExists(rig.settings.returnStatusPath));
  // The prompt on row 8 is cleared again with rows 7 to 9.
  EXPECT_EQ(rig.screen.textAt(12, 8, 24), std::string(24, ' '));
  EXPECT_EQ(rig.frontEnd.currentReportPath, "User termination.");
}

TEST(FrontEndStart, SuccessNamesTheReport) {
  Rig rig;
  shared::writeReturnStatusFile("CONTRACT.lst\nProcessing completed.\r\n",
                                rig.settings.returnStatusPath);
  rig.keyboard.push(platform::keys::kEsc);
  rig.frontEnd.showPendingStatus();
  const std::string shown = "Processing completed. The Qiv Report is in CONTRACT.lst.";
  EXPECT_EQ(rig.screen.textAt(12, 6, static_cast<int>(shown.size()) + 1), shown + " ");
  EXPECT_EQ(rig.frontEnd.currentReportPath, "CONTRACT.lst");
  EXPECT_FALSE(test::fileExists(rig.settings.returnStatusPath));
}

TEST(FrontEndStart, TapAnyKeyPromptBlinks) {
  Rig rig;
  shared::writeReturnStatusFile("can't find control panel\n", rig.settings.returnStatusPath);
  // Watch the screen at the moment the key is read.
  struct Peek : platform::Keyboard {
    platform::Screen* screen;
    std::string row8;
    std::uint8_t attr = 0;
    std::uint16_t readKey() override {
      row8 = screen->textAt(12, 8, 24);
      attr = screen->cell(12, 8).attr;
      return 'k';
    }
    bool keyWaiting() override { return false; }
  } peek;
  peek.screen = &rig.screen;
  platform::Console console{rig.screen, peek, rig.speaker};
  FrontEnd frontEnd(console, rig.search, rig.settings);
  rig.screen.setAttribute(0x1E);
  frontEnd.showPendingStatus();
  EXPECT_EQ(peek.row8, "Tap any key to continue.");
  EXPECT_EQ(peek.attr, 0x9E);
  EXPECT_EQ(rig.screen.attribute(), 0x1E);
}

TEST(FrontEndStart, NoTerminalKeepsThePendingStatus) {
  test::TempFolder folder;
  test::writeFile(folder.file("qiv$$ret.pam"), "User termination.");
  const test::ProgramRun run =
      test::runProgram(test::builtProgram("qivovl1"), {"QVfe5"}, folder.path());
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_NE(run.err.find("terminal"), std::string::npos);
  EXPECT_EQ(test::readFile(folder.file("qiv$$ret.pam")), "User termination.");
}

}  // namespace
}  // namespace qiv::frontend
