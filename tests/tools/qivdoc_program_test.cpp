// The built qivdoc on modern documents: what it writes, what it prints with
// --numbers, how it fails (the output left as it was), and the corpus
// contract converted and checked by the real back end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shared/clause_format_presets.h"
#include "shared/control_panel.h"
#include "tests/support/corpus.h"
#include "tests/support/program_rig.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/zip_parts.h"

namespace qiv::tools::test {
namespace {

using qiv::test::fileExists;
using qiv::test::readFile;
using qiv::test::writeFile;

// Runs the built qivdoc in a temporary folder and judges it by its exit status, its output and the
// files it leaves. The fixture's run() starts the program with that folder also as its PATH, and
// text() returns what a written .doc holds from offset 383 on, so the tests compare the text
// together with its line ends. Numbered inputs are built by docxPackage from one numbering
// definition. The corpus test goes a step further: checkWithPresetB gives the converted contract
// to the back end in a separate rig, and the listing is searched for clauses and definitions.
constexpr std::size_t kWin2TextStart = 383;

class Qivdoc : public ::testing::Test {
 protected:
  qiv::test::ProgramRun run(const std::vector<std::string>& args) {
    return qiv::test::runProgram(qiv::test::builtProgram("qivdoc"), args, folder_.path(),
                                 folder_.path());  // PATH: no soffice anywhere
  }
  // A file no longer than the header gives an empty string. Without that test, substr would throw
  // for a file shorter than 383 bytes instead of letting the comparison fail.
  std::string text(const std::string& name) {
    const std::string doc = readFile(folder_.file(name));
    return doc.size() > kWin2TextStart ? doc.substr(kWin2TextStart) : "";
  }
  std::vector<std::string> files() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder_.path())) {
      names.push_back(e.path().filename().string());
    }
    // Directory iteration has no defined order, so the names are sorted to make them comparable
    // with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }
  // GoogleTest builds a new fixture object for each test, so no test sees the files of another.
  qiv::test::TempFolder folder_;
};

// Level 0 prints "%1." and level 1 "%1.%2", so one paragraph of level 0 followed by two of level 1
// gives 1., 1.1 and 1.2. Paragraphs reach these levels through numId 1, which points to abstract
// definition 0.
const std::string kNumbering =
    "<w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/>"
    "<w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%1.\"/></w:lvl><w:lvl w:ilvl=\"1\">"
    "<w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%1.%2\"/></w:lvl>"
    "</w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>";

// The level counts from 0, as w:ilvl does. The text goes into the XML unescaped, so a caller must
// not pass a bare & or <.
std::string numbered(int level, const std::string& text) {
  return "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"" + std::to_string(level) +
         "\"/><w:numId w:val=\"1\"/></w:numPr></w:pPr><w:r><w:t xml:space=\"preserve\">" + text +
         "</w:t></w:r></w:p>";
}

TEST_F(Qivdoc, WritesTheNumbersAndMapsTheQuotes) {
  // The literals are split after the escapes because \x takes in every hex digit that follows:
  // written in one piece, the F and both e's of Fee would become part of the escape.
  const std::string body = numbered(0, "Definitions") +
                           numbered(1,
                                    "\xE2\x80\x9C"
                                    "Fee"
                                    "\xE2\x80\x9D means the sum") +
                           numbered(1, "See clause 1.1 \xE2\x80\x93 1.2");
  writeFile(folder_.file("contract.docx"), docxPackage(body, kNumbering));
  // The name says nothing: the content decides.
  writeFile(folder_.file("contract.bin"), docxPackage(body, kNumbering));

  const auto made = run({"contract.bin", "CONTRACT.DOC"});
  ASSERT_EQ(made.exitStatus, 0) << made.err;
  EXPECT_EQ(made.err, "");
  const std::string doc = readFile(folder_.file("CONTRACT.DOC"));
  ASSERT_GT(doc.size(), kWin2TextStart);
  EXPECT_EQ(static_cast<unsigned char>(doc[0]), 0xDB);  // Word for Windows 2
  // Number and text are parted by a tab, curly quotes become straight and the en dash a hyphen.
  // Each paragraph ends in \r, and one more \r closes the text.
  EXPECT_EQ(text("CONTRACT.DOC"),
            "1.\tDefinitions\r1.1\t\"Fee\" means the sum\r1.2\tSee clause 1.1 - 1.2\r\r");

  // With --crlf the paragraphs end in \r\n, but the closing \r stays single. The quotes become the
  // bytes D2 and D3, while the dash is still a hyphen.
  ASSERT_EQ(run({"--typographic-quotes", "--crlf", "contract.docx", "curly.doc"}).exitStatus, 0);
  EXPECT_EQ(text("curly.doc"),
            "1.\tDefinitions\r\n1.1\t\xD2"
            "Fee\xD3 means the sum\r\n1.2\tSee clause 1.1 - "
            "1.2\r\n\r");

  // Without an output name the text goes to standard output. It stays UTF-8 with its quotes and
  // dash unmapped, uses \n, and has no extra line end after the last paragraph.
  const auto numbers = run({"--numbers", "contract.docx"});
  EXPECT_EQ(numbers.exitStatus, 0) << numbers.err;
  EXPECT_EQ(numbers.out,
            "1.\tDefinitions\n1.1\t\xE2\x80\x9C"
            "Fee\xE2\x80\x9D means the sum\n"
            "1.2\tSee clause 1.1 \xE2\x80\x93 1.2\n");
}

TEST_F(Qivdoc, TextsMarkdownAndTheLastLine) {
  // The last line has no line end of its own but still gets a \r, before the \r that closes the
  // text.
  writeFile(folder_.file("plain.txt"), "Clause 1 refers to clause 2.\nlast word");
  ASSERT_EQ(run({"plain.txt", "plain.doc"}).exitStatus, 0);
  EXPECT_EQ(text("plain.doc"), "Clause 1 refers to clause 2.\rlast word\r\r");

  writeFile(folder_.file("wrapped.txt"),
            "   1. A term whose\n      \"Licence\" means\n2.1 of this Licence.\n");
  // The line that begins with 2.1 stands at the margin, so it is taken as a wrapped reference and
  // joined, not as the opening of a new clause.
  ASSERT_EQ(run({"--join", "wrapped.txt", "joined.doc"}).exitStatus, 0);
  EXPECT_EQ(text("joined.doc"), "   1. A term whose \"Licence\" means 2.1 of this Licence.\r\r");

  writeFile(folder_.file("utf8.txt"), "\xE2\x80\x9CTerm\xE2\x80\x9D\n");
  writeFile(folder_.file("latin1.txt"), "\x93Term\x94 caf\xE9\n");  // kept as it is
  ASSERT_EQ(run({"utf8.txt", "utf8.doc"}).exitStatus, 0);
  // The bytes 93, 94 and E9 do not form valid UTF-8 here, so they come through unchanged; the
  // UTF-8 quotes of the other file are made straight.
  ASSERT_EQ(run({"latin1.txt", "latin1.doc"}).exitStatus, 0);
  EXPECT_EQ(text("utf8.doc"), "\"Term\"\r\r");
  EXPECT_EQ(text("latin1.doc"), "\x93Term\x94 caf\xE9\r\r");

  writeFile(folder_.file("terms.md"), "1. **\"Affiliate\"** means\n2. *Other*\n");
  ASSERT_EQ(run({"terms.md", "md.doc"}).exitStatus, 0);
  EXPECT_EQ(text("md.doc"), "1. \"Affiliate\" means\r2. Other\r\r");
  writeFile(folder_.file("terms.txt"), "# Heading\n");
  // The name ends in .txt, so it is the option that has the # read as a heading mark and dropped.
  ASSERT_EQ(run({"--markdown", "terms.txt", "md2.doc"}).exitStatus, 0);
  EXPECT_EQ(text("md2.doc"), "Heading\r\r");
}

TEST_F(Qivdoc, AFailureLeavesTheOutputAsItWas) {
  const std::string good = docxPackage(numbered(0, "x"), kNumbering);
  // A zip archive without a comment ends in a 22-byte end record. Cutting 30 bytes removes that
  // record and the last 8 bytes of the directory before it.
  writeFile(folder_.file("damaged.docx"), good.substr(0, good.size() - 30));
  writeFile(folder_.file("old.doc"), "old bytes");
  writeFile(folder_.file("letter.rtf"), "{\\rtf1\\ansi text}");
  writeFile(folder_.file("letter.doc"), std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + "x");
  const struct {
    const char* input;
    const char* message;
  } kCases[] = {
      {"damaged.docx", "qivdoc: damaged.docx: the zip archive is damaged: "},
      {"letter.rtf",
       "qivdoc: letter.rtf: converting a .rtf document needs LibreOffice, and soffice was not "
       "found: install the package libreoffice-writer, or save the document as .docx\n"},
      {"letter.doc", "qivdoc: letter.doc: converting a .doc document needs LibreOffice"},
      {"missing.docx", "qivdoc: cannot read missing.docx: No such file or directory\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.input);
    const auto result = run({c.input, "old.doc"});
    EXPECT_EQ(result.exitStatus, 1);
    // Only the start of the message is compared, as long as the table's text. Entries without a
    // final \n leave the rest of the message open.
    EXPECT_EQ(result.err.substr(0, std::string_view(c.message).size()), c.message) << result.err;
    EXPECT_EQ(readFile(folder_.file("old.doc")), "old bytes");
  }
  // Exactly the four files written above: a temporary file or a partial output left by one of the
  // failures would show up here.
  EXPECT_EQ(files(),
            (std::vector<std::string>{"damaged.docx", "letter.doc", "letter.rtf", "old.doc"}));
  // The output goes to a folder that is there, or nowhere.
  writeFile(folder_.file("ok.md"), "text\n");
  const auto noFolder = run({"ok.md", "no/such/out.doc"});
  EXPECT_EQ(noFolder.exitStatus, 1);
  EXPECT_EQ(noFolder.err.rfind("qivdoc: cannot write no/such/out.doc: ", 0), 0u) << noFolder.err;
}

// The report of the back end on `document` with preset B and the verbose
// listing, run in a rig of its own.
std::string checkWithPresetB(const std::string& document, int quoteType) {
  qiv::test::ProgramRig rig;
  writeFile(rig.file("NDA.DOC"), document);
  shared::ControlPanel panel;
  // EXPECT is used throughout this function because the ASSERT macros return without a value,
  // which a function returning a string cannot do.
  EXPECT_TRUE(shared::applyClauseFormatPreset(panel.clauseFormat, 'B'));
  panel.verboseReport = 1;
  // The callers pass 0 for a document with straight quotes and 2 for one written with
  // --typographic-quotes.
  panel.quoteType = static_cast<std::int16_t>(quoteType);
  // The panel must be in the rig's folder before the run starts, since the settings reach the back
  // end through this file.
  EXPECT_EQ(panel.save(rig.file(shared::kControlPanelFileName)), 1);
  const auto run = rig.run({"NDA.DOC", "NDA.LST"});
  EXPECT_EQ(rig.status(), "NDA.LST\r\nProcessing completed.\r\r\n") << run.err;
  return readFile(rig.file("NDA.LST"));
}

TEST_F(Qivdoc, CorpusContractIsCheckedWithItsNumbers) {
  QIV_REQUIRE_CORPUS("legal/uk-mutual-nda-precedent.docx");
  const std::string source = qiv::test::corpusPath("legal/uk-mutual-nda-precedent.docx");

  const auto numbers = run({"--numbers", source});
  ASSERT_EQ(numbers.exitStatus, 0) << numbers.err;
  // Entries that end in \n also pin the end of the line; the others check only how the paragraph
  // begins.
  for (const char* line : {"1.\tDEFINITIONS\n", "1.4.1\tis or becomes publicly available",
                           "4.\tGENERAL\n", "4.9\tThis Agreement"}) {
    EXPECT_NE(numbers.out.find(line), std::string::npos) << line;
  }

  ASSERT_EQ(run({source, "NDA.DOC"}).exitStatus, 0);
  ASSERT_EQ(run({"--typographic-quotes", source, "CURLY.DOC"}).exitStatus, 0);
  const std::string report = checkWithPresetB(readFile(folder_.file("NDA.DOC")), 0);
  // The listing closes each clause number with a dot, so the paragraph that qivdoc prints as 1.4.1
  // appears here as 1.4.1. with one more.
  for (const char* heading :
       {"New Clause: 1.\r\n", "New Clause: 1.1.\r\n", "New Clause: 1.4.1.\r\n",
        "New Clause: 2.3.3.\r\n", "New Clause: 4.9.\r\n"}) {
    EXPECT_NE(report.find(heading), std::string::npos) << heading;
  }
  // "this Clause 4.5" resolves: clause 4.5 has its reference, and no error.
  EXPECT_NE(report.find("Clause '4.5.' has 1 reference: 4.5."), std::string::npos);
  EXPECT_EQ(report.find("ERROR"), std::string::npos);
  EXPECT_NE(report.find("Definition 'Confidential Information' has"), std::string::npos);

  // Curly quotes kept and read with quote type 2 find the same definitions.
  const std::string curly = checkWithPresetB(readFile(folder_.file("CURLY.DOC")), 2);
  // The search text is twelve characters long, so at + 12 is where the name begins and the find
  // from there gives its closing quote. An entry therefore reads like "Definition 'Fee", without
  // that quote. A name with an apostrophe is cut there, in both listings alike.
  const auto definitions = [](const std::string& r) {
    std::vector<std::string> out;
    for (std::size_t at = r.find("Definition '"); at != std::string::npos;
         at = r.find("Definition '", at + 1)) {
      out.push_back(r.substr(at, r.find('\'', at + 12) - at));
    }
    return out;
  };
  EXPECT_EQ(definitions(curly), definitions(report));
  // Two empty lists would also be equal, so the comparison above proves something only together
  // with this minimum.
  EXPECT_GE(definitions(report).size(), 8u);
}

}  // namespace
}  // namespace qiv::tools::test
