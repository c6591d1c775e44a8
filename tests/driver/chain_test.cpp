// The back end as a program: its argument check, its ends through the
// ReturnStatusFile, and the hand-over to the front end, seen by a stub sibling.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "backend/driver/back_end.h"
#include "backend/driver/entry_check.h"
#include "tests/support/program_rig.h"
#include "tests/support/temp_folder.h"
#include "tools/document_maker.h"

namespace qiv::driver {
namespace {

using test::kFrontEndStarted;
using test::ProgramRig;
using test::ProgramRun;
using test::TempFolder;

// A Word for DOS document holding `text` as one paragraph.
std::string wordDosDocument(std::string_view text) {
  return tools::makeDocument(std::string(text) + "\n", tools::DocumentKind::Dos,
                             tools::ParagraphMark::Cr)
      .bytes;
}

// Written as qiv$$$$$.pam by the tests that need a run to get past the control panel; without that
// file a run ends with "can't find control panel".
constexpr const char* kControlPanel = "$a01.0N\n";

// Two arguments, the document and the report, are the accepted count, so the table covers the
// counts on both sides of it. None and one have texts of their own, which differ in the line end
// after the first line and in the wait; 3 and 7 stand for "too many" and share one text.
TEST(BackEndEntry, WrongArgumentCountsAreRefusedWithTheirWaits) {
  struct Case {
    int arguments;
    const char* output;
    int wait;
  };
  constexpr Case kCases[] = {
      {0, "Qiv config problem...\n\r - Qiv rule base image+|@%%", 1},
      {1, "Qiv config problem...\n - Qiv rule base image+|@%%", 2},
      {3, "Qiv config problem...\n - Qiv rule base image |||||||||||||||||", 1},
      {7, "Qiv config problem...\n - Qiv rule base image |||||||||||||||||", 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.arguments);
    std::FILE* console = std::tmpfile();
    // Static, so that the lambda below can add to it without a capture. It therefore keeps its
    // value from case to case and has to be set back to 0 for each.
    static int waited;
    waited = 0;
    // The wait is handed in as a function, so the test only adds up the seconds and never sleeps.
    // The sum is what counts: two waits of 1 would also give the 2 expected for one argument.
    refuseArguments(c.arguments, console, [](int seconds) { waited += seconds; });
    // A stream that was written to must be repositioned before it is read; this also goes back to
    // the first byte.
    std::rewind(console);
    char buf[200] = {};
    // The string is built from the count read, not up to a NUL, so stray bytes after the expected
    // text would show as a difference.
    const std::size_t n = std::fread(buf, 1, sizeof buf, console);
    std::fclose(console);
    EXPECT_EQ(std::string(buf, n), c.output);
    EXPECT_EQ(waited, c.wait);
  }
}

TEST(BackEndEntry, RefusedProgramTouchesNoFileAndStartsNothing) {
  ProgramRig chain;
  // One rig serves all three runs, and the files are checked after the loop, so a trace left by
  // any of them fails the test. The last set names a.lst as a usable report, yet it must not be
  // created.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"a.doc"}, {"a.doc", "a.lst", "x"}}) {
    const ProgramRun run = chain.run(args);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.out.find("Qiv config problem..."), std::string::npos);
  }
  EXPECT_FALSE(chain.statusWritten());
  EXPECT_EQ(chain.handOvers(), "");
  EXPECT_FALSE(test::fileExists(chain.file("a.lst")));
}

TEST(BackEndRun, WithoutControlPanelTheStatusSaysSoAndTheFrontEndStarts) {
  ProgramRig chain;
  test::writeFile(chain.file("doc.doc"), wordDosDocument("1. Hello."));
  const ProgramRun run = chain.run({"doc.doc", "doc.lst"});
  EXPECT_EQ(run.exitStatus, 0);  // the stub front end's status: qivovl2 became it
  // The whole status is compared, so the single carriage return here matters; the other messages
  // end in two.
  EXPECT_EQ(chain.status(), "can't find control panel\r\n");
  EXPECT_EQ(chain.handOvers(), kFrontEndStarted);
  // The report file is there although the run stopped for want of a control panel.
  EXPECT_TRUE(test::fileExists(chain.file("doc.lst")));
}

TEST(BackEndRun, ACompletedRunNamesTheReport) {
  ProgramRig chain;
  test::writeFile(chain.file("qiv$$$$$.pam"), kControlPanel);
  test::writeFile(chain.file("doc.doc"), wordDosDocument("1. Hello."));
  chain.run({"doc.doc", "doc.lst"});
  // A completed run puts the report's path on the first line and the message on the second; the
  // failures tested here leave the message alone.
  EXPECT_EQ(chain.status(), "doc.lst\r\nProcessing completed.\r\r\n");
  EXPECT_EQ(chain.handOvers(), kFrontEndStarted);
}

TEST(BackEndRun, SameFileIsRefusedAndTheDocumentKept) {
  ProgramRig chain;
  test::writeFile(chain.file("qiv$$$$$.pam"), kControlPanel);
  const std::string document = wordDosDocument("1. Keep me.");
  test::writeFile(chain.file("CONTRACT.DOC"), document);
  ::symlink("CONTRACT.DOC", chain.file("link.doc").c_str());
  // Four ways to name the input again: in other letter case, with a "./" in front, through a
  // symbolic link, and by the path the rig gives. Comparing the two arguments byte by byte would
  // miss each of them.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"CONTRACT.DOC", "contract.doc"},
        {"./CONTRACT.DOC", "CONTRACT.DOC"},
        {"CONTRACT.DOC", "link.doc"},
        {"CONTRACT.DOC", chain.file("CONTRACT.DOC")}}) {
    SCOPED_TRACE(args[1]);
    chain.run(args);
    EXPECT_EQ(chain.status(), "Output file has same name as Input\r\r\n");
    // Opening the report for writing would empty the document, so the refusal has to come before
    // that.
    EXPECT_EQ(test::readFile(chain.file("CONTRACT.DOC")), document);
  }
}

TEST(BackEndRun, ReportThatCannotBeCreatedOrWritten) {
  ProgramRig chain;
  test::writeFile(chain.file("qiv$$$$$.pam"), kControlPanel);
  test::writeFile(chain.file("doc.doc"), wordDosDocument("1. Hello."));
  // The folders do not exist, and the run is expected to fail rather than make them.
  chain.run({"doc.doc", "no/such/folder/doc.lst"});
  EXPECT_EQ(chain.status(), "can't creat Qiv listing file\r\r\n");
  EXPECT_EQ(chain.handOvers(), kFrontEndStarted);
  // A full device takes the file but not the text: a failure, not a success.
  chain.run({"doc.doc", "/dev/full"});
  EXPECT_EQ(chain.status(), "can't write Qiv listing file\r\r\n");
}

TEST(BackEndRun, FrontEndMissingIsReportedAndTheStatusKept) {
  ProgramRig::Options noFrontEnd;
  // With no stubs the rig has no front end beside the back end, so the hand-over must fail.
  noFrontEnd.stubs.clear();
  ProgramRig chain(noFrontEnd);
  test::writeFile(chain.file("doc.doc"), wordDosDocument("1. Hello."));
  // A program of that name in the working folder is never run.
  test::writeScript(chain.file("qivovl1"), "#!/bin/sh\necho started > started.txt\n");
  const ProgramRun run = chain.run({"doc.doc", "doc.lst"});
  // No front end took over the process, so this status is the back end's own, unlike the 0 of a
  // run that hands over.
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.err, "Qivback -- can't find Qivfront executable\n");
  EXPECT_EQ(chain.status(), "can't find control panel\r\n");
  // Only the script in the working folder would write this file, so its absence shows that the
  // front end is not looked for there.
  EXPECT_FALSE(test::fileExists(chain.file("started.txt")));
}

TEST(BackEndRun, LongPathsAreKeptWhole) {
  // Longer than any fixed field the paths once had: the status line and the
  // report carry the whole path.
  ProgramRig chain;
  test::writeFile(chain.file("qiv$$$$$.pam"), kControlPanel);
  const std::string folder = std::string(70, 'd');
  std::filesystem::create_directories(chain.file(folder));
  // The document's path is 70 + 1 + 60 + 4 = 135 characters and the report's 70 + 1 + 80 + 4 =
  // 155.
  const std::string document = folder + "/" + std::string(60, 'n') + ".doc";
  const std::string report = folder + "/" + std::string(80, 'r') + ".lst";
  test::writeFile(chain.file(document), wordDosDocument("1. Hello."));
  chain.run({document, report});
  EXPECT_EQ(chain.status(), report + "\r\nProcessing completed.\r\r\n");
  const std::string written = test::readFile(chain.file(report));
  EXPECT_NE(written.find("reporting on `" + document + "' :"), std::string::npos);
}

TEST(BackEndRun, SameFileCheckInProcess) {
  TempFolder folder;
  test::writeFile(folder.file("a.doc"), "x");
  // No A.DOC was written, so the names alone have to decide here.
  EXPECT_TRUE(sameFile("a.doc", "A.DOC"));
  EXPECT_FALSE(sameFile("a.doc", "b.doc"));
  // The strings differ but lead to one existing file.
  EXPECT_TRUE(sameFile(folder.file("a.doc"), folder.path() + "/./a.doc"));
  // A report that does not exist yet counts as a different file, as on an ordinary first run.
  EXPECT_FALSE(sameFile(folder.file("a.doc"), folder.file("new.lst")));
  // Only the letters a to z are folded.
  EXPECT_FALSE(sameFile("\xC9.doc", "\xE9.doc"));
}

}  // namespace
}  // namespace qiv::driver
