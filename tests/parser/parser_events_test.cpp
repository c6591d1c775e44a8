// The parser's events over small documents: each text with its settings and
// the event lines it must give, worked out from the parsing rules. Every
// line reads "word event state" (see recording_handler.h); the last line is
// the state after the parse.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/parser/parser_case.h"

namespace qiv::parsertest {
namespace {

// One row of a table: a small text and the events it must give. In an expected line such as "2
// newClause(2.) PS" the word read is 2, the event is newClause with the clause number 2., and PS
// is the state. The line that begins with "=" closes the recording with the part, the clause, two
// flags and the words the quotation holds. The fields are pointers to string literals, which lets
// the tables be constexpr and leaves nothing to free.
struct Case {
  // Goes only to the trace of a failure, so it should say which rule the row shows.
  const char* name;
  // Laid over "fmt=A", so a row names just what differs and an empty string keeps that preset
  // alone. The frequent def=9 puts the definitions section at a clause the texts of these tables
  // do not have, which keeps its special rules out of the other cases.
  const char* settings;
  // Give 1 or 2. recordedEvents tests for 2 alone, so any other number would run as pass 1.
  int pass;
  // Event names divided by blanks, for rows where the other lines would bury the point. "textWord"
  // hides all events of that name, while "textWord(0)" hides that form and leaves textWord(1) in
  // the recording.
  const char* hidden;
  // One paragraph a line. End the text with "\n": a last word with no line end gives no event, as
  // the last row of the heading table shows.
  const char* text;
  // Written as an indented raw string, since normalisedLines strips the indent and drops blank
  // lines. Blanks inside a line do count, such as the one before the closing bracket in [Part ].
  // The last line must be the "=" line, because every recording ends with it.
  const char* expected;
};

// Runs one row twice, each time on a rig of its own inside recordedEvents, so no row can influence
// the next. Both comparisons are EXPECTs: if the first fails the second still runs, and the loops
// that call this go on to their remaining rows.
void check(const Case& c) {
  // The loops pass many rows through the same two comparisons, so without the name a failure would
  // not tell which row it belongs to.
  SCOPED_TRACE(c.name);
  const std::string expected = normalisedLines(c.expected);
  // Neither the paragraph mark nor the header kind may make a difference.
  EXPECT_EQ(recordedEvents(c.text, c.settings, c.pass, c.hidden), expected);
  // Same text and settings as above, where the defaults Dos and CrLf apply. If only one of the two
  // comparisons fails, look at how the document is made or read; if both fail alike, look at the
  // parsing rules or at the row.
  EXPECT_EQ(recordedEvents(c.text, c.settings, c.pass, c.hidden, tools::DocumentKind::Win2,
                           tools::ParagraphMark::Cr),
            expected);
}

// Paragraph starts: clause headings, heading words, the first word.
constexpr Case kHeadingCases[] = {
    {"headings and running text", "def=9", 1, "",
     "Preamble words.\n"
     "1. The Vendor shall sell.\n"
     "1.1 (a) The Purchaser\n",
     R"(
       Preamble textWord(0) T
       words textWord(1) T
       1 endOfReferences PS
       1 newClause(1.) PS
       The endOfReferences PS
       The paragraphWithoutHeading PS
       The textWord(0) T
       Vendor textWord(0) T
       shall textWord(0) T
       sell textWord(1) T
       1.1 endOfReferences PS
       1.1 newClause(1.1.) PS
       a endOfReferences PS
       a newClause(1.1.a.) PS
       The endOfReferences PS
       The paragraphWithoutHeading PS
       The textWord(0) T
       Purchaser textWord(1) T
       = PS part=1 clause=1.1.a. contents=0 exceeded=0 quoted=[]
     )"},
    {"the first word of the document is no heading", "def=9", 1, "",
     "1. Definitions\n"
     "2. Sale\n",
     R"(
       1 textWord(0) T
       Definitions textWord(1) T
       2 endOfReferences PS
       2 newClause(2.) PS
       Sale endOfReferences PS
       Sale paragraphWithoutHeading PS
       Sale textWord(1) T
       = PS part=1 clause=2. contents=0 exceeded=0 quoted=[]
     )"},
    {"the number after a heading word is the heading", "def=9", 1, "",
     "Intro\n"
     "Part 2 Rules\n"
     "Section 3.1 Scope\n",
     R"(
       Intro textWord(1) T
       Part endOfReferences PS
       2 endOfReferences PS
       2 newClause(2.) PS
       Rules endOfReferences PS
       Rules paragraphWithoutHeading PS
       Rules textWord(1) T
       Section endOfReferences PS
       3.1 endOfReferences PS
       3.1 newClause(3.1.) PS
       Scope endOfReferences PS
       Scope paragraphWithoutHeading PS
       Scope textWord(1) T
       = PS part=1 clause=3.1. contents=0 exceeded=0 quoted=[]
     )"},
    {"a quoted heading word is a term", "def=9", 1, "",
     "Intro\n"
     "\"Part\" means a portion.\n",
     R"(
       Intro textWord(1) T
       Part endOfReferences PS
       Part paragraphWithoutHeading PS
       Part textWord(1) Q
       Part endOfReferences Q
       means definitionFound[Part ] AQ
       means textWord(1) T
       a textWord(0) T
       portion textWord(1) T
       = PS part=1 clause=0. contents=0 exceeded=0 quoted=[Part ]
     )"},
    {"quantities and times open no clause", "def=9", 1, "",
     "Intro\n"
     "3 days pass.\n"
     "10.00 am start\n"
     "3 may go\n",
     R"(
       Intro textWord(1) T
       3 endOfReferences PS
       3 paragraphWithoutHeading PS
       3 textWord(0) T
       days textWord(0) T
       pass textWord(1) T
       10.00 endOfReferences PS
       10.00 paragraphWithoutHeading PS
       10.00 textWord(0) T
       am textWord(0) T
       start textWord(1) T
       3 endOfReferences PS
       3 newClause(3.) PS
       may endOfReferences PS
       may paragraphWithoutHeading PS
       may textWord(0) T
       go textWord(1) T
       = PS part=1 clause=3. contents=0 exceeded=0 quoted=[]
     )"},
    {"an indented (i) after (h) is a roman sub-level", "def=9", 1, "",
     "Intro\n"
     "1.1 Text\n"
     "(h) eighth\n"
     "\t(i) deeper\n"
     "(j) next\n",
     R"(
       Intro textWord(1) T
       1.1 endOfReferences PS
       1.1 newClause(1.1.) PS
       Text endOfReferences PS
       Text paragraphWithoutHeading PS
       Text textWord(1) T
       h endOfReferences PS
       h newClause(1.1.h.) PS
       eighth endOfReferences PS
       eighth paragraphWithoutHeading PS
       eighth textWord(1) T
       i endOfReferences PS
       i newClause(1.1.h.i.) PS
       deeper endOfReferences PS
       deeper paragraphWithoutHeading PS
       deeper textWord(1) T
       j endOfReferences PS
       j newClause(1.1.j.) PS
       next endOfReferences PS
       next paragraphWithoutHeading PS
       next textWord(1) T
       = PS part=1 clause=1.1.j. contents=0 exceeded=0 quoted=[]
     )"},
    {"an (i) after (h) without indent is the letter", "def=9", 1,
     "textWord endOfReferences paragraphWithoutHeading",
     "Intro\n"
     "1.1 Text\n"
     "(h) eighth\n"
     "(i) ninth\n",
     R"(
       1.1 newClause(1.1.) PS
       h newClause(1.1.h.) PS
       i newClause(1.1.i.) PS
       = PS part=1 clause=1.1.i. contents=0 exceeded=0 quoted=[]
     )"},
    {"an empty document and a last word without a line end give nothing", "", 1, "", "word",
     R"(
       = T part=1 clause=0. contents=0 exceeded=0 quoted=[]
     )"},
};

// A number that opens a paragraph gives newClause with the full clause number, built on the
// headings before it: in "1.1 (a) The Purchaser" the 1.1 gives 1.1. and the (a) on the same line
// gives 1.1.a. A heading word such as Part or Section gives no heading itself, but the number
// after it does, so "Part 2 Rules" gives 2. The very first word of a document is not tried as a
// heading: "1. Definitions" at the top opens no clause, and 2. is the first one found. That is why
// the texts in the other tables begin with a line that holds only Intro.
TEST(ParserEvents, Headings) {
  // The near misses matter most here. "3 days" and "10.00 am" put a number at a paragraph start
  // and open no clause, yet "3 may go" opens 3. The two (i) rows share their text up to the (h)
  // line: with a tab before it, (i) goes below (h) as 1.1.h.i., and the (j) that follows climbs
  // back to 1.1.j.; with no tab, (i) is simply the next letter, 1.1.i. A change to the indent rule
  // has to keep both.
  for (const Case& c : kHeadingCases) check(c);
}

// Tables of contents and the stop at the maximum clause number.
constexpr Case kContentsCases[] = {
    {"a table of contents ends in a long paragraph", "def=9", 1, "",
     "Intro\n"
     "TABLE OF CONTENTS\n"
     "1 Definitions\n"
     "2 Sale\n"
     "Words in clause 4 w05 w06 w07 w08 w09 w10 w11 w12 w13 w14 w15 w16 w17 w18 w19 w20 w21 "
     "w22 w23 clause 2 ends\n"
     "3. Third\n",
     R"(
       Intro textWord(1) T
       TABLE endOfReferences PS
       TABLE tableOfContentsFound PS
       TABLE textWord(0) T
       OF textWord(0) T
       CONTENTS textWord(1) T
       1 endOfReferences PS
       1 textWord(0) T
       Definitions textWord(1) T
       2 endOfReferences PS
       2 textWord(0) T
       Sale textWord(1) T
       Words endOfReferences PS
       Words textWord(0) T
       in textWord(0) T
       clause textWord(0) T
       4 textWord(0) T
       w05 textWord(0) T
       w06 textWord(0) T
       w07 textWord(0) T
       w08 textWord(0) T
       w09 textWord(0) T
       w10 textWord(0) T
       w11 textWord(0) T
       w12 textWord(0) T
       w13 textWord(0) T
       w14 textWord(0) T
       w15 textWord(0) T
       w16 textWord(0) T
       w17 textWord(0) T
       w18 textWord(0) T
       w19 textWord(0) T
       w20 textWord(0) T
       w21 textWord(0) T
       w22 textWord(0) T
       w23 textWord(0) T
       clause textWord(0) T
       2 takeReference=0 RL
       2 textWord(0) RL
       ends takeReference=0 RL
       ends textWord(1) RL
       3 endOfReferences PS
       3 newClause(3.) PS
       Third endOfReferences PS
       Third paragraphWithoutHeading PS
       Third textWord(1) T
       = PS part=1 clause=3. contents=0 exceeded=0 quoted=[]
     )"},
    // The words of a paragraph are counted from 0 at its first word, and its
    // last word goes to the paragraph end before the count is looked at: 22
    // words keep the table on, 23 switch it off.
    {"a table of contents survives a paragraph of 22 words", "def=9", 1, "textWord(0)",
     "Intro\n"
     "CONTENTS\n"
     "w01 w02 w03 w04 w05 w06 w07 w08 w09 w10 w11 w12 w13 w14 w15 w16 w17 w18 w19 w20 w21 w22\n"
     "3. Third\n",
     R"(
       Intro textWord(1) T
       CONTENTS endOfReferences PS
       CONTENTS tableOfContentsFound PS
       CONTENTS textWord(1) T
       w01 endOfReferences PS
       w22 textWord(1) T
       3 endOfReferences PS
       Third textWord(1) T
       = PS part=1 clause=0. contents=1 exceeded=0 quoted=[]
     )"},
    {"an index ends in a paragraph of 23 words", "def=9", 1, "textWord(0)",
     "Intro\n"
     "INDEX\n"
     "w01 w02 w03 w04 w05 w06 w07 w08 w09 w10 w11 w12 w13 w14 w15 w16 w17 w18 w19 w20 w21 w22 "
     "w23\n"
     "3. Third\n",
     R"(
       Intro textWord(1) T
       INDEX endOfReferences PS
       INDEX tableOfContentsFound PS
       INDEX textWord(1) T
       w01 endOfReferences PS
       w23 textWord(1) T
       3 endOfReferences PS
       3 newClause(3.) PS
       Third endOfReferences PS
       Third paragraphWithoutHeading PS
       Third textWord(1) T
       = PS part=1 clause=3. contents=0 exceeded=0 quoted=[]
     )"},
    {"contents words that do not head a paragraph line", "def=9", 1, "",
     "Intro\n"
     "1. CONTENTS\n"
     "TABLE OF CONTENTS follows\n"
     "2. Next\n",
     R"(
       Intro textWord(1) T
       1 endOfReferences PS
       1 newClause(1.) PS
       CONTENTS endOfReferences PS
       CONTENTS paragraphWithoutHeading PS
       CONTENTS textWord(1) T
       TABLE endOfReferences PS
       TABLE paragraphWithoutHeading PS
       TABLE textWord(0) T
       OF textWord(0) T
       CONTENTS textWord(0) T
       follows textWord(1) T
       2 endOfReferences PS
       2 newClause(2.) PS
       Next endOfReferences PS
       Next paragraphWithoutHeading PS
       Next textWord(1) T
       = PS part=1 clause=2. contents=0 exceeded=0 quoted=[]
     )"},
    {"the pass stops at the heading past the maximum", "def=9 max=3", 1, "",
     "Intro\n"
     "1. One\n"
     "2. Two\n"
     "3. Three\n"
     "4. Four\n"
     "5. Five\n",
     R"(
       Intro textWord(1) T
       1 endOfReferences PS
       1 newClause(1.) PS
       One endOfReferences PS
       One paragraphWithoutHeading PS
       One textWord(1) T
       2 endOfReferences PS
       2 newClause(2.) PS
       Two endOfReferences PS
       Two paragraphWithoutHeading PS
       Two textWord(1) T
       3 endOfReferences PS
       3 newClause(3.) PS
       Three endOfReferences PS
       Three paragraphWithoutHeading PS
       Three textWord(1) T
       4 endOfReferences PS
       4 paragraphWithoutHeading PS
       4 textWord(0) T
       = T part=1 clause=3. contents=0 exceeded=1 quoted=[]
     )"},
    {"numbers past the maximum in a table of contents do not stop the pass", "def=9 max=3", 1,
     "textWord(0)",
     "Intro\n"
     "CONTENTS\n"
     "1 One\n"
     "4 Four\n"
     "5 Five\n"
     "w01 w02 w03 w04 w05 w06 w07 w08 w09 w10 w11 w12 w13 w14 w15 w16 w17 w18 w19 w20 w21 w22 "
     "w23\n"
     "3. Three\n"
     "4. Four\n"
     "5. Five\n",
     R"(
       Intro textWord(1) T
       CONTENTS endOfReferences PS
       CONTENTS tableOfContentsFound PS
       CONTENTS textWord(1) T
       1 endOfReferences PS
       One textWord(1) T
       4 endOfReferences PS
       Four textWord(1) T
       5 endOfReferences PS
       Five textWord(1) T
       w01 endOfReferences PS
       w23 textWord(1) T
       3 endOfReferences PS
       3 newClause(3.) PS
       Three endOfReferences PS
       Three paragraphWithoutHeading PS
       Three textWord(1) T
       4 endOfReferences PS
       4 paragraphWithoutHeading PS
       = T part=1 clause=3. contents=0 exceeded=1 quoted=[]
     )"},
    {"past the maximum in an annexure the pass goes on; a table of contents clears it",
     "def=9 max=3", 1, "textWord(0)",
     "Intro\n"
     "3. Three\n"
     "SCHEDULE 1\n"
     "3. Three\n"
     "4. Four\n"
     "CONTENTS\n"
     "x y\n"
     "5. Five\n",
     R"(
       Intro textWord(1) T
       3 endOfReferences PS
       3 newClause(3.) PS
       Three endOfReferences PS
       Three paragraphWithoutHeading PS
       Three textWord(1) T
       SCHEDULE endOfReferences PS
       SCHEDULE paragraphWithoutHeading PS
       SCHEDULE textWord(1) AB
       1 annexureHeading(1,1) AB
       3 endOfReferences PS lower=3.
       3 newClause(3.@2) PS
       Three endOfReferences PS
       Three paragraphWithoutHeading PS
       Three textWord(1) T
       4 endOfReferences PS
       4 paragraphWithoutHeading PS
       Four textWord(1) T
       CONTENTS endOfReferences PS
       CONTENTS tableOfContentsFound PS
       CONTENTS textWord(1) T
       x endOfReferences PS
       y textWord(1) T
       5 endOfReferences PS
       5 paragraphWithoutHeading PS
       Five textWord(1) T
       = PS part=2 clause=3. contents=0 exceeded=0 quoted=[]
     )"},
    {"contents words without their own line head no table", "def=9", 1, "",
     "Intro\n"
     "CONTENTS of it\n"
     "TABLE OF ITEMS\n"
     "INDEX of terms\n"
     "TABLE FOR ONE\n"
     "1. One\n",
     R"(
       Intro textWord(1) T
       CONTENTS endOfReferences PS
       CONTENTS paragraphWithoutHeading PS
       CONTENTS textWord(0) T
       of textWord(0) T
       it textWord(1) T
       TABLE endOfReferences PS
       TABLE paragraphWithoutHeading PS
       TABLE textWord(0) T
       OF textWord(0) T
       ITEMS textWord(1) T
       INDEX endOfReferences PS
       INDEX paragraphWithoutHeading PS
       INDEX textWord(0) T
       of textWord(0) T
       terms textWord(1) T
       TABLE endOfReferences PS
       TABLE paragraphWithoutHeading PS
       TABLE textWord(0) T
       FOR textWord(0) T
       ONE textWord(1) T
       1 endOfReferences PS
       1 newClause(1.) PS
       One endOfReferences PS
       One paragraphWithoutHeading PS
       One textWord(1) T
       = PS part=1 clause=1. contents=0 exceeded=0 quoted=[]
     )"},
    // Pass 2, whose handler would take the 2.
    {"reference and naming words in a table of contents open nothing", "def=9", 2, "",
     "Intro\n"
     "TABLE OF CONTENTS\n"
     "1 Sale called clause 2\n"
     "2 the First Schedule\n",
     R"(
       Intro textWord(1) T
       TABLE endOfReferences PS
       TABLE tableOfContentsFound PS
       TABLE textWord(0) T
       OF textWord(0) T
       CONTENTS textWord(1) T
       1 endOfReferences PS
       1 textWord(0) T
       Sale textWord(0) T
       called textWord(0) T
       clause textWord(0) T
       2 textWord(1) T
       2 endOfReferences PS
       2 textWord(0) T
       the textWord(0) T
       First textWord(0) T
       Schedule textWord(1) T
       = PS part=1 clause=0. contents=1 exceeded=0 quoted=[]
     )"},
};

// While a table of contents is on, a number at a paragraph start gives no newClause, and
// contents=1 in the last line says that it was still on at the end. The length of a paragraph
// switches it off: after one of 22 words "3. Third" is still an entry, after one of 23 it is the
// heading 3. In the first row w23 is the 23rd word, so the "clause 2" right behind it already
// opens a reference list in the same paragraph, whereas "clause 4" among the first words opened
// none.
TEST(ParserEvents, ContentsAndMaximum) {
  // With max=3 the number 4 gives paragraphWithoutHeading instead of newClause and sets
  // exceeded=1; in part 1 no event follows, so Four and the line of 5 are missing from the
  // recording. Two rows bound this. Inside a table of contents 4 and 5 are passed over, and the
  // stop comes at the 4 after it. In part 2, behind the SCHEDULE 1 banner, the pass goes on after
  // 4, and a later CONTENTS line puts exceeded back to 0. Without the first exception the entries
  // of a contents list would end the pass before the body begins.
  for (const Case& c : kContentsCases) check(c);
}

// Annexure banners, annexure words and the word before an annexure name.
constexpr Case kAnnexureCases[] = {
    {"a banner of a name and a number starts a part", "def=9", 1, "",
     "Intro\n"
     "1. One\n"
     "SCHEDULE 2\n"
     "1. Item\n",
     R"(
       Intro textWord(1) T
       1 endOfReferences PS
       1 newClause(1.) PS
       One endOfReferences PS
       One paragraphWithoutHeading PS
       One textWord(1) T
       SCHEDULE endOfReferences PS
       SCHEDULE paragraphWithoutHeading PS
       SCHEDULE textWord(1) AB
       2 annexureHeading(2,1) AB
       1 endOfReferences PS lower=1.
       1 newClause(1.@2) PS
       Item endOfReferences PS
       Item paragraphWithoutHeading PS
       Item textWord(1) T
       = PS part=2 clause=1. contents=0 exceeded=0 quoted=[]
     )"},
    {"banners named by the word before, unnamed, and of the second name", "def=9", 1, "",
     "Intro\n"
     "FIRST SCHEDULE\n"
     "1. Item one\n"
     "Schedule\n"
     "1. Item\n"
     "ANNEXURE A\n"
     "1. Item\n",
     R"(
       Intro textWord(1) T
       FIRST endOfReferences PS
       FIRST paragraphWithoutHeading PS
       FIRST annexureHeading(FIRST,1) PS
       SCHEDULE textWord(1) T
       1 endOfReferences PS lower=0.
       1 newClause(1.@2) PS
       Item endOfReferences PS
       Item paragraphWithoutHeading PS
       Item textWord(0) T
       one textWord(1) T
       Schedule endOfReferences PS
       Schedule paragraphWithoutHeading PS
       Schedule annexureHeading([not named],1) PS
       Schedule textWord(1) T
       1 endOfReferences PS lower=1.
       1 newClause(1.@3) PS
       Item endOfReferences PS
       Item paragraphWithoutHeading PS
       Item textWord(1) T
       ANNEXURE endOfReferences PS
       ANNEXURE paragraphWithoutHeading PS
       ANNEXURE textWord(1) AB
       A annexureHeading(A,2) AB
       1 endOfReferences PS lower=1.
       1 newClause(1.@4) PS
       Item endOfReferences PS
       Item paragraphWithoutHeading PS
       Item textWord(1) T
       = PS part=4 clause=1. contents=0 exceeded=0 quoted=[]
     )"},
    // The banner test looks at the next word and its line end only, so a
    // paragraph of one word before a name alone on its line names the part.
    {"a one-word paragraph before a lone name is read as its banner", "def=9", 1, "",
     "Intro\n"
     "Prices\n"
     "Schedule\n",
     R"(
       Intro textWord(1) T
       Prices endOfReferences PS
       Prices paragraphWithoutHeading PS
       Prices annexureHeading(Prices,1) PS
       Schedule textWord(1) T
       = PS part=2 clause= contents=0 exceeded=0 quoted=[]
     )"},
    {"no banner inside the definitions section", "def=1", 1, "",
     "Intro\n"
     "1. Definitions\n"
     "SCHEDULE 2\n"
     "2. Next\n"
     "SCHEDULE 3\n",
     R"(
       Intro textWord(1) T
       1 endOfReferences PS
       1 newClause(1.) PS
       Definitions endOfReferences PS
       Definitions paragraphWithoutHeading PS
       Definitions textWord(1) T
       SCHEDULE endOfReferences PS
       SCHEDULE paragraphWithoutHeading PS
       SCHEDULE textWord(1) T
       2 annexureReference(2,1) AW
       2 endOfReferences PS
       2 newClause(2.) PS
       Next endOfReferences PS
       Next paragraphWithoutHeading PS
       Next textWord(1) T
       SCHEDULE endOfReferences PS
       SCHEDULE paragraphWithoutHeading PS
       SCHEDULE textWord(1) AB
       3 annexureHeading(3,1) AB
       = PS part=2 clause= contents=0 exceeded=0 quoted=[]
     )"},
    {"annexure names inside a paragraph, after the, and a banner with a title", "def=9", 1, "",
     "Intro\n"
     "1.2 Schedule 3 sets out the price.\n"
     "It follows the First Schedule hereto.\n"
     "SCHEDULE 1 PRICES\n",
     R"(
       Intro textWord(1) T
       1.2 endOfReferences PS
       1.2 newClause(1.2.) PS
       Schedule endOfReferences PS
       Schedule textWord(1) T
       3 annexureReference(3,1) AW
       3 textWord(0) T
       sets textWord(0) T
       out textWord(0) T
       the textWord(0) T
       price textWord(1) T
       It endOfReferences PS
       It paragraphWithoutHeading PS
       It textWord(0) T
       follows textWord(0) T
       the textWord(0) T
       First annexureReference(First,1) T
       First textWord(0) T
       Schedule textWord(0) T
       hereto textWord(1) T
       SCHEDULE endOfReferences PS
       SCHEDULE paragraphWithoutHeading PS
       SCHEDULE textWord(1) AB
       1 annexureReference(1,1) AB
       PRICES annexureHeading(PRICES,1) AB
       = PS part=2 clause= contents=0 exceeded=0 quoted=[]
     )"},
    {"lists of annexures, and annexure words before an Act", "def=9", 1, "",
     "Intro\n"
     "See Schedules 2 and 3 govern it.\n"
     "It follows Schedule 3 of the Act.\n"
     "Schedule 3 sets it.\n"
     "Annexures A and B.\n"
     "Schedules 1 to 3 apply.\n",
     R"(
       Intro textWord(1) T
       See endOfReferences PS
       See paragraphWithoutHeading PS
       See textWord(0) T
       Schedules textWord(1) T
       2 annexureReference(2,1) AWs
       and annexureReference([not named],1) AWs
       3 annexureReference(3,1) AWs
       govern textWord(0) T
       it textWord(1) T
       It endOfReferences PS
       It paragraphWithoutHeading PS
       It textWord(0) T
       follows textWord(0) T
       Schedule textWord(1) T
       3 textWord(0) T
       of textWord(0) T
       the textWord(0) T
       Act textWord(1) T
       Schedule endOfReferences PS
       Schedule paragraphWithoutHeading PS
       Schedule textWord(1) AB
       3 annexureReference(3,1) AB
       sets textWord(0) T
       it textWord(1) T
       Annexures endOfReferences PS
       Annexures paragraphWithoutHeading PS
       Annexures textWord(1) T
       A annexureReference(A,2) AWs
       and annexureReference([not named],2) AWs
       B annexureReference(B,2) AWs
       Schedules endOfReferences PS
       Schedules paragraphWithoutHeading PS
       Schedules textWord(1) T
       1 annexureReference(1,1) AWs
       1 textWord(0) T
       to textWord(0) T
       3 textWord(0) T
       apply textWord(1) T
       = PS part=1 clause=0. contents=0 exceeded=0 quoted=[]
     )"},
    // After a heading number the annexure name does not begin the paragraph:
    // it is a banner only when the paragraph ends within the next three words.
    {"an annexure name after a heading, in a long and in short paragraphs and alone", "def=9", 1,
     "",
     "Intro\n"
     "3. Schedule 2 applies to it now\n"
     "4. Schedule 2\n"
     "5. Schedule 2 Price\n"
     "6. Schedule 2 Price List\n"
     "7. Schedule\n"
     "Done\n",
     R"(
       Intro textWord(1) T
       3 endOfReferences PS
       3 newClause(3.) PS
       Schedule endOfReferences PS
       Schedule textWord(1) T
       2 annexureReference(2,1) AW
       2 textWord(0) T
       applies textWord(0) T
       to textWord(0) T
       it textWord(0) T
       now textWord(1) T
       4 endOfReferences PS
       4 newClause(4.) PS
       Schedule endOfReferences PS
       Schedule paragraphWithoutHeading PS
       Schedule textWord(1) AB
       2 annexureHeading(2,1) AB
       5 endOfReferences PS lower=4.
       5 newClause(5.@2) PS
       Schedule endOfReferences PS
       Schedule paragraphWithoutHeading PS
       Schedule textWord(1) AB
       2 annexureReference(2,1) AB
       Price annexureHeading(Price,1) AB
       6 endOfReferences PS lower=5.
       6 newClause(6.@3) PS
       Schedule endOfReferences PS
       Schedule paragraphWithoutHeading PS
       Schedule textWord(1) AB
       2 annexureReference(2,1) AB
       Price textWord(0) T
       List textWord(1) T
       7 endOfReferences PS
       7 newClause(7.@3) PS
       Schedule endOfReferences PS
       Schedule paragraphWithoutHeading PS
       Schedule annexureHeading([not named],1) PS
       Schedule textWord(1) T
       Done endOfReferences PS lower=7.
       Done paragraphWithoutHeading PS
       Done textWord(1) T
       = PS part=4 clause= contents=0 exceeded=0 quoted=[]
     )"},
    {"without a first annexure name only the second makes banners", "def=9 name1=", 1, "",
     "Intro\n"
     "Schedule 2\n"
     "FIRST Schedule\n"
     "Annexure B\n"
     "1. One\n",
     R"(
       Intro textWord(1) T
       Schedule endOfReferences PS
       Schedule paragraphWithoutHeading PS
       Schedule textWord(0) T
       2 textWord(1) T
       FIRST endOfReferences PS
       FIRST paragraphWithoutHeading PS
       FIRST textWord(0) T
       Schedule textWord(1) T
       Annexure endOfReferences PS
       Annexure paragraphWithoutHeading PS
       Annexure textWord(1) AB
       B annexureHeading(B,2) AB
       1 endOfReferences PS lower=0.
       1 newClause(1.@2) PS
       One endOfReferences PS
       One paragraphWithoutHeading PS
       One textWord(1) T
       = PS part=2 clause=1. contents=0 exceeded=0 quoted=[]
     )"},
    {"a list of annexures ends at a full stop", "def=9", 1, "",
     "Intro\n"
     "See Schedules 2 and 3. Then more\n",
     R"(
       Intro textWord(1) T
       See endOfReferences PS
       See paragraphWithoutHeading PS
       See textWord(0) T
       Schedules textWord(1) T
       2 annexureReference(2,1) AWs
       and annexureReference([not named],1) AWs
       3 annexureReference(3,1) AWs
       3 textWord(0) T
       Then textWord(0) T
       more textWord(1) T
       = PS part=1 clause=0. contents=0 exceeded=0 quoted=[]
     )"},
    {"the word before an annexure name is named only after \"the\" and when no link word", "def=9",
     1, "",
     "Intro\n"
     "See the attached Schedule now\n"
     "See a First Schedule now\n",
     R"(
       Intro textWord(1) T
       See endOfReferences PS
       See paragraphWithoutHeading PS
       See textWord(0) T
       the textWord(0) T
       attached textWord(0) T
       Schedule textWord(1) T
       now annexureReference(now,1) AW
       See endOfReferences PS
       See paragraphWithoutHeading PS
       See textWord(0) T
       a textWord(0) T
       First textWord(0) T
       Schedule textWord(1) T
       now annexureReference(now,1) AW
       = PS part=1 clause=0. contents=0 exceeded=0 quoted=[]
     )"},
};

// The part starts at 1 and each annexureHeading in these rows adds one. From part 2 on, newClause
// shows it behind an @, so newClause(1.@2) is clause 1 of part 2. The number after the comma tells
// which annexure name matched: 1 for Schedule, 2 for Annexure. The label is the word after the
// name ("SCHEDULE 2" gives 2), the word before it ("FIRST SCHEDULE" gives FIRST), or [not named]
// for a name alone. A banner empties the clause until the next heading, hence the summaries that
// read "clause= " where none follows.
TEST(ParserEvents, Annexures) {
  // Whether a name is a banner depends on its place and on how soon the paragraph ends. "SCHEDULE
  // 1 PRICES" gives a reference for the 1 and then the heading at PRICES, which ends the line. "5.
  // Schedule 2 Price" does likewise and moves on to part 3, but "6. Schedule 2 Price List" is one
  // word too long, so clause 7 is still in part 3. Inside the definitions section, which def=1
  // puts at clause 1, "SCHEDULE 2" is only a reference; once clause 2 is open, "SCHEDULE 3" is a
  // banner again.
  for (const Case& c : kAnnexureCases) check(c);
}

// Quotations and definitions.
constexpr Case kQuotationCases[] = {
    {"a quoted term before a defining word", "def=9", 1, "",
     "Intro\n"
     "1. \"Agreement\" means this deed.\n",
     R"(
       Intro textWord(1) T
       1 endOfReferences PS
       1 newClause(1.) PS
       Agreement endOfReferences PS
       Agreement paragraphWithoutHeading PS
       Agreement textWord(1) Q
       Agreement endOfReferences Q
       means definitionFound[Agreement ] AQ
       means textWord(1) T
       this textWord(0) T
       deed textWord(1) T
       = PS part=1 clause=1. contents=0 exceeded=0 quoted=[Agreement ]
     )"},
    {"bracketed, multi-word, undefined and adjacent quotations", "def=9", 1, "",
     "Intro\n"
     "The sum (the \"Price\") is due. The \"Business Day\" means a day. The \"Goods\" are "
     "listed. Then \"Seller\", \"Vendor\" means him.\n",
     R"(
       Intro textWord(1) T
       The endOfReferences PS
       The paragraphWithoutHeading PS
       The textWord(0) T
       sum textWord(0) T
       the textWord(0) T
       Price textWord(1) Q
       Price endOfReferences Q
       Price definitionFound[Price ] AQ
       is textWord(0) T
       due textWord(0) T
       The textWord(0) T
       Business textWord(1) Q
       Business endOfReferences Q
       means definitionFound[Business Day ] AQ
       means textWord(1) T
       a textWord(0) T
       day textWord(0) T
       The textWord(0) T
       Goods textWord(1) Q
       Goods endOfReferences Q
       are textWord(0) AQ
       listed textWord(0) T
       Then textWord(0) T
       Seller textWord(1) Q
       Seller endOfReferences Q
       Vendor definitionFound[Seller ] AQ
       Vendor textWord(1) Q
       Vendor endOfReferences Q
       means definitionFound[Vendor ] AQ
       means textWord(1) T
       him textWord(1) T
       = PS part=1 clause=0. contents=0 exceeded=0 quoted=[Vendor ]
     )"},
    {"terms joined by a comma and \"and\"", "def=9", 1, "",
     "Intro\n"
     "\"Land, Premises and Site\" means it.\n",
     R"(
       Intro textWord(1) T
       Land endOfReferences PS
       Land paragraphWithoutHeading PS
       Land textWord(1) Q
       Land endOfReferences Q
       Land definitionFound[Land ] Q
       means definitionFound[Premises Site ] AQ
       means textWord(1) T
       it textWord(1) T
       = PS part=1 clause=0. contents=0 exceeded=0 quoted=[Premises Site ]
     )"},
    {"without joined terms \"and\" stays in the term", "def=9 and=0", 1, "",
     "Intro\n"
     "\"Land, Premises and Site\" means it.\n",
     R"(
       Intro textWord(1) T
       Land endOfReferences PS
       Land paragraphWithoutHeading PS
       Land textWord(1) Q
       Land endOfReferences Q
       Land definitionFound[Land ] Q
       means definitionFound[Premises and Site ] AQ
       means textWord(1) T
       it textWord(1) T
       = PS part=1 clause=0. contents=0 exceeded=0 quoted=[Premises and Site ]
     )"},
    {"lower-case quotations are ignored unless \"the\" and a capital open them", "def=9 verbose=1",
     1, "",
     "Intro\n"
     "The \"agreement\" is void.\n"
     "The \"the Deed\" means it.\n"
     "The \"the deed\" is it.\n"
     "The \"these Terms\" mean it.\n",
     R"(
       Intro textWord(1) T
       The endOfReferences PS
       The paragraphWithoutHeading PS
       The textWord(0) T
       agreement textWord(1) Q
       agreement endOfReferences Q
       agreement lowerCaseDefinitionIgnored Q
       is textWord(0) T
       void textWord(1) T
       The endOfReferences PS
       The paragraphWithoutHeading PS
       The textWord(0) T
       the textWord(1) Q
       the endOfReferences Q
       means definitionFound[the Deed ] AQ
       means textWord(1) T
       it textWord(1) T
       The endOfReferences PS
       The paragraphWithoutHeading PS
       The textWord(0) T
       the textWord(1) Q
       the endOfReferences Q
       is textWord(0) T
       it textWord(1) T
       The endOfReferences PS
       The paragraphWithoutHeading PS
       The textWord(0) T
       these textWord(1) Q
       these endOfReferences Q
       mean definitionFound[these Terms ] AQ
       mean textWord(1) T
       it textWord(1) T
       = PS part=1 clause=0. contents=0 exceeded=0 quoted=[these Terms ]
     )"},
    {"lower-case quotations are terms when not ignored", "def=9 uncap=0 verbose=1", 1, "",
     "Intro\n"
     "The \"agreement\" is void.\n",
     R"(
       Intro textWord(1) T
       The endOfReferences PS
       The paragraphWithoutHeading PS
       The textWord(0) T
       agreement textWord(1) Q
       agreement endOfReferences Q
       is definitionFound[agreement ] AQ
       is textWord(1) T
       void textWord(1) T
       = PS part=1 clause=0. contents=0 exceeded=0 quoted=[agreement ]
     )"},
    {"a single-character quotation is no term", "def=9", 1, "",
     "Intro\n"
     "The \"A\" means it.\n",
     R"(
       Intro textWord(1) T
       The endOfReferences PS
       The paragraphWithoutHeading PS
       The textWord(0) T
       A textWord(1) Q
       A endOfReferences Q
       means textWord(0) T
       it textWord(1) T
       = PS part=1 clause=0. contents=0 exceeded=0 quoted=[]
     )"},
    {"a single-character quotation is a term when allowed", "def=9 single=0", 1, "",
     "Intro\n"
     "The \"A\" means it.\n",
     R"(
       Intro textWord(1) T
       The endOfReferences PS
       The paragraphWithoutHeading PS
       The textWord(0) T
       A textWord(1) Q
       A endOfReferences Q
       means definitionFound[A ] AQ
       means textWord(1) T
       it textWord(1) T
       = PS part=1 clause=0. contents=0 exceeded=0 quoted=[A ]
     )"},
    {"a paragraph that ends inside a quotation", "def=9", 1, "",
     "Intro\n"
     "The \"Open term\n"
     "Next para.\n",
     R"(
       Intro textWord(1) T
       The endOfReferences PS
       The paragraphWithoutHeading PS
       The textWord(0) T
       Open textWord(1) Q
       Open endOfReferences Q
       term paragraphEndInQuote[Open ] Q
       Next endOfReferences PS
       Next paragraphWithoutHeading PS
       Next textWord(0) T
       para textWord(1) T
       = PS part=1 clause=0. contents=0 exceeded=0 quoted=[term ]
     )"},
    {"nested, stray and lone quote marks", "def=9", 1, "",
     "Intro\n"
     "Say \"Outer \"Inner\" text\" now.\n"
     "A lone \" mark\" here.\n",
     R"(
       Intro textWord(1) T
       Say endOfReferences PS
       Say paragraphWithoutHeading PS
       Say textWord(0) T
       Outer textWord(1) Q
       Outer endOfReferences Q
       Inner nestedQuote[Outer ] Q
       Inner textWord(1) Q
       Inner endOfReferences Q
       text unmatchedClosingQuote AQ
       text textWord(0) AQ
       now textWord(0) T
       A endOfReferences PS
       A paragraphWithoutHeading PS
       A textWord(0) T
       lone textWord(0) T
       ~ textWord(1) Q
       ~ endOfReferences Q
       here textWord(0) T
       = PS part=1 clause=0. contents=0 exceeded=0 quoted=[]
     )"},
    {"quotations closing at a paragraph end", "def=9", 1, "",
     "Intro\n"
     "The \"Term\" means\n"
     "Next \"Long Term\"\n"
     "After.\n",
     R"(
       Intro textWord(1) T
       The endOfReferences PS
       The paragraphWithoutHeading PS
       The textWord(0) T
       Term textWord(1) Q
       Term endOfReferences Q
       means definitionFound[Term ] AQ
       means textWord(1) PS
       Next endOfReferences PS
       Next paragraphWithoutHeading PS
       Next textWord(0) T
       Long textWord(1) Q
       Long endOfReferences Q
       After endOfReferences PS
       After paragraphWithoutHeading PS
       After textWord(1) T
       = PS part=1 clause=0. contents=0 exceeded=0 quoted=[]
     )"},
    {"without defining words a quotation waits in vain", "def=9 defwords=0", 1, "",
     "Intro\n"
     "The \"Term\" means it.\n",
     R"(
       Intro textWord(1) T
       The endOfReferences PS
       The paragraphWithoutHeading PS
       The textWord(0) T
       Term textWord(1) Q
       Term endOfReferences Q
       means textWord(0) AQ
       it textWord(1) AQ
       = PS part=1 clause=0. contents=0 exceeded=0 quoted=[Term ]
     )"},
    {"a bracketed quotation after an annexure name needs its defining word", "def=9", 1, "",
     "Intro\n"
     "See the Schedule\n"
     "(\"Sched\") is it.\n",
     R"(
       Intro textWord(1) T
       See endOfReferences PS
       See paragraphWithoutHeading PS
       See textWord(0) T
       the textWord(0) T
       Schedule textWord(1) T
       Sched endOfReferences PS
       Sched paragraphWithoutHeading PS
       Sched textWord(1) Q
       Sched endOfReferences Q
       is definitionFound[Sched ] AQ
       is textWord(1) T
       it textWord(1) T
       = PS part=1 clause=0. contents=0 exceeded=0 quoted=[Sched ]
     )"},
    {"quote marks of type 1", "def=9 quote=1", 1, "",
     "Intro\n"
     "The `Term' means it.\n",
     R"(
       Intro textWord(1) T
       The endOfReferences PS
       The paragraphWithoutHeading PS
       The textWord(0) T
       Term textWord(1) Q
       Term endOfReferences Q
       means definitionFound[Term ] AQ
       means textWord(1) T
       it textWord(1) T
       = PS part=1 clause=0. contents=0 exceeded=0 quoted=[Term ]
     )"},
    {"a quotation closed by a lone quote mark", "def=9", 1, "",
     "Intro\n"
     "The \"Two Words \" means it.\n",
     R"(
       Intro textWord(1) T
       The endOfReferences PS
       The paragraphWithoutHeading PS
       The textWord(0) T
       Two textWord(1) Q
       Two endOfReferences Q
       means definitionFound[Two Words ] AQ
       means textWord(1) T
       it textWord(1) T
       = PS part=1 clause=0. contents=0 exceeded=0 quoted=[Two Words ]
     )"},
    // The term went at its punctuation; the defining word finds nothing left.
    {"a one-word term ended by its punctuation is found once", "def=9", 1, "",
     "Intro\n"
     "The \"Land, \" means it.\n",
     R"(
       Intro textWord(1) T
       The endOfReferences PS
       The paragraphWithoutHeading PS
       The textWord(0) T
       Land textWord(1) Q
       Land endOfReferences Q
       Land definitionFound[Land ] Q
       means textWord(1) T
       it textWord(1) T
       = PS part=1 clause=0. contents=0 exceeded=0 quoted=[]
     )"},
    {"terms joined inside a quotation drop the \"and\"", "def=9", 1, "",
     "Intro\n"
     "The \"Plant Land, Buildings and Fixtures\" means all.\n",
     R"(
       Intro textWord(1) T
       The endOfReferences PS
       The paragraphWithoutHeading PS
       The textWord(0) T
       Plant textWord(1) Q
       Plant endOfReferences Q
       Land definitionFound[Plant Land ] Q
       means definitionFound[Buildings Fixtures ] AQ
       means textWord(1) T
       all textWord(1) T
       = PS part=1 clause=0. contents=0 exceeded=0 quoted=[Buildings Fixtures ]
     )"},
    {"an ignored quotation passes over its words, silently without verbose", "def=9", 1, "",
     "Intro\n"
     "The \"lower case words\" means it.\n",
     R"(
       Intro textWord(1) T
       The endOfReferences PS
       The paragraphWithoutHeading PS
       The textWord(0) T
       lower textWord(1) Q
       lower endOfReferences Q
       means textWord(0) T
       it textWord(1) T
       = PS part=1 clause=0. contents=0 exceeded=0 quoted=[]
     )"},
    {"a one-word quotation that ends its paragraph", "def=9", 1, "",
     "Intro\n"
     "The word \"Term\"\n"
     "1. One\n",
     R"(
       Intro textWord(1) T
       The endOfReferences PS
       The paragraphWithoutHeading PS
       The textWord(0) T
       word textWord(0) T
       Term textWord(1) Q
       Term endOfReferences Q
       1 endOfReferences PS
       1 newClause(1.) PS
       One endOfReferences PS
       One paragraphWithoutHeading PS
       One textWord(1) T
       = PS part=1 clause=1. contents=0 exceeded=0 quoted=[Term ]
     )"},
    {"a quoted word after an annexure name and its comma, at a paragraph end", "def=9", 1, "",
     "Intro\n"
     "See Schedule, \"A\"\n"
     "The end.\n",
     R"(
       Intro textWord(1) T
       See endOfReferences PS
       See paragraphWithoutHeading PS
       See textWord(0) T
       Schedule textWord(0) T
       A textWord(1) Q
       A endOfReferences Q
       The endOfReferences PS
       The paragraphWithoutHeading PS
       The textWord(0) T
       end textWord(1) T
       = PS part=1 clause=0. contents=0 exceeded=0 quoted=[]
     )"},
    // The second annexure name before the brackets keeps the quotation from
    // being a definition by its brackets; another word does not.
    {"a bracketed quotation after either annexure name waits for its defining word", "def=9", 1, "",
     "Intro\n"
     "We see the Annexure\n"
     "(\"Price\") means the sum.\n"
     "See Vendor\n"
     "(\"Cost\") means the sum.\n",
     R"(
       Intro textWord(1) T
       We endOfReferences PS
       We paragraphWithoutHeading PS
       We textWord(0) T
       see textWord(0) T
       the textWord(0) T
       Annexure textWord(1) T
       Price endOfReferences PS
       Price paragraphWithoutHeading PS
       Price textWord(1) Q
       Price endOfReferences Q
       means definitionFound[Price ] AQ
       means textWord(1) T
       the textWord(0) T
       sum textWord(1) T
       See endOfReferences PS
       See paragraphWithoutHeading PS
       See textWord(0) T
       Vendor textWord(1) T
       Cost endOfReferences PS
       Cost paragraphWithoutHeading PS
       Cost textWord(1) Q
       Cost endOfReferences Q
       Cost definitionFound[Cost ] AQ
       means textWord(0) T
       the textWord(0) NW
       sum textWord(1) T
       = PS part=1 clause=0. contents=0 exceeded=0 quoted=[Cost ]
     )"},
    {"a bracketed quotation of two words is a definition when it closes", "def=9", 1, "",
     "Intro\n"
     "The price (\"Sale Price\") is due.\n",
     R"(
       Intro textWord(1) T
       The endOfReferences PS
       The paragraphWithoutHeading PS
       The textWord(0) T
       price textWord(0) T
       Sale textWord(1) Q
       Sale endOfReferences Q
       Price definitionFound[Sale Price ] AQ
       is textWord(0) T
       due textWord(1) T
       = PS part=1 clause=0. contents=0 exceeded=0 quoted=[]
     )"},
};

// The square brackets show what the quotation holds, each word followed by a blank, so "Business
// Day" reads [Business Day ]. A term usually becomes a definition not when it closes but when the
// next words define it: definitionFound for "Agreement" is recorded at the word means. A term in
// round brackets needs no such word, and ("Sale Price") is found at Price itself. In "Seller",
// "Vendor" the first term is found when the second one opens. After "Goods" the plain word are
// gives no definition, and by the next word the state is T again.
TEST(ParserEvents, Quotations) {
  // A comma inside a quotation delivers what came before it: "Land, Premises and Site" gives [Land
  // ] at Land and the rest at means, as [Premises Site ], or as [Premises and Site ] under and=0.
  // What was delivered is gone, so "Land, " with nothing behind the comma is found once and not
  // again at means. A paragraph end inside a quotation gives paragraphEndInQuote in place of a
  // definition. Round brackets after an annexure name do not define: ("Price") behind Annexure
  // waits for means, while ("Cost") behind Vendor is found at once.
  for (const Case& c : kQuotationCases) check(c);
}

// Naming words, and quotations next to annexure names.
constexpr Case kNamingCases[] = {
    {"a quoted word right after an annexure name is no term", "def=9", 1, "",
     "Intro\n"
     "It follows Schedule \"A\" now.\n",
     R"(
       Intro textWord(1) T
       It endOfReferences PS
       It paragraphWithoutHeading PS
       It textWord(0) T
       follows textWord(0) T
       Schedule textWord(1) T
       A annexureReference(A,1) AW
       A textWord(1) Q
       A endOfReferences Q
       now textWord(1) T
       = PS part=1 clause=0. contents=0 exceeded=0 quoted=[]
     )"},
    {"a quotation soon after a naming word is a definition", "def=9", 1, "",
     "Intro\n"
     "The seller (called the \"Vendor\") sells.\n"
     "Hereinafter called the \"Sale Agreement\" and so on\n"
     "Hereinafter termed a b c d \"Fifth\" here.\n"
     "Also termed a b c d e \"Sixth\" here.\n",
     R"(
       Intro textWord(1) T
       The endOfReferences PS
       The paragraphWithoutHeading PS
       The textWord(0) T
       seller textWord(0) T
       called textWord(0) T
       the textWord(0) NW
       Vendor textWord(1) Q
       Vendor endOfReferences Q
       Vendor definitionFound[Vendor ] AQ
       sells textWord(1) T
       Hereinafter endOfReferences PS
       Hereinafter paragraphWithoutHeading PS
       Hereinafter textWord(0) T
       called textWord(0) T
       the textWord(0) NW
       Sale textWord(1) Q
       Sale endOfReferences Q
       Agreement definitionFound[Sale Agreement ] AQ
       and textWord(0) NW
       so textWord(0) NW
       on textWord(1) NW
       Hereinafter endOfReferences PS
       Hereinafter paragraphWithoutHeading PS
       Hereinafter textWord(0) T
       termed textWord(0) T
       a textWord(0) NW
       b textWord(0) NW
       c textWord(0) NW
       d textWord(0) NW
       Fifth textWord(1) Q
       Fifth endOfReferences Q
       Fifth definitionFound[Fifth ] AQ
       here textWord(1) T
       Also endOfReferences PS
       Also paragraphWithoutHeading PS
       Also textWord(0) T
       termed textWord(0) T
       a textWord(0) NW
       b textWord(0) NW
       c textWord(0) NW
       d textWord(0) NW
       e textWord(0) T
       Sixth textWord(1) Q
       Sixth endOfReferences Q
       here textWord(0) T
       = PS part=1 clause=0. contents=0 exceeded=0 quoted=[]
     )"},
    // A naming word with punctuation opens no naming phrase; a second naming
    // word inside one keeps the state to go back to; a lone quote mark after a
    // naming word has no term to define.
    {"naming words with punctuation, in a row, and before a lone quote mark", "def=9", 1, "",
     "Intro\n"
     "He called, \"Ann\" means x.\n"
     "She called termed one two three four five \"Bo\" here.\n"
     "It called \" x\n",
     R"(
       Intro textWord(1) T
       He endOfReferences PS
       He paragraphWithoutHeading PS
       He textWord(0) T
       called textWord(0) T
       Ann textWord(1) Q
       Ann endOfReferences Q
       means definitionFound[Ann ] AQ
       means textWord(1) T
       x textWord(1) T
       She endOfReferences PS
       She paragraphWithoutHeading PS
       She textWord(0) T
       called textWord(0) T
       termed textWord(0) NW
       one textWord(0) NW
       two textWord(0) NW
       three textWord(0) NW
       four textWord(0) NW
       five textWord(0) T
       Bo textWord(1) Q
       Bo endOfReferences Q
       here textWord(0) T
       It endOfReferences PS
       It paragraphWithoutHeading PS
       It textWord(0) T
       called textWord(0) T
       ~ textWord(1) Q
       ~ endOfReferences Q
       x textWord(1) T
       = PS part=1 clause=0. contents=0 exceeded=0 quoted=[]
     )"},
    {"after a naming word, a term ended by its punctuation is found once", "def=9", 1, "",
     "Intro\n"
     "The land called \"Lot, \" here now.\n",
     R"(
       Intro textWord(1) T
       The endOfReferences PS
       The paragraphWithoutHeading PS
       The textWord(0) T
       land textWord(0) T
       called textWord(0) T
       Lot textWord(1) Q
       Lot endOfReferences Q
       Lot definitionFound[Lot ] Q
       here textWord(0) NW
       now textWord(1) NW
       = PS part=1 clause=0. contents=0 exceeded=0 quoted=[]
     )"},
};

// A naming word such as called makes a quotation soon after it a definition, with no defining word
// needed. The two lines of this first check differ by one comma. After "it," the state is T again,
// and "Xy" passes without definitionFound, since the word here defines nothing. After "it" with no
// comma the state is still NW, and [Xy ] is found at Xy itself, before the next word is read.
TEST(ParserEvents, Naming) {
  // Punctuation ends a naming phrase before its quotation.
  check({"punctuation after a naming word", "def=9", 1, "",
         "Intro\n"
         "The thing called it, \"Xy\" here.\n"
         "The thing called it \"Xy\" here.\n",
         R"(
           Intro textWord(1) T
           The endOfReferences PS
           The paragraphWithoutHeading PS
           The textWord(0) T
           thing textWord(0) T
           called textWord(0) T
           it textWord(0) T
           Xy textWord(1) Q
           Xy endOfReferences Q
           here textWord(0) T
           The endOfReferences PS
           The paragraphWithoutHeading PS
           The textWord(0) T
           thing textWord(0) T
           called textWord(0) T
           it textWord(0) NW
           Xy textWord(1) Q
           Xy endOfReferences Q
           Xy definitionFound[Xy ] AQ
           here textWord(1) T
           = PS part=1 clause=0. contents=0 exceeded=0 quoted=[Xy ]
         )"});
  // Up to four words may stand between the naming word and the quotation. In the line with "Fifth"
  // the words a b c d all stay in NW and the term is found; in the next line a fifth word, e,
  // returns the state to T, and "Sixth" is not. A second naming word starts the count again: in
  // "called termed one two three four five" the word four is the fifth after called but the fourth
  // after termed, so it is still in NW, and only five leaves it.
  for (const Case& c : kNamingCases) check(c);
}

// Lists of clause references, as the second pass sees them.
constexpr Case kReferenceCases[] = {
    // Taking the upper end of the range starts the count of words without a
    // reference again, so "here" is tolerated; the list then runs to the end
    // of the document, where it is ended once.
    {"a range of references", "def=9", 2, "",
     "Intro\n"
     "3. Three\n"
     "6. See clauses 3 to 5 here.\n",
     R"(
       Intro textWord(1) T
       3 endOfReferences PS
       3 newClause(3.) PS
       Three endOfReferences PS
       Three paragraphWithoutHeading PS
       Three textWord(1) T
       6 endOfReferences PS
       6 newClause(6.) PS
       See endOfReferences PS
       See paragraphWithoutHeading PS
       See textWord(0) T
       clauses textWord(0) T
       3 takeReference=1(3.) RL
       5 takeReference=1(5.) RR
       5 textWord(0) RL
       here takeReference=0 RL
       here textWord(1) RL
       here endOfReferences PS
       = PS part=1 clause=6. contents=0 exceeded=0 quoted=[]
     )"},
    {"in pass 1 a list ends two words after the reference word", "def=9", 1, "",
     "Intro\n"
     "See clauses 3 to 5 here.\n",
     R"(
       Intro textWord(1) T
       See endOfReferences PS
       See paragraphWithoutHeading PS
       See textWord(0) T
       clauses textWord(0) T
       3 takeReference=0 RL
       3 textWord(0) RL
       to takeReference=0 RL
       to textWord(0) RL
       5 takeReference=0 RL
       5 endOfReferences RL
       5 textWord(0) T
       here textWord(1) T
       = PS part=1 clause=0. contents=0 exceeded=0 quoted=[]
     )"},
    {"a qualified reference is completed against its clause", "def=9", 2, "",
     "Intro\n"
     "6. See paragraph (b) of clause 4 now.\n",
     R"(
       Intro textWord(1) T
       6 endOfReferences PS
       6 newClause(6.) PS
       See endOfReferences PS
       See paragraphWithoutHeading PS
       See textWord(0) T
       paragraph textWord(0) T
       b takeReference=1(b.) RL
       4 endOfReferences QR lower=4.
       now textWord(1) T
       = PS part=1 clause=6. contents=0 exceeded=0 quoted=[]
     )"},
    {"legislation, definition cross-references and the ends of a list", "def=9", 2, "",
     "Intro\n"
     "6. See section 5 of the Act now.\n"
     "See clause 2 of the definition of Price.\n"
     "See clause 3 Item 4.\n"
     "See clauses 3 and 4 apply here now.\n"
     "See clauses 3 to the end.\n"
     "See clause 5\n"
     "Done.\n",
     R"(
       Intro textWord(1) T
       6 endOfReferences PS
       6 newClause(6.) PS
       See endOfReferences PS
       See paragraphWithoutHeading PS
       See textWord(0) T
       section textWord(0) T
       5 takeReference=1(5.) RL
       5 clearReferences RL
       of textWord(0) T
       the textWord(0) T
       Act textWord(0) T
       now textWord(1) T
       See endOfReferences PS
       See paragraphWithoutHeading PS
       See textWord(0) T
       clause textWord(0) T
       2 takeReference=1(2.) RL
       2 clearReferences RL
       of textWord(0) T
       the textWord(0) T
       definition textWord(0) T
       of textWord(0) T
       Price textWord(1) T
       See endOfReferences PS
       See paragraphWithoutHeading PS
       See textWord(0) T
       clause textWord(0) T
       3 takeReference=1(3.) RL
       3 textWord(0) RL
       Item takeReference=0 RL
       Item endOfReferences RL
       Item textWord(0) T
       4 textWord(1) T
       See endOfReferences PS
       See paragraphWithoutHeading PS
       See textWord(0) T
       clauses textWord(0) T
       3 takeReference=1(3.) RL
       3 textWord(0) RL
       and takeReference=0 RL
       and textWord(0) RL
       4 takeReference=1(4.) RL
       4 textWord(0) RL
       apply takeReference=0 RL
       apply textWord(0) RL
       here takeReference=0 RL
       here textWord(0) RL
       now takeReference=0 RL
       now endOfReferences RL
       now textWord(1) T
       See endOfReferences PS
       See paragraphWithoutHeading PS
       See textWord(0) T
       clauses textWord(0) T
       3 takeReference=1(3.) RL
       the takeReference=0 RR
       the cancelRange RR
       the textWord(0) RL
       end takeReference=0 RL
       end endOfReferences RL
       end textWord(1) T
       See endOfReferences PS
       See paragraphWithoutHeading PS
       See textWord(0) T
       clause textWord(0) T
       5 takeReference=1(5.) RL
       5 textWord(1) RL
       Done endOfReferences PS
       Done paragraphWithoutHeading PS
       Done textWord(1) T
       = PS part=1 clause=6. contents=0 exceeded=0 quoted=[]
     )"},
    {"a reference list inside a definition", "def=9", 2, "",
     "Intro\n"
     "6. The \"Price\" in clause 5 means the sum.\n"
     "The \"Cost\" under clause 5 below hereof apply means it.\n"
     "The \"Fee\" in paragraph (b) of clause 4 means it.\n",
     R"(
       Intro textWord(1) T
       6 endOfReferences PS
       6 newClause(6.) PS
       The endOfReferences PS
       The paragraphWithoutHeading PS
       The textWord(0) T
       Price textWord(1) Q
       Price endOfReferences Q
       in textWord(0) AQ
       clause takeReference=0 RL
       clause textWord(0) RL
       5 takeReference=1(5.) RL
       5 textWord(0) RL
       means takeReference=0 RL
       means definitionFound[Price ] RL
       means textWord(0) RL
       the textWord(0) NW
       sum textWord(1) RL
       The endOfReferences PS
       The paragraphWithoutHeading PS
       The textWord(0) T
       Cost textWord(1) Q
       Cost endOfReferences Q
       under textWord(0) AQ
       clause takeReference=0 RL
       clause textWord(0) RL
       5 takeReference=1(5.) RL
       5 textWord(0) RL
       below takeReference=0 RL
       below textWord(0) RL
       hereof takeReference=0 RL
       hereof textWord(0) RL
       apply takeReference=0 RL
       apply endOfReferences RL
       apply textWord(0) AQ
       means definitionFound[Cost ] AQ
       means textWord(1) T
       it textWord(1) T
       The endOfReferences PS
       The paragraphWithoutHeading PS
       The textWord(0) T
       Fee textWord(1) Q
       Fee endOfReferences Q
       in textWord(0) AQ
       paragraph takeReference=0 RL
       paragraph textWord(0) RL
       b takeReference=1(b.) RL
       4 endOfReferences QR lower=4.
       means definitionFound[Fee ] AQ
       means textWord(1) T
       it textWord(1) T
       = PS part=1 clause=6. contents=0 exceeded=0 quoted=[Fee ]
     )"},
    // The reference to 5 is still pending when the document ends: the list is
    // ended there.
    {"a qualified reference at a paragraph end, and one given up there", "def=9", 2, "",
     "Intro\n"
     "6. See paragraph (b) of clause 4\n"
     "7. Next paragraph (b) of\n"
     "clause 5 here.\n",
     R"(
       Intro textWord(1) T
       6 endOfReferences PS
       6 newClause(6.) PS
       See endOfReferences PS
       See paragraphWithoutHeading PS
       See textWord(0) T
       paragraph textWord(0) T
       b takeReference=1(b.) RL
       4 endOfReferences QR lower=4.
       7 endOfReferences PS
       7 newClause(7.) PS
       Next endOfReferences PS
       Next paragraphWithoutHeading PS
       Next textWord(0) T
       paragraph textWord(0) T
       b takeReference=1(b.) RL
       of endOfReferences QR
       clause endOfReferences PS
       clause paragraphWithoutHeading PS
       clause textWord(0) T
       5 takeReference=1(5.) RL
       5 textWord(0) RL
       here takeReference=0 RL
       here textWord(1) RL
       here endOfReferences PS
       = PS part=1 clause=7. contents=0 exceeded=0 quoted=[]
     )"},
    {"legislation found only from the qualified reference", "def=9", 2, "",
     "Intro\n"
     "6. See paragraph (b) of clause 7 of the New South Wales Act here.\n",
     R"(
       Intro textWord(1) T
       6 endOfReferences PS
       6 newClause(6.) PS
       See endOfReferences PS
       See paragraphWithoutHeading PS
       See textWord(0) T
       paragraph textWord(0) T
       b takeReference=1(b.) RL
       of clearReferences QR
       clause textWord(0) T
       7 takeReference=1(7.) RL
       7 clearReferences RL
       of textWord(0) T
       the textWord(0) T
       New textWord(0) T
       South textWord(0) T
       Wales textWord(0) T
       Act textWord(0) T
       here textWord(1) T
       = PS part=1 clause=6. contents=0 exceeded=0 quoted=[]
     )"},
    {"a reference word with punctuation opens no list", "def=9", 2, "",
     "Intro\n"
     "See clause, 3 here\n",
     R"(
       Intro textWord(1) T
       See endOfReferences PS
       See paragraphWithoutHeading PS
       See textWord(0) T
       clause textWord(0) T
       3 textWord(0) T
       here textWord(1) T
       = PS part=1 clause=0. contents=0 exceeded=0 quoted=[]
     )"},
    {"a list ends at Item, Items, Page and either annexure name", "def=9", 1, "",
     "Intro\n"
     "See clause Item 4 now\n"
     "See clause Items now\n"
     "See clause Page 2 now\n"
     "See clause Schedule 2 now\n"
     "See clause Annexure B now\n"
     "See clause Other 4 now\n",
     R"(
       Intro textWord(1) T
       See endOfReferences PS
       See paragraphWithoutHeading PS
       See textWord(0) T
       clause textWord(0) T
       Item takeReference=0 RL
       Item endOfReferences RL
       Item textWord(0) T
       4 textWord(0) T
       now textWord(1) T
       See endOfReferences PS
       See paragraphWithoutHeading PS
       See textWord(0) T
       clause textWord(0) T
       Items takeReference=0 RL
       Items endOfReferences RL
       Items textWord(0) T
       now textWord(1) T
       See endOfReferences PS
       See paragraphWithoutHeading PS
       See textWord(0) T
       clause textWord(0) T
       Page takeReference=0 RL
       Page endOfReferences RL
       Page textWord(0) T
       2 textWord(0) T
       now textWord(1) T
       See endOfReferences PS
       See paragraphWithoutHeading PS
       See textWord(0) T
       clause textWord(0) T
       Schedule takeReference=0 RL
       Schedule endOfReferences RL
       Schedule textWord(1) T
       2 annexureReference(2,1) AW
       2 textWord(0) T
       now textWord(1) T
       See endOfReferences PS
       See paragraphWithoutHeading PS
       See textWord(0) T
       clause textWord(0) T
       Annexure takeReference=0 RL
       Annexure endOfReferences RL
       Annexure textWord(1) T
       B annexureReference(B,2) AW
       B textWord(0) T
       now textWord(1) T
       See endOfReferences PS
       See paragraphWithoutHeading PS
       See textWord(0) T
       clause textWord(0) T
       Other takeReference=0 RL
       Other textWord(0) RL
       4 takeReference=0 RL
       4 textWord(0) RL
       now takeReference=0 RL
       now endOfReferences RL
       now textWord(1) T
       = PS part=1 clause=0. contents=0 exceeded=0 quoted=[]
     )"},
    // A word that is all marks reads as empty, as an annexure name left empty
    // is: the list ends there, and only with a name left empty.
    {"an empty word ends a list when an annexure name is left empty", "def=9 name2=", 1, "",
     "Intro\n"
     "See clause ) now\n",
     R"(
       Intro textWord(1) T
       See endOfReferences PS
       See paragraphWithoutHeading PS
       See textWord(0) T
       clause textWord(0) T
       ~ takeReference=0 RL
       ~ endOfReferences RL
       ~ textWord(0) T
       now textWord(1) T
       = PS part=1 clause=0. contents=0 exceeded=0 quoted=[]
     )"},
    {"an empty word goes on with a list when both annexure names are given", "def=9", 1, "",
     "Intro\n"
     "See clause ) now\n",
     R"(
       Intro textWord(1) T
       See endOfReferences PS
       See paragraphWithoutHeading PS
       See textWord(0) T
       clause textWord(0) T
       ~ takeReference=0 RL
       ~ textWord(0) RL
       now takeReference=0 RL
       now textWord(1) RL
       = PS part=1 clause=0. contents=0 exceeded=0 quoted=[]
     )"},
    // The quotation's term went at its punctuation: the defining word in the
    // list has no term to define.
    {"a defining word in a list after a quotation with nothing left in it", "def=9", 1, "",
     "Intro\n"
     "The \"Land, \" in clause means all.\n",
     R"(
       Intro textWord(1) T
       The endOfReferences PS
       The paragraphWithoutHeading PS
       The textWord(0) T
       Land textWord(1) Q
       Land endOfReferences Q
       Land definitionFound[Land ] Q
       in textWord(0) AQ
       clause takeReference=0 RL
       clause textWord(0) RL
       means takeReference=0 RL
       means textWord(0) RL
       all textWord(1) RL
       = PS part=1 clause=0. contents=0 exceeded=0 quoted=[]
     )"},
    // A list opened after a quotation goes back to the quotation's state,
    // except at a paragraph end, where the next word starts a paragraph.
    {"qualified references after a quotation end at a paragraph end", "def=9", 2, "",
     "Intro\n"
     "6. The \"Term\" in clause 3 of clause 2\n"
     "7. The \"Word\" in clause 3 of\n"
     "Section 5 Scope\n",
     R"(
       Intro textWord(1) T
       6 endOfReferences PS
       6 newClause(6.) PS
       The endOfReferences PS
       The paragraphWithoutHeading PS
       The textWord(0) T
       Term textWord(1) Q
       Term endOfReferences Q
       in textWord(0) AQ
       clause takeReference=0 RL
       clause textWord(0) RL
       3 takeReference=1(3.) RL
       2 endOfReferences QR lower=2.
       7 endOfReferences PS
       7 newClause(7.) PS
       The endOfReferences PS
       The paragraphWithoutHeading PS
       The textWord(0) T
       Word textWord(1) Q
       Word endOfReferences Q
       in textWord(0) AQ
       clause takeReference=0 RL
       clause textWord(0) RL
       3 takeReference=1(3.) RL
       of endOfReferences QR
       Section endOfReferences PS
       5 endOfReferences PS
       5 newClause(5.) PS
       Scope endOfReferences PS
       Scope paragraphWithoutHeading PS
       Scope textWord(1) T
       = PS part=1 clause=5. contents=0 exceeded=0 quoted=[Word ]
     )"},
};

// takeReference=1 means that the handler accepted the word as a reference; in pass 1 the answer is
// 0 each time, so rows about accepted references must run as pass 2. Two refused words in a row
// stay in the list and the third ends it, while an accepted reference starts the count again. In
// pass 2 "3 and 4 apply here now" therefore keeps apply and here and ends at now. In pass 1 "3 to
// 5" ends at the 5, since 3 and to have used up the two.
TEST(ParserEvents, References) {
  // The closing event tells what becomes of the references. In "section 5 of the Act" and "clause
  // 2 of the definition of Price" it is clearReferences, and the number is dropped. In "paragraph
  // (b) of clause 4" it is endOfReferences at the 4, with lower=4. as the clause that (b) is
  // completed against. "3 to the end" begins a range, and the word the brings cancelRange. Item,
  // Items, Page and either annexure name end a list at once, without the two words of grace that
  // Other gets.
  for (const Case& c : kReferenceCases) check(c);
}

// The clause headings a recording shows.
std::string headingsIn(const std::string& recorded) {
  // Each clause number is added with a blank behind it, so a recording with the headings 3. and 4.
  // gives "3. 4. ", and one without headings gives an empty string.
  std::string out;
  std::size_t from = 0;
  // One round for each line. The last line has no "\n"; after it `from` is one past the size,
  // which ends the loop. An empty recording gives no round at all.
  while (from < recorded.size()) {
    // On the last line find answers npos, the largest value of its type; min brings that down to
    // the size, so the summary line is cut out like any other and the step to the next line cannot
    // wrap round to 0.
    const std::size_t end = std::min(recorded.find('\n', from), recorded.size());
    const std::string line = recorded.substr(from, end - from);
    // The leading blank makes the event name start right after the word, and the bracket ends it,
    // so no longer event name can match.
    const std::size_t at = line.find(" newClause(");
    // 11 is the length of " newClause(" with its blank and bracket. In "2 newClause(2.) PS" `at`
    // is 1, the number starts at 12 and the closing bracket is at 14, so the length is 14 - 1 - 11
    // = 2 and the text "2.". The bracket is searched for from `at` on, so one earlier in the line
    // cannot be taken.
    if (at != std::string::npos) out += line.substr(at + 11, line.find(')', at) - at - 11) + " ";
    from = end + 1;
  }
  return out;
}

// A paragraph end inside a qualified reference or right after a range word
// still starts the next paragraph. Only the second pass reaches those states,
// so otherwise it alone would miss the headings there.
TEST(ParserEvents, BothPassesSeeTheSameHeadingsAroundReferences) {
  const char* const text =
      "Intro\n"
      "3. Three\n"
      "4. See paragraph (b) of\n"
      "Section 5 Scope\n"
      "6. See clauses 3 to\n"
      "7. Seven\n"
      "8. See paragraph (b) of\n"
      "Section 9 of the New South Wales Act\n"
      "10. Ten\n";
  // All eight numbered paragraphs, with the blank that headingsIn puts behind each, the last
  // included. A heading swallowed by a reference would be missing here: without the one after the
  // first break the list would read "3. 4. 6.".
  const std::string expected = "3. 4. 5. 6. 7. 8. 9. 10. ";
  // This text has a clause 9, so the usual def=9 would make that clause the definitions section;
  // 99 is beyond every number in it. Pass 1 accepts no references and so serves as the yardstick
  // for the second pass.
  EXPECT_EQ(headingsIn(recordedEvents(text, "def=99", 1, "")), expected);
  // Kept in a variable because four checks below read the same recording. Nothing is hidden, since
  // the searches need neighbouring lines exactly as they were recorded.
  const std::string second = recordedEvents(text, "def=99", 2, "");
  EXPECT_EQ(headingsIn(second), expected);
  // In the second pass the references are still taken and let go as before.
  EXPECT_NE(
      second.find("b takeReference=1(b.) RL\nof endOfReferences QR\nSection endOfReferences PS"),
      std::string::npos);
  // The searched text spans three whole lines, so it also proves that nothing comes between them.
  // The 3 is accepted, the range word to ends its paragraph as a plain textWord(1), and the 7 then
  // starts a paragraph in state PS instead of being taken as the upper end of "3 to 7".
  EXPECT_NE(second.find("3 takeReference=1(3.) RL\nto textWord(1) RL\n7 endOfReferences PS"),
            std::string::npos);
  // Differs from the first search in a single event: here the word of gives clearReferences,
  // because the next paragraph names an Act, where the other gave endOfReferences. In both the
  // word Section comes next as a paragraph start, so dropping the reference must not cost the
  // heading 9 that follows.
  EXPECT_NE(
      second.find("b takeReference=1(b.) RL\nof clearReferences QR\nSection endOfReferences PS"),
      std::string::npos);
}

// Sub-clause tags of the terms of the definitions section.
constexpr Case kDefinitionCases[] = {
    {"terms defined in sub-clauses carry the tail of their number", "def=1", 1, "",
     "Intro\n"
     "1. Definitions\n"
     "1.1 \"Agreement\" means this deed.\n"
     "(a) first\n"
     "(b) second\n"
     "2. Next\n",
     R"(
       Intro textWord(1) T
       1 endOfReferences PS
       1 newClause(1.) PS
       Definitions endOfReferences PS
       Definitions paragraphWithoutHeading PS
       Definitions textWord(1) T
       1.1 endOfReferences PS
       1.1 newClause(1.1.) PS
       Agreement endOfReferences PS
       Agreement paragraphWithoutHeading PS
       Agreement textWord(1) Q
       Agreement endOfReferences Q
       means definitionFound[Agreement ] AQ
       means textWord(1) T
       this textWord(0) T
       deed textWord(1) T
       a endOfReferences PS
       a newClause(1.1.a.) PS
       a subclauseSuffix(1.1.a.) PS
       first endOfReferences PS
       first paragraphWithoutHeading PS
       first textWord(1) T
       b endOfReferences PS
       b newClause(1.1.b.) PS
       b subclauseSuffix(1.1.b.) PS
       second endOfReferences PS
       second paragraphWithoutHeading PS
       second textWord(1) T
       2 endOfReferences PS
       2 newClause(2.) PS
       Next endOfReferences PS
       Next paragraphWithoutHeading PS
       Next textWord(1) T
       = PS part=1 clause=2. contents=0 exceeded=0 quoted=[Agreement#.1.b.]
     )"},
    {"a sub-clause tag with no term before it", "def=1", 1, "",
     "Intro\n"
     "1. Definitions\n"
     "(a) first\n",
     R"(
       Intro textWord(1) T
       1 endOfReferences PS
       1 newClause(1.) PS
       Definitions endOfReferences PS
       Definitions paragraphWithoutHeading PS
       Definitions textWord(1) T
       a endOfReferences PS
       a newClause(1.a.) PS
       a subclauseSuffix(1.a.) PS
       first endOfReferences PS
       first paragraphWithoutHeading PS
       first textWord(1) T
       = PS part=1 clause=1.a. contents=0 exceeded=0 quoted=[#.a.]
     )"},
};

// def=1 makes clause 1 the definitions section. A lettered sub-clause there gives subclauseSuffix
// with its full number right after newClause, and the tail of that number is attached to the last
// quoted term behind a '#'. The tail leaves out the first component: 1.1.b. becomes .1.b. Each new
// sub-clause replaces the tag of the one before, so after (a) and (b) the summary shows
// [Agreement#.1.b.] and no trace of .1.a. The heading 2. lies outside the section and gives no
// suffix, but the tagged term stays.
TEST(ParserEvents, DefinitionsSection) {
  // The second row has no quotation before its sub-clause: the suffix event still comes, and the
  // tag is put behind an empty term, so 1.a. leaves [#.a.]. The row pins down that the tag does
  // not depend on a term being there.
  for (const Case& c : kDefinitionCases) check(c);
}

// Builds the long texts of the limit tests by appending `unit` over and over; 0 times gives an
// empty string. `times` must not be negative, since the cast below would turn -1 into a huge size
// for reserve.
std::string repeated(std::string_view unit, int times) {
  std::string out;
  // Reserving once avoids repeated regrowth: 32770 times the 11 characters of "SCHEDULE 1\n"
  // already make 360470. The cast comes before the multiplication so that the product is worked
  // out in size_t and not in int.
  out.reserve(unit.size() * static_cast<std::size_t>(times));
  for (int i = 0; i < times; ++i) out += unit;
  return out;
}

// The last `n` lines of a recording.
std::string lastLines(const std::string& recorded, int n) {
  // Walks back from the end, one "\n" a round. For "a\nb\nc" and n = 2, `at` goes from 5 to 3 and
  // then to 1, and the text from 2 on is "b\nc". The recording must not be empty, which its
  // summary line ensures, and must not end in "\n", or that end would count as an empty last line.
  std::size_t at = recorded.size();
  // The test for npos stops the walk when there are fewer than n lines, and the test for 0 keeps
  // at - 1 from wrapping round. Searching from at - 1 skips the "\n" found in the round before,
  // which would otherwise be found again.
  for (int i = 0; i < n && at != std::string::npos && at > 0; ++i)
    at = recorded.rfind('\n', at - 1);
  // npos means that the start was reached before n line ends were found, so the whole recording is
  // the answer. Otherwise `at` is on a "\n", and the wanted lines start one after it.
  return at == std::string::npos ? recorded : recorded.substr(at + 1);
}

// The parser's 16-bit counters stop at their largest value instead of
// wrapping round to negative values or to 0.
TEST(ParserLimits, PartNumberStopsAtItsLargestValue) {
  // The part starts at 1 and each banner adds one, so 32766 banners bring it to 32767, the largest
  // 16-bit value, and the other 4 must leave it there. Without the stop it would go on to -32768.
  // The heading at the end makes the part visible in an event as well as in the summary.
  const std::string text = "Intro\n" + repeated("SCHEDULE 1\n", 32770) + "1. One\n";
  // Every banner gives several events, and all of their kinds are hidden, the annexureHeading too.
  // What is left of more than 32000 paragraphs is the one heading and the summary, so the whole
  // recording can be compared.
  EXPECT_EQ(recordedEvents(text, "def=9", 1,
                           "textWord endOfReferences paragraphWithoutHeading annexureHeading"),
            "1 newClause(1.@32767) PS\n"
            "= PS part=32767 clause=1. contents=0 exceeded=0 quoted=[]");
}

// 40000 is well past 32767: kept in 16 bits without a stop it would read as -25536, an indent
// smaller than that of (h), and (i) would be taken for the letter after h. The number need not be
// exact, as long as it is beyond the limit.
TEST(ParserLimits, HeadingIndentDoesNotWrapToNegative) {
  // A tab after (h) counts once as its tab after and once more among the tabs
  // before (i): 32767 of those and the one after make an indent of 32768,
  // deeper than (h), so (i) is the roman sub-level.
  const std::string text = "Intro\n1.1 x\n(h)" + repeated("\t", 40000) + "(i) y\n";
  // The last heading decides the test: 1.1.h.i. means that the indent was still the deeper one,
  // while a wrapped indent would give 1.1.i., as in the heading row that has no tab. The sub-level
  // is also the clause in the summary.
  EXPECT_EQ(recordedEvents(text, "def=9", 1, "textWord endOfReferences paragraphWithoutHeading"),
            "1.1 newClause(1.1.) PS\n"
            "h newClause(1.1.h.) PS\n"
            "i newClause(1.1.h.i.) PS\n"
            "= PS part=1 clause=1.1.h.i. contents=0 exceeded=0 quoted=[]");
}

// 65536 is 2 to the 16th, the number of steps after which a 16-bit counter that wraps is back at
// its starting value. One phrase fewer or more would leave such a counter at something other than
// none, and the test would miss the fault it is there for, so keep the number exact.
TEST(ParserLimits, ForcedDefinitionsDoNotWrapToNone) {
  // Every naming phrase whose quotation runs over a paragraph end leaves the
  // quotation to come forced; 65536 of them must not count back to none.
  const std::string text =
      "Intro\n" + repeated("w called \"X\nY\n", 65536) + "The \"Term\" here.\n";
  // The word here is no defining word, so "Term" can only be found because a definition is still
  // being forced. If the counter had come back to none, the definitionFound line would be missing.
  // Only the last two lines are compared, which leaves out whatever the 65536 phrases recorded
  // before them.
  EXPECT_EQ(lastLines(recordedEvents(text, "def=9", 1,
                                     "textWord endOfReferences paragraphWithoutHeading "
                                     "paragraphEndInQuote"),
                      2),
            "Term definitionFound[Term ] AQ\n"
            "= PS part=1 clause=0. contents=0 exceeded=0 quoted=[Term ]");
}

// The same exact count as for the forced definitions: 65536 brings a wrapping 16-bit counter back
// to where it began, which here would look as if no joined term had ever been delivered. The
// closing quotation contains no comma of its own, so it depends wholly on what the earlier ones
// left in the counter.
TEST(ParserLimits, JoinedTermsDoNotWrapToNone) {
  // Each "A, B" delivers a joined term; after 65536 of them an "and" in a
  // quotation still joins.
  const std::string text =
      "Intro\n" + repeated("\"A, B\" x.\n", 65536) + "The \"D and E\" means it.\n";
  // The missing word is the sign to look for: [D E ] shows that the and joined two terms, while [D
  // and E ] would show that it was kept as part of one. The earlier quotations record their own
  // definitions, so just the last two lines are compared.
  EXPECT_EQ(
      lastLines(
          recordedEvents(text, "def=9", 1, "textWord endOfReferences paragraphWithoutHeading"), 2),
      "means definitionFound[D E ] AQ\n"
      "= PS part=1 clause=0. contents=0 exceeded=0 quoted=[D E ]");
}

// The heading counts raise the format question once per pass, at the first
// paragraph start after more than 3 headings with a first-level component
// and more than 20 with a second-level one, none with a third.
TEST(ParserEvents, ConfirmClauseFormatAfterTheHeadingCounts) {
  // Leaves newClause and confirmClauseFormat as the events to see in these texts, so that the
  // place of the question among the headings can be checked line by line. It is constexpr and
  // named once because all four recordings below must hide the same events.
  constexpr const char* kHidden = "textWord endOfReferences paragraphWithoutHeading";
  // The text and its expected headings grow side by side in the loop below, so that both always
  // agree on the numbers.
  std::string text = "Intro\n";
  std::string headings;
  // Headings 1.1 to 1.22 each count at the first and at the second level. The first limit, more
  // than 3, is passed at 1.4, so the second, more than 20, decides: it is passed at 1.21. The loop
  // runs one heading further to show that 1.22 does not raise the question again.
  for (int n = 1; n <= 22; ++n) {
    text += "1." + std::to_string(n) + " Item\n";
    // For n = 21 this is "1.21 newClause(1.21.) PS": the word as read has no full stop at its end,
    // while the clause number ends in one. The question's line must be added after this one,
    // because it comes at the word Item that follows the heading.
    headings += "1." + std::to_string(n) + " newClause(1." + std::to_string(n) + ".) PS\n";
    // The word after the 21st heading is a paragraph start of its own.
    if (n == 21) headings += "Item confirmClauseFormat PS\n";
  }
  // A heading with no second component after the question was asked: one more paragraph start at
  // which it must stay silent. It also makes the final clause 2., so the summary differs from the
  // last number of the loop.
  text += "2. Two\n";
  headings += "2 newClause(2.) PS\n";
  const std::string summary = "= PS part=1 clause=2. contents=0 exceeded=0 quoted=[]";
  // Compares the complete recording, so this proves three things together: the question is asked,
  // it comes right after 1.21, and it comes only once. The same headings and summary serve for
  // pass 2 below.
  EXPECT_EQ(recordedEvents(text, "def=9", 1, kHidden), headings + summary);
  // Pass 2 starts the counts afresh and asks again.
  EXPECT_EQ(recordedEvents(text, "def=9", 2, kHidden), headings + summary);

  // One third-level heading, or only 20 second-level ones: no question.
  const auto numbered = [](int last, std::string_view afterFirst) {
    std::string out = "Intro\n";
    // The numbers run from 1.1 up to and including 1.`last`, so `last` is at the same time the
    // count of second-level headings in the text.
    for (int n = 1; n <= last; ++n) {
      out += "1." + std::to_string(n) + " Item\n";
      // Placed behind 1.1, an "(a) x" line becomes the heading 1.1.a. and so counts at the third
      // level long before the second-level count reaches its limit. An empty string leaves the
      // text with two levels.
      if (n == 1) out += afterFirst;
    }
    // The two closing headings add paragraph starts behind the last numbered item, so a question
    // that came late would still have a place to appear. They raise the first-level count alone
    // and leave the second-level count as it is.
    return out + "2. Two\n3. Three\n";
  };
  // With 22 second-level headings both lower limits are passed, just as in the text above that
  // does raise the question. The single 1.1.a. is the only reason for its absence, so this
  // isolates the condition on the third level.
  EXPECT_EQ(recordedEvents(numbered(22, "(a) x\n"), "def=9", 1, kHidden).find("confirm"),
            std::string::npos);
  // 20 is not more than 20. Together with the text above, where the question follows the 21st
  // heading, this fixes the limit from both sides: a test for "at least 20" would fail here, and
  // one for "more than 21" would fail there.
  EXPECT_EQ(recordedEvents(numbered(20, ""), "def=9", 1, kHidden).find("confirm"),
            std::string::npos);
}

// A quotation that outgrows its 255 characters is abandoned at the word that
// does not fit; the closing quote mark after it is then a stray one.
TEST(ParserEvents, QuotationTooLong) {
  // Built in the form in which a quotation holds its words, each with one blank behind it, so the
  // same string serves as input text and as the expected content between square brackets.
  std::string nine;  // 25 words of 9 letters: 250 characters with their blanks
  for (int i = 0; i < 25; ++i) nine += "Wordsnine ";
  // "Abcd" still fits (250 + 4 + 2 = 256), "Xyz" no longer does.
  const std::string text = "Intro\nThe \"" + nine + "Abcd Xyz End\" means it.\n";
  // After the 250 characters "Abcd" and its blank make 255, and "Xyz" would need 255 + 3 + 2 =
  // 260, over the 256 that "Abcd" just reached. quoteTooLong reports what was held up to there,
  // and the summary still shows it. As the quotation was given up, the mark after End closes
  // nothing, and means finds no term: there is no definitionFound. Its textWord(0) is hidden here,
  // like those of the other words in mid-sentence.
  EXPECT_EQ(recordedEvents(text, "def=9", 1, "textWord(0)"),
            "Intro textWord(1) T\n"
            "The endOfReferences PS\n"
            "The paragraphWithoutHeading PS\n"
            "Wordsnine textWord(1) Q\n"
            "Wordsnine endOfReferences Q\n"
            "Xyz quoteTooLong[" +
                nine +
                "Abcd ] Q\n"
                "End unmatchedClosingQuote T\n"
                "it textWord(1) T\n"
                "= PS part=1 clause=0. contents=0 exceeded=0 quoted=[" +
                nine + "Abcd ]");
  // A closing word that does not fit is dropped without a fault.
  const std::string closing = "Intro\nThe \"" + nine + "Abcd Xyz\" means it.\n";
  // The only change to the text is that "Xyz" now carries the closing mark. The word is left out,
  // the quotation closes as usual, and means defines the 255 characters held. quoteTooLong and
  // unmatchedClosingQuote are not among the hidden events, so their absence from the expected
  // lines is part of the check.
  EXPECT_EQ(recordedEvents(closing, "def=9", 1, "textWord endOfReferences paragraphWithoutHeading"),
            "means definitionFound[" + nine +
                "Abcd ] AQ\n"
                "= PS part=1 clause=0. contents=0 exceeded=0 quoted=[" +
                nine + "Abcd ]");
}

}  // namespace
}  // namespace qiv::parsertest
