// Runs of the built qivcheck (`qiv check`) in a folder of its own: exit
// statuses, --list, the order of the output with -j, the documents it refuses,
// the qivdoc options it passes on, equality with the report of the interactive
// chain, and what it leaves behind.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/golden/report_mask.h"
#include "tests/support/program_rig.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"
#include "tools/document_maker.h"

namespace qiv::test {
namespace {

namespace fs = std::filesystem;

std::string example(const std::string& name) {
  return readFile(std::string(QIV_SOURCE_DIR) + "/examples/" + name);
}

std::string wordDocument(const std::string& text) {
  const auto doc = tools::makeDocument(text, tools::DocumentKind::Win2, tools::ParagraphMark::Cr);
  EXPECT_TRUE(doc.ok()) << doc.error;
  return doc.bytes;
}

// A contract of the sample's numbering with nothing to report.
constexpr const char* kCleanText =
    "1. DEFINITIONS\n"
    "1.1 In this agreement \"Goods\" means the goods sold.\n"
    "2. SALE\n"
    "2.1 The Goods are sold as set out in clause 1.1.\n";

// The folder of a run: the programs in bin/ (qivcheck, the real qivdoc), the
// documents and settings in work/, and tmp/ as the temporary folder, so that
// a test sees every file the run leaves there.
class CheckRun : public testing::Test {
 protected:
  void SetUp() override {
    makeProgramFolder(bin(), {"qivcheck", "qivdoc"}, {}, root_.file("record"));
    fs::create_directories(work());
    fs::create_directories(tmp());
    writeFile(work("qiv$$$$$.pam"), example("supply-agreement.pam"));
  }
  std::string bin() const { return root_.file("bin"); }
  std::string work(const std::string& name = "") const {
    return name.empty() ? root_.file("work") : root_.file("work/" + name);
  }
  std::string tmp() const { return root_.file("tmp"); }

  ProgramRun check(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"TMPDIR=" + tmp(), bin() + "/qivcheck"};
    all.insert(all.end(), args.begin(), args.end());
    return runProgram("/usr/bin/env", all, work());
  }
  // The names in `list` on standard input, through a shell pipe.
  ProgramRun checkList(const std::string& list, const std::vector<std::string>& args) {
    std::string command =
        "printf '%s' '" + list + "' | TMPDIR='" + tmp() + "' '" + bin() + "/qivcheck'";
    for (const std::string& a : args) command += " '" + a + "'";
    return runProgram("/bin/sh", {"-c", command}, work());
  }
  void expectNothingLeftInTmp() {
    EXPECT_TRUE(fs::is_empty(tmp())) << "the run left files in the temporary folder";
  }

  TempFolder root_;
};

TEST_F(CheckRun, ExitStatusIsThatOfTheWorstDocument) {
  struct Case {
    const char* what;
    std::vector<std::string> documents;
    int status;
    const char* err;  // a line of standard error, or "" for none
  };
  const Case kCases[] = {
      {"nothing to report", {"clean.txt"}, 0, ""},
      {"an ERROR line", {"clean.txt", "supply-agreement.txt"}, 1, ""},
      {"a missing document",
       {"supply-agreement.txt", "missing.doc", "clean.txt"},
       2,
       "qiv check: missing.doc: can't find missing.doc\n"},
      {"a file of no kind the back end reads",
       {"junk.doc", "clean.txt"},
       2,
       "qiv check: junk.doc: Not a recognised MS Word document\n"},
      {"a folder",
       {"folder", "clean.txt"},
       2,
       "qiv check: folder: folder is a folder, not a document\n"},
      {"an empty document",
       {"empty.doc", "clean.txt"},
       2,
       "qiv check: empty.doc: empty.doc is empty\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(work());
    fs::create_directories(work("folder"));
    writeFile(work("qiv$$$$$.pam"), example("supply-agreement.pam"));
    writeFile(work("clean.txt"), kCleanText);
    writeFile(work("supply-agreement.txt"), example("supply-agreement.txt"));
    writeFile(work("junk.doc"), "plain words, no header\n");
    writeFile(work("empty.doc"), "");
    const ProgramRun run = check(c.documents);
    EXPECT_EQ(run.exitStatus, c.status) << run.out << run.err;
    EXPECT_EQ(run.err, c.err);
    // Every document has its line, and the others are checked whatever one gave.
    for (const std::string& document : c.documents) {
      EXPECT_NE(run.out.find(document + ": "), std::string::npos) << run.out;
    }
    EXPECT_TRUE(fileExists(work("clean.lst")));
    EXPECT_NE(run.out.find("clean.txt: 0 errors, 0 notes; report clean.lst\n"), std::string::npos)
        << run.out;
    // A document that could not be checked gets no report.
    EXPECT_FALSE(fileExists(work("missing.lst")));
    EXPECT_FALSE(fileExists(work("junk.lst")));
    expectNothingLeftInTmp();
  }
}

TEST_F(CheckRun, ListGivesEveryObservationInDocumentOrder) {
  writeFile(work("supply-agreement.txt"), example("supply-agreement.txt"));
  const ProgramRun run = check({"--list", "supply-agreement.txt"});
  EXPECT_EQ(run.exitStatus, 1) << run.err;
  EXPECT_EQ(run.out,
            "supply-agreement.txt: *** NOTE:  Possibly 1 clause omitted prior to 3.4.\n"
            "supply-agreement.txt: *** NOTE: new clause 4.3. may duplicate the immediately "
            "previous\n"
            "supply-agreement.txt: *** ERROR: 4.3. contains a reference to a non-existent clause "
            "- 9.\n"
            "supply-agreement.txt: 1 error (1 missing clause), 2 notes (1 omitted clause, 1 "
            "duplicate clause); report supply-agreement.lst\n");
  EXPECT_EQ(run.err, "");
}

TEST_F(CheckRun, OutputFollowsTheInputsWhateverOrderTheyEndIn) {
  // The first document is by far the longest, so with four at once the
  // others end before it.
  std::string longText;
  for (int i = 1; i <= 40; ++i) {
    longText += std::to_string(i) + ". HEADING\n";
    for (int j = 1; j <= 300; ++j) {
      longText += std::to_string(i) + "." + std::to_string(j) + " The party shall observe clause " +
                  std::to_string(i) + ".1 at all times.\n";
    }
  }
  writeFile(work("long.txt"), longText);
  std::vector<std::string> names = {"long.txt"};
  std::string list;
  for (int i = 0; i < 9; ++i) {
    const std::string name = "small" + std::to_string(i) + ".txt";
    writeFile(work(name), kCleanText);
    (i < 5 ? names : std::vector<std::string>{}).push_back(name);
    if (i >= 5) list += name + "\n";
  }
  writeFile(work("last.txt"), kCleanText);
  std::vector<std::string> args = {"-j", "4"};
  args.insert(args.end(), names.begin(), names.end());
  args.push_back("-");
  args.push_back("last.txt");
  const ProgramRun run = checkList(list, args);
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  std::string expected;
  for (const std::string& name : names) expected += name + ": ";
  std::vector<std::string> order = names;
  for (int i = 5; i < 9; ++i) order.push_back("small" + std::to_string(i) + ".txt");
  order.push_back("last.txt");
  std::string got;
  for (std::size_t from = 0; from < run.out.size();) {
    const std::size_t colon = run.out.find(": ", from);
    const std::size_t eol = run.out.find('\n', from);
    ASSERT_NE(colon, std::string::npos);
    got += run.out.substr(from, colon - from) + "\n";
    from = eol + 1;
  }
  std::string want;
  for (const std::string& name : order) want += name + "\n";
  EXPECT_EQ(got, want);
  for (const std::string& name : order) {
    EXPECT_TRUE(fileExists(work(name.substr(0, name.size() - 4) + ".lst"))) << name;
  }
  expectNothingLeftInTmp();
}

TEST_F(CheckRun, ReportsThatWouldCollideAreRefusedAndTheRestChecked) {
  fs::create_directories(work("sub"));
  writeFile(work("a.txt"), kCleanText);
  writeFile(work("sub/a.txt"), example("supply-agreement.txt"));
  writeFile(work("b.txt"), kCleanText);
  const ProgramRun run = check({"--out", "reports", "a.txt", "sub/a.txt", "b.txt"});
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.err,
            "qiv check: sub/a.txt: its report reports/a.lst is the report of a.txt already; not "
            "checked (give --out another folder, or rename one)\n");
  EXPECT_EQ(run.out,
            "a.txt: 0 errors, 0 notes; report reports/a.lst\n"
            "sub/a.txt: not checked\n"
            "b.txt: 0 errors, 0 notes; report reports/b.lst\n");
  // The report in --out is the first document's: it has nothing to report.
  EXPECT_EQ(readFile(work("reports/a.lst")).find("ERROR"), std::string::npos);
  EXPECT_FALSE(fileExists(work("sub/a.lst")));
}

TEST_F(CheckRun, AFileThatIsNoReportIsNeverReplaced) {
  writeFile(work("a.txt"), kCleanText);
  writeFile(work("a.lst"), "my own notes\n");
  const ProgramRun run = check({"a.txt"});
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.err,
            "qiv check: a.txt: a.lst exists and is not a Qiv report; it is left as it is\n");
  EXPECT_EQ(readFile(work("a.lst")), "my own notes\n");
}

TEST_F(CheckRun, AnOutThatCannotTakeReportsStopsBeforeAnyCheck) {
  writeFile(work("a.txt"), kCleanText);
  writeFile(work("plain-file"), "x");
  const ProgramRun run = check({"--out", "plain-file/reports", "a.txt"});
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.err, "qiv check: plain-file/reports: can't write reports there\n");
  EXPECT_EQ(run.out, "");
  EXPECT_FALSE(fileExists(work("a.lst")));
  expectNothingLeftInTmp();
}

TEST_F(CheckRun, SettingsThatDoNotLoadStopWithTheLoadersMessage) {
  struct Case {
    const char* settings;  // bytes of the file, or null for no file
    std::vector<std::string> args;
    const char* err;
  };
  const Case kCases[] = {
      {nullptr, {}, "qiv check: qiv$$$$$.pam: can't find control panel\n"},
      {nullptr, {"--settings", "none.pam"}, "qiv check: none.pam: can't find control panel\n"},
      {"$a010.N\n$b7\n", {}, "qiv check: qiv$$$$$.pam: .pam - bad switch\n"},
      {"$a910.N\n",
       {},
       "qiv check: qiv$$$$$.pam: .pam - level too high in clause format specifier\n"},
      {"$a010.N\n$w", {}, "qiv check: qiv$$$$$.pam: .pam - invalid Quote Type specifier\n"},
      {"$", {}, "qiv check: qiv$$$$$.pam: unexpected EOF while looking for parameter banner\n"},
  };
  writeFile(work("a.txt"), kCleanText);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.err);
    fs::remove(work("qiv$$$$$.pam"));
    if (c.settings != nullptr) writeFile(work("qiv$$$$$.pam"), c.settings);
    std::vector<std::string> args = c.args;
    args.push_back("a.txt");
    const ProgramRun run = check(args);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.err, c.err);
    EXPECT_FALSE(fileExists(work("a.lst")));
  }
  expectNothingLeftInTmp();
}

TEST_F(CheckRun, APresetNeedsNoSettingsFile) {
  fs::remove(work("qiv$$$$$.pam"));
  writeFile(work("lease.txt"), example("office-lease.txt"));
  const ProgramRun run = check({"--preset", "c", "lease.txt"});
  EXPECT_EQ(run.exitStatus, 1) << run.err;
  const std::string report = readFile(work("lease.lst"));
  EXPECT_NE(report.find("[ Clause format = 1.(a)(i)(A)(I) ]"), std::string::npos) << report;
  EXPECT_FALSE(fileExists(work("qiv$$$$$.pam")));
}

TEST_F(CheckRun, ModernRulesFlagsOverrideTheSettingsFileAndLeaveItAlone) {
  // The summary line shows the reading used; forcing the faithful reading on
  // a file that asks for the modern one gives the report of the file without
  // it, byte for byte but for the masked date and figures.
  constexpr const char* kLine = "[ Modern drafting rules are APPLIED ]\r\n";
  const std::string faithfulFile = example("supply-agreement.pam");
  const std::string modernFile = faithfulFile + "$n1\n";
  writeFile(work("a.txt"), example("supply-agreement.txt"));
  struct Case {
    bool modernSettings;
    std::vector<std::string> args;
    bool applied;
  };
  const Case kCases[] = {
      {false, {}, false},
      {true, {}, true},
      {false, {"--modern-rules"}, true},
      {true, {"--faithful"}, false},
      {true, {"--faithful", "--faithful"}, false},
  };
  std::string faithfulReport;
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.args) + (c.modernSettings ? " n1" : " n0"));
    const std::string file = c.modernSettings ? modernFile : faithfulFile;
    writeFile(work("qiv$$$$$.pam"), file);
    std::vector<std::string> args = c.args;
    args.push_back("a.txt");
    const ProgramRun run = check(args);
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    const std::string report = readFile(work("a.lst"));
    EXPECT_EQ(report.find(kLine) != std::string::npos, c.applied);
    if (!c.applied) {
      const std::string masked = maskReport(report, 70);
      if (faithfulReport.empty()) faithfulReport = masked;
      EXPECT_EQ(masked, faithfulReport);
    }
    EXPECT_EQ(readFile(work("qiv$$$$$.pam")), file);
  }
  expectNothingLeftInTmp();

  fs::remove(work("qiv$$$$$.pam"));
  const ProgramRun preset = check({"--preset", "A", "--modern-rules", "a.txt"});
  EXPECT_EQ(preset.exitStatus, 1) << preset.err;
  EXPECT_NE(readFile(work("a.lst")).find(kLine), std::string::npos);
  EXPECT_FALSE(fileExists(work("qiv$$$$$.pam")));
}

TEST_F(CheckRun, UndefinedTermsFlagSwitchesTheSearchOnAndLeavesTheSettingsAlone) {
  // The summary says the search is on, and the observations count and name
  // what it found: "Price List" is used twice in the text below and never
  // defined.
  constexpr const char* kLine = "[ Capitalised terms never defined are REPORTED ]\r\n";
  const std::string file = example("supply-agreement.pam");
  writeFile(work("qiv$$$$$.pam"), file);
  writeFile(work("a.txt"),
            "1. GENERAL\n1.1 This agreement has no definitions.\n2. TERMS\n"
            "2.1 The buyer pays the prices in the Price List for every order it makes.\n"
            "2.2 The seller may change the Price List once in every year of the agreement.\n");
  const ProgramRun plain = check({"a.txt"});
  EXPECT_EQ(plain.exitStatus, 0) << plain.err;
  const std::string without = readFile(work("a.lst"));
  EXPECT_EQ(without.find(kLine), std::string::npos);
  EXPECT_EQ(without.find("never defined"), std::string::npos);

  const ProgramRun run = check({"--undefined-terms", "a.txt"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  const std::string report = readFile(work("a.lst"));
  EXPECT_NE(report.find(kLine), std::string::npos) << report;
  EXPECT_NE(report.find(" 1 capitalised term never defined.\r\n"), std::string::npos) << report;
  EXPECT_NE(report.find(" *** Never defined: 'Price List', used 2 times, first at 2.1.\r\n"),
            std::string::npos)
      << report;
  EXPECT_EQ(readFile(work("qiv$$$$$.pam")), file);
  expectNothingLeftInTmp();

  fs::remove(work("qiv$$$$$.pam"));
  const ProgramRun preset = check({"--preset", "A", "--undefined-terms", "a.txt"});
  EXPECT_EQ(preset.exitStatus, 0) << preset.err;
  EXPECT_NE(readFile(work("a.lst")).find(kLine), std::string::npos);
}

TEST_F(CheckRun, JoinReadsAHardWrappedTextAsItsParagraphs) {
  // A wrapped line opens with "2.1", and "Price" has its "means" on the next
  // line. Each paragraph opens after a blank line or indented with its number.
  writeFile(work("wrapped.txt"),
            "1. DEFINITIONS\n"
            "\n"
            "   1.1 In this agreement \"Goods\" means the goods sold under\n"
            "clause 2.1 and \"Price\"\n"
            "means the price set out in\n"
            "2.1 of the order.\n"
            "\n"
            "2. SALE\n"
            "\n"
            "   2.1 The Goods are sold at the Price.\n");
  // Line by line, the wrapped "2.1" is a heading that "2." follows, and
  // "Price" is no definition.
  const ProgramRun lines = check({"--list", "wrapped.txt"});
  EXPECT_EQ(lines.exitStatus, 0) << lines.err;
  EXPECT_EQ(lines.out,
            "wrapped.txt: *** NOTE:  Possible clause sequence error: 2. following 2.1.\n"
            "wrapped.txt: 0 errors, 1 note (1 sequence error); report wrapped.lst\n");
  EXPECT_EQ(readFile(work("wrapped.lst")).find("Definition 'Price'"), std::string::npos);

  const ProgramRun joined = check({"--list", "--join", "wrapped.txt"});
  EXPECT_EQ(joined.exitStatus, 0) << joined.err;
  EXPECT_EQ(joined.out, "wrapped.txt: 0 errors, 0 notes; report wrapped.lst\n");
  EXPECT_EQ(joined.err, "");
  EXPECT_NE(readFile(work("wrapped.lst")).find("Definition 'Price' has 1 reference: 2.1."),
            std::string::npos);
  expectNothingLeftInTmp();
}

TEST_F(CheckRun, TypographicQuotesAreKeptForTheCurlyQuoteType) {
  // Quote type 2 reads the curly double quotes only; qivdoc makes straight
  // quotes of them unless it is told to keep them.
  std::string settings = example("supply-agreement.pam");
  const std::size_t quoteType = settings.find("$w0");
  ASSERT_NE(quoteType, std::string::npos);
  settings[quoteType + 2] = '2';
  writeFile(work("curly.pam"), settings);
  writeFile(work("curly.txt"),
            "1. DEFINITIONS\n"
            "1.1 In this agreement \xE2\x80\x9CGoods\xE2\x80\x9D means the goods sold.\n"
            "2. SALE\n"
            "2.1 The Goods are sold as set out in clause 1.1.\n");
  const std::string definition = "Definition 'Goods' has 1 reference: 2.1.";
  const ProgramRun straight = check({"--settings", "curly.pam", "curly.txt"});
  EXPECT_EQ(straight.exitStatus, 0) << straight.err;
  EXPECT_EQ(readFile(work("curly.lst")).find(definition), std::string::npos);

  const ProgramRun kept = check({"--settings", "curly.pam", "--typographic-quotes", "curly.txt"});
  EXPECT_EQ(kept.exitStatus, 0) << kept.err;
  EXPECT_NE(readFile(work("curly.lst")).find(definition), std::string::npos);
  expectNothingLeftInTmp();
}

// A stub qivdoc beside qivcheck: `body` is its shell script.
class CheckRunStubConverter : public CheckRun {
 protected:
  void useConverter(const std::string& body) { writeScript(bin() + "/qivdoc", body); }
};

TEST_F(CheckRunStubConverter, AConverterRefusalIsTheDocumentsMessage) {
  // It refuses the picture and hands the text to the real qivdoc.
  useConverter(
      "#!/bin/sh\ncase $1 in *.png) echo \"qivdoc: $1: not a kind qivdoc reads\" >&2; "
      "exit 1 ;; esac\nexec '" +
      builtProgram("qivdoc") + "' \"$@\"\n");
  writeFile(work("picture.png"), "\x89PNG");
  writeFile(work("clean.txt"), kCleanText);
  const ProgramRun run = check({"picture.png", "clean.txt"});
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.err,
            "qiv check: picture.png: qivdoc: " + fs::absolute(work("picture.png")).string() +
                ": not a kind qivdoc reads\n");
  EXPECT_FALSE(fileExists(work("picture.lst")));
  expectNothingLeftInTmp();
}

TEST_F(CheckRunStubConverter, ConversionOptionsReachQivdocAsArguments) {
  // The stand-in writes each argument on a line of its own, then converts.
  useConverter("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" +
               root_.file("args") + "'\nexec '" + builtProgram("qivdoc") + "' \"$@\"\n");
  // A name a shell would split and unquote; and a document the checker reads
  // itself, which is not converted.
  const std::string name = "it's a \"clean\" $contract.txt";
  // Joined, it keeps its paragraphs: each follows a blank line.
  writeFile(work(name),
            "1. DEFINITIONS\n\n1.1 In this agreement \"Goods\" means the goods sold.\n\n"
            "2. SALE\n\n2.1 The Goods are sold as set out in clause 1.1.\n");
  writeFile(work("word.doc"), wordDocument(kCleanText));
  const ProgramRun run = check({"--typographic-quotes", "word.doc", "--join", name});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.out, "word.doc: 0 errors, 0 notes; report word.lst\n" + name +
                         ": 0 errors, 0 notes; report it's a \"clean\" $contract.lst\n");
  const std::string args = readFile(root_.file("args"));
  const std::string input = fs::absolute(work(name)).string();
  const std::string head = "--join\n--typographic-quotes\n" + input + "\n";
  ASSERT_EQ(args.substr(0, head.size()), head) << args;
  // The output: the document's own name in the run's private folder.
  const std::string output = args.substr(head.size());
  EXPECT_EQ(output.rfind(tmp() + "/qiv-check.", 0), 0u) << output;
  const std::string tail = "/" + name + "\n";
  ASSERT_GE(output.size(), tail.size());
  EXPECT_EQ(output.substr(output.size() - tail.size()), tail);
  EXPECT_EQ(output.find('\n'), output.size() - 1) << "one conversion only";
  expectNothingLeftInTmp();
}

TEST_F(CheckRunStubConverter, CtrlCStopsEveryCheckAndLeavesNoTemporaryFile) {
  // Each conversion says it started, then waits: the run is stopped while
  // every job is in the middle of its document.
  useConverter("#!/bin/sh\necho started >> '" + root_.file("started") + "'\nexec sleep 60\n");
  struct Case {
    const char* what;
    bool wholeGroup;  // as the terminal sends Ctrl-C; else to qivcheck alone, as kill(1) does
  };
  constexpr Case kCases[] = {{"Ctrl-C at the terminal", true}, {"SIGINT to qivcheck", false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    fs::remove(root_.file("started"));
    std::vector<std::string> args = {"TMPDIR=" + tmp(), bin() + "/qivcheck", "-j", "3"};
    for (int i = 0; i < 6; ++i) {
      const std::string name = "doc" + std::to_string(i) + ".txt";
      writeFile(work(name), kCleanText);
      args.push_back(name);
    }
    StartOptions options;
    options.folder = work();
    options.outFile = root_.file("out");
    options.errFile = root_.file("err");
    StartedProgram program("/usr/bin/env", args, options);
    ASSERT_NE(program.pid(), -1) << program.startError();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (readFile(root_.file("started")) != "started\nstarted\nstarted\n" &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(readFile(root_.file("started")), "started\nstarted\nstarted\n");
    ::kill(c.wholeGroup ? -program.pid() : program.pid(), SIGINT);
    EXPECT_EQ(program.wait(30), 130);
    EXPECT_EQ(readFile(root_.file("err")), "qiv check: stopped; 6 of 6 documents not checked\n");
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(fileExists(work("doc" + std::to_string(i) + ".lst")));
    expectNothingLeftInTmp();
  }
}

// The report of `qiv check` against the report of the chain's own back end,
// run as the front end starts it, on the same document and settings.
class SameAsInteractive : public testing::Test {
 protected:
  ProgramRig rig_;
  TempFolder tmp_;

  ProgramRun check(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"TMPDIR=" + tmp_.path(), builtProgram("qivcheck")};
    all.insert(all.end(), args.begin(), args.end());
    return runProgram("/usr/bin/env", all, rig_.work(),
                      "/usr/bin:/bin:" + std::string(QIV_BIN_DIR));
  }
};

TEST_F(SameAsInteractive, AWordDocumentGetsTheSameReport) {
  struct Case {
    const char* text;
    const char* settings;
  };
  const Case kCases[] = {
      {"supply-agreement.txt", "supply-agreement.pam"},
      {"office-lease.txt", "office-lease.pam"},
      {"building-rules.txt", "building-rules.pam"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    writeFile(rig_.file("qiv$$$$$.pam"), example(c.settings));
    writeFile(rig_.file("CONTRACT.DOC"), wordDocument(example(c.text)));
    const ProgramRun chain = rig_.run({"CONTRACT.DOC", "CONTRACT.lst"});
    ASSERT_EQ(rig_.status(), "CONTRACT.lst\r\nProcessing completed.\r\r\n");
    const std::string interactive = readFile(rig_.file("CONTRACT.lst"));
    fs::rename(rig_.file("CONTRACT.lst"), rig_.file("interactive.lst"));
    const std::string status = rig_.status();

    const ProgramRun run = check({"CONTRACT.DOC"});
    EXPECT_EQ(run.err, "");
    const std::string batch = readFile(rig_.file("CONTRACT.lst"));
    ASSERT_FALSE(batch.empty());
    EXPECT_EQ(maskReport(batch, 70), maskReport(interactive, 70));
    // The status file of the interactive run is left as it was.
    EXPECT_EQ(rig_.status(), status);
    fs::remove(rig_.file("CONTRACT.lst"));
    fs::remove(rig_.file("qiv$$ret.pam"));
  }
}

TEST_F(SameAsInteractive, AConvertedDocumentIsNamedByItsFileName) {
  // The chain reads the wrapped text under the text's own name; qiv check
  // converts the text and names the document the same way.
  writeFile(rig_.file("qiv$$$$$.pam"), example("supply-agreement.pam"));
  writeFile(rig_.file("contract.txt"), wordDocument(example("supply-agreement.txt")));
  rig_.run({"contract.txt", "contract.lst"});
  ASSERT_EQ(rig_.status(), "contract.lst\r\nProcessing completed.\r\r\n");
  const std::string interactive = readFile(rig_.file("contract.lst"));
  fs::remove(rig_.file("contract.lst"));
  fs::remove(rig_.file("qiv$$ret.pam"));

  writeFile(rig_.file("contract.txt"), example("supply-agreement.txt"));
  const ProgramRun run = check({"contract.txt"});
  EXPECT_EQ(run.exitStatus, 1) << run.err;
  EXPECT_EQ(maskReport(readFile(rig_.file("contract.lst")), 70), maskReport(interactive, 70));
  // No status file is written by a batch check.
  EXPECT_FALSE(rig_.statusWritten());
  EXPECT_TRUE(fs::is_empty(tmp_.path()));
}

TEST(CheckLauncher, DispatchesCheckAndAnswersHelpAndVersion) {
  TempFolder folder;
  writeFile(folder.file("qiv$$$$$.pam"), example("supply-agreement.pam"));
  writeFile(folder.file("a.txt"), kCleanText);
  const std::string qiv = std::string(QIV_BIN_DIR) + "/qiv";
  const ProgramRun run = runProgram(qiv, {"check", "a.txt"}, folder.path());
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.out, "a.txt: 0 errors, 0 notes; report a.lst\n");
  EXPECT_FALSE(fileExists(folder.file("qiv$$ret.pam")));

  const ProgramRun help = runProgram(qiv, {"--help"}, folder.path());
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_NE(help.out.find("qiv check [OPTIONS] FILE..."), std::string::npos) << help.out;
  const ProgramRun version = runProgram(qiv, {"--version"}, folder.path());
  EXPECT_EQ(version.exitStatus, 0);
  EXPECT_EQ(version.out, "qiv 2.2\n");
  const ProgramRun checkHelp = runProgram(qiv, {"check", "--help"}, folder.path());
  EXPECT_EQ(checkHelp.exitStatus, 0);
  EXPECT_EQ(checkHelp.out.rfind("Usage: qiv check [OPTIONS] FILE...\n", 0), 0u) << checkHelp.out;
  const ProgramRun wrong = runProgram(qiv, {"check"}, folder.path());
  EXPECT_EQ(wrong.exitStatus, 2);
  EXPECT_EQ(wrong.err.rfind("qiv check: no document given\n", 0), 0u) << wrong.err;
}

}  // namespace
}  // namespace qiv::test
