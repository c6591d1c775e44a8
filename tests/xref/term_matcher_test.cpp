// Finding uses of defined terms in a window of words.
#include "backend/xref/term_matcher.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "backend/analysis/progress.h"
#include "shared/control_panel.h"

namespace qiv::xref {
namespace {

// A window whose current word and the words after it are `words`; a word
// ending in '.' or ',' carries that mark as the tokenizer would strip it, a
// word ending in '|' ends its line.
void fill(input::TokenWindow& window, const std::vector<std::string>& words) {
  for (int i = 0; i < input::TokenWindow::kSlots; ++i) window.slot(i) = input::Token{};
  for (std::size_t i = 0; i < words.size() && i + 1 < input::TokenWindow::kSlots; ++i) {
    input::Token& token = window.slot(static_cast<int>(i) + 1);
    std::string word = words[i];
    if (!word.empty() && word.back() == '.') {
      token.fullStops = 1;
      word.pop_back();
    } else if (!word.empty() && word.back() == ',') {
      token.punctuation = 1;
      word.pop_back();
    } else if (!word.empty() && word.back() == '|') {
      token.newlineAfter = 1;
      word.pop_back();
    }
    if (!word.empty() && word.front() == '"') {
      token.openQuotes = 1;
      word.erase(0, 1);
    }
    token.text = token.ownCopy(word);
  }
}

// A definitions table holding `terms`, each with its number of words.
struct Definitions {
  explicit Definitions(std::initializer_list<const char*> terms) {
    for (const char* term : terms) {
      table.addEntry(term, static_cast<std::int16_t>(TermMatcher::wordCount(term)),
                     ReferentKind::Definition, 1);
    }
  }
  shared::ControlPanel panel;
  analysis::NoProgress progress;
  NamedTable table{panel, progress};
};

struct Case {
  const char* name;
  std::vector<std::string> words;
  bool caseSensitive;
  const char* term;  // nullptr: no match
  int count;
};

// Each case's words in a window, matched by a matcher of `definitions` that
// folds letter case or keeps it, as the case asks.
void expectMatches(NamedTable& definitions, const std::vector<Case>& cases) {
  TermMatcher folded;
  folded.build(definitions, false);
  TermMatcher exact;
  exact.build(definitions, true);
  input::TokenWindow window;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fill(window, c.words);
    const TermMatcher& matcher = c.caseSensitive ? exact : folded;
    const TermMatcher::Match match = matcher.match(window);
    EXPECT_EQ(match.words, c.count);
    if (c.term != nullptr) {
      EXPECT_EQ(match.term, c.term);
      EXPECT_EQ(match.entry, definitions.find(c.term)) << "the term's own entry";
      EXPECT_TRUE(matcher.mayStartAt(window)) << "a use is never turned down at first look";
    } else {
      EXPECT_EQ(match.entry, nullptr);
    }
  }
}

TEST(TermMatcher, LongestWholeTermAtTheCurrentWord) {
  const std::vector<Case> cases = {
      {"single word", {"Goods", "are"}, false, "Goods", 1},
      {"longest first", {"Business", "Day", "Rate"}, false, "Business Day Rate", 3},
      {"shorter when the longer breaks", {"Business", "Day", "rate"}, true, "Business Day", 2},
      {"prefix term", {"Business", "hours"}, false, "Business", 1},
      {"full stop splits", {"Business.", "Day"}, false, "Business", 1},
      {"comma splits", {"Business,", "Day"}, false, "Business", 1},
      {"line end splits", {"Business|", "Day"}, false, "Business", 1},
      {"opening quote splits", {"Business", "\"Day"}, false, "Business", 1},
      {"plural", {"Orders", "placed"}, false, "Order", 1},
      {"possessive", {"Buyer's", "own"}, false, "Buyer", 1},
      {"plural last word", {"Business", "Days", "after"}, false, "Business Day", 2},
      {"case folded", {"goods"}, false, "Goods", 1},
      {"case kept", {"goods"}, true, nullptr, 0},
      {"case kept past the first letter", {"GOODS"}, true, nullptr, 0},
      {"capitals folded", {"GOODS"}, false, "Goods", 1},
      {"every word folded", {"BUSINESS", "day", "RaTe"}, false, "Business Day Rate", 3},
      {"exact before plural", {"Goods"}, true, "Goods", 1},
      {"no term", {"Seller"}, false, nullptr, 0},
      {"sub-clause tail not a word", {"Price", "list"}, false, "Price#.1.a.", 1},
  };
  Definitions terms{"Goods", "Business", "Business Day", "Business Day Rate",
                    "Order", "Buyer",    "Price#.1.a."};
  expectMatches(terms.table, cases);
}

TEST(TermMatcher, ModernRulesMatchTheFormsDraftersWrite) {
  // Each use read faithfully and with the modern drafting rules.
  struct Form {
    const char* name;
    std::vector<std::string> words;
    const char* faithful;  // nullptr: no match
    const char* modern;
  };
  const std::vector<Form> forms = {
      {"plural of a -y term", {"Parties", "agree"}, nullptr, "Party"},
      {"singular of a -ies term", {"Authority", "may"}, nullptr, "Authorities"},
      {"singular of a plural term", {"Notice", "is"}, nullptr, "Notices"},
      {"typographic possessive", {"Party\x92s", "own"}, nullptr, "Party"},
      {"last word plural", {"Disclosing", "Parties", "may"}, nullptr, "Disclosing Party"},
      {"last word typographic possessive",
       {"Disclosing", "Party\x92s"},
       nullptr,
       "Disclosing Party"},
      {"capitals", {"PARTIES"}, nullptr, "Party"},
      {"letter case counts", {"notices", "given"}, "Notices", nullptr},
      {"a capital inside a sentence", {"The", "Seller"}, "the Seller", nullptr},
      {"exact stays exact", {"Notices", "given"}, "Notices", "Notices"},
      {"ss is no plural", {"Busines", "here"}, nullptr, nullptr},
      {"other word", {"Partly", "so"}, nullptr, nullptr},
  };
  Definitions terms{"Party",    "Authorities", "Notices", "Disclosing Party",
                    "Business", "the Seller"};
  NamedTable& definitions = terms.table;
  TermMatcher faithful;
  faithful.build(definitions, false);
  TermMatcher modern;
  modern.build(definitions, false, true);
  input::TokenWindow window;
  for (const Form& f : forms) {
    SCOPED_TRACE(f.name);
    fill(window, f.words);
    for (const bool on : {false, true}) {
      SCOPED_TRACE(on ? "modern" : "faithful");
      const char* want = on ? f.modern : f.faithful;
      const TermMatcher::Match match = (on ? modern : faithful).match(window);
      if (want == nullptr) {
        EXPECT_EQ(match.words, 0) << match.term;
      } else {
        EXPECT_EQ(match.term, want);
      }
    }
  }
  // At the start of a sentence the first letter may be a capital.
  fill(window, {"The", "Seller"});
  window.beginsParagraph = 1;
  EXPECT_EQ(modern.match(window).term, "the Seller");
  window.beginsParagraph = 0;
  window.slot(0).fullStops = 1;
  EXPECT_EQ(modern.match(window).term, "the Seller");
}

TEST(TermMatcher, FirstWordsOfOneLengthAndFirstLetterAreToldApart) {
  // Terms are found by their first word's length and first letter: words
  // that share those, with each other or with the forms of a term, must
  // still find their own term or none.
  const std::string longWord(40, 'q');  // past the longest length told apart
  const std::string longerWord = std::string(41, 'q');
  const std::vector<Case> cases = {
      {"one of two", {"Goods"}, false, "Goods", 1},
      {"the other", {"gifts"}, false, "Gifts", 1},
      {"a third of the same look", {"Gates"}, false, nullptr, 0},
      {"plural beside a longer term", {"Grants", "apply"}, false, "Grant", 1},
      {"first word of a longer term", {"Grant", "Date"}, false, "Grant Date", 2},
      {"a digit where a capital was", {"0oods"}, false, nullptr, 0},
      {"one letter", {"X"}, false, "X", 1},
      {"one letter, plural", {"Xs"}, false, "X", 1},
      {"one letter, possessive", {"x's"}, false, "X", 1},
      {"long word", {longWord}, false, "QQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQ", 1},
      {"long word, plural", {longWord + "s"}, false, "QQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQ", 1},
      {"long word, one longer", {longerWord}, false, nullptr, 0},
      {"case kept: first letter", {"goods"}, true, nullptr, 0},
      {"case kept: the exact word", {"Gifts"}, true, "Gifts", 1},
      // Ten letters alike in the first eight: the last two tell them apart.
      {"alike for eight bytes", {"contractor"}, false, "Contractor", 1},
      {"alike for eight bytes, the other", {"CONTRACTED"}, false, "Contracted", 1},
      {"alike for eight bytes, neither", {"Contractee"}, false, nullptr, 0},
      {"case kept past the eighth byte", {"ContractOR"}, true, nullptr, 0},
      {"case kept in the first eight bytes", {"CoNtractor"}, true, nullptr, 0},
      // Only a to z fold: not the bytes beside them, nor letters of the
      // upper half of the character set.
      {"a bracket is kept", {"q[x"}, false, "Q[X", 1},
      {"a brace is not a folded bracket", {"q{x"}, false, nullptr, 0},
      {"an at sign is kept", {"q@x"}, false, "Q@X", 1},
      {"a grave accent is not a folded at sign", {"q`x"}, false, nullptr, 0},
      {"an accented capital, its other letters folded", {"\xc9TAT"}, false, "\xc9tat", 1},
      {"an accented small letter is not folded", {"\xe9tat"}, false, nullptr, 0},
  };
  Definitions terms{"Goods",      "Gifts",      "Grant",
                    "Grant Date", "X",          "QQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQ",
                    "Contractor", "Contracted", "Q[X",
                    "Q@X",        "\xc9tat"};
  expectMatches(terms.table, cases);
}

TEST(TermMatcher, WordCountIgnoresTheTail) {
  EXPECT_EQ(TermMatcher::wordCount("Business Day "), 2);
  EXPECT_EQ(TermMatcher::wordCount("Goods#.2."), 1);
  EXPECT_EQ(TermMatcher::wordCount(""), 0);
}

}  // namespace
}  // namespace qiv::xref
