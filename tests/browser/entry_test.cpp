// The browser's argument check and its hand-back to the front end.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "browser/entry_check.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace qiv::browser {
namespace {

// The marker is the third entry, after the program name and the report, and its case counts:
// "QVbR" differs from the accepted "QVbr" only in its last letter and is refused.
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

// Runs the program itself and uses the record file to tell whether qivovl1 was started: it stays
// empty after a refusal and holds the arguments qivovl1 got after a hand-back. A refusal still
// exits with status 0, so only the printed message and the empty record tell it apart.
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
  // One read covers both refused runs, since a start of qivovl1 by either would have left text
  // here.
  EXPECT_EQ(test::readFile(record), "");
  // No r.lst was ever made in this folder, so the hand-back has to happen even when there is no
  // report to show.
  run = test::runProgram(bin + "/qivovl3", {"r.lst", "QVbr"}, root.path());
  EXPECT_EQ(test::readFile(record), "argv:qivovl1\nQVfe5\n");
}

// Without a terminal no key can come: the browser shows the report to the
// screen model only and leaves at once, through the hand-over.
TEST(BrowserEntry, ReportThatCannotBeOpenedIsToldThroughTheStatusFile) {
  test::TempFolder root;
  const std::string bin = root.file("bin");
  const std::string record = root.file("record.txt");
  test::makeProgramFolder(bin, {"qivovl3"}, {"qivovl1"}, record);
  test::writeFile(root.file("A.lst"), "line 1\r\nline 2\r\n");
  ASSERT_EQ(::mkdir(root.file("folder.lst").c_str(), 0755), 0);
  ASSERT_EQ(::mkfifo(root.file("fifo.lst").c_str(), 0644), 0);  // no writer: must not wait

  struct Case {
    const char* report;
    const char* status;  // what the status file holds; null: no file
  };
  constexpr Case kCases[] = {
      {"A.lst", nullptr},
      {"missing.lst", "Qiv browser: can't open Qiv Report"},
      {"folder.lst", "Qiv browser: can't open Qiv Report"},
      {"fifo.lst", "Qiv browser: can't open Qiv Report"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.report);
    // The cases share one folder, so both files are reset before each run. Otherwise the status
    // file left by missing.lst would let folder.lst pass without writing its own, and an old
    // record would hide a hand-back that did not happen.
    test::writeFile(record, "");
    ::unlink(root.file("qiv$$ret.pam").c_str());
    const test::ProgramRun run =
        test::runProgram(bin + "/qivovl3", {c.report, "QVbr"}, root.path());
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(test::readFile(record), "argv:qivovl1\nQVfe5\n");
    // Checks both directions: A.lst must leave no status file, the other three must leave one.
    EXPECT_EQ(test::fileExists(root.file("qiv$$ret.pam")), c.status != nullptr);
    if (c.status != nullptr) {
      // The whole content is compared, so the message must have no line end after it.
      EXPECT_EQ(test::readFile(root.file("qiv$$ret.pam")), c.status);
    }
  }
}

TEST(BrowserEntry, MissingFrontEndIsReportedOnStandardError) {
  test::TempFolder root;
  const std::string bin = root.file("bin");
  // The empty list leaves qivovl1 out of the folder, so the hand-back after the report finds
  // nothing to start.
  test::makeProgramFolder(bin, {"qivovl3"}, {}, root.file("record.txt"));
  test::writeFile(root.file("A.lst"), "line 1\r\n");
  const test::ProgramRun run =
      test::runProgram(bin + "/qivovl3", {"A.lst", "QVbr"}, root.path(), "/nowhere");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.err, "Qiv browser -- can't find Qivfront executable\n");
  // Looks for a fragment instead of comparing all of the output, so other text there does not fail
  // the test.
  EXPECT_EQ(run.out.find("can't find"), std::string::npos);
}

}  // namespace
}  // namespace qiv::browser
