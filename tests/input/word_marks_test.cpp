// The marks stripped from a word's ends, read from the word alone: one row a
// word, with every text and count that stripping gives.
#include "backend/input/word_marks.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace qiv::input::test {
namespace {

using namespace std::string_view_literals;

// The same character opens and closes here, so a word that is just this mark is counted once at
// each end, giving one open and one close quote.
constexpr QuoteMarks kDouble{'"', '"', false};
// With the last member true, either mark counts at either end: 'Purchaser' opens with the closing
// mark and still gives one open and one close quote. With it false, the row 'x` keeps both
// characters.
constexpr QuoteMarks kPairedSingles{'`', '\'', true};
constexpr QuoteMarks kTypographic{'\xD2', '\xD3', false};

// One row of the table. The three texts differ in which end has been cut, and the two indexes
// count from the start of the whole word, any index entry marker included.
struct Case {
  const char* name;
  std::string_view word;
  QuoteMarks quotes;
  std::string_view text;
  // The word without its trailing punctuation mark and its entry marker, but with brackets, quote
  // marks and full stop still on: (1.2). stays whole here, while its text is 1.2.
  std::string_view bracketed;
  // Cut at the end but not at the front, so it runs from the word's first character through last.
  // An entry marker therefore stays in it, as in .i.Agreement.
  std::string_view raw;
  int start;
  // Inclusive, so one less than start or lower means an empty text. The two ends are stripped
  // independently and can cross: () gives start 1 and last 0, and .i.: gives start 3 and last 1.
  int last;
  // punctuation, fullStops, openQuotes, closeQuotes, closeBrackets
  int p, fs, oq, cq, cb;
};

// The rows pin the order of the steps at the end of a word: one punctuation mark, one full stop,
// up to two brackets, up to two quote marks, then up to two more brackets. For (1.2). the stop at
// index 5 goes, then the bracket at 4, leaving last at 3. With no quote marks between them the two
// bracket steps run on, so x))))) loses four and keeps one.
constexpr Case kCases[] = {
    // clang-format off
    {"plain word", "Agreement", kDouble, "Agreement", "Agreement", "Agreement", 0, 8, 0, 0, 0, 0, 0},
    {"marks inside a plain-ended word stay", "a.(\"b", kDouble, "a.(\"b", "a.(\"b", "a.(\"b", 0, 4, 0, 0, 0, 0, 0},
    {"empty word", "", kDouble, "", "", "", 0, -1, 0, 0, 0, 0, 0},
    {"bracketed quoted term with comma", "(\"Purchaser\"),", kDouble,
     "Purchaser", "(\"Purchaser\")", "(\"Purchaser", 2, 10, 1, 0, 1, 1, 1},
    {"clause number with full stop", "1.2.", kDouble, "1.2", "1.2.", "1.2", 0, 2, 0, 1, 0, 0, 0},
    {"bracketed letter", "(a)", kDouble, "a", "(a)", "(a", 1, 1, 0, 0, 0, 0, 1},
    {"number in square brackets", "[12]", kDouble, "12", "[12]", "[12", 1, 2, 0, 0, 0, 0, 1},
    {"brackets of two kinds", "[iv)", kPairedSingles, "iv", "[iv)", "[iv", 1, 2, 0, 0, 0, 0, 1},
    {"marks inside a bracketed label stay", "(a.b)", kDouble, "a.b", "(a.b)", "(a.b", 1, 3, 0, 0, 0, 0, 1},
    {"full stop inside a bracketed label stays", "(a.)", kDouble, "a.", "(a.)", "(a.", 1, 2, 0, 0, 0, 0, 1},
    {"doubled brackets both go", "((a))", kDouble, "a", "((a))", "((a", 2, 2, 0, 0, 0, 0, 2},
    {"empty brackets", "()", kDouble, "", "()", "(", 1, 0, 0, 0, 0, 0, 1},
    {"full stop goes before the bracket", "(1.2).", kDouble, "1.2", "(1.2).", "(1.2", 1, 3, 0, 1, 0, 0, 1},
    {"full stop inside the bracket stays", "a.)", kDouble, "a.", "a.)", "a.", 0, 1, 0, 0, 0, 0, 1},
    {"only one full stop", "1..", kDouble, "1.", "1..", "1.", 0, 1, 0, 1, 0, 0, 0},
    {"punctuation is taken once", "word,;", kDouble, "word,", "word,", "word,", 0, 4, 1, 0, 0, 0, 0},
    {"punctuation, then the full stop", "etc.,", kDouble, "etc", "etc.", "etc", 0, 2, 1, 1, 0, 0, 0},
    {"punctuation alone", "?", kDouble, "", "", "", 0, -1, 1, 0, 0, 0, 0},
    {"a question mark is not a full stop", "so.?", kDouble, "so", "so.", "so", 0, 1, 1, 1, 0, 0, 0},
    {"full stop inside closing quotes stays", "\"Term.\"", kDouble, "Term.", "\"Term.\"", "\"Term.", 1, 5, 0, 0, 1, 1, 0},
    {"full stop after closing quotes goes", "\"Term\".", kDouble, "Term", "\"Term\".", "\"Term", 1, 4, 0, 1, 1, 1, 0},
    {"two brackets each side of the quotes", "((\"x\"))", kDouble, "x", "((\"x\"))", "((\"x", 3, 3, 0, 0, 1, 1, 2},
    {"brackets inside the quotes", "\"(x)\"", kDouble, "x", "\"(x)\"", "\"(x", 2, 2, 0, 0, 1, 1, 1},
    {"two brackets inside and two outside", "((\"((x))\"))", kDouble, "x", "((\"((x))\"))", "((\"((x", 5, 5, 0, 0, 1, 1, 4},
    {"a third opening bracket before the quote stops the quote step", "(((\"x\"", kDouble,
     "\"x", "(((\"x\"", "(((\"x", 3, 4, 0, 0, 0, 1, 0},
    {"at most four closing brackets", "x)))))", kDouble, "x)", "x)))))", "x)", 0, 1, 0, 0, 0, 0, 4},
    {"two quote marks at each end", "\"\"x\"\"", kDouble, "x", "\"\"x\"\"", "\"\"x", 2, 2, 0, 0, 2, 2, 0},
    {"a lone quote mark counts at both ends", "\"", kDouble, "", "\"", "", 1, -1, 0, 0, 1, 1, 0},
    {"doubled grave and apostrophe quotes", "``Purchaser''", kPairedSingles,
     "Purchaser", "``Purchaser''", "``Purchaser", 2, 10, 0, 0, 2, 2, 0},
    {"single apostrophes as both marks", "'Purchaser'", kPairedSingles,
     "Purchaser", "'Purchaser'", "'Purchaser", 1, 9, 0, 0, 1, 1, 0},
    {"a lone apostrophe counts at both ends", "'", kPairedSingles, "", "'", "", 1, -1, 0, 0, 1, 1, 0},
    {"an apostrophe inside a word stays", "party's", kPairedSingles, "party's", "party's", "party's", 0, 6, 0, 0, 0, 0, 0},
    {"double quotes are no marks when the singles are", "\"x\"", kPairedSingles,
     "\"x\"", "\"x\"", "\"x\"", 0, 2, 0, 0, 0, 0, 0},
    {"without paired singles the other mark stays", "'x`", QuoteMarks{'`', '\'', false},
     "'x`", "'x`", "'x`", 0, 2, 0, 0, 0, 0, 0},
    {"typographic quotes", "\xD2Purchaser\xD3,", kTypographic,
     "Purchaser", "\xD2Purchaser\xD3", "\xD2Purchaser", 1, 9, 1, 0, 1, 1, 0},
    {"another type's marks stay", "\xD2x\xD3", kDouble, "\xD2x\xD3", "\xD2x\xD3", "\xD2x\xD3", 0, 2, 0, 0, 0, 0, 0},
    {"index entry marker", ".i.Agreement", kDouble, "Agreement", "Agreement", ".i.Agreement", 3, 11, 0, 0, 0, 0, 0},
    {"entry marker with colons", ".c.::Clause", kDouble, "Clause", "Clause", ".c.::Clause", 5, 10, 0, 0, 0, 0, 0},
    {"upper-case marker is not one", ".C.x", kDouble, ".C.x", ".C.x", ".C.x", 0, 3, 0, 0, 0, 0, 0},
    {"marker then quoted term", ".i.\"Term\"", kDouble, "Term", "\"Term\"", ".i.\"Term", 4, 7, 0, 0, 1, 1, 0},
    {"marker left after the punctuation: its full stop still goes", ".i.:", kDouble,
     "", "", ".i", 3, 1, 1, 1, 0, 0, 0},
    {"a marker needs its second full stop", ".i", kDouble, ".i", ".i", ".i", 0, 1, 0, 0, 0, 0, 0},
    // clang-format on
};

TEST(WordMarks, Cases) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Leaving out the third argument gives the faithful reading, in which a full stop inside
    // closing quotes stays in the text.
    const StrippedWord s = stripMarks(c.word, c.quotes);
    EXPECT_EQ(s.text, c.text);
    EXPECT_EQ(s.bracketedText, c.bracketed);
    EXPECT_EQ(s.raw, c.raw);
    EXPECT_EQ(s.start, c.start);
    EXPECT_EQ(s.last, c.last);
    EXPECT_EQ(s.punctuation, c.p);
    EXPECT_EQ(s.fullStops, c.fs);
    EXPECT_EQ(s.openQuotes, c.oq);
    EXPECT_EQ(s.closeQuotes, c.cq);
    EXPECT_EQ(s.closeBrackets, c.cb);
    // The texts are the word's own characters between the two indexes.
    EXPECT_EQ(s.raw.data(), c.word.data());
    // An empty text has no first character to place, so its position is checked just for words
    // that keep some text.
    if (!s.text.empty()) {
      EXPECT_EQ(s.text.data(), c.word.data() + s.start);
    }
  }
}

// The semicolon count is set when the one punctuation mark removed is a semicolon. In word,; the
// semicolon is last and is taken, giving 1; in word;, the comma is taken and the semicolon stays
// in the text, giving 0.
TEST(WordMarks, SemicolonIsTheTrailingPunctuationRemoved) {
  struct Semicolon {
    std::string_view word;
    int semicolon;
  };
  // This table hides the namespace's kCases inside the test.
  constexpr Semicolon kCases[] = {
      {"2;"sv, 1},    {"(a);"sv, 1}, {"word,;"sv, 1}, {"word;,"sv, 0},
      {"word,"sv, 0}, {"a;b"sv, 0},  {";"sv, 1},      {"plain"sv, 0},
  };
  for (const Semicolon& c : kCases) {
    SCOPED_TRACE(std::string(c.word));
    EXPECT_EQ(stripMarks(c.word, kDouble).semicolon, c.semicolon);
  }
}

// The modern rules drop a trailing dash (a hyphen, \x96 or \x97) without counting it, but leave a
// word made of dashes alone. They also take a full stop that stands between closing marks.
TEST(WordMarks, ModernRulesLetNoDashOrFullStopHideAMark) {
  // Each word read faithfully and with the modern drafting rules: the text,
  // and the closing quote marks, brackets and full stops found.
  struct Reading {
    // Opening marks are not compared here, though they go in both readings: (7)\x97 read
    // faithfully loses its front bracket and keeps the rest, 7)\x97.
    std::string_view text;
    int closeQuotes;
    int closeBrackets;
    int fullStops;
  };
  struct Modern {
    std::string_view word;
    Reading faithful;
    Reading modern;
  };
  // In "Term".) both readings take the bracket. The faithful one then meets the full stop, which
  // hides the quote mark, so the text is Term". with no close quote; the modern one takes the stop
  // and then the quote mark, counting one of each.
  const Modern kCases[] = {
      {"(7)\x97"sv, {"7)\x97"sv, 0, 0, 0}, {"7"sv, 0, 1, 0}},
      {"means\x97"sv, {"means\x97"sv, 0, 0, 0}, {"means"sv, 0, 0, 0}},
      {"means\x96"sv, {"means\x96"sv, 0, 0, 0}, {"means"sv, 0, 0, 0}},
      {"means-"sv, {"means-"sv, 0, 0, 0}, {"means"sv, 0, 0, 0}},
      {"-"sv, {"-"sv, 0, 0, 0}, {"-"sv, 0, 0, 0}},
      {"--"sv, {"--"sv, 0, 0, 0}, {"--"sv, 0, 0, 0}},
      {"\"Term\".)"sv, {"Term\"."sv, 0, 1, 0}, {"Term"sv, 1, 1, 1}},
      {"\"Term.\""sv, {"Term."sv, 1, 0, 0}, {"Term"sv, 1, 0, 1}},
      {"\"Term\"."sv, {"Term"sv, 1, 0, 1}, {"Term"sv, 1, 0, 1}},
      {"\"Term\"\x97"sv, {"Term\"\x97"sv, 0, 0, 0}, {"Term"sv, 1, 0, 0}},
      {"3.2."sv, {"3.2"sv, 0, 0, 1}, {"3.2"sv, 0, 0, 1}},
  };
  for (const Modern& c : kCases) {
    SCOPED_TRACE(std::string(c.word));
    // Reading each word both ways shows that a change to the modern rules has left the faithful
    // result as it was.
    for (const bool modern : {false, true}) {
      SCOPED_TRACE(modern ? "modern" : "faithful");
      const Reading& want = modern ? c.modern : c.faithful;
      const StrippedWord got = stripMarks(c.word, kDouble, modern);
      EXPECT_EQ(got.text, want.text);
      EXPECT_EQ(got.closeQuotes, want.closeQuotes);
      EXPECT_EQ(got.closeBrackets, want.closeBrackets);
      EXPECT_EQ(got.fullStops, want.fullStops);
    }
  }
}

TEST(WordMarks, EverySingleCharacterWord) {
  // A word of one character loses it when it is a mark of either end; the
  // counts say which end took it.
  for (int b = 1; b < 256; ++b) {
    const char ch = static_cast<char>(b);
    SCOPED_TRACE("byte " + std::to_string(b));
    // The stripped texts are views into the word they came from, so the string needs a name that
    // outlives s; a temporary passed to stripMarks would leave them dangling.
    const std::string word(1, ch);
    const StrippedWord s = stripMarks(word, kDouble);
    const bool punctuation = ch == ',' || ch == ';' || ch == ':' || ch == '?' || ch == '!';
    // These sets hold for kDouble, where the double quote belongs to both ends.
    const bool front = ch == '(' || ch == '[' || ch == '"';
    const bool end = ch == '.' || ch == ')' || ch == ']' || ch == '"';
    EXPECT_EQ(s.punctuation, punctuation ? 1 : 0);
    EXPECT_EQ(s.start, front && !punctuation ? 1 : 0);
    // Since last is inclusive, -1 means the end took the character. An opening bracket gives start
    // 1 and last 0, a full stop start 0 and last -1, and a double quote start 1 and last -1.
    EXPECT_EQ(s.last, punctuation || end ? -1 : 0);
    EXPECT_EQ(s.text, punctuation || front || end ? ""sv : std::string_view(word));
    // Punctuation is the one mark cut from this text, so a lone bracket, quote mark or full stop
    // is still shown in it.
    EXPECT_EQ(s.bracketedText, punctuation ? ""sv : std::string_view(word));
    EXPECT_EQ(s.fullStops, ch == '.' ? 1 : 0);
    EXPECT_EQ(s.closeBrackets, ch == ')' || ch == ']' ? 1 : 0);
    // The sum is 2 because the one quote mark is counted at the front and again at the end.
    EXPECT_EQ(s.openQuotes + s.closeQuotes, ch == '"' ? 2 : 0);
  }
}

}  // namespace
}  // namespace qiv::input::test
