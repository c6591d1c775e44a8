// Clause numbers as the recogniser reads them: normalised text, one key value
// per level, and the counters of what the last reading matched.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>

#include "shared/clause_format.h"
#include "shared/control_panel.h"
#include "shared/fixed_text.h"

namespace qiv::analysis {

/// One signed 16-bit value per level; 0 means no component at that level.
using ClauseKey = std::array<std::int16_t, shared::kClauseLevels>;

/// For one clause format, the levels at which a component may start with each
/// byte: bit i is level i. A level with an opening character starts with it,
/// a level without one with a character of its numbering type; after a
/// component of the same word, also with the closing character of the level
/// above, which may lead into it. A word whose first byte starts no level is
/// no clause number, and a component is tried only at the levels its first
/// byte may start.
class LevelStarts {
 public:
  /// The masks for `format`, worked out again only when it differs from the
  /// format they were last worked out for.
  const LevelStarts& of(const shared::ClauseFormat& format) {
    if (!built_ || !sameLevels(format)) build(format);
    return *this;
  }
  /// The levels a word's first component may start at with `byte`.
  std::uint8_t first(char byte) const { return first_[static_cast<unsigned char>(byte)]; }
  /// The levels a later component of the word may start at with `byte`.
  std::uint8_t later(char byte) const { return later_[static_cast<unsigned char>(byte)]; }
  /// The format's levelCount().
  int levels() const { return levels_; }

 private:
  bool sameLevels(const shared::ClauseFormat& format) const;
  void build(const shared::ClauseFormat& format);

  bool built_ = false;
  int levels_ = 0;
  shared::ClauseFormat format_;
  std::array<std::uint8_t, 256> first_{};
  std::array<std::uint8_t, 256> later_{};
};
static_assert(shared::kClauseLevels <= 8, "a level mask is 8 bits");

/// What every clause number of a run shares: the settings, the report stream
/// for the "clause number too long" line, and the counter raised when the next
/// top-level heading would pass `maxClauseNumber`. All three must outlive the
/// clause numbers built on them.
struct ClauseContext {
  const shared::ControlPanel& panel;
  std::ostream& report;
  std::int16_t maxClauseExceeded = 0;
  /// The start bytes of the panel's clause format, kept between readings.
  LevelStarts levelStarts{};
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
                int headingTabs, int lastHeadingTabs);
  /// The lowest level with a matched component, or -1.
  int firstMatchedLevel() const;
  /// How many levels have a matched component.
  int matchedLevelCount() const;
  /// Puts `componentText` into `text` at `level` (cutting deeper components).
  /// When the text would pass 24 characters it writes the "clause number too
  /// long" line to the report stream and leaves the component out of `text`.
  void appendComponent();
  /// The same with `component` in the place of `componentText`; a component
  /// that already ends with '.' (another record's `text`) gets no second '.'.
  void appendComponent(std::string_view component);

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
  struct Reading;
  struct Candidate;
  struct Component;
  /// Reads the component at the cursor at the first level where it matches:
  /// 1, -1 when a range dash follows (modes other than '1'), 0 at no level.
  int matchComponent(const Reading& reading, std::size_t& cursor, int count,
                     const LevelStarts& starts);
  /// The component of `candidate` read by its level's numbering type, or no
  /// value when the level fails. Only the Arabic reading changes the record
  /// (it may raise the context's maxClauseExceeded).
  std::optional<Component> readComponent(const Reading& reading, const Candidate& candidate,
                                         int count);
  std::optional<Component> readArabic(const Reading& reading, const Candidate& candidate,
                                      int count);
  std::optional<Component> readAlpha(const Reading& reading, const Candidate& candidate, int count,
                                     bool lower) const;
  static std::optional<Component> readRoman(const Candidate& candidate, bool lower);
  static std::optional<Component> readArabicLetter(const Candidate& candidate);
  static std::optional<Component> readLetterArabic(const Candidate& candidate);

  ClauseContext* context_;
};

/// -1 when a comes before b, 0 when equal, otherwise the gap (1 = the next).
/// The gap of an `ArabicLetter` or `LetterArabic` level is measured on its
/// number and letter parts (12A after 12 is 2, 13 after 12A is 1).
int compareClauseKeys(const ClauseKey& a, const ClauseKey& b, const shared::ClauseFormat& format);
/// The order alone: -1 when a comes before b, 0 when equal, 1 after, the
/// first differing level deciding by value. It is the sign of
/// compareClauseKeys under any clause format (only the gap depends on the
/// format), for callers that sort or search and need no gap.
inline int orderClauseKeys(const ClauseKey& a, const ClauseKey& b) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}
/// The value of roman digits of either case (iv = 4, xl = 40, xc = 90); other
/// characters count nothing. Saturates at INT_MAX for absurdly long texts.
int romanValue(std::string_view digits);
/// Only i, v, x, l of one case; an empty text passes.
bool isRomanNumeral(std::string_view text);
/// One of the 55 unit words, ignoring ASCII letter case.
bool isUnitWord(std::string_view word);

}  // namespace qiv::analysis
