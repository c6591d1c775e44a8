// The ERROR and note lines of a report, counted by kind.
#include "tools/check/report_summary.h"

#include <gtest/gtest.h>

#include <string>

namespace qiv::check {
namespace {

// A report cut down to what the summary looks at, with CR LF line ends. The
// document's name in the title box and a term in the listing carry "*** ",
// which are no observations.
std::string fixtureReport() {
  // The text is laid out so that position matters as well as wording. Ahead of "Start, free
  // memory:" stand the title lines with their asterisks; after "End of Second Pass" come the last
  // clause line and the definitions listing, whose made-up term even contains "*** ERROR:". None
  // of these may be counted. Between the two markers stand eight observation lines, and the
  // indented "(Last clause was 3.2.c.)", which has no asterisks and gives no entry.
  return "\r\nQiv, 2.2 MSW\r\n"
         " The following options were selected for reporting on `A *** B.DOC' :\r\n"
         "    ******************************************************\r\n"
         "                        'A *** B.DOC'\r\n"
         "Start, free memory: 2147483647\r\n\r\n\r\n"
         " *** NOTE:  Possibly 1 clause omitted prior to 3.4.\r\n"
         "              (Last clause was 3.2.c.)\r\n\r\n"
         " *** NOTE: new clause 4.3. may duplicate the immediately previous\r\n\r\n"
         "End of First Pass, free memory: 2147483647\r\n\r\n\r\n"
         "2.2. *** ERROR: 2.2. contains a reference to a non-existent clause - 9.\r\n"
         " *** (Above may be a reference to a clause in another document.)\r\n"
         " *** ERROR: 4.3. contains a reference to a non-existent clause at the top of a "
         "range - 9.\r\n"
         "2.1. *** lower and upper clause references are equal - 4., 4.\r\n"
         "**** OVERFLOW - too many subclauses in list of references at clause 2.1.\r\n"
         " *** NOTE :  Table of Contents found, following clause 2.\r\n"
         "End of Second Pass, free memory: 2147483647\r\n\r\n"
         " *** Last clause number processed was 1.@3\r\n\r\n"
         "\f                      Definitions Cross Reference\r\n"
         "    Definition 'X *** ERROR: Y' has 1 references:\r\n";
}

TEST(ReportSummary, TakesTheObservationsOfThePassesInReportOrder) {
  struct Expected {
    bool error;
    const char* kind;
    const char* line;
  };
  // Each line is expected without its leading blank and its CR LF, but a clause number ahead of
  // the asterisks stays, as in "2.2. *** ERROR". The two errors share the words "reference to a
  // non-existent clause"; only "at the top of a range" tells them apart, so a match on the shared
  // words alone would call both a missing clause.
  constexpr Expected kExpected[] = {
      {false, "omitted clause", "*** NOTE:  Possibly 1 clause omitted prior to 3.4."},
      {false, "duplicate clause",
       "*** NOTE: new clause 4.3. may duplicate the immediately previous"},
      {true, "missing clause",
       "2.2. *** ERROR: 2.2. contains a reference to a non-existent clause - 9."},
      {false, "remark", "*** (Above may be a reference to a clause in another document.)"},
      {true, "missing range end",
       "*** ERROR: 4.3. contains a reference to a non-existent clause at the top of a range - 9."},
      {false, "equal range", "2.1. *** lower and upper clause references are equal - 4., 4."},
      {false, "overflow",
       "**** OVERFLOW - too many subclauses in list of references at clause 2.1."},
      {false, "contents table", "*** NOTE :  Table of Contents found, following clause 2."},
  };
  const ReportSummary summary = summariseReport(fixtureReport());
  // The exact count proves that the title, the last clause line and the listing were left out, and
  // it must hold before the loop indexes the observations.
  ASSERT_EQ(summary.observations.size(), std::size(kExpected));
  for (std::size_t i = 0; i < std::size(kExpected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(summary.observations[i].error, kExpected[i].error);
    EXPECT_EQ(summary.observations[i].kind, kExpected[i].kind);
    EXPECT_EQ(summary.observations[i].line, kExpected[i].line);
  }
  // Two errors and five notes make seven, though there are eight observations: the remark in
  // brackets belongs to the error above it, so it is kept in the list but not counted as a note.
  EXPECT_EQ(summary.errors(), 2);
  EXPECT_EQ(summary.notes(), 5);
}

TEST(ReportSummary, NamesEveryKindOfObservation) {
  struct Case {
    const char* line;
    bool error;
    const char* kind;
  };
  // Kinds without a row here, such as duplicate clause, equal range and overflow, are exercised by
  // the fixture above. A line with neither NOTE nor ERROR, such as the reversed range, is still an
  // observation and not an error.
  constexpr Case kCases[] = {
      {" *** NOTE:  Possibly 2 clauses omitted prior to 5.", false, "omitted clause"},
      {" *** NOTE:  Possible clause sequence error: 3.1. following 4.", false, "sequence error"},
      {" *** NOTE:  Clause 2.1.: nested quote: 'Beta'", false, "nested quote"},
      {" *** NOTE:  clause 2.1.  'mark' had a terminating quote without a starting quote", false,
       "unopened quote"},
      {" *** NOTE:  material in quotes at clause 2.5. is too long", false, "long quotation"},
      {" *** NOTE: an end-of-paragraph occured within quoted text in clause 2.3.", false,
       "unclosed quote"},
      {"2.1. *** upper clause of range is less than lower - 5., 3.", false, "reversed range"},
      {"2.7. *** Invalid clause reference at 2.7.: 'clause 3.x reference'", false,
       "invalid reference"},
      {" *** NOTE: Maximum clause number was exceeded", false, "clause limit"},
      {" *** ERROR: 2.1. contains a reference to a non-existent clause - 9.", true,
       "missing clause"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    // The start line places the observation inside the first pass. No end line follows, so a
    // report that breaks off there must still yield what it holds.
    const std::string report = std::string("Start, free memory: 1\r\n") + c.line + "\r\n";
    const ReportSummary summary = summariseReport(report);
    // Exactly one also shows that a line is not taken under two kinds.
    ASSERT_EQ(summary.observations.size(), 1u);
    EXPECT_EQ(summary.observations[0].error, c.error);
    EXPECT_EQ(summary.observations[0].kind, c.kind);
  }
}

TEST(ReportSummary, CountsReadAsTheLineOfTheDocument) {
  // The kinds in brackets follow the order of the fixture, and the remark is missing from them as
  // it is from the total.
  EXPECT_EQ(describeCounts(summariseReport(fixtureReport())),
            "2 errors (1 missing clause, 1 missing range end), 5 notes (1 omitted clause, 1 "
            "duplicate clause, 1 equal range, 1 overflow, 1 contents table)");
  // A clean report, and one cut short before its first pass.
  EXPECT_EQ(describeCounts(summariseReport("Start, free memory: 1\r\n *** Last clause number "
                                           "processed was 5.\r\n")),
            "0 errors, 0 notes");
  EXPECT_EQ(describeCounts(summariseReport("\r\nQiv, 2.2 MSW\r\n")), "0 errors, 0 notes");
  // One is singular while zero takes the plural, and a count of zero has no brackets after it.
  EXPECT_EQ(describeCounts(summariseReport("Start, free memory: 1\r\n"
                                           " *** ERROR: 1. contains a reference to a "
                                           "non-existent clause - 9.\r\n")),
            "1 error (1 missing clause), 0 notes");
  // Lines are counted, not the clauses they mention: these two report 1 and 2 omitted clauses, yet
  // the result is 2 and not 3. Equal kinds merge into one entry, whose name then turns plural.
  EXPECT_EQ(
      describeCounts(summariseReport("Start, free memory: 1\r\n"
                                     " *** NOTE:  Possibly 1 clause omitted prior to 3.\r\n"
                                     " *** NOTE:  Possibly 2 clauses omitted prior to 6.\r\n")),
      "0 errors, 2 notes (2 omitted clauses)");
}

}  // namespace
}  // namespace qiv::check
