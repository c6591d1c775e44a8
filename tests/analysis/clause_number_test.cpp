// The clause number recogniser over the six numbering styles: one row a word,
// with the record before and after.
#include "backend/analysis/clause_number.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/analysis/clause_formats.h"
#include "tests/support/corpus.h"

namespace qiv::analysis {
namespace {

using testing::clauseFormat;

// One state of a ClauseNumber, used both to set the record up before a reading and to check it
// afterwards. The text ends each component with a full stop whatever marks the word used, so
// "3.2(a)" stands as "3.2.a.".
struct Record {
  const char* text;
  // One value a level; values a row leaves out are zero. A level that the word skips is zero too:
  // "3(a)" in preset A gives {3, 0, 'a'} while its text is "3.a.", so the level of a component
  // cannot be told from the text alone.
  ClauseKey key;
  // Counted from 0, so {3, 2, 'a'} is at level 2.
  int level;
  // The level of the last component in text. appendComponent works out from it how many components
  // to cut, so it has to agree with text.
  int textLevel;
};

// One reading and what it must leave behind. Rows are filled by position: the members with
// defaults may be left off at the end, but a row that needs a late one spells out those before it,
// as "three letters allowed" writes "", 0, 0, 0, 40 to reach its maxAlphaLength of 3. A new member
// put in the middle would shift the values of such rows.
struct Case {
  const char* what;
  char format;  // 'A' to 'F', or 'R' (see clause_formats.h)
  // '1' reads a heading, '2' a reference, '9' a pending number. The mode changes the outcome for
  // the same word: with {3, 2} in hand "(i)" is the roman numeral {3, 2, 0, 1} in mode '2' and the
  // letter {3, 2, 'i'} in mode '9'.
  char mode;
  Record before;
  const char* word;
  // The word after the number, which can turn the reading down: "3" before "days" is a period and
  // no clause, and "10.00" before "am" is a time.
  const char* next;
  // The number of components read, so 3 for "3.2(a)"; 0 for no number; -1 when a reference stops
  // at a dash, as in "4-7".
  int result;
  // Checked after failures too, because a result of 0 does not mean an untouched record. "3.2(a"
  // fails at the open bracket and leaves the 3.2 it had already stored.
  Record after;
  // Empty does not rule out a range: "4-" returns -1 with nothing after the dash, so the result
  // has to be looked at as well.
  const char* rest = "";  // rangeContinuation after a result of -1
  // Non-zero when the word closes its paragraph. The next word then no longer counts against the
  // number: "3" before "days" gives 0 without it and 1 with it.
  int endsParagraph = 0;
  // Compared with lastHeadingTabs to settle an "(i)" that could be a letter or a roman numeral.
  // After (h) with equal tabs it is the next letter, 3.2.i.; with 2 tabs against 1 it goes one
  // level deeper, 3.2.h.i.
  int headingTabs = 0;
  int lastHeadingTabs = 0;
  // Limits the top-level number, not the deeper ones: with 40 here, preset B still reads
  // "40.30000.30000.30000.30". Rows about the size of a key raise it to 32767, or this limit would
  // turn the number down first.
  int maxClauseNumber = 40;
  // The most letters an alphabetic component may have. "(abc)" is no number with 2; with 3 it is
  // 10 * 1296 + 11 * 36 + 12 = 13368.
  int maxAlphaLength = 2;
  // The empty default is compared as well, so a row without a report checks that the reading wrote
  // nothing.
  const char* report = "";  // what the report stream receives
};

// Expected values follow from the numbering rules; 'a' = 97, 'A' = 65, two
// letters count as a base-36 number (aa = 370), 12A = 1254, 12B = 1256.
constexpr Case kCases[] = {
    // clang-format off
    // Preset A, headings.
    {"next sub-clause", 'A', '1', {"3.1.", {3, 1}, 1, 1}, "3.2.", "The", 2, {"3.2.", {3, 2}, 1, 1}},
    {"top level after sub-clauses", 'A', '1', {"3.2.a.", {3, 2, 'a'}, 2, 2}, "4.", "The", 1,
     {"4.", {4}, 0, 0}},
    {"above maxClauseNumber", 'A', '1', {"40.", {40}, 0, 0}, "41", "The", 0, {"40.", {40}, 0, 0}},
    {"a period in days", 'A', '1', {"2.", {2}, 0, 0}, "3", "days", 0, {"2.", {2}, 0, 0}},
    {"a date in May", 'A', '1', {"2.", {2}, 0, 0}, "3", "May", 0, {"2.", {2}, 0, 0}},
    {"the verb may", 'A', '1', {"2.", {2}, 0, 0}, "3", "may", 1, {"3.", {3}, 0, 0}},
    {"MAY is the month", 'A', '1', {"2.", {2}, 0, 0}, "3", "MAY", 0, {"2.", {2}, 0, 0}},
    {"unit words in any case", 'A', '1', {"2.", {2}, 0, 0}, "3", "KVA", 0, {"2.", {2}, 0, 0}},
    {"times the next clause", 'A', '1', {"3.", {3}, 0, 0}, "4", "x", 1, {"4.", {4}, 0, 0}},
    {"a product", 'A', '1', {"2.", {2}, 0, 0}, "4", "x", 0, {"2.", {2}, 0, 0}},
    {"a product with X", 'A', '1', {"2.", {2}, 0, 0}, "4", "X", 0, {"2.", {2}, 0, 0}},
    {"a quotient", 'A', '1', {"2.", {2}, 0, 0}, "4", "/2", 0, {"2.", {2}, 0, 0}},
    {"a sum", 'A', '1', {"2.", {2}, 0, 0}, "4", "+", 0, {"2.", {2}, 0, 0}},
    {"a difference", 'A', '1', {"2.", {2}, 0, 0}, "4", "-1", 0, {"2.", {2}, 0, 0}},
    {"multiplied", 'A', '1', {"2.", {2}, 0, 0}, "4", "Multiplied", 0, {"2.", {2}, 0, 0}},
    {"divided", 'A', '1', {"2.", {2}, 0, 0}, "4", "DIVIDED", 0, {"2.", {2}, 0, 0}},
    {"a word starting with x", 'A', '1', {"3.", {3}, 0, 0}, "4", "xylophones", 1,
     {"4.", {4}, 0, 0}},
    {"a time", 'A', '1', {"9.", {9}, 0, 0}, "10.00", "am", 0, {"10.00.", {10}, 1, 1}},
    {"a time in the afternoon", 'A', '1', {"9.", {9}, 0, 0}, "10.00", "P.M.", 0,
     {"10.00.", {10}, 1, 1}},
    {"a time without its final full stop", 'A', '1', {"9.", {9}, 0, 0}, "10.00", "a.m", 0,
     {"10.00.", {10}, 1, 1}},
    {"half past ten is a clause", 'A', '1', {"9.", {9}, 0, 0}, "10.30", "am", 2,
     {"10.30.", {10, 30}, 1, 1}},
    {"10.00 without am", 'A', '1', {"9.", {9}, 0, 0}, "10.00", "The", 2, {"10.00.", {10}, 1, 1}},
    {"10.00 hours", 'A', '1', {"9.", {9}, 0, 0}, "10.00", "hours", 0, {"9.", {9}, 0, 0}},
    {"no closing full stop", 'A', '1', {"2.", {2}, 0, 0}, "3", "The", 1, {"3.", {3}, 0, 0}},
    {"tolerated comma", 'A', '1', {"2.", {2}, 0, 0}, "3,", "The", 1, {"3.", {3}, 0, 0}},
    {"tolerated bracket and full stop", 'A', '1', {"2.", {2}, 0, 0}, "3).", "The", 1,
     {"3.", {3}, 0, 0}},
    {"a mark that is the whole component", 'A', '1', {"2.", {2}, 0, 0}, ",", "The", 0,
     {"2.", {2}, 0, 0}},
    {"a mark that starts the word", 'A', '1', {"2.", {2}, 0, 0}, ",5", "The", 0, {"2.", {2}, 0, 0}},
    {"a mark that starts a component", 'A', '2', {"2.", {2}, 0, 0}, "3.,5", "and", 0,
     {"3.", {3}, 0, 0}},
    {"a mark inside the number", 'A', '1', {"2.", {2}, 0, 0}, "3,45", "The", 0, {"2.", {2}, 0, 0}},
    {"a dash is no stop in a heading", 'A', '1', {"2.", {2}, 0, 0}, "4-7", "The", 0,
     {"2.", {2}, 0, 0}},
    {"a letter straight after the clause number", 'A', '1', {"2.", {2}, 0, 0}, "3(a)", "The", 2,
     {"3.a.", {3, 0, 'a'}, 2, 2}},
    {"three components", 'A', '1', {"3.1.", {3, 1}, 1, 1}, "3.2(a)", "The", 3,
     {"3.2.a.", {3, 2, 'a'}, 2, 2}},
    {"(i) straight after 3.2 is a letter", 'A', '1', {"3.1.", {3, 1}, 1, 1}, "3.2(i)", "The", 3,
     {"3.2.i.", {3, 2, 'i'}, 2, 2}},
    {"an unclosed bracket", 'A', '1', {"3.1.", {3, 1}, 1, 1}, "3.2(a", "The", 0,
     {"3.2.", {3, 2}, 1, 1}},
    {"(i) after (h)", 'A', '1', {"3.2.h.", {3, 2, 'h'}, 2, 2}, "(i)", "The", 1,
     {"3.2.i.", {3, 2, 'i'}, 2, 2}},
    {"indented (i) after (h)", 'A', '1', {"3.2.h.", {3, 2, 'h'}, 2, 2}, "(i)", "The", 1,
     {"3.2.h.i.", {3, 2, 'h', 1}, 3, 3}, "", 0, 2, 1},
    {"(i) after (c)", 'A', '1', {"3.2.c.", {3, 2, 'c'}, 2, 2}, "(i)", "The", 1,
     {"3.2.c.i.", {3, 2, 'c', 1}, 3, 3}},
    {"(ii) after (h)", 'A', '1', {"3.2.h.", {3, 2, 'h'}, 2, 2}, "(ii)", "The", 1,
     {"3.2.h.ii.", {3, 2, 'h', 2}, 3, 3}},
    {"(v) after (u)", 'A', '1', {"3.2.u.", {3, 2, 'u'}, 2, 2}, "(v)", "The", 1,
     {"3.2.v.", {3, 2, 'v'}, 2, 2}},
    {"(v) after (iv)", 'A', '1', {"3.2.h.iv.", {3, 2, 'h', 4}, 3, 3}, "(v)", "The", 1,
     {"3.2.h.v.", {3, 2, 'h', 5}, 3, 3}},
    {"(I) after (H)", 'A', '1', {"3.2.a.i.H.", {3, 2, 'a', 1, 'H'}, 4, 4}, "(I)", "The", 1,
     {"3.2.a.i.I.", {3, 2, 'a', 1, 'I'}, 4, 4}},
    {"(I) after (C)", 'A', '1', {"3.2.a.i.C.", {3, 2, 'a', 1, 'C'}, 4, 4}, "(I)", "The", 1,
     {"3.2.a.i.C.I.", {3, 2, 'a', 1, 'C', 1}, 5, 5}},
    {"(j) after (i) is no roman numeral", 'A', '1', {"3.2.i.", {3, 2, 'i'}, 2, 2}, "(j)", "The", 1,
     {"3.2.j.", {3, 2, 'j'}, 2, 2}},
    {"two letters", 'A', '1', {"3.2.z.", {3, 2, 'z'}, 2, 2}, "(aa)", "The", 1,
     {"3.2.aa.", {3, 2, 370}, 2, 2}},
    {"upper-case letters at a lower-case level", 'A', '1', {"3.2.z.", {3, 2, 'z'}, 2, 2}, "(Ab)",
     "The", 0, {"3.2.z.", {3, 2, 'z'}, 2, 2}},
    {"three letters", 'A', '1', {"3.2.z.", {3, 2, 'z'}, 2, 2}, "(abc)", "The", 0,
     {"3.2.z.", {3, 2, 'z'}, 2, 2}},
    {"three letters allowed", 'A', '1', {"3.2.z.", {3, 2, 'z'}, 2, 2}, "(abc)", "The", 1,
     {"3.2.abc.", {3, 2, 13368}, 2, 2}, "", 0, 0, 0, 40, 3},
    {"a bracket without closing", 'A', '1', {"3.2.", {3, 2}, 1, 1}, "(a", "The", 0,
     {"3.2.", {3, 2}, 1, 1}},
    {"a trailing mark needs RNullAllowed", 'A', '1', {"3.2.", {3, 2}, 1, 1}, "(a,)", "The", 0,
     {"3.2.", {3, 2}, 1, 1}},
    {"closing marks after the number", 'A', '1', {"3.2.", {3, 2}, 1, 1}, "(a),", "The", 1,
     {"3.2.a.", {3, 2, 'a'}, 2, 2}},
    {"only closing marks", 'A', '1', {"3.2.a.", {3, 2, 'a'}, 2, 2}, ").", "The", 0,
     {"3.2.a.", {3, 2, 'a'}, 2, 2}},
    {"a unit word after a sub-clause number", 'A', '1', {"3.1.", {3, 1}, 1, 1}, "3.5", "percent",
     0, {"3.1.", {3, 1}, 1, 1}},
    // Preset A, references.
    {"partial reference", 'A', '2', {"3.2.a.", {3, 2, 'a'}, 2, 2}, "(b)", "and", 1,
     {"3.2.b.", {3, 2, 'b'}, 2, 2}},
    {"reference one level up", 'A', '2', {"3.2.a.", {3, 2, 'a'}, 2, 2}, "3.4", "and", 2,
     {"3.4.", {3, 4}, 1, 1}},
    {"range in one word", 'A', '2', {"3.2.", {3, 2}, 1, 1}, "4-7", "and", -1, {"4.", {4}, 0, 0},
     "7"},
    {"range of sub-clauses", 'A', '2', {"5.", {5}, 0, 0}, "3.1-3.4", "and", -1,
     {"3.1.", {3, 1}, 1, 1}, "3.4"},
    {"range after a bracket", 'A', '2', {"3.2.", {3, 2}, 1, 1}, "(a)-(c)", "and", -1,
     {"3.2.a.", {3, 2, 'a'}, 2, 2}, "(c)"},
    {"dash at the end", 'A', '2', {"3.2.", {3, 2}, 1, 1}, "4-", "and", -1, {"4.", {4}, 0, 0}, ""},
    {"dash at the start", 'A', '2', {"3.2.", {3, 2}, 1, 1}, "-4", "and", 0, {"3.2.", {3, 2}, 1, 1}},
    {"dash inside a component", 'A', '2', {"3.2.", {3, 2}, 1, 1}, "3.2.-4", "and", 0,
     {"3.", {3}, 0, 0}},
    {"(i) after (h), reference", 'A', '2', {"3.2.h.", {3, 2, 'h'}, 2, 2}, "(i)", "and", 1,
     {"3.2.i.", {3, 2, 'i'}, 2, 2}},
    {"(i) after (c), reference", 'A', '2', {"3.2.c.", {3, 2, 'c'}, 2, 2}, "(i)", "and", 1,
     {"3.2.c.i.", {3, 2, 'c', 1}, 3, 3}},
    {"(i) with no letter in hand", 'A', '2', {"3.2.", {3, 2}, 1, 1}, "(i)", "and", 1,
     {"3.2.i.", {3, 2, 0, 1}, 3, 3}},
    {"(i) with no letter in hand, pending", 'A', '9', {"3.2.", {3, 2}, 1, 1}, "(i)", "and", 1,
     {"3.2.i.", {3, 2, 'i'}, 2, 2}},
    {"days, reference", 'A', '2', {"2.", {2}, 0, 0}, "3", "days", 0, {"2.", {2}, 0, 0}},
    {"days at a paragraph end", 'A', '2', {"2.", {2}, 0, 0}, "3", "days", 1, {"3.", {3}, 0, 0}, "",
     1},
    {"May, reference", 'A', '2', {"2.", {2}, 0, 0}, "3", "May", 0, {"2.", {2}, 0, 0}},
    {"may, reference", 'A', '2', {"2.", {2}, 0, 0}, "3", "may", 1, {"3.", {3}, 0, 0}},
    {"days after a sub-clause number, reference", 'A', '2', {"2.", {2}, 0, 0}, "3.1", "days", 0,
     {"2.", {2}, 0, 0}},
    {"no sum check in references", 'A', '2', {"2.", {2}, 0, 0}, "4", "x", 1, {"4.", {4}, 0, 0}},
    {"above maxClauseNumber, reference", 'A', '2', {"2.", {2}, 0, 0}, "41", "and", 0,
     {"2.", {2}, 0, 0}},
    {"a number too big for a key", 'A', '2', {"2.", {2}, 0, 0}, "3.40000", "shares", 0,
     {"3.", {3}, 0, 0}},
    {"40000 shares", 'A', '2', {"2.", {2}, 0, 0}, "40000", "shares", 0, {"2.", {2}, 0, 0}, "", 0,
     0, 0, 32767},
    {"the largest key", 'A', '2', {"2.", {2}, 0, 0}, "32767", "and", 1, {"32767.", {32767}, 0, 0},
     "", 0, 0, 0, 32767},
    {"65537 is not 1", 'A', '2', {"2.", {2}, 0, 0}, "65537", "and", 0, {"2.", {2}, 0, 0}, "", 0, 0,
     0, 32767},
    {"leading zeros", 'A', '2', {"2.", {2}, 0, 0}, "00000000000012", "and", 1,
     {"000000000.", {12}, 0, 0}},
    // Preset B.
    {"three levels", 'B', '1', {"1.1.", {1, 1}, 1, 1}, "1.1.1", "The", 3,
     {"1.1.1.", {1, 1, 1}, 2, 2}},
    {"back to the top", 'B', '1', {"1.1.1.", {1, 1, 1}, 2, 2}, "2.", "The", 1, {"2.", {2}, 0, 0}},
    {"no letters", 'B', '1', {"1.1.", {1, 1}, 1, 1}, "(a)", "The", 0, {"1.1.", {1, 1}, 1, 1}},
    {"a heading below a level in use", 'B', '1', {"3.2.", {3, 2}, 1, 1}, ".5", "The", 1,
     {"3.2.5.", {3, 2, 5}, 2, 2}},
    {"deeper while not greater", 'B', '1', {"3.2.7.", {3, 2, 7}, 2, 2}, ".5", "The", 1,
     {"3.2.7.5.", {3, 2, 7, 5}, 3, 3}},
    {"equal to the number held", 'B', '1', {"3.2.5.", {3, 2, 5}, 2, 2}, ".5", "The", 1,
     {"3.2.5.5.", {3, 2, 5, 5}, 3, 3}},
    {"greater than the number held", 'B', '1', {"3.2.4.", {3, 2, 4}, 2, 2}, ".5", "The", 1,
     {"3.2.5.", {3, 2, 5}, 2, 2}},
    {"no level in use below the top", 'B', '1', {"3.", {3}, 0, 0}, ".5", "The", 1,
     {"3.5.", {3, 5}, 1, 1}},
    {"out of levels", 'B', '1', {"3.2.7.9.9.9.", {3, 2, 7, 9, 9, 9}, 5, 5}, ".5", "The", 0,
     {"3.2.7.9.9.9.", {3, 2, 7, 9, 9, 9}, 5, 5}},
    {"as long as a text can be", 'B', '2', {"1.", {1}, 0, 0}, "40.30000.30000.30000.30", "and", 5,
     {"40.30000.30000.30000.30.", {40, 30000, 30000, 30000, 30}, 4, 4}},
    {"clause number too long", 'B', '2', {"1.", {1}, 0, 0}, "40.30000.30000.30000.300", "and", 5,
     {"40.30000.30000.30000.", {40, 30000, 30000, 30000, 300}, 4, 4}, "", 0, 0, 0, 40, 2,
     " *** 40.30000.30000.30000. - clause number too long\n"},
    // Preset C.
    {"a letter after the number", 'C', '1', {"2.c.", {2, 'c'}, 1, 1}, "3(i)", "The", 2,
     {"3.i.", {3, 'i'}, 1, 1}},
    {"full stop before the bracket", 'C', '1', {"2.", {2}, 0, 0}, "3.(a)", "The", 2,
     {"3.a.", {3, 'a'}, 1, 1}},
    {"(i) after (h), C", 'C', '1', {"3.h.", {3, 'h'}, 1, 1}, "(i)", "The", 1,
     {"3.i.", {3, 'i'}, 1, 1}},
    {"(i) after (c), C", 'C', '1', {"3.c.", {3, 'c'}, 1, 1}, "(i)", "The", 1,
     {"3.c.i.", {3, 'c', 1}, 2, 2}},
    {"indented (i) after (h), C", 'C', '1', {"3.h.", {3, 'h'}, 1, 1}, "(i)", "The", 1,
     {"3.h.i.", {3, 'h', 1}, 2, 2}, "", 0, 1, 0},
    {"(I) after (C), C", 'C', '2', {"3.a.i.C.", {3, 'a', 1, 'C'}, 3, 3}, "(I)", "and", 1,
     {"3.a.i.C.I.", {3, 'a', 1, 'C', 1}, 4, 4}},
    {"range after a letter", 'C', '2', {"5.", {5}, 0, 0}, "3(a)-(c)", "and", -1,
     {"3.a.", {3, 'a'}, 1, 1}, "(c)"},
    // Preset D.
    {"a lettered part", 'D', '1', {"0.", {}, 0, 0}, "A.", "The", 1, {"A.", {'A'}, 0, 0}},
    {"the next part", 'D', '1', {"A.1.1.", {'A', 1, 1}, 2, 2}, "B.", "The", 1, {"B.", {'B'}, 0, 0}},
    {"a part needs its full stop", 'D', '1', {"A.", {'A'}, 0, 0}, "B", "The", 0,
     {"A.", {'A'}, 0, 0}},
    {"a clause in a part", 'D', '1', {"A.", {'A'}, 0, 0}, "1.", "The", 1, {"A.1.", {'A', 1}, 1, 1}},
    {"N.M under clause N", 'D', '1', {"A.1.", {'A', 1}, 1, 1}, "1.1", "The", 2,
     {"A.1.1.", {'A', 1, 1}, 2, 2}},
    {"the next clause's first sub-clause", 'D', '1', {"A.1.3.", {'A', 1, 3}, 2, 2}, "2.1", "The",
     2, {"A.2.1.", {'A', 2, 1}, 2, 2}},
    {"a number under a letter", 'D', '1', {"A.1.1.a.", {'A', 1, 1, 'a'}, 3, 3}, "(1)", "The", 1,
     {"A.1.1.a.1.", {'A', 1, 1, 'a', 1}, 4, 4}},
    {"part I after part H", 'D', '1', {"H.", {'H'}, 0, 0}, "I.", "The", 1, {"I.", {'I'}, 0, 0}},
    {"part I after part C", 'D', '1', {"C.", {'C'}, 0, 0}, "I.", "The", 1, {"I.", {'I'}, 0, 0}},
    {"(i) after (c) without a roman level", 'D', '2', {"A.1.1.c.", {'A', 1, 1, 'c'}, 3, 3}, "(i)",
     "and", 0, {"A.1.1.c.", {'A', 1, 1, 'c'}, 3, 3}},
    {"(i) after (h), D", 'D', '2', {"A.1.1.h.", {'A', 1, 1, 'h'}, 3, 3}, "(i)", "and", 1,
     {"A.1.1.i.", {'A', 1, 1, 'i'}, 3, 3}},
    {"a time needs two components", 'D', '1', {"A.", {'A'}, 0, 0}, "0.", "am", 1,
     {"A.0.", {'A'}, 1, 1}},
    {"a time is only looked for at level 1", 'D', '1', {"A.9.", {'A', 9}, 1, 1}, "10.00", "am", 2,
     {"A.10.00.", {'A', 10}, 2, 2}},
    // Preset E.
    {"five components", 'E', '1', {"3.1.", {3, 1}, 1, 1}, "3.2(a)(1)(A)", "The", 5,
     {"3.2.a.1.A.", {3, 2, 'a', 1, 'A'}, 4, 4}},
    {"a number under a letter, E", 'E', '1', {"3.2.a.", {3, 2, 'a'}, 2, 2}, "(1)", "The", 1,
     {"3.2.a.1.", {3, 2, 'a', 1}, 3, 3}},
    {"(I) after (C) without a roman level", 'E', '2', {"3.2.a.1.C.", {3, 2, 'a', 1, 'C'}, 4, 4},
     "(I)", "and", 0, {"3.2.a.1.C.", {3, 2, 'a', 1, 'C'}, 4, 4}},
    {"a bracketed number too big for a key", 'E', '2', {"3.2.a.", {3, 2, 'a'}, 2, 2}, "(65537)",
     "and", 0, {"3.2.a.", {3, 2, 'a'}, 2, 2}},
    // Preset F.
    {"a lettered clause", 'F', '1', {"12.", {1200}, 0, 0}, "12A.", "The", 1,
     {"12A.", {1254}, 0, 0}},
    {"the next letter", 'F', '1', {"12A.", {1254}, 0, 0}, "12B", "The", 1, {"12B.", {1256}, 0, 0}},
    {"two letters after the number", 'F', '1', {"12A.", {1254}, 0, 0}, "12AB", "The", 1,
     {"12AB.", {1260}, 0, 0}},
    {"a bracketed number", 'F', '1', {"12A.", {1254}, 0, 0}, "(1)", "The", 1,
     {"12A.1.", {1254, 100}, 1, 1}},
    {"a letter and a number", 'F', '1', {"12A.1.", {1254, 100}, 1, 1}, "(a1)", "The", 1,
     {"12A.1.a1.", {1254, 100, 11}, 2, 2}},
    {"a letter alone", 'F', '1', {"12A.1.", {1254, 100}, 1, 1}, "(c)", "The", 1,
     {"12A.1.c.", {1254, 100, 30}, 2, 2}},
    {"(i) is a letter-number", 'F', '1', {"12A.1.a1.", {1254, 100, 11}, 2, 2}, "(i)", "The", 1,
     {"12A.1.i.", {1254, 100, 90}, 2, 2}},
    {"(ii) is a letter-number", 'F', '1', {"12A.1.a1.", {1254, 100, 11}, 2, 2}, "(ii)", "The", 1,
     {"12A.1.ii.", {1254, 100, 90}, 2, 2}},
    {"lower-case letter after the number", 'F', '1', {"12.", {1200}, 0, 0}, "12a", "The", 0,
     {"12.", {1200}, 0, 0}},
    {"unit words do not guard lettered numbers", 'F', '1', {"2.", {200}, 0, 0}, "3", "days", 1,
     {"3.", {300}, 0, 0}},
    {"the largest number with letters", 'F', '1', {"2.", {200}, 0, 0}, "327A", "The", 1,
     {"327A.", {32754}, 0, 0}},
    {"a letter past the largest key", 'F', '1', {"2.", {200}, 0, 0}, "327Z", "The", 0,
     {"2.", {200}, 0, 0}},
    {"a number above 327", 'F', '1', {"2.", {200}, 0, 0}, "328", "The", 0, {"2.", {200}, 0, 0}},
    {"bracket after a lettered number", 'F', '2', {"2.", {200}, 0, 0}, "12A)", "and", 1,
     {"12A.", {1254}, 0, 0}},
    {"bracket after a plain number", 'F', '2', {"2.", {200}, 0, 0}, "12)", "and", 1,
     {"12.", {1200}, 0, 0}},
    {"the largest letter-number", 'F', '2', {"12.1.", {1200, 100}, 1, 1}, "(a32757)", "and", 1,
     {"12.1.a32757.", {1200, 100, 32767}, 2, 2}},
    {"a letter-number past the largest key", 'F', '2', {"12.1.", {1200, 100}, 1, 1}, "(a32758)",
     "and", 0, {"12.1.", {1200, 100}, 1, 1}},
    // Made-up format L: letters that may end without their closing bracket.
    {"a stray mark after a lower-case letter", 'L', '2', {"b.", {'b'}, 0, 0}, "a,", "and", 1,
     {"a.", {'a'}, 0, 0}},
    {"an upper-case letter", 'L', '2', {"b.", {'b'}, 0, 0}, "a)(B", "and", 2,
     {"a.B.", {'a', 'B'}, 1, 1}},
    {"no stray mark after an upper-case letter", 'L', '2', {"b.", {'b'}, 0, 0}, "a)(B,", "and", 0,
     {"a.", {'a'}, 0, 0}},

    // Made-up format R: Arabic levels without opening characters.
    {"past the top, under a level in use", 'R', '1', {"3.2.", {3, 2}, 1, 1}, "45.", "The", 1,
     {"3.2.45.", {3, 2, 45}, 2, 2}},
    {"past the top, under an empty level", 'R', '1', {"3.", {3}, 0, 0}, "45.", "The", 1,
     {"3.45.", {3, 45}, 1, 1}},
    {"past the top, no deeper level left", 'R', '1', {"3.2.50.", {3, 2, 50}, 2, 2}, "45.", "The",
     0, {"3.2.50.", {3, 2, 50}, 2, 2}},
    {"a product under a level in use", 'R', '1', {"2.2.", {2, 2}, 1, 1}, "5", "x", 1,
     {"2.2.5.", {2, 2, 5}, 2, 2}},
    {"a reference passes over a level in use", 'R', '2', {"3.2.", {3, 2}, 1, 1}, "45.", "and", 1,
     {"3.2.45.", {3, 2, 45}, 2, 2}},
    {"a heading follows on from a lower number", 'R', '1', {"3.2.44.", {3, 2, 44}, 2, 2}, "45.",
     "The", 1, {"3.2.45.", {3, 2, 45}, 2, 2}},
    {"a reference passes over every level in use", 'R', '2', {"3.2.44.", {3, 2, 44}, 2, 2}, "45.",
     "and", 0, {"3.2.44.", {3, 2, 44}, 2, 2}},
    // clang-format on
};

// The surroundings of the records under test. GoogleTest builds a new fixture for each test, so
// neither the settings nor the counter in the context carry over from one test to the next; inside
// one test they do.
class RecogniseTest : public ::testing::Test {
 protected:
  // The context reads its settings from this object, so a test can change the format or a limit
  // between two readings and the next reading follows it.
  shared::ControlPanel panel;
  std::ostringstream report;
  // Declared last because members are built in the order of declaration: the panel and the stream
  // it is given must exist by then.
  ClauseContext context{panel, report};
};

// Each case is read twice: by recognise, and by mayRead and then, for a word
// it lets through, recogniseReadable (as the heading tracker reads); a word
// mayRead turns down must be no number and leave the record as it was.
TEST_F(RecogniseTest, Table) {
  // The flag picks the way of reading for the whole table, so both ways are held to the same
  // expected values.
  for (const bool afterMayRead : {false, true}) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(::testing::Message() << c.what << ": format " << c.format << ", mode " << c.mode
                                        << ", word '" << c.word << "' before '" << c.next << "'"
                                        << (afterMayRead ? ", after mayRead" : ""));
      // The format and both limits are set anew for each row, so that a raised limit such as 32767
      // does not leak into the rows after it.
      panel.clauseFormat = clauseFormat(c.format);
      panel.maxClauseNumber = static_cast<std::int16_t>(c.maxClauseNumber);
      panel.maxAlphaLength = static_cast<std::int16_t>(c.maxAlphaLength);
      // Empties the stream, or the "clause number too long" line of one row would be compared
      // again in the next.
      report.str("");
      // A new record for each row, as its mode is given at construction. The constructor empties
      // the other fields, so the state before the reading has to be filled in after it.
      ClauseNumber record(c.mode, context);
      record.text = c.before.text;
      record.key = c.before.key;
      record.level = static_cast<std::int16_t>(c.before.level);
      record.textLevel = static_cast<std::int16_t>(c.before.textLevel);

      // Stays 0 when mayRead turns the word down. Such a row passes only if it expects 0 and its
      // record after equals the one before, which catches a mayRead that is too strict.
      int result = 0;
      if (!afterMayRead) {
        result =
            record.recognise(c.word, c.next, c.endsParagraph, c.headingTabs, c.lastHeadingTabs);
      } else if (record.mayRead(c.word)) {
        // Reached only after mayRead has accepted the word, which is how the two calls are meant
        // to be paired. mayRead may let through a word that turns out to be no number; the result
        // then still has to be 0.
        result = record.recogniseReadable(c.word, c.next, c.endsParagraph, c.headingTabs,
                                          c.lastHeadingTabs);
      }
      // These are expectations and not assertions, so a failing row shows the fields that differ
      // and the rows after it still run.
      EXPECT_EQ(result, c.result);
      EXPECT_EQ(record.text.view(), c.after.text);
      EXPECT_EQ(record.key, c.after.key);
      EXPECT_EQ(record.level, c.after.level);
      EXPECT_EQ(record.textLevel, c.after.textLevel);
      // Compares the characters; that the view points into the caller's word is checked in the
      // next test.
      EXPECT_EQ(record.rangeContinuation, c.rest);
      EXPECT_EQ(report.str(), c.report);
    }
  }
}

// rangeContinuation is a view, not a copy: it can be used only while the word passed to recognise
// is alive and unchanged.
TEST_F(RecogniseTest, RangeContinuationPointsIntoTheCallersWord) {
  panel.clauseFormat = clauseFormat('A');
  // A reference is needed here, since a dash does not stop the reading of a heading: "4-7" in mode
  // '1' is no number.
  ClauseNumber lower('2', context);
  // A named string, so that its characters outlive the call and their address can be compared.
  const std::string word = "3.1-3.4";
  ASSERT_EQ(lower.recognise(word, "", 0, 0, 0), -1);
  // The "3.1-" before the second number takes up offsets 0 to 3, so the rest "3.4" starts at
  // offset 4 and is 3 characters long.
  EXPECT_EQ(lower.rangeContinuation.data(), word.data() + 4);
  EXPECT_EQ(lower.rangeContinuation.size(), 3u);

  // The next reading clears it.
  ASSERT_EQ(lower.recognise("5", "", 0, 0, 0), 1);
  EXPECT_TRUE(lower.rangeContinuation.empty());
}

// An empty word returns before the counts of the last reading are cleared. A word that is not
// empty but holds no number does clear them, as MatchedCountsTheLevelsOfTheLastReading shows with
// "days".
TEST_F(RecogniseTest, EmptyWordChangesNothing) {
  panel.clauseFormat = clauseFormat('A');
  ClauseNumber record('2', context);
  // A mark set by hand, to show whether the call touched the array.
  record.matched[3] = 1;
  EXPECT_EQ(record.recognise("", "days", 0, 0, 0), 0);
  EXPECT_EQ(record.matched[3], 1);
}

// The panel keeps its default format here. With no level described in it even "1." reads as
// nothing, and the key stays zero.
TEST_F(RecogniseTest, NoFormatNoNumber) {
  ClauseNumber record('1', context);
  EXPECT_EQ(record.recognise("1.", "The", 0, 0, 0), 0);
  EXPECT_EQ(record.key, ClauseKey{});
}

// previousLevel takes the new level when a reading returns a positive count. After 0 or -1 it
// keeps its value, even if the reading has already moved level or stored components.
TEST_F(RecogniseTest, PreviousLevelFollowsOnlySuccessfulReadings) {
  panel.clauseFormat = clauseFormat('A');
  ClauseNumber record('2', context);
  // A value this reading does not give, so that the change to 2 is seen to come from the reading.
  record.previousLevel = 7;
  ASSERT_EQ(record.recognise("3.2(a)", "", 0, 0, 0), 3);
  EXPECT_EQ(record.previousLevel, 2);
  ASSERT_EQ(record.recognise("4", "days", 0, 0, 0), 0);
  EXPECT_EQ(record.previousLevel, 2);
  // The range stores its first number, 5, and level goes to 0, yet previousLevel stays at the 2 of
  // "3.2(a)". The two can therefore differ after a range.
  ASSERT_EQ(record.recognise("5-6", "", 0, 0, 0), -1);
  EXPECT_EQ(record.level, 0);
  EXPECT_EQ(record.previousLevel, 2);
  // The time check comes after both components have been stored, so the result is 0 although the
  // record has changed; previousLevel must not follow it.
  ASSERT_EQ(record.recognise("10.00", "am", 0, 0, 0), 0);
  EXPECT_EQ(record.previousLevel, 2);
}

// matched holds a count for each level that the last reading itself filled, not for those
// completed from the record. firstMatchedLevel gives the first level with a count, or -1, and
// matchedLevelCount how many levels have one. The readings build on each other, so their order
// matters.
TEST_F(RecogniseTest, MatchedCountsTheLevelsOfTheLastReading) {
  panel.clauseFormat = clauseFormat('A');
  ClauseNumber record('2', context);
  ASSERT_EQ(record.recognise("3.2(a)", "", 0, 0, 0), 3);
  EXPECT_EQ(record.firstMatchedLevel(), 0);
  EXPECT_EQ(record.matchedLevelCount(), 3);
  EXPECT_EQ(record.matched, (std::array<std::int16_t, 8>{1, 1, 1}));

  // "(b)" completes to 3.2(b), but the 3 and the 2 come from the reading before and are not
  // counted again.
  ASSERT_EQ(record.recognise("(b)", "", 0, 0, 0), 1);
  EXPECT_EQ(record.firstMatchedLevel(), 2);
  EXPECT_EQ(record.matchedLevelCount(), 1);
  EXPECT_EQ(record.matched, (std::array<std::int16_t, 8>{0, 0, 1}));

  // With the letter b in hand "(ii)" is the roman numeral at level 3, and "(C)" follows it at
  // level 4, so the first level is 3 and the count 2.
  ASSERT_EQ(record.recognise("(ii)(C)", "", 0, 0, 0), 2);
  EXPECT_EQ(record.firstMatchedLevel(), 3);
  EXPECT_EQ(record.matchedLevelCount(), 2);

  ASSERT_EQ(record.recognise("", "", 0, 0, 0), 0);
  EXPECT_EQ(record.matchedLevelCount(), 2);  // an empty word reads nothing, clears nothing
  // Not empty, so this reading starts by clearing the counts, and finding no number it leaves them
  // cleared.
  ASSERT_EQ(record.recognise("days", "", 0, 0, 0), 0);
  EXPECT_EQ(record.firstMatchedLevel(), -1);
  EXPECT_EQ(record.matchedLevelCount(), 0);
}

// The recogniser keeps what it works out about a format between readings:
// a format changed in the same run is read by its own levels, and a word
// whose first character starts no level of it reads as no number.
TEST_F(RecogniseTest, AChangedFormatIsReadByItsOwnLevels) {
  // The same record serves throughout, so that anything kept from an earlier format would show up
  // in the later readings.
  ClauseNumber record('2', context);
  panel.clauseFormat = clauseFormat('C');  // 1(a)(i)(A)(I)
  EXPECT_EQ(record.recognise("(b)", "", 0, 0, 0), 1);
  // The letter goes to level 1 of this format. No clause number has been read yet, so the top
  // level stays 0.
  EXPECT_EQ(record.key, (ClauseKey{0, 'b'}));
  // A bare letter starts no level here, because the letter levels of this format need their
  // opening bracket.
  EXPECT_EQ(record.recognise("b", "", 0, 0, 0), 0);

  panel.clauseFormat = clauseFormat('B');  // 1.1.1.1.1.1
  EXPECT_EQ(record.recognise("(b)", "", 0, 0, 0), 0);
  // A word turned down by its first character clears the counts of the earlier reading like any
  // other word that is not empty.
  EXPECT_EQ(record.matchedLevelCount(), 0);
  EXPECT_EQ(record.recognise("7.2", "", 0, 0, 0), 2);

  panel.clauseFormat = clauseFormat('L');  // a) then (B)
  // The first level of this format has no opening character, so a word may start with the letter
  // itself; digits, as in the next line, start neither of its levels.
  EXPECT_EQ(record.recognise("b)", "", 0, 0, 0), 1);
  EXPECT_EQ(record.recognise("7.2", "", 0, 0, 0), 0);

  // Going back to a format used before must work as well as going to a new one.
  panel.clauseFormat = clauseFormat('C');
  EXPECT_EQ(record.recognise("(c)", "", 0, 0, 0), 1);
  EXPECT_EQ(record.recognise("4(d)", "", 0, 0, 0), 2);
}

// A heading number that is not greater than the one held at its level moves down a level. Here 5
// does not follow 7 at level 2, so it becomes level 3, and the count must be at level 3 and not at
// the level tried first.
TEST_F(RecogniseTest, HeadingMovedDeeperCountsAtTheLevelReached) {
  panel.clauseFormat = clauseFormat('B');
  ClauseNumber current('1', context);
  current.key = {3, 2, 7};
  current.text = "3.2.7.";
  // Three components in the text mean that the last is at level 2; key, text and both levels have
  // to agree when a record is filled by hand.
  current.level = current.textLevel = 2;
  ASSERT_EQ(current.recognise(".5", "", 0, 0, 0), 1);
  EXPECT_EQ(current.firstMatchedLevel(), 3);
  EXPECT_EQ(current.matched[3], 1);
  // The component without its opening mark: ".5" leaves "5".
  EXPECT_EQ(current.componentText.view(), "5");
}

// The top-level heading that would follow the last one but passes the
// largest clause number raises the shared counter; nothing else does.
TEST_F(RecogniseTest, MaxClauseExceeded) {
  struct Row {
    char format;
    char mode;
    // The top-level value held before the reading, as the format's key stores it: 40 in preset A,
    // but 4000 for the same clause in preset F.
    std::int16_t top;
    const char* word;
    const char* next;
    int result;
    // The counter after this one reading, given that building the record set it to 0.
    int exceeded;
  };
  // Only 41 straight after 40 counts, and only as a heading that would otherwise be read: after 39
  // it does not follow, modes '2' and '9' do not count, and before "days" it is no clause. In
  // preset F the limit does not turn 41 down, and in preset D the number belongs to level 1, under
  // part A, so both are read and nothing is counted.
  constexpr Row kRows[] = {
      {'A', '1', 40, "41", "The", 0, 1},   {'A', '1', 39, "41", "The", 0, 0},
      {'A', '1', 40, "41.", "The", 0, 1},  {'A', '2', 40, "41", "The", 0, 0},
      {'A', '9', 40, "41", "The", 0, 0},   {'A', '1', 40, "41", "days", 0, 0},
      {'A', '1', 39, "40", "The", 1, 0},   {'F', '1', 4000, "41", "The", 1, 0},
      {'D', '1', 'A', "41.", "The", 1, 0},
  };
  panel.maxClauseNumber = 40;
  for (const Row& row : kRows) {
    SCOPED_TRACE(::testing::Message() << row.format << " mode " << row.mode << " after " << row.top
                                      << ": '" << row.word << "' '" << row.next << "'");
    panel.clauseFormat = clauseFormat(row.format);
    // Built inside the loop on purpose: construction sets the shared counter back to 0, so the
    // rows do not add up.
    ClauseNumber record(row.mode, context);
    record.key[0] = row.top;
    EXPECT_EQ(record.recognise(row.word, row.next, 0, 0, 0), row.result);
    EXPECT_EQ(context.maxClauseExceeded, row.exceeded);
  }
}

// The counter belongs to the context, not to a record, and building a record on that context
// clears it. A caller that wants the total has to read it before it makes or copies a
// ClauseNumber.
TEST_F(RecogniseTest, MaxClauseExceededAddsUpUntilARecordIsBuilt) {
  panel.clauseFormat = clauseFormat('A');
  ClauseNumber current('1', context);
  current.key[0] = 40;
  // The reading fails and leaves the key at 40, so the same word follows on again in the next line
  // and is counted a second time.
  current.recognise("41", "", 0, 0, 0);
  current.recognise("41", "", 0, 0, 0);
  EXPECT_EQ(context.maxClauseExceeded, 2);

  ClauseNumber copy = current;  // a copy is a construction too
  EXPECT_EQ(context.maxClauseExceeded, 0);
  EXPECT_EQ(copy.key, current.key);

  current.recognise("41", "", 0, 0, 0);
  ASSERT_EQ(context.maxClauseExceeded, 1);
  copy = current;  // assignment builds nothing
  EXPECT_EQ(context.maxClauseExceeded, 1);
  // The reset does not depend on the mode: building a pending record clears what the heading
  // record has counted.
  ClauseNumber pending('9', context);
  EXPECT_EQ(context.maxClauseExceeded, 0);
}

// A new record starts with empty texts, a zero key and both levels 0, whichever mode it is given.
TEST_F(RecogniseTest, ConstructionEmptiesTheRecord) {
  for (const char mode : {'1', '2', '3', '9'}) {
    ClauseNumber record(mode, context);
    EXPECT_EQ(record.mode, mode);
    EXPECT_TRUE(record.text.empty());
    EXPECT_TRUE(record.componentText.empty());
    EXPECT_EQ(record.level, 0);
    EXPECT_EQ(record.textLevel, 0);
    EXPECT_EQ(record.key, ClauseKey{});
  }
}

// Uses a range, since that one reading fills the texts, key, counts, levels and rangeContinuation
// together, and a field missed by the copy would show.
TEST_F(RecogniseTest, CopyKeepsEveryField) {
  panel.clauseFormat = clauseFormat('A');
  ClauseNumber original('2', context);
  // The word is a string literal, so the characters that both records' rangeContinuation points to
  // last for the whole test.
  ASSERT_EQ(original.recognise("3.2(a)-(b)", "", 0, 0, 0), -1);
  const ClauseNumber copy(original);
  EXPECT_EQ(copy.mode, '2');
  EXPECT_EQ(copy.text.view(), "3.2.a.");
  // The last component alone, without its brackets.
  EXPECT_EQ(copy.componentText.view(), "a");
  EXPECT_EQ(copy.key, original.key);
  EXPECT_EQ(copy.matched, original.matched);
  EXPECT_EQ(copy.level, 2);
  EXPECT_EQ(copy.textLevel, 2);
  EXPECT_EQ(copy.rangeContinuation, "(b)");
  // Both records share one context, and with it the panel, the stream and the counter.
  EXPECT_EQ(&copy.context(), &context);
}

// Components longer than the fields: the value is read in full, the texts
// keep what fits.
TEST_F(RecogniseTest, LongComponentsStayInTheirFields) {
  panel.clauseFormat = clauseFormat('A');
  // Raised to the largest key value, so that what turns a number down below is the size of the key
  // and not the clause limit.
  panel.maxClauseNumber = 32767;
  ClauseNumber record('2', context);
  const std::string zeros(200, '0');
  ASSERT_EQ(record.recognise(zeros + "7", "", 0, 0, 0), 1);
  EXPECT_EQ(record.key[0], 7);
  // The field keeps the first nine characters, all zeros, while the key gets the 7 at the end. The
  // value must therefore be taken from the key and not worked out from the text.
  EXPECT_EQ(record.componentText.view(), "000000000");
  EXPECT_EQ(record.text.view(), "000000000.");

  // Roman numerals: 655 l's are 32750, 656 are past the largest key.
  record.key = {3, 2, 'c'};
  // With the letter c in hand the numeral goes to level 3. Its value is 655 * 50 = 32750, which
  // still fits below 32767; one more l makes 32800.
  ASSERT_EQ(record.recognise("(" + std::string(655, 'l') + ")", "", 0, 0, 0), 1);
  EXPECT_EQ(record.key[3], 32750);
  EXPECT_EQ(record.componentText.view(), "lllllllll");
  // The successful reading has changed the key, so it is set back; the check after the failure
  // then compares with a known state.
  record.key = {3, 2, 'c'};
  EXPECT_EQ(record.recognise("(" + std::string(656, 'l') + ")", "", 0, 0, 0), 0);
  EXPECT_EQ(record.key, (ClauseKey{3, 2, 'c'}));

  // Digits without end never wrap round.
  EXPECT_EQ(record.recognise(std::string(5000, '9'), "", 0, 0, 0), 0);
  EXPECT_EQ(record.recognise("3." + std::string(5000, '6'), "", 0, 0, 0), 0);
  // The 3 was stored before the second component failed, and storing it cleared the levels below,
  // so neither the old {3, 2, 'c'} nor a cut-off second value is left.
  EXPECT_EQ(record.key, ClauseKey{3});
}

// Two separate limits apply to letters: their number, set by maxAlphaLength, and the value, which
// must fit the key. Eight letters pass a limit of 9 and still fail by value, while a limit of 0 or
// -1 turns down even a single letter.
TEST_F(RecogniseTest, LongAlphabeticComponents) {
  panel.clauseFormat = clauseFormat('A');
  ClauseNumber record('2', context);
  struct Row {
    int maxAlphaLength;
    const char* word;
    int result;
    std::int16_t value;
  };
  // zz = 35 * 36 + 35; aaa = 10 * 1296 + 10 * 36 + 10; zzz = 46655 does not fit.
  constexpr Row kRows[] = {
      {2, "(zz)", 1, 1295},    {3, "(aaa)", 1, 13330}, {3, "(zzz)", 0, 0},
      {9, "(abcdefgh)", 0, 0}, {0, "(a)", 0, 0},       {-1, "(a)", 0, 0},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(::testing::Message() << row.word << " with maxAlphaLength " << row.maxAlphaLength);
    panel.maxAlphaLength = static_cast<std::int16_t>(row.maxAlphaLength);
    // Empties level 2 again, so a row without a number finds 0 there and not the value of the row
    // before.
    record.key = {3, 2};
    EXPECT_EQ(record.recognise(row.word, "", 0, 0, 0), row.result);
    EXPECT_EQ(record.key[2], row.value);
  }
}

// Putting a component into the text at its level: the components from that
// level down are cut first; the text never passes 24 characters.
TEST_F(RecogniseTest, AppendComponent) {
  // One call of appendComponent: the state of the text, the level the component goes to, and the
  // text, level and report expected after it.
  struct Row {
    const char* text;
    int textLevel;
    // The target level. If it is not below textLevel, the old components from it downwards go
    // first: "3.2.a." ends at level 2, so putting "4" at level 1 cuts "2." and "a." and gives
    // "3.4.".
    int level;
    const char* component;
    const char* textAfter;
    int textLevelAfter;
    const char* report;
  };
  // The added full stop is left out when the component already ends with one, so "b" and "b." give
  // the same text. "40.30000.30000.30000." has 21 characters: "30." fills it to exactly 24, while
  // "300." would need 25 and is reported instead. In the last row the old "5." is cut before the
  // new component proves too long, so it is gone as well. Texts without the components that
  // textLevel promises, such as "ab" at level 3, are kept whole.
  constexpr Row kRows[] = {
      {"3.2.a.", 2, 2, "b", "3.2.b.", 2, ""},
      {"3.2.a.", 2, 1, "4", "3.4.", 1, ""},
      {"3.2.a.", 2, 0, "5", "5.", 0, ""},
      {"3.2.", 1, 2, "a", "3.2.a.", 2, ""},
      {"3.2.a.i.", 3, 1, "7", "3.7.", 1, ""},
      {"3.2.a.", 2, 2, "b.", "3.2.b.", 2, ""},
      {"3.", 0, 2, "b.ii.", "3.b.ii.", 2, ""},
      {"0.", 0, 1, "2", "0.2.", 1, ""},
      {"ab", 3, 1, "9", "ab9.", 1, ""},
      {".2.", 2, 1, "9", ".2.9.", 1, ""},
      {"", 0, 0, "1", "1.", 0, ""},
      {"40.30000.30000.30000.", 3, 4, "30", "40.30000.30000.30000.30.", 4, ""},
      {"40.30000.30000.30000.", 3, 4, "300", "40.30000.30000.30000.", 4,
       " *** 40.30000.30000.30000. - clause number too long\n"},
      {"1.22222.33333.44444.5.", 4, 4, "123456789", "1.22222.33333.44444.", 4,
       " *** 1.22222.33333.44444. - clause number too long\n"},
  };
  panel.clauseFormat = clauseFormat('A');
  for (const Row& row : kRows) {
    // Called without an argument, appendComponent takes the component from componentText; both
    // forms must give the same text, level and report.
    for (const bool fromField : {false, true}) {
      SCOPED_TRACE(::testing::Message()
                   << "'" << row.text << "' at " << row.textLevel << ", '" << row.component
                   << "' at " << row.level << (fromField ? " from componentText" : ""));
      report.str("");
      ClauseNumber record('2', context);
      record.text = row.text;
      // Text, textLevel and level are set separately by hand, so that rows can also give
      // combinations that do not agree.
      record.textLevel = static_cast<std::int16_t>(row.textLevel);
      record.level = static_cast<std::int16_t>(row.level);
      if (fromField) {
        record.componentText = row.component;
        record.appendComponent();
      } else {
        record.appendComponent(row.component);
      }
      EXPECT_EQ(record.text.view(), row.textAfter);
      // textLevel moves to the target level even when the component did not fit and only the
      // report tells of it.
      EXPECT_EQ(record.textLevel, row.textLevelAfter);
      EXPECT_EQ(report.str(), row.report);
    }
  }
}

// A document's heading sequence read word by word, as the parser offers the
// first word of each paragraph: every number completes from the one before.
TEST_F(RecogniseTest, HeadingSequence) {
  // The text is the one expected once the step is done; for a word that is no number it is that of
  // the step before.
  struct Step {
    const char* word;
    int result;
    const char* text;
  };
  // The order carries the meaning: "(i)" after (b) is the roman numeral 1.1.b.i., but after (h) it
  // is the next letter, 2.1.i. Moving or removing a step changes how later ones read.
  constexpr Step kSteps[] = {
      {"1.", 1, "1."},      {"1.1", 2, "1.1."},     {"(a)", 1, "1.1.a."},
      {"(b)", 1, "1.1.b."}, {"(i)", 1, "1.1.b.i."}, {"(ii)", 1, "1.1.b.ii."},
      {"(c)", 1, "1.1.c."}, {"1.2", 2, "1.2."},     {"2.", 1, "2."},
      {"Whereas", 0, "2."}, {"2.1", 2, "2.1."},     {"(h)", 1, "2.1.h."},
      {"(i)", 1, "2.1.i."}, {"(A)", 1, "2.1.i.A."}, {"(I)", 1, "2.1.i.A.I."},
      {"3", 1, "3."},
  };
  panel.clauseFormat = clauseFormat('A');
  // One record for the whole sequence, since "(b)" can become 1.1.b. only from what the steps
  // before left in it.
  ClauseNumber current('1', context);
  for (const Step& step : kSteps) {
    SCOPED_TRACE(step.word);
    // Saved because a failed reading may already have stored some components; the caller puts the
    // record back when the result is 0.
    const ClauseKey keptKey = current.key;
    const shared::FixedText<25> keptText = current.text;
    const int r = current.recognise(step.word, "The", 0, 0, 0);
    EXPECT_EQ(r, step.result);
    if (r == 0) {
      current.key = keptKey;
      current.text = keptText;
    }
    EXPECT_EQ(current.text.view(), step.text);
  }
}

// The first word of every line of a real licence, offered as a heading with
// the word after it. Lines are wrapped, so a reference that begins a line
// ('2.1 of this License') reads as a heading too.
TEST_F(RecogniseTest, HeadingsOfARealLicence) {
  QIV_REQUIRE_CORPUS("legal");
  std::ifstream in(test::corpusPath("legal/MPL-2.0.txt"));
  // Stops the test here if the file cannot be read; otherwise the loop would find no lines and the
  // failure would show up as an empty list of headings.
  ASSERT_TRUE(in.is_open()) << "cannot read " << test::corpusPath("legal/MPL-2.0.txt");
  panel.clauseFormat = clauseFormat('A');
  ClauseNumber current('1', context);
  std::vector<std::string> headings;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string first;
    // Declared inside the loop, so on a line with a single word it stays empty and does not keep
    // the second word of an earlier line.
    std::string second;
    // Skips blank lines, which have no first word to offer.
    if (!(words >> first)) continue;
    words >> second;
    const ClauseKey keptKey = current.key;
    const shared::FixedText<25> keptText = current.text;
    // Kept together with the text: if only the text were put back, the next appendComponent would
    // cut by a level that no longer fits it.
    const std::int16_t keptTextLevel = current.textLevel;
    // The tab counts are passed as 0 because splitting at white space loses the indentation; "(i)"
    // would then be settled by the letter in hand alone.
    if (current.recognise(first, second, 0, 0, 0) != 0) {
      // Takes a copy of the text, as the record goes on changing with the lines that follow.
      headings.push_back(current.text.str());
    } else {
      current.key = keptKey;
      current.text = keptText;
      current.textLevel = keptTextLevel;
    }
  }
  // In the order of the lines, not of the numbers. The "2.1." between "5.2." and "5.3." is a
  // wrapped reference, and so "2.1." and "10.3." each appear twice. Entries such as "1.5.a." come
  // from lines that start with just the bracketed letter and are completed from the heading
  // before.
  const std::vector<std::string> expected = {
      "1.",     "1.1.", "1.2.", "1.3.",   "1.4.",    "1.5.",    "1.5.a.", "1.5.b.", "1.6.",
      "1.7.",   "1.8.", "1.9.", "1.10.",  "1.10.a.", "1.10.b.", "1.11.",  "1.12.",  "1.13.",
      "1.14.",  "2.",   "2.1.", "2.1.a.", "2.1.b.",  "2.2.",    "2.3.",   "2.3.a.", "2.3.b.",
      "2.3.c.", "2.4.", "2.5.", "2.6.",   "2.7.",    "3.",      "3.1.",   "3.2.",   "3.2.a.",
      "3.2.b.", "3.3.", "3.4.", "3.5.",   "4.",      "5.",      "5.1.",   "5.2.",   "2.1.",
      "5.3.",   "8.",   "9.",   "10.",    "10.1.",   "10.3.",   "10.2.",  "10.3.",  "10.4."};
  EXPECT_EQ(headings, expected);
}

}  // namespace
}  // namespace qiv::analysis
