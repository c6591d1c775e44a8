// Finds the uses of defined terms in running text: at each word, the longest
// defined term whose words start there, whole words only.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "backend/analysis/word_compare.h"
#include "backend/analysis/word_lists.h"
#include "backend/input/token_window.h"
#include "backend/xref/named_table.h"

namespace qiv::xref {

/// The defined terms, indexed by their first word. Built once from the
/// definitions table after pass 1; a word that starts no term is turned down
/// by one table read (two for a plural), whatever the number of terms.
class TermMatcher {
 public:
  TermMatcher() = default;
  // The index holds views of the terms' own words: a copy would show the
  // words of the matcher it was copied from.
  TermMatcher(const TermMatcher&) = delete;
  TermMatcher& operator=(const TermMatcher&) = delete;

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
  bool empty() const { return terms_.empty(); }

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
    return mayStartAt(window) ? search(window) : Match{};
  }

  /// False when no term can start at the current word, in any of the forms
  /// `match` accepts; true says only that it may. One table read, by the
  /// word's length and first and last bytes, as the parser's first look
  /// at words (analysis::WordFilter) reads them.
  bool mayStartAt(const input::TokenWindow& window) const {
    const std::string_view first = window.slot(1).text;
    return !first.empty() && mayStart_[analysis::word_lists::filterPlace(first)] != 0;
  }

  /// Non-zero at the first-look place (analysis::word_lists::filterPlace) of
  /// every word at which mayStartAt may hold; all zero before `build` and
  /// with no terms.
  const std::array<std::uint8_t, analysis::word_lists::kFilterSize>& mayStartPlaces() const {
    return mayStart_;
  }

  /// The words a term takes in the window: its words once its "#" tail is cut.
  static int wordCount(std::string_view term);

 private:
  struct Term {
    std::string name;                ///< the table entry's name
    NamedEntry* entry = nullptr;     ///< the table entry
    std::vector<std::string> words;  ///< folded when matching ignores case
  };
  /// The terms that begin with one first word, longest first: `count`
  /// indexes into terms_ from `begin` in order_.
  struct Group {
    std::string_view firstWord;  ///< as terms_ holds it
    std::uint64_t head = 0;      ///< its first eight bytes as one number
    std::uint32_t begin = 0;
    std::uint32_t count = 0;
  };

  /// `match` for a current word that may start a term.
  Match search(const input::TokenWindow& window) const;
  /// The group of terms whose first word is `word`, or null.
  const Group* findGroup(std::string_view word) const;
  /// The order of the groups in a bucket and of a document's `word` (whose
  /// first eight bytes, folded as term words are, make `head`) among them:
  /// by those eight bytes as one number, then by length, then by the bytes
  /// after the eighth.
  int compareWithGroup(const Group& group, std::uint64_t head, std::string_view word) const;
  /// The word as terms are keyed: folded into `buffer` when matching ignores case.
  std::string_view key(std::string_view word, std::string& buffer) const;
  bool wordMatches(const std::string& termWord, std::string_view word, bool last) const;
  /// The modern drafting rules' other forms of a term's last word.
  bool draftersForm(std::string_view termWord, std::string_view word) const;
  /// The modern drafting rules' letter case: the words of the window from
  /// slot 1 keep the case of the term `name`, except words in capitals (a
  /// heading) and a capital first letter at the start of a sentence.
  bool draftersCase(std::string_view name, const input::TokenWindow& window, int words) const;

  /// The first words are found by their length and first letter
  /// (analysis::word_lists::lengthAndFirstIndex): the groups
  /// whose first word shares it are groups_[bucket_[i]] to before
  /// groups_[bucket_[i + 1]], mostly none and rarely more than one, in the
  /// order compareWithGroup gives them. So a word is compared as it is
  /// spelled, with no folded copy and no hash.
  static std::size_t bucketOf(std::string_view word) {
    return analysis::word_lists::lengthAndFirstIndex(word.size(), word[0]);
  }

  bool built_ = false;
  bool caseSensitive_ = false;
  bool modern_ = false;
  std::vector<Term> terms_;
  std::vector<Group> groups_;
  std::array<std::uint32_t, analysis::word_lists::kLengthAndFirstIndexes + 1> bucket_{};
  /// Non-zero at the filter place (analysis::word_lists::filterPlace) of
  /// every word that may start a use of a term: a term's first word, and the
  /// other forms of a one-word term (its plural and possessive; the modern
  /// drafting rules' forms), which keep its first letter and differ in
  /// length by at most two.
  std::array<std::uint8_t, analysis::word_lists::kFilterSize> mayStart_{};
  /// The indexes of terms_, group after group.
  std::vector<std::uint32_t> order_;
};

}  // namespace qiv::xref
