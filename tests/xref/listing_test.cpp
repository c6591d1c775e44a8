// Tests of the cross-reference listings: page headers, the column layout of
// reference lists, repeat counts and page breaks, from tables the tests fill.
#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "backend/analysis/clause_number.h"
#include "backend/analysis/progress.h"
#include "backend/xref/clause_table.h"
#include "backend/xref/named_table.h"
#include "backend/xref/report_writer.h"
#include "shared/control_panel.h"
#include "tests/support/text_diff.h"

namespace qiv::xref {
namespace {

using analysis::ClauseKey;
using analysis::ClauseNumber;
using shared::NumberingType;

constexpr std::string_view kDate = "10:15 AM, Monday 03 Mar '97\n";            // 28 characters
constexpr std::string_view kClauseTitle = "Clause Number Cross Reference";     // 29
constexpr std::string_view kDefinitionsTitle = "Definitions Cross Reference";  // 27

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// A reference text followed by the blanks that take the next one to the
// following column stop, 18 characters on.
std::string cell(std::string_view text) {
  return std::string(text) + blanks(18 - static_cast<int>(text.size()));
}

// The page header of the listings below (document CONTRACT.DOC, the fixed
// date): form feed, title after `indent` blanks, the version line with `gap`
// blanks before the date, and a rule of `width` underscores.
std::string pageHeader(std::string_view title, int indent, int gap, int width) {
  return "\f" + blanks(indent) + std::string(title) + "\n\n" + "Qiv, 2.2   CONTRACT.DOC" +
         blanks(gap) + std::string(kDate) + std::string(static_cast<std::size_t>(width), '_') +
         "\n";
}

// Each text followed by a line end.
std::string lines(std::initializer_list<std::string> texts) {
  std::string out;
  for (const std::string& text : texts) out += text + "\n";
  return out;
}

std::string countLine(long long count) {
  return "\n\n        Number of Cross Reference table entries: " + std::to_string(count) + ".\n\n";
}

class ListingTest : public ::testing::Test {
 protected:
  ListingTest() {
    panel.clauseFormat[0] = {NumberingType::Arabic, 0, '.', 1};
    panel.clauseFormat[1] = {NumberingType::Arabic, '.', '.', 1};
  }

  ClauseNumber clause(std::string_view text, ClauseKey key) {
    ClauseNumber number('9', context);
    number.text = text;
    number.key = key;
    return number;
  }

  std::string listing(ListedTable& table, std::int64_t count, std::string_view title) {
    listingTitle = title;
    std::ostringstream out;
    ReportWriter writer(
        out, {panel, editionLabel, documentName, listingTitle, [] { return std::string(kDate); }});
    writer.writeListing(table, count);
    return out.str();
  }

  shared::ControlPanel panel;
  shared::FixedText<10> editionLabel{"MSW"};
  std::string documentName = "CONTRACT.DOC";
  shared::FixedText<35> listingTitle;
  std::ostringstream report;
  analysis::ClauseContext context{panel, report};
  analysis::NoProgress progress;
  ClauseTable clauses{progress};
  NamedTable definitions{panel, progress};
  NamedTable annexures{panel, progress};
};

// Clause 1 has no reference; 2 has one; 3 has a short text, a defined term, a
// text from part 2 twice, a long text and a short one; 5 has a text of exactly
// one column and a short one.
class ClauseListingTest : public ListingTest {
 protected:
  ClauseListingTest() {
    for (const auto& [text, key] : std::initializer_list<std::pair<std::string_view, ClauseKey>>{
             {"1.", {1}}, {"2.", {2}}, {"3.", {3}}, {"5.", {5}}}) {
      clauses.addClause(clause(text, key), 1);
    }
    refer("2.", {2}, "5.", ReferentKind::Clause, 1);
    refer("3.", {3}, "1.2.", ReferentKind::Clause, 1);
    refer("3.", {3}, "Intellectual Property", ReferentKind::Definition, 1);
    refer("3.", {3}, "4.", ReferentKind::Clause, 2);
    refer("3.", {3}, "4.", ReferentKind::Clause, 2);
    refer("3.", {3}, "12.3.4.5.6.7.8.9.10.11.", ReferentKind::Clause, 1);
    refer("3.", {3}, "2.", ReferentKind::Clause, 1);
    refer("5.", {5}, "1.2.3.4.5.6.7.8.9.", ReferentKind::Clause, 1);
    refer("5.", {5}, "2.", ReferentKind::Clause, 1);
  }
  void refer(std::string_view text, ClauseKey key, std::string_view from, ReferentKind kind,
             int part) {
    ASSERT_EQ(clauses.addReference(clause(text, key), from, kind, part), TableStatus::Done);
  }
};

TEST_F(ClauseListingTest, ColumnLayoutAtSeveralPageWidths) {
  struct Case {
    int width;
    std::string expected;
  };
  const Case cases[] = {
      // One column: each text after the first starts a line; a text longer
      // than a column breaks twice (past the last stop, past the page width),
      // and the one after it starts a line of its own. At width 17 a text of
      // 18 characters is wider than the page.
      {17, pageHeader(kClauseTitle, 0, 0, 17) + countLine(9) +
               lines({
                   "    Clause '2.' has 1 reference: 5.",
                   "",
                   "    Clause '3.' has 6 references:",
                   cell("1.2."),
                   "",
                   "'Intellectual Property'",
                   cell("4.@2 (2)"),
                   "",
                   "12.3.4.5.6.7.8.9.10.11.",
                   "2.",
                   "",
                   "    Clause '5.' has 2 references:",
                   "",
                   "1.2.3.4.5.6.7.8.9.",
                   "2.",
                   "",
               })},
      {18, pageHeader(kClauseTitle, 0, 0, 18) + countLine(9) +
               lines({
                   "    Clause '2.' has 1 reference: 5.",
                   "",
                   "    Clause '3.' has 6 references:",
                   cell("1.2."),
                   "",
                   "'Intellectual Property'",
                   cell("4.@2 (2)"),
                   "",
                   "12.3.4.5.6.7.8.9.10.11.",
                   "2.",
                   "",
                   "    Clause '5.' has 2 references:",
                   "1.2.3.4.5.6.7.8.9.",
                   "2.",
                   "",
               })},
      // Four columns (stops 0, 18, 36, 54, 72): the defined term takes two
      // columns, the long text starts a line because it would pass the last
      // stop, a text ending on a stop is followed directly by the next one.
      {70, pageHeader(kClauseTitle, 70 / 2 - 29 / 2, 70 - 28 - 23, 70) + countLine(9) +
               lines({
                   "    Clause '2.' has 1 reference: 5.",
                   "",
                   "    Clause '3.' has 6 references:",
                   cell("1.2.") + "'Intellectual Property'" + blanks(13) + cell("4.@2 (2)"),
                   "12.3.4.5.6.7.8.9.10.11." + blanks(13) + "2.",
                   "",
                   "    Clause '5.' has 2 references:",
                   "1.2.3.4.5.6.7.8.9.2.",
                   "",
               })},
      // Seven columns: everything fits on one line.
      {132, pageHeader(kClauseTitle, 132 / 2 - 29 / 2, 132 - 28 - 23, 132) + countLine(9) +
                lines({
                    "    Clause '2.' has 1 reference: 5.",
                    "",
                    "    Clause '3.' has 6 references:",
                    cell("1.2.") + "'Intellectual Property'" + blanks(13) + cell("4.@2 (2)") +
                        "12.3.4.5.6.7.8.9.10.11." + blanks(13) + "2.",
                    "",
                    "    Clause '5.' has 2 references:",
                    "1.2.3.4.5.6.7.8.9.2.",
                    "",
                })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    panel.pageWidth = static_cast<std::int16_t>(c.width);
    EXPECT_TRUE(
        test::sameText(c.expected, listing(clauses, clauses.referenceCount(), kClauseTitle)));
  }
}

TEST_F(ListingTest, ClauseTableWithoutReferencesWritesNothing) {
  clauses.addClause(clause("1.", {1}), 1);
  clauses.addClause(clause("2.", {2}), 1);
  EXPECT_EQ(listing(clauses, clauses.referenceCount(), kClauseTitle), "");
  EXPECT_EQ(listing(definitions, definitions.entryCount(), kDefinitionsTitle), "");
}

TEST_F(ListingTest, DefinedTermsWithPartSuffixes) {
  definitions.addEntry("Unused", 1, ReferentKind::Definition, 1);
  definitions.addEntry("Schedule Term", 1, ReferentKind::Definition, 2);
  definitions.addEntry("Agreement", 1, ReferentKind::Definition, 1);
  definitions.addReference("Agreement", "1.1.", ReferentKind::Clause, 1);
  definitions.addReference("Agreement", "Business Day", ReferentKind::Definition, 1);
  definitions.addReference("Schedule Term", "Completion", ReferentKind::Definition, 3);
  const std::string expected =
      pageHeader(kDefinitionsTitle, 35 - 13, 70 - 28 - 23, 70) + countLine(3) +
      "    Definition 'Agreement' has 2 references:\n" + cell("1.1.") + "'Business Day'\n\n" +
      "    Definition 'Schedule Term'@2 has 1 reference: 'Completion'@3\n\n" +
      "**     Definition 'Unused' has no references: ** \n\n";
  EXPECT_TRUE(
      test::sameText(expected, listing(definitions, definitions.entryCount(), kDefinitionsTitle)));
}

TEST_F(ListingTest, RepeatedTextsAreWrittenOnceWithTheirCount) {
  definitions.addEntry("Term", 1, ReferentKind::Definition, 1);
  for (const char* text : {"7.", "7.", "7.", "8.", "7."}) {
    definitions.addReference("Term", text, ReferentKind::Clause, 1);
  }
  // The first of a run decides how it is shown.
  definitions.addReference("Term", "Deposit", ReferentKind::Definition, 2);
  definitions.addReference("Term", "Deposit", ReferentKind::Clause, 1);
  annexures.addEntry("Schedule", 1, ReferentKind::Annexure, 1);
  annexures.addReference("Schedule", "4.2.", ReferentKind::Clause, 1);
  annexures.addEntry("Exhibit", 1, ReferentKind::Annexure, 3);
  const std::string expectedTerms = pageHeader(kDefinitionsTitle, 22, 19, 70) + countLine(1) +
                                    "    Definition 'Term' has 7 references:\n" + cell("7. (3)") +
                                    cell("8.") + cell("7.") + "'Deposit'@2 (2)\n\n";
  EXPECT_TRUE(test::sameText(expectedTerms,
                             listing(definitions, definitions.entryCount(), kDefinitionsTitle)));

  const std::string expectedAnnexures = pageHeader("Annexures Cross Reference", 35 - 12, 19, 70) +
                                        countLine(2) +
                                        "**     Annexure 'Exhibit'@3 has no references: ** \n\n"
                                        "    Annexure 'Schedule' has 1 reference: 4.2.\n\n";
  EXPECT_TRUE(test::sameText(
      expectedAnnexures, listing(annexures, annexures.entryCount(), "Annexures Cross Reference")));
}

TEST_F(ListingTest, CountsPassSixteenBits) {
  clauses.addClause(clause("3.", {3}), 1);
  for (int i = 0; i < 70000; ++i)
    clauses.addReference(clause("3.", {3}), "4.", ReferentKind::Clause, 1);
  const std::string expected = pageHeader(kClauseTitle, 21, 19, 70) + countLine(70000) +
                               "    Clause '3.' has 70000 references:\n4. (70000)\n\n";
  EXPECT_TRUE(test::sameText(expected, listing(clauses, clauses.referenceCount(), kClauseTitle)));
}

// Page length 10: the header (5 lines) and the count line (4) leave room for
// one line. A text that runs past the last stop ends the line without a
// continuation line; the page breaks there.
TEST_F(ListingTest, PageBreakAfterATextPastTheLastStop) {
  panel.pageLength = 10;
  definitions.addEntry("Term", 1, ReferentKind::Definition, 1);
  for (const char* text : {"1.", "2.", "3."})
    definitions.addReference("Term", text, ReferentKind::Clause, 1);
  definitions.addReference("Term", "Commencement Day", ReferentKind::Definition, 2);
  definitions.addReference("Term", "5.", ReferentKind::Clause, 1);
  const std::string header = pageHeader(kDefinitionsTitle, 22, 19, 70);
  const std::string expected = header + countLine(1) + "    Definition 'Term' has 5 references:\n" +
                               cell("1.") + cell("2.") + cell("3.") + "'Commencement Day'@2\n" +
                               header + "5.\n\n";
  EXPECT_TRUE(
      test::sameText(expected, listing(definitions, definitions.entryCount(), kDefinitionsTitle)));
}

// Page length 55, one column: the 47th reference of the list would go on line
// 56, so it starts a new page that names the entry being continued.
TEST_F(ListingTest, PageBreakInsideAReferenceListCarriesAContinuationLine) {
  panel.pageWidth = 17;
  clauses.addClause(clause("9.", {9}), 1);
  for (int k = 1; k <= 60; ++k) {
    clauses.addReference(clause("9.", {9}), std::to_string(k) + ".", ReferentKind::Clause, 1);
  }
  const std::string header = pageHeader(kClauseTitle, 0, 0, 17);
  std::string expected = header + countLine(60) + "    Clause '9.' has 60 references:\n";
  for (int k = 1; k <= 46; ++k) expected += cell(std::to_string(k) + ".") + "\n";
  expected += header + "      ('9.' continued ... )\n";
  for (int k = 47; k <= 59; ++k) expected += cell(std::to_string(k) + ".") + "\n";
  expected += "60.\n\n";
  EXPECT_TRUE(test::sameText(expected, listing(clauses, clauses.referenceCount(), kClauseTitle)));
}

// Page length 10: each entry of one reference takes two lines; an entry that
// finds the page full starts a new page, without a continuation line.
TEST_F(ListingTest, PageBreakBetweenEntries) {
  panel.pageLength = 10;
  for (const char* name : {"A", "B", "C", "D", "E"}) {
    definitions.addEntry(name, 1, ReferentKind::Definition, 1);
    definitions.addReference(name, "1.", ReferentKind::Clause, 1);
  }
  const std::string header = pageHeader(kDefinitionsTitle, 22, 19, 70);
  const auto entry = [](const char* name) {
    return std::string("    Definition '") + name + "' has 1 reference: 1.\n\n";
  };
  const std::string expected = header + countLine(5) + entry("A") + header + entry("B") +
                               entry("C") + entry("D") + header + entry("E");
  EXPECT_TRUE(
      test::sameText(expected, listing(definitions, definitions.entryCount(), kDefinitionsTitle)));
}

// Width 200 still gives ten columns (stops up to 180); a text at the tenth
// stop that would pass the last one goes to the next line.
TEST_F(ListingTest, AtMostTenColumns) {
  panel.pageWidth = 200;
  definitions.addEntry("A", 1, ReferentKind::Definition, 1);
  definitions.addEntry("B", 1, ReferentKind::Definition, 1);
  for (int k = 1; k <= 11; ++k) {
    definitions.addReference("A", std::to_string(k) + ".", ReferentKind::Clause, 1);
  }
  for (int k = 1; k <= 9; ++k) {
    definitions.addReference("B", std::to_string(k) + ".", ReferentKind::Clause, 1);
  }
  definitions.addReference("B", "Intellectual Property Law", ReferentKind::Definition, 1);
  std::string firstLine;
  for (int k = 1; k <= 9; ++k) firstLine += cell(std::to_string(k) + ".");
  const std::string expected =
      pageHeader(kDefinitionsTitle, 100 - 13, 200 - 28 - 23, 200) + countLine(2) +
      "    Definition 'A' has 11 references:\n" + firstLine + cell("10.") + "\n11.\n\n" +
      "    Definition 'B' has 10 references:\n" + firstLine + "\n'Intellectual Property Law'\n\n";
  EXPECT_TRUE(
      test::sameText(expected, listing(definitions, definitions.entryCount(), kDefinitionsTitle)));
}

// Width 80: four columns, stops 0, 18, 36, 54 and 72. The reference after a
// text of each length starts at the first stop at or after that text's end
// (at least the next stop); a text that would pass the last stop starts a
// new line, and one that is itself past it ends its line.
TEST_F(ListingTest, NextReferenceAtTheFirstStopAfterTheText) {
  struct Case {
    int length;
    std::string line;
  };
  const auto x = [](int n) { return std::string(static_cast<std::size_t>(n), 'x'); };
  const Case cases[] = {
      {1, x(1) + blanks(17) + "2."},
      {17, x(17) + blanks(1) + "2."},
      {18, x(18) + "2."},
      {19, x(19) + blanks(17) + "2."},
      {36, x(36) + "2."},
      {54, x(54) + "2."},
      // Past the fourth stop "2." would reach beyond the last stop.
      {55, x(55) + blanks(17) + "\n2."},
      {72, x(72) + "\n2."},
      {73, "\n" + x(73) + "\n2."},
  };
  panel.pageWidth = 80;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    NamedTable terms{panel, progress};
    terms.addEntry("A", 1, ReferentKind::Definition, 1);
    terms.addReference("A", x(c.length), ReferentKind::Clause, 1);
    terms.addReference("A", "2.", ReferentKind::Clause, 1);
    const std::string expected = pageHeader(kDefinitionsTitle, 40 - 13, 80 - 28 - 23, 80) +
                                 countLine(1) + "    Definition 'A' has 2 references:\n" + c.line +
                                 "\n\n";
    EXPECT_TRUE(test::sameText(expected, listing(terms, terms.entryCount(), kDefinitionsTitle)));
  }
}

TEST_F(ListingTest, ReferenceTextsAreCutAtTwoHundredAndFiftyFiveCharacters) {
  panel.pageWidth = 300;
  definitions.addEntry("A", 1, ReferentKind::Definition, 1);
  const std::string longText(300, 'x');
  definitions.addReference("A", longText, ReferentKind::Clause, 1);
  definitions.addReference("A", longText, ReferentKind::Clause, 1);
  // 255 characters at stop 0 pass the last stop (180): a line break before
  // the text, and one after it with its repeat count, which passes every stop.
  const std::string expected = pageHeader(kDefinitionsTitle, 150 - 13, 300 - 28 - 23, 300) +
                               countLine(1) + "    Definition 'A' has 2 references:\n" + "\n" +
                               std::string(255, 'x') + " (2)\n" + "\n\n";
  EXPECT_TRUE(
      test::sameText(expected, listing(definitions, definitions.entryCount(), kDefinitionsTitle)));
}

// A run of repeated texts is told by the texts as they are written: two that
// differ only past their 255th character and one of exactly those 255 are one
// run, and a shorter text after them another. Each text passes the last stop
// (180), so each starts a new line.
TEST_F(ListingTest, TextsThatDifferOnlyPastTheCutAreOneRun) {
  panel.pageWidth = 300;
  definitions.addEntry("A", 1, ReferentKind::Definition, 1);
  std::string text(300, 'x');
  definitions.addReference("A", text, ReferentKind::Clause, 1);
  text[280] = 'y';
  definitions.addReference("A", text, ReferentKind::Clause, 1);
  definitions.addReference("A", std::string(255, 'x'), ReferentKind::Clause, 1);
  definitions.addReference("A", std::string(254, 'x'), ReferentKind::Clause, 1);
  const std::string expected = pageHeader(kDefinitionsTitle, 150 - 13, 300 - 28 - 23, 300) +
                               countLine(1) + "    Definition 'A' has 4 references:\n" + "\n" +
                               std::string(255, 'x') + " (3)\n" + "\n" + std::string(254, 'x') +
                               "\n" + "\n\n";
  EXPECT_TRUE(
      test::sameText(expected, listing(definitions, definitions.entryCount(), kDefinitionsTitle)));
}

// A long list of references, with runs of equal texts of many lengths (one
// of 700) at every place in it: each run is written once with its count, one
// run a column stop. Every text and count fits one column (17 characters),
// so that a page of width 180 holds ten a line, each line padded to the last
// stop before it breaks.
TEST_F(ListingTest, LongListsWithRunsOfEveryLength) {
  panel.pageWidth = 180;
  panel.pageLength = 30000;
  definitions.addEntry("A", 1, ReferentKind::Definition, 1);
  std::vector<std::string> cells;
  int references = 0;
  for (int run = 0; run < 600; ++run) {
    const int length = run == 300 ? 700 : 1 + run % 7;
    const std::string text = std::to_string(run) + ".";
    for (int i = 0; i < length; ++i) definitions.addReference("A", text, ReferentKind::Clause, 1);
    references += length;
    cells.push_back(length == 1 ? text : text + " (" + std::to_string(length) + ")");
  }
  std::string lists;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i + 1 == cells.size()) {
      lists += cells[i];
    } else {
      lists += cell(cells[i]);
      if (i % 10 == 9) lists += "\n";
    }
  }
  const std::string expected = pageHeader(kDefinitionsTitle, 90 - 13, 180 - 28 - 23, 180) +
                               countLine(1) + "    Definition 'A' has " +
                               std::to_string(references) + " references:\n" + lists + "\n\n";
  EXPECT_TRUE(
      test::sameText(expected, listing(definitions, definitions.entryCount(), kDefinitionsTitle)));
}

// The listing is put together in blocks of 64 kB: a name that nearly fills a
// block, and entries that fill several blocks, come out whole and in order.
TEST_F(ListingTest, ListingsLongerThanAWriteBlockComeOutWhole) {
  panel.pageLength = 30000;
  const std::string longName(60000, 'N');
  definitions.addEntry(longName, 1, ReferentKind::Definition, 1);
  definitions.addReference(longName, "1.", ReferentKind::Clause, 1);
  std::string expected = pageHeader(kDefinitionsTitle, 22, 19, 70) + countLine(2001) +
                         "    Definition '" + longName + "' has 1 reference: 1.\n\n";
  for (int k = 0; k < 2000; ++k) {
    const std::string name = "T" + std::to_string(10000 + k);
    definitions.addEntry(name, 1, ReferentKind::Definition, 1);
    definitions.addReference(name, "Clause " + std::to_string(k) + ".", ReferentKind::Clause, 1);
    definitions.addReference(name, "2.", ReferentKind::Clause, 1);
    expected += "    Definition '" + name + "' has 2 references:\n" +
                cell("Clause " + std::to_string(k) + ".") + "2.\n\n";
  }
  EXPECT_TRUE(
      test::sameText(expected, listing(definitions, definitions.entryCount(), kDefinitionsTitle)));
}

TEST_F(ListingTest, PageHeaderWithALongDocumentNameAndTitle) {
  documentName = std::string(60, 'D');
  panel.pageWidth = 40;
  definitions.addEntry("A", 1, ReferentKind::Definition, 1);
  const std::string title = "Definitions Cross Reference";
  // 40 / 2 - 27 / 2 = 7 blanks; the version line is already past 40 - 28.
  const std::string expected = "\f" + blanks(7) + title + "\n\n" + "Qiv, 2.2   " +
                               std::string(60, 'D') + std::string(kDate) + std::string(40, '_') +
                               "\n" + countLine(1) +
                               "**     Definition 'A' has no references: ** \n\n";
  EXPECT_TRUE(test::sameText(expected, listing(definitions, definitions.entryCount(), title)));
}

TEST_F(ListingTest, SectionHeadIsAListingPageHeadUnderATitleOfItsOwn) {
  // A title longer than the listing title field holds, centred as a listing's
  // title: 70 / 2 - 40 / 2 = 15 blanks; 70 - 28 - 23 = 19 blanks before the date.
  const std::string title = "Defined Terms and Annexures Observations";
  listingTitle = kDefinitionsTitle;
  std::ostringstream out;
  ReportWriter writer(
      out, {panel, editionLabel, documentName, listingTitle, [] { return std::string(kDate); }});
  writer.writeSectionHead(title);
  EXPECT_TRUE(test::sameText(pageHeader(title, 15, 19, 70), out.str()));
}

// A stream whose every write fails.
class FailingBuffer final : public std::streambuf {
 protected:
  int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST_F(ListingTest, FailedStreamStaysFailed) {
  definitions.addEntry("A", 1, ReferentKind::Definition, 1);
  definitions.addReference("A", "1.", ReferentKind::Clause, 1);
  FailingBuffer buffer;
  std::ostream out(&buffer);
  listingTitle = kDefinitionsTitle;
  ReportWriter writer(
      out, {panel, editionLabel, documentName, listingTitle, [] { return std::string(kDate); }});
  writer.writeReportBanner();
  writer.writeOptionsSummary("A.DOC");
  writer.writeListing(definitions, definitions.entryCount());
  writer.writeReportTrailer();
  EXPECT_TRUE(out.bad());
}

}  // namespace
}  // namespace qiv::xref
