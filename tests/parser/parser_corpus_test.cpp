// Real documents through both passes: the Word files as they are, the legal
// texts made into documents. No run may fail, and each pass must give the
// same events when run again after a restart and a reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/run_ended.h"
#include "tests/parser/parser_case.h"
#include "tests/parser/parser_rig.h"
#include "tests/parser/recording_handler.h"
#include "tests/support/corpus.h"
#include "tests/support/temp_folder.h"
#include "tools/document_maker.h"

namespace qiv::parsertest {
namespace {

// What the first run of each pass recorded. The lines of the repeated runs are not handed back, as
// runTwice compares them itself.
struct Passes {
  std::vector<std::string> first;
  std::vector<std::string> second;
  std::string report;
};

// Pass 1 and pass 2 as the back end runs them, then both once more.
Passes runTwice(const std::string& document, std::string_view settings) {
  // All four passes share this rig, so anything that restart and reset failed to put back would
  // show up as a difference between the runs.
  ParserRig rig;
  applySettings(rig.panel, settings);
  rig.open(document);
  RecordingHandler first(rig.context, false);
  RecordingHandler second(rig.context, true);
  first.parse();
  // Every pass after the first needs the restart first and then the reset of its own handler,
  // before parse.
  rig.restart();
  second.reset();
  second.parse();

  // New handlers keep the repeated recordings apart from the first ones, which are still needed
  // for the comparison below.
  RecordingHandler firstAgain(rig.context, false);
  RecordingHandler secondAgain(rig.context, true);
  rig.restart();
  firstAgain.reset();
  firstAgain.parse();
  rig.restart();
  secondAgain.reset();
  secondAgain.parse();
  EXPECT_EQ(first.lines, firstAgain.lines);
  EXPECT_EQ(second.lines, secondAgain.lines);
  EXPECT_EQ(first.summary(), firstAgain.summary());
  EXPECT_EQ(second.summary(), secondAgain.summary());
  return {first.lines, second.lines, rig.report.str()};
}

// Counts lines, not hits: a line that holds the text twice adds 1. It is a plain substring search,
// so "textWord" matches both textWord(0) and textWord(1).
int countOf(const std::vector<std::string>& lines, std::string_view event) {
  int n = 0;
  for (const std::string& line : lines) n += line.find(event) != std::string::npos ? 1 : 0;
  return n;
}

// The clause headings and annexure banners a pass recognised.
std::vector<std::string> headingsOf(const std::vector<std::string>& lines) {
  std::vector<std::string> headings;
  for (const std::string& line : lines) {
    // The blank before and the bracket after tie the match to the event's place in a line such as
    // "2 newClause(2.) PS".
    if (line.find(" newClause(") != std::string::npos ||
        line.find(" annexureHeading(") != std::string::npos) {
      headings.push_back(line);
    }
  }
  return headings;
}

constexpr const char* kWordFiles[] = {
    "winword/NEWSSLID.DOC",
    "winword/libwps-works30-winword20-various.doc",
    "worddos/libwps-works30-write30-various.wri",
    "worddos/libwps-works30-write31-various.wri",
    "worddos/poi-MSWriteOld-GSM0320.doc",
    "worddos/testWindowsWrite.wri",
    "worddos/tika-testMSWriteFile-ISO-WG8-register.doc",
};

TEST(ParserCorpus, WordFilesInBothPasses) {
  QIV_REQUIRE_CORPUS("");
  for (const char* name : kWordFiles) {
    SCOPED_TRACE(name);
    const std::string bytes = test::readFile(test::corpusPath(name));
    // Fatal: an empty file ends the whole test, and the names after it are not tried.
    ASSERT_FALSE(bytes.empty());
    for (const char* preset : {"fmt=A", "fmt=B", "fmt=C", "fmt=D", "fmt=E", "fmt=F"}) {
      SCOPED_TRACE(preset);
      const Passes passes = runTwice(bytes, preset);
      // At least 51 words must come through, so that a pass which reads next to nothing cannot
      // succeed by comparing two empty lists below.
      EXPECT_GT(countOf(passes.first, "textWord"), 50);
      // Compares whole lines, so the word, the clause number and the state of each heading must
      // agree, not just how many there are.
      EXPECT_EQ(headingsOf(passes.first), headingsOf(passes.second));
    }
  }
}

struct LegalText {
  const char* name;
  const char* settings;   // a preset that fits the document's numbering
  bool numbersOpenLines;  // false where markup or lost numbering hides them
};

constexpr LegalText kLegalTexts[] = {
    {"Apache-2.0.txt", "fmt=C", true},
    {"LGPL-2.1.txt", "fmt=C def=0", true},
    {"MPL-2.0.txt", "fmt=A", true},
    {"accordproject-saft.tem.md", "fmt=C", true},
    {"accordproject-supplyagreement.tem.md", "fmt=A", true},
    {"commonpaper-mutual-nda-coverpage.md", "fmt=C", false},
    {"commonpaper-mutual-nda-standard-terms.md", "fmt=C", true},
    {"github-corporate-terms-of-service.md", "fmt=D", false},
    {"github-secret-scanning-partner-program-agreement.md", "fmt=A", true},
    {"uk-advanced-research-and-invention-agency-act-2022.txt", "fmt=E", true},
    {"uk-homelessness-reduction-act-2017.txt", "fmt=E max=200", true},
    {"uk-mutual-nda-precedent.md", "fmt=A quote=1", false},
};

TEST(ParserCorpus, LegalTextsInBothPasses) {
  QIV_REQUIRE_CORPUS("legal");
  for (const LegalText& legal : kLegalTexts) {
    SCOPED_TRACE(legal.name);
    const std::string text = test::readFile(test::corpusPath("legal/") + legal.name);
    ASSERT_FALSE(text.empty());
    const tools::MadeDocument document =
        tools::makeDocument(text, tools::DocumentKind::Dos, tools::ParagraphMark::CrLf);
    ASSERT_TRUE(document.ok()) << document.error;
    // These settings may hold more than the preset, such as "fmt=E max=200"; the loop over the six
    // presets below runs without those extras.
    const Passes fitting = runTwice(document.bytes, legal.settings);
    // A false flag drops only this count, which asks for at least 4 headings. The comparison of
    // both passes applies to every text.
    if (legal.numbersOpenLines) {
      EXPECT_GT(countOf(fitting.first, "newClause"), 3) << "no clause headings found";
    }
    EXPECT_EQ(headingsOf(fitting.first), headingsOf(fitting.second));
    for (const char* preset : {"fmt=A", "fmt=B", "fmt=C", "fmt=D", "fmt=E", "fmt=F"}) {
      SCOPED_TRACE(preset);
      // The result is not needed: the run itself checks that repeated passes agree, and an
      // exception would fail the test.
      runTwice(document.bytes, preset);
    }
  }
}

TEST(ParserCorpus, WordProcessorXmlIsRefused) {
  QIV_REQUIRE_CORPUS("legal");
  ParserRig rig;
  const std::string bytes = test::readFile(test::corpusPath("legal/uk-mutual-nda-precedent.docx"));
  ASSERT_FALSE(bytes.empty());
  // FAIL returns from the test if open comes back normally. Only RunEnded is caught, so another
  // kind of exception fails the test too.
  try {
    rig.open(bytes);
    FAIL() << "the document was accepted";
  } catch (const shared::RunEnded& ended) {
    EXPECT_EQ(ended.status(), "Not a recognised MS Word document");
  }
}

}  // namespace
}  // namespace qiv::parsertest
