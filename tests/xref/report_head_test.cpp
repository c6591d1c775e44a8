// Tests of the report's first lines and last line: printer marker lines,
// version banner, options summary, caution box, trailer.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "backend/xref/report_writer.h"
#include "platform/text_file.h"
#include "shared/control_panel.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_diff.h"

namespace qiv::xref {
namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;
using shared::NumberingType;

// Handed to the writer in place of the clock, so output stays the same from run to run. The text
// carries its own line end, as the clock's text does.
constexpr std::string_view kDate = "10:15 AM, Monday 03 Mar '97\n";

// The clause format 1.1(a)(i)(A)(I).
void presetA(shared::ControlPanel& p) {
  // Each row gives the numbering type, the opening and the closing character, then a flag. In the
  // format line a closing character equal to the next level's opening one appears once: '.' and
  // '.' give "1.1", '(' and '(' give "1(a)", while ')' and '(' both show, as in "(a)(i)".
  p.clauseFormat[0] = {NumberingType::Arabic, 0, '.', 1};
  p.clauseFormat[1] = {NumberingType::Arabic, '.', '(', 1};
  p.clauseFormat[2] = {NumberingType::LowerAlpha, '(', ')', 0};
  p.clauseFormat[3] = {NumberingType::LowerRoman, '(', ')', 0};
  p.clauseFormat[4] = {NumberingType::UpperAlpha, '(', ')', 0};
  p.clauseFormat[5] = {NumberingType::UpperRoman, '(', ')', 0};
}

// The helpers build a new writer over the current members on each call, so a test changes panel,
// editionLabel or another member first and then calls banner() or summary() to see the effect.
class ReportHeadTest : public ::testing::Test {
 protected:
  // The options summary ends its settings with the clause format, so the levels have to be filled
  // in before a test body runs.
  ReportHeadTest() { presetA(panel); }

  std::string banner() {
    std::ostringstream out;
    ReportWriter writer(out, sources());
    writer.writeReportBanner();
    return out.str();
  }
  std::string summary(std::string_view path) {
    std::ostringstream out;
    ReportWriter writer(out, sources());
    writer.writeOptionsSummary(path);
    return out.str();
  }
  // The braces fill ReportSources by position, so this order has to follow the order of its
  // members. The last one is a callable, which lets a test replace the fixed date by none at all.
  ReportSources sources() {
    return {panel, editionLabel, documentName, listingTitle, [] { return std::string(kDate); }};
  }

  shared::ControlPanel panel;
  shared::FixedText<10> editionLabel{"MSW"};
  std::string documentName = "CONTRACT.DOC";
  shared::FixedText<35> listingTitle;
};

// The "!Qv!" line depends on the printer set-up having bytes. With escape and E it reads "!Qv!",
// the two bytes and a line end, then comes the blank line before the version. With an empty set-up
// the output starts at that blank line.
TEST_F(ReportHeadTest, Banner) {
  struct Case {
    const char* what;
    std::string_view setup;
    std::string_view label;
    std::string_view expected;
  };
  // The literals are split after "\x1b" because a hex escape takes in every hex digit that
  // follows, and E is one. The sv suffix keeps the length, so "\0A" stays two bytes instead of
  // ending at its zero byte.
  constexpr Case kCases[] = {
      {"no printer set-up", ""sv, "MSW", "\nQiv, 2.2 MSW\n\n"sv},
      {"escape E",
       "\x1b"
       "E"sv,
       "MSW",
       "!Qv!\x1b"
       "E\n\nQiv, 2.2 MSW\n\n"sv},
      {"line feed and carriage return bytes", "\x1b\n\rx"sv, "MSW",
       "!Qv!\x1b\n\rx\n\nQiv, 2.2 MSW\n\n"sv},
      {"a zero byte", "\0A"sv, "MSW", "!Qv!\0A\n\nQiv, 2.2 MSW\n\n"sv},
      {"empty edition label", ""sv, "", "\nQiv, 2.2 \n\n"sv},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // Set-up and label are both replaced on each pass, so no case sees the bytes of the one before
    // it.
    panel.printerSetup.assign(c.setup);
    editionLabel = c.label;
    EXPECT_TRUE(test::sameText(c.expected, banner()));
  }
}

// An empty reset sequence writes nothing, not even a line end. Otherwise the trailer is a line
// end, the marker with the bytes unchanged, and another line end; bytes 13, 10 and 255 come
// through as they are.
TEST_F(ReportHeadTest, Trailer) {
  struct Case {
    std::string_view reset;
    std::string_view expected;
  };
  constexpr Case kCases[] = {
      {""sv, ""sv},
      {"\x1b"
       "E"sv,
       "\n!Qv!\x1b"
       "E\n"sv},
      {"\r\n\xff"sv, "\n!Qv!\r\n\xff\n"sv},
  };
  for (const Case& c : kCases) {
    // The reset bytes include control characters, so the trace takes them through visible()
    // instead of printing them raw.
    SCOPED_TRACE(test::visible(c.reset));
    panel.printerReset.assign(c.reset);
    std::ostringstream out;
    ReportWriter(out, sources()).writeReportTrailer();
    EXPECT_TRUE(test::sameText(c.expected, out.str()));
  }
}

// Through the DOS text stream every byte 10 is stored with a carriage return
// before it, inside a printer sequence as well.
TEST_F(ReportHeadTest, MarkerLinesInADosTextFile) {
  test::TempFolder folder;
  const std::string path = folder.file("CONTRACT.lst");
  panel.printerSetup.assign("\x1b\n\rx");
  panel.printerReset.assign("\x1b\n");
  {
    // The inner block ends the file object's life before the file is read back, and close() is
    // checked first, so a failed write is not mistaken for wrong marker lines.
    platform::DosTextFile report;
    ASSERT_TRUE(report.open(path));
    ReportWriter writer(report, sources());
    writer.writeReportBanner();
    writer.writeReportTrailer();
    ASSERT_TRUE(report.close());
  }
  // The set-up bytes 27, 10, 13, 'x' become 27, 13, 10, 13, 'x': byte 10 gains a carriage return
  // and the byte 13 that was already there stays. The reset's own byte 10 is followed by the
  // trailer's line end, hence two pairs at the close.
  EXPECT_TRUE(test::sameText("!Qv!\x1b\r\n\rx\r\n\r\nQiv, 2.2 MSW\r\n\r\n\r\n!Qv!\x1b\r\n\r\n",
                             test::readFile(path)));
}

// The caution box and section title for a document path.
std::string caution(std::string_view path) {
  // Built once because the same rule of four spaces and 54 stars stands above and below the title.
  // Being a std::string, it also makes the + after the joined literals below a string
  // concatenation.
  const std::string stars = "    " + std::string(54, '*') + "\n";
  return "\n"
         "                 * Important Caution *\n"
         "    Because  of ambiguities  and irregularities in the\n"
         "    English Language, and the range of drafting styles\n"
         "    which  may be  used by  authors, the extraction of\n"
         "    relevant data by Qv is not guaranteed to be either\n"
         "    complete, or accurate.\n\n" +
         stars + std::string(29, ' ') + "Qv\n" + std::string(24, ' ') + "'" + std::string(path) +
         "'\n" + std::string(16, ' ') + "Observations and Errors Report.\n" + stars;
}

// Apart from the clause format set by the fixture, the panel is as constructed, so this text also
// pins the default settings. A changed default shows up here first.
TEST_F(ReportHeadTest, OptionsSummaryWithDefaultSettings) {
  const std::string expected =
      "\n\n The following options were selected for reporting on `CONTRACT.DOC' :\n"
      "[ defn section=1, max clause accepted=40, ignore1= [, ignore2= * ]\n"
      "[ annexure banner= Schedule, Annexure ]\n"
      "[ Single character definitions are IGNORED ]\n"
      "[ Uncapitalised definitions are IGNORED ]\n"
      "[ a DOUBLE  quote delimiter is used ]\n"
      "[ Clause format = 1.1(a)(i)(A)(I) ]\n\n\n" +
      caution("CONTRACT.DOC");
  EXPECT_TRUE(test::sameText(expected, summary("CONTRACT.DOC")));
}

// Each case changes some settings and gives the summary lines that follow the
// first one, up to the clause format line.
TEST_F(ReportHeadTest, OptionsSummaryUnderOtherSettings) {
  // The usual lines are kept as separate pieces, so that a case spells out just the line it
  // changes and joins it with the others in the order of the summary.
  const std::string first = "[ defn section=1, max clause accepted=40, ignore1= [, ignore2= * ]\n";
  const std::string annexures = "[ annexure banner= Schedule, Annexure ]\n";
  const std::string ignored =
      "[ Single character definitions are IGNORED ]\n"
      "[ Uncapitalised definitions are IGNORED ]\n";
  const std::string quotes = "[ a DOUBLE  quote delimiter is used ]\n";
  const std::string format = "[ Clause format = 1.1(a)(i)(A)(I) ]\n\n\n";
  struct Case {
    const char* what;
    // A plain function pointer is enough, since the lambdas below capture nothing. They must stay
    // free of captures to convert to it.
    void (*setup)(shared::ControlPanel&);
    std::string lines;
  };
  // The section value is printed as a number below 48 and as the character with that code from 48
  // on: 47 gives "47", 48 gives "0", 49 gives "1" and 65 gives "A".
  const Case cases[] = {
      {"definition section 49 is shown as the character 1",
       [](shared::ControlPanel& p) { p.definitionSection = 49; },
       first + annexures + ignored + quotes + format},
      {"definition section 47 is below 48, a number",
       [](shared::ControlPanel& p) { p.definitionSection = 47; },
       "[ defn section=47, max clause accepted=40, ignore1= [, ignore2= * ]\n" + annexures +
           ignored + quotes + format},
      {"definition section 48 is a character",
       [](shared::ControlPanel& p) { p.definitionSection = 48; },
       "[ defn section=0, max clause accepted=40, ignore1= [, ignore2= * ]\n" + annexures +
           ignored + quotes + format},
      {"definition section 65 is a letter",
       [](shared::ControlPanel& p) { p.definitionSection = 65; },
       "[ defn section=A, max clause accepted=40, ignore1= [, ignore2= * ]\n" + annexures +
           ignored + quotes + format},
      {"maximum clause number", [](shared::ControlPanel& p) { p.maxClauseNumber = 120; },
       "[ defn section=1, max clause accepted=120, ignore1= [, ignore2= * ]\n" + annexures +
           ignored + quotes + format},
      {"no first ignore character", [](shared::ControlPanel& p) { p.ignoreChar1 = 0; },
       "[ defn section=1, max clause accepted=40, ignore2= * ]\n" + annexures + ignored + quotes +
           format},
      {"no ignore characters",
       [](shared::ControlPanel& p) {
         // A zero character drops its whole field with the comma before it, so with both at zero
         // the bracket closes straight after the clause maximum.
         p.ignoreChar1 = 0;
         p.ignoreChar2 = 0;
       },
       "[ defn section=1, max clause accepted=40 ]\n" + annexures + ignored + quotes + format},
      {"other ignore characters",
       [](shared::ControlPanel& p) {
         p.ignoreChar1 = '#';
         p.ignoreChar2 = 0;
       },
       "[ defn section=1, max clause accepted=40, ignore1= # ]\n" + annexures + ignored + quotes +
           format},
      {"first annexure name only",
       [](shared::ControlPanel& p) {
         p.annexureName1 = "Exhibit";
         p.annexureName2 = "";
       },
       first + "[ annexure banner= Exhibit ]\n" + ignored + quotes + format},
      {"second annexure name only",
       [](shared::ControlPanel& p) {
         // The opening "[ annexure banner= " goes with the first name and the comma with the
         // second, so with the first name empty the line starts at the comma.
         p.annexureName1 = "";
         p.annexureName2 = "Appendix";
       },
       first + ", Appendix ]\n" + ignored + quotes + format},
      {"no annexure names",
       [](shared::ControlPanel& p) {
         // The closing " ]" and the line end depend on neither name, so they are what remains of
         // the line.
         p.annexureName1 = "";
         p.annexureName2 = "";
       },
       first + " ]\n" + ignored + quotes + format},
      {"single character definitions kept",
       [](shared::ControlPanel& p) { p.ignoreSingleCharDefinitions = 0; },
       first + annexures + "[ Uncapitalised definitions are IGNORED ]\n" + quotes + format},
      {"uncapitalised definitions kept",
       [](shared::ControlPanel& p) { p.ignoreUncapitalisedDefinitions = 0; },
       first + annexures + "[ Single character definitions are IGNORED ]\n" + quotes + format},
      {"no definitions ignored",
       [](shared::ControlPanel& p) {
         // Each switch owns one line of the summary. At zero that line is left out and no blank
         // line takes its place.
         p.ignoreSingleCharDefinitions = 0;
         p.ignoreUncapitalisedDefinitions = 0;
       },
       first + annexures + quotes + format},
      {"single quotes", [](shared::ControlPanel& p) { p.quoteType = 1; },
       first + annexures + ignored + "[ a SINGLE  quote delimiter is used ]\n" + format},
      {"typographic double quotes", [](shared::ControlPanel& p) { p.quoteType = 2; },
       first + annexures + ignored + "[ quote delimiter is used ]\n" + format},
      {"typographic single quotes", [](shared::ControlPanel& p) { p.quoteType = 3; },
       first + annexures + ignored + "[ quote delimiter is used ]\n" + format},
  };
  const std::string firstLine =
      "\n\n The following options were selected for reporting on `CONTRACT.DOC' :\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The order matters: a new panel removes what the previous case set, the preset puts the
    // levels back, and the case's own change comes last so that nothing overwrites it.
    panel = shared::ControlPanel{};
    presetA(panel);
    c.setup(panel);
    EXPECT_TRUE(
        test::sameText(firstLine + c.lines + caution("CONTRACT.DOC"), summary("CONTRACT.DOC")));
  }
}

// Each case starts from an empty clause format and compares from the format line to the end of the
// summary, so the caution box after it is checked as well.
TEST_F(ReportHeadTest, ClauseFormatLine) {
  struct Case {
    const char* what;
    void (*setup)(shared::ClauseFormat&);
    std::string_view line;
  };
  constexpr Case kCases[] = {
      {"every numbering type",
       [](shared::ClauseFormat& f) {
         // Each type is shown by its first value, in this order: 1, a, A, i, I, 1A and a1. Level 0
         // closes with '.' and level 1 opens with '(', which differ, so both are written.
         f[0] = {NumberingType::Arabic, 0, '.', 0};
         f[1] = {NumberingType::LowerAlpha, '(', ')', 0};
         f[2] = {NumberingType::UpperAlpha, '(', ')', 0};
         f[3] = {NumberingType::LowerRoman, '(', ')', 0};
         f[4] = {NumberingType::UpperRoman, '(', ')', 0};
         f[5] = {NumberingType::ArabicLetter, '(', ')', 0};
         f[6] = {NumberingType::LetterArabic, '(', ')', 0};
       },
       "[ Clause format = 1.(a)(A)(i)(I)(1A)(a1) ]\n\n\n"},
      {"eight levels: the last closing character is always written",
       [](shared::ClauseFormat& f) {
         f[0] = {NumberingType::Arabic, 0, '.', 0};
         // Levels 1 to 7 open and close with a dot, and a dot closing one level serves as the
         // opening of the next. Only the last level's closing dot has no successor, which gives
         // the one at the end.
         for (int i = 1; i < 8; ++i) f[i] = {NumberingType::Arabic, '.', '.', 0};
       },
       "[ Clause format = 1.1.1.1.1.1.1.1. ]\n\n\n"},
      {"levels after the first unused one are left out",
       [](shared::ClauseFormat& f) {
         // Level 2 stays unused, so the line stops after level 1 although level 3 is filled. Level
         // 1 closes with a space, and the space before the bracket follows it, hence two spaces in
         // the expected line.
         f[0] = {NumberingType::UpperRoman, 0, '-', 0};
         f[1] = {NumberingType::ArabicLetter, '-', ' ', 0};
         f[3] = {NumberingType::LowerAlpha, '(', ')', 0};
       },
       "[ Clause format = I-1A  ]\n\n\n"},
      {"an opening character on the top level",
       [](shared::ClauseFormat& f) {
         f[0] = {NumberingType::Arabic, '(', ')', 0};
         f[1] = {NumberingType::LetterArabic, '[', ']', 1};
       },
       "[ Clause format = (1)[a1] ]\n\n\n"},
      {"no levels", [](shared::ClauseFormat&) {}, "[ Clause format =  ]\n\n\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    panel.clauseFormat = shared::ClauseFormat{};
    c.setup(panel.clauseFormat);
    const std::string text = summary("A.DOC");
    const std::size_t from = text.find("[ Clause format");
    // Must stop the test here, because substr() throws when it is given npos as its start.
    ASSERT_NE(from, std::string::npos);
    EXPECT_TRUE(test::sameText(std::string(c.line) + caution("A.DOC"), text.substr(from)));
  }
}

// The path goes into the heading and the box unchanged: spaces and backslashes stay, nothing is
// shortened or padded, and an empty path leaves the two quote marks side by side.
TEST_F(ReportHeadTest, DocumentPathsAsGiven) {
  const std::string text = summary("C:\\LEGAL\\LEASE 2.DOC");
  EXPECT_NE(text.find("reporting on `C:\\LEGAL\\LEASE 2.DOC' :\n"), std::string::npos);
  EXPECT_TRUE(test::sameText(caution("C:\\LEGAL\\LEASE 2.DOC"),
                             text.substr(text.size() - caution("C:\\LEGAL\\LEASE 2.DOC").size())));
  const std::string empty = summary("");
  EXPECT_NE(empty.find("reporting on `' :\n"), std::string::npos);
  EXPECT_NE(empty.find("\n" + std::string(24, ' ') + "''\n"), std::string::npos);
}

// The date text of a page header: a twelve-hour clock and English names.
const std::regex kDateText(
    "(0[1-9]|1[0-2]):[0-5][0-9] (AM|PM), "
    "(Monday|Tuesday|Wednesday|Thursday|Friday|Saturday|Sunday) "
    "[0-3][0-9] (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) '[0-9]{2}\n");

TEST(LocalDateTextTest, TwelveHourClockWithEnglishNames) {
  // This reads the real clock, so only the form can be checked. regex_match has to cover the whole
  // text, which makes the line end at its close part of the rule.
  const std::string date = localDateText();
  EXPECT_TRUE(std::regex_match(date, kDateText)) << test::visible(date);
}

// With no date text given, every page header takes the date from the clock:
// the second header of a run as much as the first.
TEST_F(ReportHeadTest, PageHeadersWithoutAGivenDateShowTheClock) {
  std::ostringstream out;
  ReportSources given = sources();
  // An empty callable is what selects the clock; the rest of the sources stay those of the
  // fixture.
  given.dateText = nullptr;
  ReportWriter writer(out, given);
  for (int page = 0; page < 3; ++page) writer.writeSectionHead("Title");
  const std::string text = out.str();
  std::size_t heads = 0;
  // The document name marks each page header. The search resumes one byte after the last hit, so
  // it cannot find the same header twice.
  for (std::size_t at = text.find("CONTRACT.DOC"); at != std::string::npos;
       at = text.find("CONTRACT.DOC", at + 1)) {
    const std::size_t from = text.find_first_not_of(' ', at + documentName.size());
    // The length is taken up to and including the line end, which the pattern requires. With the
    // date starting at 20 and the line end at 47 it is 47 + 1 - 20 = 28 characters.
    const std::string date = text.substr(from, text.find('\n', from) + 1 - from);
    EXPECT_TRUE(std::regex_match(date, kDateText)) << test::visible(date);
    ++heads;
  }
  // Without this count the test would pass on output with no header at all, since the loop would
  // then check nothing.
  EXPECT_EQ(heads, 3u);
}

}  // namespace
}  // namespace qiv::xref
