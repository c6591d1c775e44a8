// The fixed word lists of the phrase recognisers, each held as buckets by
// word length with a filter on the first letter, so a lookup costs a few
// comparisons whatever the list; in a header, so that the tests the parser
// makes of every word are compiled in line.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "backend/analysis/word_compare.h"

namespace qiv::analysis {

/// The lists and names a word may belong to, one bit each (WordFilter).
enum WordClass : std::uint16_t {
  kDefiningWord = 1u << 0,
  kClauseWord = 1u << 1,
  kPreposition = 1u << 2,
  kRangeWord = 1u << 3,
  kLinkWord = 1u << 4,
  kNamingWord = 1u << 5,
  kHeadingWord = 1u << 6,
  kLegislationWord = 1u << 7,
  kAnnexureName = 1u << 8,  ///< either annexure name, alone or with an 's'
  kListEnder = 1u << 9,
  /// A word whose textWord(0) the pass's handler may want (DocumentParser::plainWordsWanted).
  kWantedWord = 1u << 10,
};

}  // namespace qiv::analysis

namespace qiv::analysis::word_lists {

inline constexpr char lowerCase(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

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

inline constexpr Entry kDefiningEntries[] = {{"mean"},     {"means"},   {"meaning"}, {"meanings"},
                                             {"includes"}, {"include"}, {"is"},      {"defined"},
                                             {"being"},    {"refers"},  {"refer"},   {"shall"},
                                             {"or"},       {"and"},     {"-", true}};
inline constexpr Entry kClauseEntries[] = {
    {"article"},    {"articles"},    {"clause"},      {"clauses"},
    {"paragraph"},  {"paragraphs"},  {"section"},     {"sections"},
    {"subclause"},  {"subclauses"},  {"sub-clause"},  {"sub-clauses"},
    {"subsection"}, {"subsections"}, {"sub-section"}, {"sub-sections"}};
inline constexpr Entry kPrepositionEntries[] = {{"at"}, {"by"}, {"in"}, {"option"}, {"under"}};
inline constexpr Entry kRangeEntries[] = {{"through"}, {"thru"}, {"to"}, {"-", true}};
inline constexpr Entry kLinkEntries[] = {
    {"and"},      {"but"},  {"appended"}, {"applies"}, {"applying"},  {"are"},
    {"as"},       {"at"},   {"attached"}, {"between"}, {"described"}, {"details"},
    {"does"},     {"for"},  {"from"},     {"hereto"},  {"in"},        {"included"},
    {"is"},       {"less"}, {"lists"},    {"of"},      {"on"},        {"or"},
    {"referred"}, {"sets"}, {"shall"},    {"such"},    {"the"},       {"thereto"},
    {"they"},     {"that"}, {"to"},       {"under"},   {"which"},     {"with"}};
inline constexpr Entry kNamingEntries[] = {{"called"}, {"designated"}, {"mean"},
                                           {"means"},  {"referred"},   {"termed"}};
inline constexpr Entry kHeadingEntries[] = {{"Part"},      {"Article"},    {"Section"},
                                            {"Paragraph"}, {"Subsection"}, {"Subparagraph"}};
inline constexpr Entry kLegislationEntries[] = {{"Act"},        {"Law"},         {"Regulations"},
                                                {"Regulation"}, {"Legislation"}, {"Bill"}};
inline constexpr Entry kListEnderEntries[] = {{"Item"}, {"Items"}, {"Page"}};

inline constexpr auto kDefiningWords = makeList(kDefiningEntries);
inline constexpr auto kClauseWords = makeList(kClauseEntries);
inline constexpr auto kPrepositions = makeList(kPrepositionEntries);
inline constexpr auto kRangeWords = makeList(kRangeEntries);
inline constexpr auto kLinkWords = makeList(kLinkEntries);
inline constexpr auto kNamingWords = makeList(kNamingEntries);
inline constexpr auto kHeadingWords = makeList(kHeadingEntries);
inline constexpr auto kLegislationWords = makeList(kLegislationEntries);
inline constexpr auto kListEnderWords = makeList(kListEnderEntries);

/// Calls `visit(entries, list, bit)` for each fixed list: its entries, the
/// list made of them and its WordClass bit. The one place that names them all.
template <class Visit>
constexpr void forEachList(Visit visit) {
  visit(kDefiningEntries, kDefiningWords, kDefiningWord);
  visit(kClauseEntries, kClauseWords, kClauseWord);
  visit(kPrepositionEntries, kPrepositions, kPreposition);
  visit(kRangeEntries, kRangeWords, kRangeWord);
  visit(kLinkEntries, kLinkWords, kLinkWord);
  visit(kNamingEntries, kNamingWords, kNamingWord);
  visit(kHeadingEntries, kHeadingWords, kHeadingWord);
  visit(kLegislationEntries, kLegislationWords, kLegislationWord);
  visit(kListEnderEntries, kListEnderWords, kListEnder);
}

/// The index of a word by its length and first byte, for tables kept by both:
/// longer words share the last length, and a letter of either case the same
/// place (other bytes may share one too).
constexpr std::size_t lengthAndFirstIndex(std::size_t length, char first) {
  constexpr std::size_t kLastLength = 31;
  return (length < kLastLength ? length : kLastLength) * 64 +
         ((static_cast<unsigned char>(first) | 0x20u) & 63u);
}
inline constexpr std::size_t kLengthAndFirstIndexes = 32 * 64;

/// The filter's place for a word of `length` bytes with `first` and `last` for
/// its first and last bytes: the three (a letter of either case alike) packed
/// into one number and spread over the places by a multiplicative hash (the
/// top bits of the product with 2^32 over the golden ratio). Words that share
/// a place share its bits, which only lets more through.
inline constexpr int kFilterBits = 12;
inline constexpr std::size_t kFilterSize = std::size_t{1} << kFilterBits;
constexpr std::size_t filterPlace(std::size_t length, char first, char last) {
  const std::uint32_t key = static_cast<std::uint32_t>(length) << 16 |
                            (static_cast<unsigned char>(first) | 0x20u) << 8 |
                            (static_cast<unsigned char>(last) | 0x20u);
  return (key * 2654435761u) >> (32 - kFilterBits);
}
/// The place of a word that is not empty.
constexpr std::size_t filterPlace(std::string_view word) {
  return filterPlace(word.size(), word.front(), word.back());
}

/// The filter of the fixed lists: at each place, the bits of the lists with a
/// word there.
inline constexpr auto kListFilter = [] {
  std::array<std::uint16_t, kFilterSize> bits{};
  forEachList([&](const auto& entries, const auto&, WordClass bit) {
    for (const Entry& e : entries) bits[filterPlace(e.word)] |= bit;
  });
  return bits;
}();

/// At each filter place, the one listed word that lands there (its case as
/// listed), when all the list words there are that word ignoring case: a word
/// at that place is then in the lists of kListFilter's bits there if and only
/// if it equals that word. Empty where no listed word lands, or several do.
inline constexpr auto kPlaceWords = [] {
  std::array<std::string_view, kFilterSize> words{};
  std::array<bool, kFilterSize> several{};
  forEachList([&](const auto& entries, const auto&, WordClass) {
    for (const Entry& e : entries) {
      const std::size_t place = filterPlace(e.word);
      if (several[place]) continue;
      if (words[place].empty()) {
        words[place] = e.word;
      } else if (!equalWords(words[place], e.word)) {
        several[place] = true;
        words[place] = {};
      }
    }
  });
  return words;
}();

/// Whether the entries every list compares byte for byte hold no ASCII
/// letter, so that comparing them ignoring case (as kPlaceWords' users do) is
/// the same test.
constexpr bool exactEntriesHoldNoLetters() {
  bool none = true;
  forEachList([&](const auto& entries, const auto&, WordClass) {
    for (const Entry& e : entries) {
      if (!e.exact) continue;
      for (const char c : e.word) {
        if (lowerCase(c) >= 'a' && lowerCase(c) <= 'z') none = false;
      }
    }
  });
  return none;
}
static_assert(exactEntriesHoldNoLetters());

/// The lists (WordClass bits, never kAnnexureName) that hold `word`, asked
/// of each list in turn.
constexpr std::uint16_t listsHolding(std::string_view word) {
  std::uint16_t bits = 0;
  forEachList([&](const auto&, const auto& list, WordClass bit) {
    if (list.contains(word)) bits |= bit;
  });
  return bits;
}

/// The same as listsHolding, by one comparison where the filter's place
/// names the one listed word `word` can be.
constexpr std::uint16_t listedAs(std::string_view word) {
  if (word.empty()) return 0;
  const std::size_t place = filterPlace(word);
  const std::uint16_t bits = kListFilter[place];
  if (bits == 0) return 0;
  const std::string_view candidate = kPlaceWords[place];
  if (candidate.empty()) return listsHolding(word);
  return equalWords(candidate, word) ? bits : 0;
}

static_assert([] {
  bool wellFormed = true;
  forEachList([&](const auto&, const auto& list, WordClass) {
    wellFormed = wellFormed && list.wellFormed();
  });
  return wellFormed;
}());

}  // namespace qiv::analysis::word_lists
