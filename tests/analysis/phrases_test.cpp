// The phrase recognisers: each word list as a table, the annexure words with
// their index, and the window tests over windows built by hand.
#include "backend/analysis/phrases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string>
#include <vector>

namespace qiv::analysis {
namespace {

// Works on its own copy, so the caller's word stays as it was. The lambda takes an unsigned char
// because std::toupper is undefined for a negative value, which a byte above 0x7F would be where
// char is signed.
std::string upper(std::string word) {
  std::transform(word.begin(), word.end(), word.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return word;
}

// The same folding downwards. The scan test below puts both the listed word and the probe through
// it, so that "MEANS" and "means" compare equal there.
std::string lower(std::string word) {
  std::transform(word.begin(), word.end(), word.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return word;
}

// Lowers the whole word first, then raises only its first character: "SUB-CLAUSE" becomes
// "Sub-clause", not "Sub-Clause". An empty word is returned as it is, since there is no first
// character to write to.
std::string title(std::string word) {
  word = lower(word);
  if (!word.empty()) word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
  return word;
}

// One recogniser and the words it is held to. A word in `words` must be accepted in any case, one
// in `exactWords` as spelt, and one in `notWords` must be refused as spelt. Several tests below
// loop over these rows, so a word added here is checked by all of them.
struct WordListCase {
  const char* name;
  // A plain function pointer, so that recognisers with the same signature can sit in one table.
  // The tests call it with std::string and with literals, both of which convert to a string_view
  // for the length of the call.
  bool (*test)(std::string_view);
  std::vector<std::string> words;       // compared ignoring case
  std::vector<std::string> exactWords;  // compared as they are
  std::vector<std::string> notWords;
};

// Kept apart from the table because two rows use it: the clause words as they stand, and the
// reference words, which add five more. A word added here is therefore expected of both
// recognisers.
const std::vector<std::string> kClauseWords = {
    "article",    "articles",    "clause",      "clauses",     "paragraph",  "paragraphs",
    "section",    "sections",    "subclause",   "subclauses",  "sub-clause", "sub-clauses",
    "subsection", "subsections", "sub-section", "sub-sections"};

// The 16 clause words and five prepositions, 21 in all. The five are the same as in the "reference
// prepositions" row, and the two lists have to be changed together.
std::vector<std::string> referenceWords() {
  std::vector<std::string> words = kClauseWords;
  for (const char* w : {"at", "by", "in", "option", "under"}) words.emplace_back(w);
  return words;
}

// Built at the first call and kept for the rest of the run. That call comes from a test body, by
// which time kClauseWords, a global of this same file, has been constructed and can be copied.
const std::vector<WordListCase>& wordListCases() {
  static const std::vector<WordListCase> cases = {
      {"defining words",
       isDefiningWord,
       {"mean", "means", "meaning", "meanings", "includes", "include", "is", "defined", "being",
        "refers", "refer", "shall", "or", "and"},
       {"-"},
       {"meant", "-means", "--", "- ", "", "including", "mea", "an", "ands", "definition", "s",
        "isn't", "sha", "refered"}},
      {"clause words",
       isClauseWord,
       kClauseWords,
       {},
       {"subclausal", "clausee", "claus", "subsectional", "sub_clause", "sub clause", "sub-", "art",
        "arts", "para", "under", "at", "", "part", "schedule", "subparagraph"}},
      {"reference words",
       isReferenceWord,
       referenceWords(),
       {},
       {"within", "upon", "on", "options", "b", "inn", "", "subclausal", "to"}},
      {"range words",
       isRangeWord,
       {"through", "thru", "to"},
       {"-"},
       {"till", "until", "and", "--", "too", "t", "", "throughout", "dash"}},
      {"link words",
       isLinkWord,
       {"and",      "but",      "appended",  "applies", "applying", "are",     "as",   "at",
        "attached", "between",  "described", "details", "does",     "for",     "from", "hereto",
        "in",       "included", "is",        "less",    "lists",    "of",      "on",   "or",
        "referred", "sets",     "shall",     "such",    "the",      "thereto", "they", "that",
        "to",       "under",    "which",     "with"},
       {},
       {"a", "an", "by", "this", "these", "attach", "appendix", "list", "set", "detail", "", "thee",
        "1", "A", "hereunder"}},
      {"naming words",
       isNamingWord,
       {"called", "designated", "mean", "means", "referred", "termed"},
       {},
       {"call", "calls", "named", "term", "meaning", "refers", "", "designate"}},
      {"heading words",
       isHeadingWord,
       {"Part", "Article", "Section", "Paragraph", "Subsection", "Subparagraph"},
       {},
       {"Parts", "Articles", "Sections", "Clause", "Schedule", "Chapter", "Sub-section", "", "Par",
        "Subparagraphs"}},
      {"reference prepositions",
       isReferencePreposition,
       {"at", "by", "in", "option", "under"},
       {},
       {"clause", "section", "on", "options", "b", "inn", "", "to", "within"}},
      {"list enders",
       isListEnderWord,
       {"Item", "Items", "Page"},
       {},
       {"Pages", "Itemss", "Ite", "Paged", "Schedule", "", "Clause", "Part"}},
  };
  return cases;
}

// Tries each word as listed, in capitals, in small letters and with one leading capital. The exact
// words are tried only as listed.
TEST(WordListTest, EveryWordInAnyCase) {
  for (const WordListCase& list : wordListCases()) {
    for (const std::string& word : list.words) {
      SCOPED_TRACE(std::string(list.name) + ": " + word);
      EXPECT_TRUE(list.test(word));
      EXPECT_TRUE(list.test(upper(word)));
      EXPECT_TRUE(list.test(lower(word)));
      EXPECT_TRUE(list.test(title(word)));
    }
    for (const std::string& word : list.exactWords) {
      SCOPED_TRACE(std::string(list.name) + ": " + word);
      EXPECT_TRUE(list.test(word));
    }
  }
}

// The refused words are tried only as spelt, with no case variants. Most lie close to a listed
// word: one letter short, one too many, or the same stem with another ending.
TEST(WordListTest, NearMisses) {
  for (const WordListCase& list : wordListCases()) {
    for (const std::string& word : list.notWords) {
      SCOPED_TRACE(std::string(list.name) + ": '" + word + "'");
      EXPECT_FALSE(list.test(word));
    }
  }
}

TEST(WordListTest, CaseVariantsOfTheDefiningWords) {
  EXPECT_TRUE(isDefiningWord("MEANS"));
  EXPECT_TRUE(isDefiningWord("Means"));
  EXPECT_TRUE(isDefiningWord("means"));
  EXPECT_FALSE(isDefiningWord("meant"));
  // A capital after the hyphen is a form title() does not make, so the any-case test above does
  // not reach it.
  EXPECT_TRUE(isClauseWord("Sub-Clause"));
  EXPECT_TRUE(isClauseWord("SECTIONS"));
  EXPECT_TRUE(isClauseWord("subclauses"));
  EXPECT_FALSE(isClauseWord("subclausal"));
}

// Every list against a plain scan of its words, over the words themselves and
// every word with one character added, dropped or changed.
TEST(WordListTest, AgreesWithAScanOfTheList) {
  // For "to" the probes are "to", "tos", "sto", "o", "t", and then "eo", "-o", "te" and "t-" from
  // the two positions changed in turn.
  for (const WordListCase& list : wordListCases()) {
    std::vector<std::string> probes;
    std::vector<std::string> all = list.words;
    all.insert(all.end(), list.exactWords.begin(), list.exactWords.end());
    for (const std::string& w : all) {
      probes.push_back(w);
      probes.push_back(w + "s");
      probes.push_back("s" + w);
      // Needs a non-empty word: substr(1) throws on an empty one. For the one-character word "-"
      // it gives the empty string, which is a useful probe as well.
      probes.push_back(w.substr(1));
      probes.push_back(w.substr(0, w.size() - 1));
      for (std::size_t i = 0; i < w.size(); ++i) {
        std::string changed = w;
        // An 'e' becomes 'a' and anything else becomes 'e', so this probe always differs from the
        // word it came from. Were 'e' written everywhere, words with an 'e' would come back
        // unchanged at that position.
        changed[i] = changed[i] == 'e' ? 'a' : 'e';
        probes.push_back(changed);
        // Overwrites the same position again, so each probe still has one change. On a character
        // that is already a hyphen, as in "sub-clause", it gives the listed word back.
        changed[i] = '-';
        probes.push_back(changed);
      }
    }
    for (const std::string& probe : probes) {
      // The expected answer is worked out, not assumed to be false, because a changed word can
      // itself be listed: "mean" with an "s" added is "means", and "includes" without its last
      // letter is "include".
      bool listed = false;
      for (const std::string& w : list.words) listed = listed || lower(w) == lower(probe);
      // No folding here: the exact words count only when they match byte for byte.
      for (const std::string& w : list.exactWords) listed = listed || w == probe;
      SCOPED_TRACE(std::string(list.name) + ": '" + probe + "'");
      EXPECT_EQ(list.test(probe), listed);
    }
  }
}

TEST(WordListTest, LongAndOddWords) {
  // Far longer than any listed word, so a recogniser that looks things up by length must cope with
  // a length it has no entry for.
  const std::string longWord(200, 'a');
  for (const WordListCase& list : wordListCases()) {
    SCOPED_TRACE(list.name);
    EXPECT_FALSE(list.test(longWord));
    // The length is given so that the zero byte stays in the word. "of" is a link word, so a
    // comparison that stopped at the zero would wrongly accept these three bytes.
    EXPECT_FALSE(list.test(std::string("of\0", 3)));
    // The bytes 0xE9 are negative where char is signed, so case folding or a table lookup on them
    // has to go through an unsigned value.
    EXPECT_FALSE(list.test("\xe9t\xe9"));
  }
}

// The first look at a word never turns down a word of a list, in any case,
// and turns down common words of no list's length, first and last letter
// ("as" and "is" share theirs with the link and defining words, which no
// test of running text asks about: only those bits may be set for them).
TEST(WordFilterTest, LetsEveryListedWordThrough) {
  // Left as constructed: the annexure words tried at the end of this test therefore rest on the
  // panel's default annexure names.
  shared::ControlPanel panel;
  const WordFilter filter(panel);
  struct List {
    const char* name;
    std::uint16_t bit;
    bool (*test)(std::string_view);
  };
  // Reference words have no row: they are the clause words and the prepositions, each with a bit
  // of its own. The annexure bit is checked separately below, since it depends on the names in the
  // panel and not on a fixed list.
  constexpr List kLists[] = {
      {"defining", kDefiningWord, isDefiningWord},
      {"clause", kClauseWord, isClauseWord},
      {"range", kRangeWord, isRangeWord},
      {"link", kLinkWord, isLinkWord},
      {"naming", kNamingWord, isNamingWord},
      {"heading", kHeadingWord, isHeadingWord},
      {"preposition", kPreposition, isReferencePreposition},
      {"list ender", kListEnder, isListEnderWord},
  };
  for (const WordListCase& list : wordListCases()) {
    std::vector<std::string> all = list.words;
    all.insert(all.end(), list.exactWords.begin(), list.exactWords.end());
    for (const std::string& word : all) {
      for (const std::string& form : {word, upper(word), lower(word), title(word)}) {
        SCOPED_TRACE(std::string(list.name) + ": " + form);
        // Every recogniser is asked about every form, not just the one whose list the word came
        // from. "is" stands in both the defining and the link words, so both bits have to be set
        // for it.
        for (const List& l : kLists) {
          // Checked in one direction only: a listed word must have its bit, but a bit may also be
          // set for a word that is not listed. The filter only rules words out, and the recogniser
          // still has to decide.
          if (l.test(form)) {
            EXPECT_NE(filter.mayBe(form) & l.bit, 0) << l.name;
          }
        }
      }
    }
  }
  for (const char* word : {"Schedules", "ANNEXURE", "schedule"}) {
    SCOPED_TRACE(word);
    EXPECT_NE(filter.mayBe(word) & kAnnexureName, 0);
  }
  for (const char* word : {"", "x", "Zebra", "Seller", "Buyer", "Goods", "Whereas", "as", "is",
                           "it", "must", "requires", "Agreement"}) {
    SCOPED_TRACE(word);
    // Only these four bits must be clear. The others are left out of the mask because "is", for
    // one, is itself a defining and a link word and rightly has those bits.
    EXPECT_EQ(filter.mayBe(word) & (kClauseWord | kPreposition | kNamingWord | kAnnexureName), 0);
  }
}

// The lists holding a word, found by one comparison at the word's filter
// place, are the lists whose own tests hold it: for every listed word in
// every case, the near misses, and words that share a listed word's place
// (same length, first and last letter) but differ inside.
TEST(ListedAsTest, AgreesWithEveryListsOwnTest) {
  struct List {
    std::uint16_t bit;
    bool (*test)(std::string_view);
  };
  // The legislation words have no recogniser in the table above, so a lambda asks their list
  // directly. It captures nothing and so converts to the function pointer the row holds.
  constexpr List kLists[] = {
      {kDefiningWord, isDefiningWord},
      {kClauseWord, isClauseWord},
      {kPreposition, isReferencePreposition},
      {kRangeWord, isRangeWord},
      {kLinkWord, isLinkWord},
      {kNamingWord, isNamingWord},
      {kHeadingWord, isHeadingWord},
      {kLegislationWord,
       [](std::string_view w) { return word_lists::kLegislationWords.contains(w); }},
      {kListEnder, isListEnderWord},
  };
  // Starts with legislation words, which wordListCases() does not supply, and with short or odd
  // words: empty, one character, hyphens only.
  std::vector<std::string> words = {"Act", "ACT", "law", "Regulations", "Bill", "Acts",
                                    "Ax",  "",    "-",   "--",          "a",    "x-y"};
  for (const WordListCase& list : wordListCases()) {
    for (const std::string& word : list.words) {
      for (const std::string& form : {word, upper(word), lower(word), title(word)}) {
        words.push_back(form);
        // Three characters are the least for which index 1 lies strictly inside. In a word of two
        // it is the last letter, and changing it would move the word to another filter place.
        if (form.size() >= 3) {
          // Same length, first and last letter: the same filter place.
          for (const char inside : {'q', '-', 'E'}) {
            // Some variants are still listed: 'E' turns "section" into "sEction", the same word in
            // another case, while 'q' gives "sqction", which is not. The expected value below is
            // computed per word and covers both.
            std::string variant = form;
            variant[1] = inside;
            words.push_back(variant);
          }
        }
      }
    }
    words.insert(words.end(), list.exactWords.begin(), list.exactWords.end());
    words.insert(words.end(), list.notWords.begin(), list.notWords.end());
  }
  int listedWords = 0;
  for (const std::string& word : words) {
    SCOPED_TRACE(word);
    std::uint16_t expected = 0;
    for (const List& l : kLists) {
      // The bits add up when several lists hold the word: "section" gets the clause and the
      // heading bit, "to" the range and the link bit, and a word on no list keeps 0.
      if (l.test(word)) expected |= l.bit;
    }
    if (expected != 0) ++listedWords;
    // Stricter than the filter test: the whole set of bits must match, so an extra bit fails as
    // surely as a missing one.
    EXPECT_EQ(word_lists::listedAs(word), expected);
  }
  // Keeps the loop from passing on words that all expect 0. It counts entries, not different
  // words: a word listed in small letters is pushed twice, once as written and once by lower().
  EXPECT_GT(listedWords, 300);
}

TEST(AllLettersTest, Table) {
  struct Case {
    const char* word;
    bool letters;
  };
  // '@' and '[' are the ASCII neighbours of 'A' and 'Z', and '`' and '{' those of 'a' and 'z', so
  // a range check that is off by one shows up here. An empty word counts as all letters, as it
  // holds nothing else.
  constexpr Case kCases[] = {
      {"", true},   {"a", true},    {"Schedule", true}, {"AbCz", true},  {"a1", false},
      {"1", false}, {"a-b", false}, {"a.", false},      {"@", false},    {"[", false},
      {"`", false}, {"{", false},   {"\xe9", false},    {"ab c", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(isAllLetters(c.word), c.letters);
  }
}

// The index is 1 or 2 for the name matched and 0 for none; the kind is 1 for the name itself and 2
// for its plural. isAnnexureWord accepts only the singular, so "Schedules" before "2" is false
// there with index 0, yet kind 2 with index 1.
TEST(AnnexureWordTest, Table) {
  struct Case {
    const char* name1;
    const char* name2;
    const char* word;
    const char* next;
    bool annexure;  // isAnnexureWord
    int indexAfterTest;
    int kind;  // annexureWordKind
    int indexAfterKind;
  };
  // The singular matches in any case but the plural only as the name plus "s": "SCHEDULES" is
  // refused. A link word next, such as "attached" or "OF", also refuses. An empty name matches
  // nothing, not even "s" as its plural, and when both names are the same the second wins, giving
  // index 2.
  constexpr Case kCases[] = {
      {"Schedule", "Annexure", "SCHEDULE", "1", true, 1, 1, 1},
      {"Schedule", "Annexure", "Schedule", "attached", false, 0, 0, 0},
      {"Schedule", "Annexure", "Schedule", "OF", false, 0, 0, 0},
      {"Schedule", "Annexure", "Schedule", "", true, 1, 1, 1},
      {"Schedule", "Annexure", "Schedule", "0", true, 1, 1, 1},
      {"Schedule", "Annexure", "annexure", "B", true, 2, 1, 2},
      {"Schedule", "Annexure", "Annexures", "A", false, 0, 2, 2},
      {"Schedule", "Annexure", "Schedules", "2", false, 0, 2, 1},
      {"Schedule", "Annexure", "Schedules", "and", false, 0, 0, 0},
      {"Schedule", "Annexure", "SCHEDULES", "2", false, 0, 0, 0},
      {"Schedule", "Annexure", "Scheduless", "2", false, 0, 0, 0},
      {"Schedule", "Annexure", "Schedul", "2", false, 0, 0, 0},
      {"Schedule", "Annexure", "", "2", false, 0, 0, 0},
      {"Schedule", "Annexure", "s", "2", false, 0, 0, 0},
      {"Schedule", "", "", "2", false, 0, 0, 0},
      {"Schedule", "", "Annexure", "2", false, 0, 0, 0},
      {"", "", "", "", false, 0, 0, 0},
      {"", "", "s", "", false, 0, 0, 0},
      {"", "Exhibit", "Exhibit", "A", true, 2, 1, 2},
      {"", "Exhibit", "Exhibits", "A", false, 0, 2, 2},
      {"Schedule", "Schedule", "schedule", "3", true, 2, 1, 2},
      {"Schedule", "Annexure", "Schedule", "which", false, 0, 0, 0},
  };
  // Each row has one set of expected values for both settings: the switch must make no difference
  // to these two functions.
  for (const bool caseSensitive : {false, true}) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(::testing::Message()
                   << "names '" << c.name1 << "' '" << c.name2 << "': '" << c.word << "' '"
                   << c.next << "', caseSensitiveNames " << caseSensitive);
      shared::ControlPanel panel;
      panel.annexureName1 = c.name1;
      panel.annexureName2 = c.name2;
      panel.caseSensitiveNames = caseSensitive ? 1 : 0;
      // Neither function may leave 7 behind. The rows expecting 0 thus show that the index is
      // written on a refusal too, and not left as the caller had it.
      std::int16_t index = 7;
      EXPECT_EQ(isAnnexureWord(panel, index, c.word, c.next), c.annexure);
      EXPECT_EQ(index, c.indexAfterTest);
      // Set back so that the second function is judged on what it writes itself and not on what
      // the first one left.
      index = 7;
      EXPECT_EQ(annexureWordKind(panel, index, c.word, c.next), c.kind);
      EXPECT_EQ(index, c.indexAfterKind);
      // The first look the parser takes lets every annexure word through.
      if (c.annexure || c.kind != 0) {
        // The filter is built anew for each row because it depends on the annexure names, which
        // differ from row to row.
        EXPECT_NE(WordFilter(panel).mayBe(c.word) & kAnnexureName, 0);
      }
    }
  }
}

// Windows built by hand: slot 1 the current word, slot 2 the next.
struct Slot {
  // A literal in every use here, so the text remains valid for as long as the window may refer to
  // it.
  const char* text;
  int punctuation = 0;
  int newlineAfter = 0;
};

// Each TEST_F gets a fresh fixture, but the rows of a table inside one test share its window. They
// have to clear it between them, which a call of words() does.
class WindowTest : public ::testing::Test {
 protected:
  /// Puts the words into slots 1, 2, ... and empties the rest; slot 0 gets
  /// `previous`. nextEndsLine() reads slot 2.
  void words(std::initializer_list<Slot> slots, const char* previous = "") {
    // All slots are reset first, line ends and punctuation included, so that a short list of words
    // is not followed by the tail of the one before.
    for (int i = 0; i < input::TokenWindow::kSlots; ++i) window.slot(i) = input::Token{};
    window.slot(0).text = previous;
    int i = 1;
    for (const Slot& s : slots) {
      input::Token& token = window.slot(i++);
      token.text = s.text;
      token.punctuation = static_cast<std::int16_t>(s.punctuation);
      token.newlineAfter = static_cast<std::int16_t>(s.newlineAfter);
    }
  }

  input::TokenWindow window;
};

// The reference is qualified when slot 2 is "of" and a clause word follows, either at once or
// after "this". "to", "the" and a mere preposition such as "under" do not do.
TEST_F(WindowTest, QualifiedReference) {
  struct Case {
    const char* what;
    std::vector<Slot> slots;
    bool qualified;
  };
  // Only a line end after the clause word itself refuses the match; one after "of" or "this" is
  // let pass. Slot 1 holds the number the reference starts from.
  const Case kCases[] = {
      // clang-format off
      {"of clause", {{"(a)"}, {"of"}, {"clause"}, {"5"}}, true},
      {"of clause at a line end", {{"(a)"}, {"of"}, {"clause", 0, 1}, {"5"}}, false},
      {"of this section", {{"(a)"}, {"of"}, {"this"}, {"section"}, {"4"}}, true},
      {"of this section at a line end", {{"(a)"}, {"of"}, {"this"}, {"section", 0, 1}}, false},
      {"this at a line end", {{"(a)"}, {"of"}, {"this", 0, 1}, {"section"}}, true},
      {"of at a line end", {{"(a)"}, {"of", 0, 1}, {"clause"}, {"5"}}, true},
      {"any case", {{"(a)"}, {"OF"}, {"THIS"}, {"Sub-Clause"}}, true},
      {"to clause", {{"(a)"}, {"to"}, {"clause"}, {"5"}}, false},
      {"of the clause", {{"(a)"}, {"of"}, {"the"}, {"clause"}}, false},
      {"of under", {{"(a)"}, {"of"}, {"under"}, {"5"}}, false},
      {"of this Agreement", {{"(a)"}, {"of"}, {"this"}, {"Agreement"}}, false},
      {"of and nothing more", {{"(a)"}, {"of"}}, false},
      {"nothing", {}, false},
      // clang-format on
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // Empties the window. The row's own words are then set by hand, because words() takes an
    // initializer_list and a row holds a vector.
    words({});
    int i = 1;
    for (const Slot& s : c.slots) {
      window.slot(i).text = s.text;
      window.slot(i).newlineAfter = static_cast<std::int16_t>(s.newlineAfter);
      ++i;
    }
    EXPECT_EQ(isQualifiedReference(window), c.qualified);
  }
}

// Slots 2 to 5 must read "of the definition of" in any case. Of the line ends, only the one after
// slot 2 counts.
TEST_F(WindowTest, DefinitionCrossReference) {
  words({{"(b)"}, {"of"}, {"the"}, {"definition"}, {"of"}, {"Land"}});
  EXPECT_TRUE(isDefinitionCrossReference(window));
  // Changes nothing but the line end after "of", so the opposite answer can come from that alone.
  window.slot(2).newlineAfter = 1;
  EXPECT_FALSE(isDefinitionCrossReference(window));

  words({{"(b)"}, {"Of"}, {"THE"}, {"Definition"}, {"OF"}});
  EXPECT_TRUE(isDefinitionCrossReference(window));
  // Line ends after the later words do not matter.
  words({{"(b)"}, {"of"}, {"the", 0, 1}, {"definition", 0, 1}, {"of", 0, 1}});
  EXPECT_TRUE(isDefinitionCrossReference(window));

  // From here each window spoils one of the four words: the last "of", then "definition", then the
  // first "of".
  words({{"(b)"}, {"of"}, {"the"}, {"definition"}, {"in"}});
  EXPECT_FALSE(isDefinitionCrossReference(window));
  words({{"(b)"}, {"of"}, {"the"}, {"definitions"}, {"of"}});
  EXPECT_FALSE(isDefinitionCrossReference(window));
  words({{"(b)"}, {"in"}, {"the"}, {"definition"}, {"of"}});
  EXPECT_FALSE(isDefinitionCrossReference(window));
  // Slot 5 must be empty here. The window before had "of" in it, so this case depends on words()
  // clearing what it does not fill.
  words({{"(b)"}, {"of"}, {"the"}, {"definition"}});
  EXPECT_FALSE(isDefinitionCrossReference(window));
}

// From the given slot, "of" or "to" with "the" leads to a legislation word at most five words on:
// with "the" in slot 3, "Act" counts in slot 8 but not in slot 9. After "that" it must come at
// once.
TEST_F(WindowTest, LegislationReference) {
  struct Case {
    const char* what;
    // Where reading starts: 2 for the word after the number, 1 for a number that may itself begin
    // a list.
    int slot;
    std::vector<Slot> slots;  // from slot 1
    bool legislation;
  };
  // Further numbers are stepped over. In "of clause 7 of the Act" from slot 2, "clause" and "7"
  // are passed and reading goes on at the "of" in slot 5. A line end before the legislation word
  // breaks the match, and so does a longer word such as "Actual".
  const Case kCases[] = {
      // clang-format off
      {"of the Corporations Law", 2,
       {{"5"}, {"of"}, {"the"}, {"Corporations"}, {"Law"}, {"of"}, {"1990"}}, true},
      {"of the company's Articles", 2,
       {{"5"}, {"of"}, {"the"}, {"company"}, {"s"}, {"Articles"}, {"of"}, {"association"}, {"and"}},
       false},
      {"the legislation word five words after the", 2,
       {{"5"}, {"of"}, {"the"}, {"company"}, {"s"}, {"Articles"}, {"and"}, {"Act"}}, true},
      {"the legislation word six words after the", 2,
       {{"5"}, {"of"}, {"the"}, {"company"}, {"s"}, {"Articles"}, {"and"}, {"the"}, {"Act"}},
       false},
      {"of the Act", 2, {{"5"}, {"of"}, {"the"}, {"Act"}}, true},
      {"to the Regulations", 2, {{"5"}, {"to"}, {"the"}, {"Regulations"}}, true},
      {"any case", 2, {{"5"}, {"OF"}, {"THE"}, {"corporations"}, {"ACT"}}, true},
      {"a longer word", 2, {{"5"}, {"of"}, {"the"}, {"Actual"}, {"contract"}}, false},
      {"of that Act", 2, {{"5"}, {"of"}, {"that"}, {"Act"}}, true},
      {"of that amended Act", 2, {{"5"}, {"of"}, {"that"}, {"amended"}, {"Act"}}, false},
      {"a line end before the Act", 2, {{"5"}, {"of"}, {"the"}, {"Corporations", 0, 1}, {"Act"}},
       false},
      {"a line end after the Act", 2, {{"5"}, {"of"}, {"the"}, {"Act", 0, 1}}, true},
      {"of clause 7 of the Act", 2, {{"5"}, {"of"}, {"clause"}, {"7"}, {"of"}, {"the"}, {"Act"}},
       true},
      {"of clause 7 of this Agreement", 2,
       {{"5"}, {"of"}, {"clause"}, {"7"}, {"of"}, {"this"}, {"Agreement"}}, false},
      {"a chain past the window", 2,
       {{"5"}, {"of"}, {"clause"}, {"7"}, {"of"}, {"clause"}, {"8"}, {"of"}, {"the"}}, false},
      {"or clause 6 of the Act", 2, {{"5"}, {"or"}, {"clause"}, {"6"}, {"of"}, {"the"}, {"Act"}},
       true},
      {"and 6 of the Act", 2, {{"5"}, {"and"}, {"6"}, {"of"}, {"the"}, {"Act"}}, true},
      {"and 6 to the Bill", 2, {{"5"}, {"AND"}, {"6"}, {"to"}, {"the"}, {"Bill"}}, true},
      {"a list", 1, {{"5", 1}, {"6", 1}, {"7"}, {"of"}, {"the"}, {"Act"}}, true},
      {"a list whose seventh word ends a line", 1,
       {{"5", 1}, {"6", 1}, {"7"}, {"of"}, {"the"}, {"Act", 0, 0}, {"x", 0, 1}}, false},
      {"a list and an alternative", 1,
       {{"5", 1}, {"6"}, {"or"}, {"clause"}, {"7"}, {"of"}, {"the"}, {"Act"}}, true},
      {"no of", 2, {{"5"}, {"and"}, {"the"}, {"Act"}}, false},
      {"of without the", 2, {{"5"}, {"of"}, {"Corporations"}, {"Act"}}, false},
      {"from slot 1", 1, {{"of"}, {"the"}, {"Legislation"}}, true},
      {"the end of the window", 4,
       {{"1"}, {"2"}, {"3"}, {"of"}, {"the"}, {"a"}, {"b"}, {"c"}, {"Act"}}, true},
      {"slot 10", 10, {{"of"}, {"the"}, {"Act"}}, false},
      {"slot 11", 11, {{"of"}, {"the"}, {"Act"}}, false},
      {"nothing", 2, {}, false},
      // clang-format on
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    words({});
    int i = 1;
    // Unlike the loop for qualified references, this one copies the punctuation as well: the list
    // rows need it to lead from one number to the next.
    for (const Slot& s : c.slots) {
      input::Token& token = window.slot(i++);
      token.text = s.text;
      token.punctuation = static_cast<std::int16_t>(s.punctuation);
      token.newlineAfter = static_cast<std::int16_t>(s.newlineAfter);
    }
    // The rows starting at 10 and 11 have their words in slots 1 to 3, so a start that late must
    // give false and not find them.
    EXPECT_EQ(isLegislationReference(window, c.slot), c.legislation);
  }
}

TEST_F(WindowTest, LegislationReferenceFromThePreviousWord) {
  // The second argument goes into slot 0, so the window reads "of the Act" from the previous word
  // onwards.
  words({{"the"}, {"Act"}}, "of");
  EXPECT_TRUE(isLegislationReference(window, 0));
  // Slot 0 is the lowest valid start. A negative one must be refused even though a match begins at
  // 0, and the very low value would land far outside the window if it were used as an index.
  EXPECT_FALSE(isLegislationReference(window, -1));
  EXPECT_FALSE(isLegislationReference(window, -100000));
}

}  // namespace
}  // namespace qiv::analysis
