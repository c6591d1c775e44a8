// Small recognisers over fixed word lists that tell the parser what a word
// means from the words around it: definitions, references, ranges, annexure
// banners and references into other documents.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "backend/analysis/word_lists.h"
#include "backend/input/token_window.h"
#include "shared/control_panel.h"

namespace qiv::analysis {

// Word tests. All ignore the case of the ASCII letters; "-" must be the whole
// word. None of them allocates or changes anything.

/// "mean", "means", "includes", "shall", "or", "-" and the other words that
/// make a quotation before them a definition.
inline bool isDefiningWord(std::string_view word) {
  return word_lists::kDefiningWords.contains(word);
}
/// A clause word or one of the prepositions "at", "by", "in", "option", "under":
/// clause numbers may follow it.
inline bool isReferenceWord(std::string_view word) {
  return word_lists::kClauseWords.contains(word) || word_lists::kPrepositions.contains(word);
}
/// "at", "by", "in", "option" or "under": the reference words that are no
/// clause words.
inline bool isReferencePreposition(std::string_view word) {
  return word_lists::kPrepositions.contains(word);
}
/// "clause", "section", "paragraph", "article", "sub-clause" and their kin,
/// singular or plural.
inline bool isClauseWord(std::string_view word) { return word_lists::kClauseWords.contains(word); }
/// "to", "through", "thru" or "-": a reference continues into a range.
inline bool isRangeWord(std::string_view word) { return word_lists::kRangeWords.contains(word); }
/// Words that, after an annexure name, make it a mention rather than a banner
/// ("attached", "of", "hereto" ...).
inline bool isLinkWord(std::string_view word) { return word_lists::kLinkWords.contains(word); }
/// "called", "designated", "mean", "means", "referred", "termed".
inline bool isNamingWord(std::string_view word) { return word_lists::kNamingWords.contains(word); }
/// "Part", "Article", "Section", "Paragraph", "Subsection", "Subparagraph".
inline bool isHeadingWord(std::string_view word) {
  return word_lists::kHeadingWords.contains(word);
}
/// "Item", "Items" or "Page": a word that ends a list of clause references.
inline bool isListEnderWord(std::string_view word) {
  return word_lists::kListEnderWords.contains(word);
}
/// Every character is an ASCII letter; an empty word passes.
bool isAllLetters(std::string_view word);

/// A first look at words, by their length and their first and last bytes
/// alone: the WordClass bits of the lists and annexure names that could hold a
/// word. A bit left out means the word is surely not there; a bit set leaves
/// the decision to the word test. One look stands in for the filters of
/// several tests, so that the parser's tests of every word cost a table read.
class WordFilter {
 public:
  /// The fixed lists, and the panel's annexure names as they stand now.
  explicit WordFilter(const shared::ControlPanel& panel) : bits_(word_lists::kListFilter) {
    for (const std::string_view name : {panel.annexureName1.view(), panel.annexureName2.view()}) {
      if (name.empty()) continue;
      bits_[word_lists::filterPlace(name)] |= kAnnexureName;
      // The plural, "Schedules".
      bits_[word_lists::filterPlace(name.size() + 1, name.front(), 's')] |= kAnnexureName;
    }
  }
  /// The bits `word` may have; none for an empty word.
  std::uint16_t mayBe(std::string_view word) const {
    return word.empty() ? 0 : bits_[word_lists::filterPlace(word)];
  }
  /// Adds kWantedWord at every place (word_lists::filterPlace) where
  /// `wanted` is not zero.
  void markWanted(const std::array<std::uint8_t, word_lists::kFilterSize>& wanted) {
    for (std::size_t i = 0; i < bits_.size(); ++i) {
      if (wanted[i] != 0) bits_[i] |= kWantedWord;
    }
  }

 private:
  std::array<std::uint16_t, word_lists::kFilterSize> bits_;
};

/// True when `word` is one of the panel's annexure names (ignoring case) and
/// `nextWord` is no link word. Sets `annexureIndex` to 1 or 2 for the name
/// matched (the second wins when both match), or to 0 when false. An empty
/// name matches nothing.
bool isAnnexureWord(const shared::ControlPanel& panel, std::int16_t& annexureIndex,
                    std::string_view word, std::string_view nextWord);
/// 1 when `isAnnexureWord` holds for the words; otherwise 2 when it holds for
/// `word` without a final lower-case 's' ("Schedules"); otherwise 0.
/// `annexureIndex` is left as the last `isAnnexureWord` set it.
int annexureWordKind(const shared::ControlPanel& panel, std::int16_t& annexureIndex,
                     std::string_view word, std::string_view nextWord);

// Window tests: they read the `text`, `punctuation` and `newlineAfter` of the
// window's slots (1 the current word, 2 the next); a slot beyond the window is
// an empty word.

/// The next word is "of" followed by a clause word, or by "this" and a clause
/// word, that does not end its line ('(a) of clause 5').
bool isQualifiedReference(const input::TokenWindow& window);
/// The next word is "of", does not end its line, and "the definition of"
/// follows.
bool isDefinitionCrossReference(const input::TokenWindow& window);
/// The words from slot `slot` on (the callers pass 1 or 2) point into an Act,
/// a Law, Regulations or the like: "of the ... Act" with the legislation word
/// within five words of "the" on its line, or "of that Act"; lists ('5, 6 and
/// 7 of'), alternatives ('5 or clause 6 of') and chains ('of clause 7 of') are
/// skipped first.
bool isLegislationReference(const input::TokenWindow& window, int slot);

}  // namespace qiv::analysis
