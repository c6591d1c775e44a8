// The browser's argument check and its hand-back to the front end.
#include <gtest/gtest.h>

#include "browser/entry_check.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace qiv::browser {
namespace {

TEST(BrowserEntry, ArgumentCheck) {
  const char* none[] = {"qivovl3"};
  const char* noMarker[] = {"qivovl3", "r.lst"};
  const char* wrong[] = {"qivovl3", "r.lst", "QVbR"};
  const char* good[] = {"qivovl3", "r.lst", "QVbr"};
  EXPECT_EQ(checkArguments(1, none), Start::Refused);
  EXPECT_EQ(checkArguments(2, noMarker), Start::Refused);
  EXPECT_EQ(checkArguments(3, wrong), Start::Refused);
  EXPECT_EQ(checkArguments(3, good), Start::Browse);
}

TEST(BrowserEntry, RefusalAndHandBack) {
  test::TempFolder root;
  const std::string bin = root.file("bin");
  const std::string record = root.file("record.txt");
  test::makeProgramFolder(bin, {"qivovl3"}, {"qivovl1"}, record);
  test::ProgramRun run = test::runProgram(bin + "/qivovl3", {}, root.path());
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.out, "Qiv internal config problem\r\n");
  run = test::runProgram(bin + "/qivovl3", {"r.lst", "nope"}, root.path());
  EXPECT_EQ(run.out, "Qiv internal config problem\r\n");
  EXPECT_EQ(test::readFile(record), "");
  run = test::runProgram(bin + "/qivovl3", {"r.lst", "QVbr"}, root.path());
  EXPECT_EQ(test::readFile(record), "argv:qivovl1\nQVfe5\n");
}

}  // namespace
}  // namespace qiv::browser
