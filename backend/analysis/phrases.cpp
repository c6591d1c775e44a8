// The word lists of the phrase recognisers, each held as buckets by word
// length with a filter on the first letter, so a lookup costs a few
// comparisons whatever the list.
#include "backend/analysis/phrases.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "backend/analysis/word_compare.h"

namespace qiv::analysis {

namespace {

constexpr char lowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

struct Entry {
  std::string_view word;
  bool exact = false;  ///< compared byte for byte, not ignoring case
};

/// A fixed list of words. The entries are sorted by length; for each length
/// there is the range of its entries and a mask of their first letters.
template <std::size_t N>
class WordList {
 public:
  static constexpr std::size_t kLongest = 15;

  constexpr explicit WordList(std::array<Entry, N> entries) : entries_(entries) {
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
      return a.word.size() < b.word.size() ||
             (a.word.size() == b.word.size() && lowerCase(a.word[0]) < lowerCase(b.word[0]));
    });
    std::size_t k = 0;
    for (std::size_t length = 0; length <= kLongest + 1; ++length) {
      begin_[length] = k;
      while (k < N && entries_[k].word.size() == length) {
        firstLetters_[length] |= bit(entries_[k].word[0]);
        ++k;
      }
    }
  }

  /// True when every entry is non-empty and fits a bucket.
  constexpr bool wellFormed() const {
    for (const Entry& e : entries_) {
      if (e.word.empty() || e.word.size() > kLongest) return false;
    }
    return begin_[kLongest + 1] == N;
  }

  constexpr bool contains(std::string_view word) const {
    const std::size_t length = word.size();
    if (length == 0 || length > kLongest) return false;
    if ((firstLetters_[length] & bit(word[0])) == 0) return false;
    const char first = lowerCase(word[0]);
    for (std::size_t k = begin_[length]; k < begin_[length + 1]; ++k) {
      const Entry& e = entries_[k];
      const char entryFirst = lowerCase(e.word[0]);
      if (entryFirst < first) continue;
      if (entryFirst > first) break;
      if (e.exact ? e.word == word : equalWords(e.word, word)) return true;
    }
    return false;
  }

 private:
  static constexpr std::uint64_t bit(char c) {
    return std::uint64_t{1} << (static_cast<unsigned char>(lowerCase(c)) & 63u);
  }

  std::array<Entry, N> entries_;
  std::array<std::size_t, kLongest + 2> begin_{};
  std::array<std::uint64_t, kLongest + 2> firstLetters_{};
};

template <std::size_t N>
constexpr WordList<N> makeList(const Entry (&entries)[N]) {
  std::array<Entry, N> a{};
  for (std::size_t i = 0; i < N; ++i) a[i] = entries[i];
  return WordList<N>(a);
}

constexpr Entry kDefiningEntries[] = {{"mean"},     {"means"},   {"meaning"}, {"meanings"},
                                      {"includes"}, {"include"}, {"is"},      {"defined"},
                                      {"being"},    {"refers"},  {"refer"},   {"shall"},
                                      {"or"},       {"and"},     {"-", true}};
constexpr Entry kClauseEntries[] = {
    {"article"},    {"articles"},    {"clause"},      {"clauses"},
    {"paragraph"},  {"paragraphs"},  {"section"},     {"sections"},
    {"subclause"},  {"subclauses"},  {"sub-clause"},  {"sub-clauses"},
    {"subsection"}, {"subsections"}, {"sub-section"}, {"sub-sections"}};
constexpr Entry kPrepositionEntries[] = {{"at"}, {"by"}, {"in"}, {"option"}, {"under"}};
constexpr Entry kRangeEntries[] = {{"through"}, {"thru"}, {"to"}, {"-", true}};
constexpr Entry kLinkEntries[] = {
    {"and"},      {"but"},  {"appended"}, {"applies"}, {"applying"},  {"are"},
    {"as"},       {"at"},   {"attached"}, {"between"}, {"described"}, {"details"},
    {"does"},     {"for"},  {"from"},     {"hereto"},  {"in"},        {"included"},
    {"is"},       {"less"}, {"lists"},    {"of"},      {"on"},        {"or"},
    {"referred"}, {"sets"}, {"shall"},    {"such"},    {"the"},       {"thereto"},
    {"they"},     {"that"}, {"to"},       {"under"},   {"which"},     {"with"}};
constexpr Entry kNamingEntries[] = {{"called"}, {"designated"}, {"mean"},
                                    {"means"},  {"referred"},   {"termed"}};
constexpr Entry kHeadingEntries[] = {{"Part"},      {"Article"},    {"Section"},
                                     {"Paragraph"}, {"Subsection"}, {"Subparagraph"}};
constexpr Entry kLegislationEntries[] = {{"Act"},        {"Law"},         {"Regulations"},
                                         {"Regulation"}, {"Legislation"}, {"Bill"}};

constexpr auto kDefiningWords = makeList(kDefiningEntries);
constexpr auto kClauseWords = makeList(kClauseEntries);
constexpr auto kPrepositions = makeList(kPrepositionEntries);
constexpr auto kRangeWords = makeList(kRangeEntries);
constexpr auto kLinkWords = makeList(kLinkEntries);
constexpr auto kNamingWords = makeList(kNamingEntries);
constexpr auto kHeadingWords = makeList(kHeadingEntries);
constexpr auto kLegislationWords = makeList(kLegislationEntries);

static_assert(kDefiningWords.wellFormed() && kClauseWords.wellFormed() &&
              kPrepositions.wellFormed() && kRangeWords.wellFormed() && kLinkWords.wellFormed() &&
              kNamingWords.wellFormed() && kHeadingWords.wellFormed() &&
              kLegislationWords.wellFormed());

std::string_view wordAt(const input::TokenWindow& window, int slot) {
  return window.slot(slot).text.view();
}

bool isLegislationWord(std::string_view word) { return kLegislationWords.contains(word); }

}  // namespace

bool isDefiningWord(std::string_view word) { return kDefiningWords.contains(word); }

bool isReferenceWord(std::string_view word) {
  return kClauseWords.contains(word) || kPrepositions.contains(word);
}

bool isClauseWord(std::string_view word) { return kClauseWords.contains(word); }

bool isRangeWord(std::string_view word) { return kRangeWords.contains(word); }

bool isLinkWord(std::string_view word) { return kLinkWords.contains(word); }

bool isNamingWord(std::string_view word) { return kNamingWords.contains(word); }

bool isHeadingWord(std::string_view word) { return kHeadingWords.contains(word); }

bool isAllLetters(std::string_view word) {
  for (const char c : word) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  }
  return true;
}

bool isAnnexureWord(const shared::ControlPanel& panel, std::int16_t& annexureIndex,
                    std::string_view word, std::string_view nextWord) {
  annexureIndex = 0;
  // This runs for almost every word: a word of neither name's length is
  // neither name.
  if (word.size() != panel.annexureName1.size() && word.size() != panel.annexureName2.size()) {
    return false;
  }
  if (!panel.annexureName1.empty() && equalWords(word, panel.annexureName1.view())) {
    annexureIndex = 1;
  }
  if (!panel.annexureName2.empty() && equalWords(word, panel.annexureName2.view())) {
    annexureIndex = 2;
  }
  // 'Schedule attached' or 'Schedule of' mentions an annexure, it heads none.
  // (The link word list is asked only about the word after an annexure name:
  // this test runs for almost every word of the document.)
  if (annexureIndex != 0 && isLinkWord(nextWord)) annexureIndex = 0;
  return annexureIndex != 0;
}

int annexureWordKind(const shared::ControlPanel& panel, std::int16_t& annexureIndex,
                     std::string_view word, std::string_view nextWord) {
  if (isAnnexureWord(panel, annexureIndex, word, nextWord)) return 1;
  if (!word.empty() && word.back() == 's' &&
      isAnnexureWord(panel, annexureIndex, word.substr(0, word.size() - 1), nextWord)) {
    return 2;
  }
  return 0;
}

bool isQualifiedReference(const input::TokenWindow& window) {
  if (!equalWords(wordAt(window, 2), "of")) return false;
  const input::Token& third = window.slot(3);
  if (isClauseWord(third.text.view()) && third.newlineAfter == 0) return true;
  const input::Token& fourth = window.slot(4);
  return equalWords(third.text.view(), "this") && isClauseWord(fourth.text.view()) &&
         fourth.newlineAfter == 0;
}

bool isDefinitionCrossReference(const input::TokenWindow& window) {
  return equalWords(wordAt(window, 2), "of") && window.nextEndsLine == 0 &&
         equalWords(wordAt(window, 3), "the") && equalWords(wordAt(window, 4), "definition") &&
         equalWords(wordAt(window, 5), "of");
}

bool isLegislationReference(const input::TokenWindow& window, int s) {
  constexpr int kSlots = input::TokenWindow::kSlots;
  if (s > kSlots) return false;
  if (s < 0) return false;  // no slot before the window: nothing can follow "of" there

  // A list such as '5, 6 and 7 of the Act': skip past its punctuated words.
  if (window.slot(s).punctuation != 0) {
    int n = s;
    for (int k = s; k <= 6; ++k) n += window.slot(k).punctuation != 0 ? 1 : 0;
    if (window.slot(7).newlineAfter == 0 && n > s) s = n + 1;
  }
  // An alternative such as '5 or clause 6 of ...'.
  if (equalWords(wordAt(window, s), "or") || equalWords(wordAt(window, s), "and")) {
    s += 2;
    if (isClauseWord(wordAt(window, s - 1))) s += 1;
  }
  int limit = 0;
  for (;;) {
    const std::string_view word = wordAt(window, s);
    if (!equalWords(word, "of") && !equalWords(word, "to")) return false;
    limit = 0;
    const std::string_view after = wordAt(window, s + 1);
    if (equalWords(after, "the")) limit = s + 7;
    if (equalWords(after, "that")) limit = s + 3;
    if (isClauseWord(after)) {
      s += 3;  // '5 of clause 7 of the Act'
      continue;
    }
    if (limit == 0) return false;
    s += 2;
    break;
  }
  for (; s < limit && s < kSlots; ++s) {
    const input::Token& token = window.slot(s);
    if (isLegislationWord(token.text.view())) return true;
    if (token.newlineAfter != 0) return false;
  }
  return false;
}

}  // namespace qiv::analysis
