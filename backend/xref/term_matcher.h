// Finds the uses of defined terms in running text: at each word, the longest
// defined term whose words start there, whole words only.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "backend/analysis/word_compare.h"
#include "backend/input/token_window.h"
#include "backend/xref/named_table.h"

namespace qiv::xref {

/// The defined terms, indexed by their first word. Built once from the
/// definitions table after pass 1; a lookup costs one hash probe (two for a
/// plural) whatever the number of terms.
class TermMatcher {
 public:
  /// Terms are matched in the letter case `caseSensitive` asks for (a to z
  /// folded when false). A term's "#" sub-clause tail is not part of its words.
  /// With `modernRules` a term is matched as drafters count it: in its own
  /// letter case (whatever `caseSensitive` says), or in capitals, or with a
  /// capital at the start of a sentence; and its last word also in the
  /// possessive with a typographic apostrophe ("Party\x92s"), the plural of
  /// a singular term ("Parties" for "Party") and the singular of a plural one
  /// ("Party" for "Parties", "Notice" for "Notices").
  void build(NamedTable& definitions, bool caseSensitive, bool modernRules = false);
  bool built() const { return built_; }
  bool empty() const { return byFirstWord_.empty(); }

  struct Match {
    std::string_view term;        ///< the entry name of the term in the definitions table
    NamedEntry* entry = nullptr;  ///< that entry, valid while the table lives
    int words = 0;                ///< how many words of the window it takes, 0 for no match
  };

  /// The longest term that starts at the current word (window slot 1) and runs
  /// over the following slots, each word whole. The words of a term must not be
  /// split by a full stop, punctuation, a closing quote or bracket, an opening
  /// quote or a line end; its last word may carry a plural "s" or a possessive
  /// "'s" (when no term matches the word as it stands).
  Match match(const input::TokenWindow& window) const {
    // Most words start no term as they stand and, without a final 's', have
    // no other form to try (the modern drafting rules have more): they are
    // ruled out here, in line, before the search.
    const std::string_view first = window.slot(1).text.view();
    if (first.empty() || (!modern_ && first.back() != 's' && !mayStartTerm(first))) return {};
    return search(window);
  }

  /// The words a term takes in the window: its words once its "#" tail is cut.
  static int wordCount(std::string_view term);

 private:
  struct Term {
    std::string name;                ///< the table entry's name
    NamedEntry* entry = nullptr;     ///< the table entry
    std::vector<std::string> words;  ///< folded when matching ignores case
  };
  /// The first words are looked up as the document spells them: the hash
  /// and the comparison fold a to z themselves when matching ignores case,
  /// so no folded copy of a word is made.
  struct Hash {
    using is_transparent = void;
    Hash() : fold(true) {}
    explicit Hash(bool foldCase) : fold(foldCase) {}
    std::size_t operator()(std::string_view s) const;
    bool fold;
  };
  struct Equal {
    using is_transparent = void;
    Equal() : fold(true) {}
    explicit Equal(bool foldCase) : fold(foldCase) {}
    bool operator()(std::string_view a, std::string_view b) const;
    bool fold;
  };

  /// `match` for a current word that may start a term.
  Match search(const input::TokenWindow& window) const;
  /// The word as terms are keyed: folded into `buffer` when matching ignores case.
  std::string_view key(std::string_view word, std::string& buffer) const;
  bool wordMatches(const std::string& termWord, std::string_view word, bool last) const;
  /// The modern drafting rules' other forms of a term's last word.
  bool draftersForm(std::string_view termWord, std::string_view word) const;
  /// The modern drafting rules' letter case: the words of the window from
  /// slot 1 keep the case of the term `name`, except words in capitals (a
  /// heading) and a capital first letter at the start of a sentence.
  bool draftersCase(std::string_view name, const input::TokenWindow& window, int words) const;

  /// Whether any term's first word begins with this byte (folded) and has
  /// this length (bit min(length, 63)): most words are ruled out without a
  /// hash.
  bool mayStartTerm(std::string_view word) const {
    if (word.empty()) return false;
    const char first = caseSensitive_ ? word[0] : analysis::foldAsciiLetter(word[0]);
    const std::size_t length = std::min<std::size_t>(word.size(), 63);
    return (firstWordLengths_[static_cast<unsigned char>(first)] & (std::uint64_t{1} << length)) !=
           0;
  }

  bool built_ = false;
  std::array<std::uint64_t, 256> firstWordLengths_{};
  bool caseSensitive_ = false;
  bool modern_ = false;
  std::vector<Term> terms_;
  /// First word to the terms that begin with it, longest first.
  std::unordered_map<std::string, std::vector<std::size_t>, Hash, Equal> byFirstWord_;
};

}  // namespace qiv::xref
