// The front end's start as a program: the marker check, the refusal texts and
// the refusal to run without a terminal. Its screens are screen scripts
// (tests/screens/frontend-start-*.scr).
#include <gtest/gtest.h>

#include "frontend/front_end.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace qiv::frontend {
namespace {

// The first argument must equal the marker exactly, in case and in length, while further arguments
// are ignored. With a count of 1 there is no such argument, and the array must not be read past
// its end.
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
  // A wrong marker is refused with exit status 0 and a text on standard output, so a caller cannot
  // tell the refusal from the status.
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.out, "Qiv config problem...\r\nrule base image lost");
  EXPECT_EQ(test::readFile(folder.file("qiv$$ret.pam")), "User termination.");
  EXPECT_FALSE(test::fileExists(folder.file("qiv$$$$$.pam")));
}

TEST(FrontEndStart, NoTerminalKeepsThePendingStatus) {
  test::TempFolder folder;
  test::writeFile(folder.file("qiv$$ret.pam"), "User termination.");
  const test::ProgramRun run =
      test::runProgram(test::builtProgram("qivovl1"), {"QVfe5"}, folder.path());
  // The marker is right this time, so the start gets past that check and fails with status 1 and a
  // message on the error output. The waiting status file must survive it.
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_NE(run.err.find("terminal"), std::string::npos);
  EXPECT_EQ(test::readFile(folder.file("qiv$$ret.pam")), "User termination.");
}

}  // namespace
}  // namespace qiv::frontend
