// The launcher's `qiv DOCUMENT REPORT`: a file named as the report that Qiv did
// not write is replaced only when the user says so on the terminal; with no
// terminal the launcher refuses and starts nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "tests/platform/pty_session.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace qiv::test {
namespace {

using namespace std::string_literals;

// The start of a report: an empty line and the version banner.
constexpr std::string_view kReportStart = "\r\nQiv, 2.2 MSW\r\n\r\n\r\n\r\n The following";
constexpr std::string_view kUserText = "Dear Sir,\nThe lease is enclosed.\n";

// A folder "bin" with the launcher and a stub checker that records how it was
// started, and a folder "work" with the document.
struct Launcher {
  // Must stay the first member: the three paths below are made from it, and members are
  // initialised in the order they are declared.
  TempFolder root;
  std::string bin = root.file("bin");
  std::string work = root.file("work");
  std::string record = root.file("record.txt");

  Launcher() {
    // Only qivovl2 is a stub; it writes the record when started, so the record's existence tells
    // whether the launcher got that far.
    makeProgramFolder(bin, {"qiv"}, {"qivovl2"}, record);
    std::filesystem::create_directories(work);
    writeFile(work + "/LEASE.DOC", "not read by the stub");
  }
  std::string launcher() const { return bin + "/qiv"; }
  bool checkerStarted() const { return fileExists(record); }
};

TEST(Launcher, WithoutTerminalOnlyAQivReportIsReplaced) {
  struct Case {
    const char* what;
    const char* report;    // the report's name in the work folder
    std::string existing;  // its bytes, when `exists`
    // Kept apart from the bytes because a missing file and an empty one both have "" there.
    bool exists;
    bool started;  // the checker is started (else refused, file untouched)
  };
  // The s suffix matters in the last case: as a plain C string the bytes would end at the leading
  // NUL, giving an empty file, which is replaced without asking. In the set-up line the literal is
  // split before the E, since E is a hex digit and would otherwise be read as part of \x1b.
  const Case kCases[] = {
      {"no such file yet", "LEASE.lst", "", false, true},
      {"a report", "LEASE.lst", std::string(kReportStart), true, true},
      {"a report with a printer set-up line", "LEASE.lst",
       "!Qv!\x1b"
       "E\r\n"s +
           std::string(kReportStart),
       true, true},
      {"a set-up line holding a line feed, stored as CR LF", "LEASE.lst",
       "!Qv!\x1b\r\n\x0c\r\n"s + std::string(kReportStart), true, true},
      {"an empty file, as a run that failed at once leaves", "LEASE.lst", "", true, true},
      {"a user's text", "notes.txt", std::string(kUserText), true, false},
      {"the banner, but not at the start", "LEASE.lst", "notes\r\n"s + std::string(kReportStart),
       true, false},
      {"a set-up line without the banner after it", "LEASE.lst", "!Qv!\x1b\r\nDear Sir,\r\n", true,
       false},
      {"a binary file with a NUL byte first", "LEASE.lst", "\0\r\nQiv, 2.2 MSW\r\n"s, true, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case, as a record left by an earlier one would look like a started
    // checker.
    Launcher l;
    const std::string report = l.work + "/" + c.report;
    if (c.exists) writeFile(report, c.existing);
    const ProgramRun run = runProgram(l.launcher(), {"LEASE.DOC", c.report}, l.work);
    if (c.started) {
      EXPECT_EQ(run.exitStatus, 0) << run.err;
      // The stub notes the name it was started under and then one argument to a line, so this also
      // checks that both names are passed on as typed.
      EXPECT_EQ(readFile(l.record), "argv:qivovl2\nLEASE.DOC\n"s + c.report + "\n");
    } else {
      EXPECT_EQ(run.exitStatus, 1);
      EXPECT_FALSE(l.checkerStarted());
      EXPECT_NE(run.err.find("qiv: "s + c.report +
                             " exists and is not a Qiv report; it is left "
                             "as it is (no terminal to ask whether to overwrite it)."),
                std::string::npos)
          << run.err;
    }
    if (c.exists) {
      // Holds for the started cases too: the stub writes no report, so any change would be the
      // launcher's, such as emptying the file before the checker runs.
      EXPECT_EQ(readFile(report), c.existing);
    }
  }
}

// The checker refuses these itself, leaving the document as it is.
TEST(Launcher, TheDocumentNamedAsTheReportIsLeftToTheChecker) {
  // In other letter case, through a link, and with a "./" in front. None of the files behind these
  // names starts like a report, so a launcher that judged by content alone would refuse all three.
  for (const char* report : {"lease.doc", "link.doc", "./LEASE.DOC"}) {
    SCOPED_TRACE(report);
    Launcher l;
    std::filesystem::create_symlink("LEASE.DOC", l.work + "/link.doc");
    // On a file system that tells case apart this is a second file with the user's text, yet the
    // name differs from the document's only in case and so goes to the checker.
    writeFile(l.work + "/lease.doc", kUserText);
    const ProgramRun run = runProgram(l.launcher(), {"LEASE.DOC", report}, l.work);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(readFile(l.record), "argv:qivovl2\nLEASE.DOC\n"s + report + "\n");
  }
}

TEST(Launcher, AFolderNamedAsTheReportIsLeftToTheChecker) {
  Launcher l;
  // A folder has no report start to be recognised by, but it must neither be refused nor asked
  // about.
  std::filesystem::create_directories(l.work + "/OUT");
  const ProgramRun run = runProgram(l.launcher(), {"LEASE.DOC", "OUT"}, l.work);
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(readFile(l.record), "argv:qivovl2\nLEASE.DOC\nOUT\n");
}

TEST(Launcher, OnATerminalTheUserDecides) {
  struct Case {
    const char* what;
    const char* typed;
    bool started;
  };
  // Only y and yes overwrite, and "Yes" shows that capitals are accepted. Enter alone takes the
  // default, N, and a word such as "overwrite" counts as no. The \r is what the Enter key sends.
  constexpr Case kCases[] = {
      {"y", "y\r", true},
      {"yes", "Yes\r", true},
      {"n", "n\r", false},
      {"just Enter", "\r", false},
      {"anything else", "overwrite\r", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Launcher l;
    const std::string report = l.work + "/notes.txt";
    writeFile(report, kUserText);
    // Both paths are made before the session starts, so its child only has to change folder and
    // start the launcher.
    const std::string launcher = l.launcher();
    const std::string work = l.work;
    PtySession session({}, [&](int) {
      // 126 here and 127 below differ from the launcher's 0 and 1, so a failed start cannot pass
      // for an answer.
      if (::chdir(work.c_str()) != 0) return 126;
      ::execl(launcher.c_str(), launcher.c_str(), "LEASE.DOC", "notes.txt",
              static_cast<char*>(nullptr));
      return 127;
    });
    // Nothing is typed until the question is on the terminal. The terminal turns the line feed
    // into \r\n, hence the line end expected here.
    ASSERT_TRUE(session.waitForOutput(
        "qiv: notes.txt exists and is not a Qiv report.\r\nOverwrite it? [y/N] "))
        << session.output();
    session.send(c.typed);
    const int status = session.wait();
    // True after a yes as well, since the launcher only gives leave and the stub writes nothing.
    EXPECT_EQ(readFile(report), kUserText) << "only the checker writes the report";
    if (c.started) {
      EXPECT_EQ(status, 0) << session.output();
      EXPECT_EQ(readFile(l.record), "argv:qivovl2\nLEASE.DOC\nnotes.txt\n");
    } else {
      EXPECT_EQ(status, 1) << session.output();
      EXPECT_FALSE(l.checkerStarted());
      EXPECT_NE(session.output().find("qiv: notes.txt is left as it is."), std::string::npos)
          << session.output();
    }
  }
}

}  // namespace
}  // namespace qiv::test
