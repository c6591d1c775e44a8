// Clause numbers as the recogniser reads them: normalised text, one key value
// per level, and the counters of what the last reading matched.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string_view>

#include "backend/analysis/level_bytes.h"
#include "shared/clause_format.h"
#include "shared/control_panel.h"
#include "shared/fixed_text.h"

namespace qiv::analysis {

/// One signed 16-bit value per level; 0 means no component at that level.
using ClauseKey = std::array<std::int16_t, shared::kClauseLevels>;

/// What every clause number of a run shares: the settings, the report stream
/// for the "clause number too long" line, and the counter raised when the next
/// top-level heading would pass `maxClauseNumber`. All three must outlive the
/// clause numbers built on them.
struct ClauseContext {
  const shared::ControlPanel& panel;
  std::ostream& report;
  std::int16_t maxClauseExceeded = 0;
  /// What each byte does in the panel's clause format, kept between readings.
  LevelBytes levelBytes{};
};

class ClauseNumber {
 public:
  /// `mode`: '1' the heading tracker, '2' the reference context, '3' the upper
  /// end of a range, '9' the copies kept in tables and pending references.
  /// Empties the texts, levels and key, and clears the context's
  /// maxClauseExceeded (every construction does, copies included).
  ClauseNumber(char mode, ClauseContext& context);
  ClauseNumber(const ClauseNumber& other);
  ClauseNumber& operator=(const ClauseNumber& other) = default;

  /// Reads a clause number from `word`. Returns the number of components read,
  /// 0 when the word is no clause number of the format, -1 (modes other than
  /// '1') when a range dash follows the number: `rangeContinuation` then holds
  /// the rest of the word after the dash. After 0 the record may have changed.
  int recognise(std::string_view word, std::string_view nextWord, int endsParagraph,
                int headingTabs, int lastHeadingTabs) {
    if (word.empty()) return 0;
    rangeContinuation = {};
    matched.fill(0);
    // Most words offered start no level at all: turned down here, in line.
    const LevelBytes& bytes = context_->levelBytes.of(context_->panel);
    if (bytes.first(word[0]) == 0) return 0;
    return readNumber(word, nextWord, endsParagraph, headingTabs, lastHeadingTabs, bytes);
  }
  /// recognise for a word that mayRead has just let through, with the panel
  /// unchanged since: the same result, without a second look at the format.
  int recogniseReadable(std::string_view word, std::string_view nextWord, int endsParagraph,
                        int headingTabs, int lastHeadingTabs) {
    rangeContinuation = {};
    matched.fill(0);
    return readNumber(word, nextWord, endsParagraph, headingTabs, lastHeadingTabs,
                      context_->levelBytes);
  }
  /// False when `word` is surely no clause number of the format: it is empty
  /// or its first byte starts no level (recognise gives 0 for it and changes
  /// only `rangeContinuation` and `matched`).
  bool mayRead(std::string_view word) const {
    return !word.empty() && context_->levelBytes.of(context_->panel).first(word[0]) != 0;
  }
  /// The lowest level with a matched component, or -1.
  int firstMatchedLevel() const {
    for (int i = 0; i < shared::kClauseLevels; ++i) {
      if (matched[static_cast<std::size_t>(i)] != 0) return i;
    }
    return -1;
  }
  /// How many levels have a matched component.
  int matchedLevelCount() const {
    int n = 0;
    for (const std::int16_t m : matched) n += m != 0 ? 1 : 0;
    return n;
  }
  /// Puts `componentText` into `text` at `level` (cutting deeper components).
  /// When the text would pass 24 characters it writes the "clause number too
  /// long" line to the report stream and leaves the component out of `text`.
  void appendComponent();
  /// The same with `component` in the place of `componentText`; a component
  /// that already ends with '.' (another record's `text`) gets no second '.'.
  void appendComponent(std::string_view component);
  /// The first half of appendComponent: `text` cut back to the components
  /// above `level` (emptied at level 0), and textLevel set to `level`.
  void cutTextToLevel();

  char mode;
  std::int16_t level = 0;
  std::int16_t previousLevel = 0;
  std::int16_t textLevel = 0;
  shared::FixedText<25> text;
  shared::FixedText<10> componentText;
  ClauseKey key{};
  std::array<std::int16_t, shared::kClauseLevels> matched{};
  std::string_view rangeContinuation;

  ClauseContext& context() const { return *context_; }

 private:
  /// recognise once the word's first byte starts a level.
  int readNumber(std::string_view word, std::string_view nextWord, int endsParagraph,
                 int headingTabs, int lastHeadingTabs, const LevelBytes& bytes);

  ClauseContext* context_;
};

/// The first level at which `a` and `b` differ, or kClauseLevels when they
/// are equal. The keys are compared as two 64-bit words, four levels each:
/// the lowest differing bit of a word's XOR lies in the first differing level
/// of that word (the last one on a big-endian machine), so that there is no
/// branch per level.
inline std::size_t firstDifferingLevel(const ClauseKey& a, const ClauseKey& b) {
  static_assert(sizeof(ClauseKey) == 2 * sizeof(std::uint64_t));
  constexpr int kLevelBits = 16;
  constexpr std::size_t kLevelsPerWord = 4;
  std::uint64_t words[2][2];
  std::memcpy(words[0], a.data(), sizeof a);
  std::memcpy(words[1], b.data(), sizeof b);
  for (std::size_t w = 0; w < 2; ++w) {
    const std::uint64_t diff = words[0][w] ^ words[1][w];
    if (diff == 0) continue;
    const int bit = std::endian::native == std::endian::little ? std::countr_zero(diff)
                                                               : 63 - std::countl_zero(diff);
    const std::size_t lane = static_cast<std::size_t>(bit / kLevelBits);
    return w * kLevelsPerWord +
           (std::endian::native == std::endian::little ? lane : kLevelsPerWord - 1 - lane);
  }
  return static_cast<std::size_t>(shared::kClauseLevels);
}
/// -1 when a comes before b, 0 when equal, otherwise the gap (1 = the next).
/// The gap of an `ArabicLetter` or `LetterArabic` level is measured on its
/// number and letter parts (12A after 12 is 2, 13 after 12A is 1).
int compareClauseKeys(const ClauseKey& a, const ClauseKey& b, const shared::ClauseFormat& format);
/// The order alone: -1 when a comes before b, 0 when equal, 1 after, the
/// first differing level deciding by value. It is the sign of
/// compareClauseKeys under any clause format (only the gap depends on the
/// format), for callers that sort or search and need no gap.
inline int orderClauseKeys(const ClauseKey& a, const ClauseKey& b) {
  const std::size_t i = firstDifferingLevel(a, b);
  if (i == a.size()) return 0;
  return a[i] < b[i] ? -1 : 1;
}
/// The value of roman digits of either case (iv = 4, xl = 40, xc = 90); other
/// characters count nothing. Saturates at INT_MAX for absurdly long texts.
int romanValue(std::string_view digits);
/// Only i, v, x, l of one case; an empty text passes.
bool isRomanNumeral(std::string_view text);
/// One of the 55 unit words, ignoring ASCII letter case.
bool isUnitWord(std::string_view word);

}  // namespace qiv::analysis
