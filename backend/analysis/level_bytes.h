// What each byte of a word can do at each level of a clause format: the levels
// it may start, the levels whose component it stops, the numbers it may close.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "platform/byte_block.h"
#include "shared/clause_format.h"
#include "shared/control_panel.h"

namespace qiv::analysis {

/// For one clause format and one setting of the modern drafting rules, what
/// each byte does for the clause number recogniser, so that a word is read
/// with one table look a byte; bit i of a level mask is level i. Worked out
/// again only when the panel's format or switch differs from what the tables
/// were last worked out for.
class LevelBytes {
 public:
  /// The tables for `panel`'s clause format and modern drafting rules.
  const LevelBytes& of(const shared::ControlPanel& panel) {
    if (!built_ || modern_ != panel.modernRules() || !sameLevels(panel.clauseFormat)) {
      build(panel);
    }
    return *this;
  }

  /// The levels a word's first component may start at with `byte`: a level
  /// with an opening character starts with it, a level without one with a
  /// character of its numbering type. A word whose first byte starts no
  /// level is no clause number.
  std::uint8_t first(char byte) const { return first_[index(byte)]; }
  /// The levels a later component of the word may start at with `byte`: the
  /// same, and also the closing character of the level above, which may lead
  /// into the level.
  std::uint8_t later(char byte) const { return later_[index(byte)]; }
  /// The levels whose component stops before `byte`: the level's closing
  /// character, or the opening character of either of the two levels below
  /// it. In a reference (`heading` false) also a range dash and, with the
  /// modern drafting rules, the letters of a level without an opening
  /// character below a level of digits ("2d").
  std::uint8_t stops(char byte, bool heading) const {
    return heading ? headingStops_[index(byte)] : referenceStops_[index(byte)];
  }
  /// Whether `byte` may be left over after a number whose last component is
  /// at `level` (any value; outside 0 to 7 no level has a closing character):
  /// that level's closing character, or one of the marks that end clause
  /// numbers ('.', ',', ';', ':', ')', ']').
  bool endsNumber(char byte, int level) const {
    return (closes_[index(byte)] & endingMarks(level)) != 0;
  }
  /// Whether every byte of `word` from `from` on may be left over after a
  /// number whose last component is at `level` (endsNumber of each); true
  /// when none is left.
  bool onlyEnding(std::string_view word, std::size_t from, int level) const {
    const unsigned marks = endingMarks(level);
    for (std::size_t k = from; k < word.size(); ++k) {
      if ((closes_[index(word[k])] & marks) == 0) return false;
    }
    return true;
  }
  /// The levels a reference may read straight after the digits of the level
  /// above, with no opening character between (the modern drafting rules).
  std::uint8_t afterDigits() const { return afterDigits_; }
  /// Whether the modern drafting rules were on when the tables were built.
  bool modern() const { return modern_; }
  /// The format's levelCount().
  int levels() const { return levels_; }

 private:
  static constexpr unsigned kTerminator = 1u << shared::kClauseLevels;
  static std::size_t index(char byte) { return static_cast<unsigned char>(byte); }
  /// The bits of closes_ that end a number whose last component is at `level`.
  static unsigned endingMarks(int level) {
    const unsigned close = level >= 0 && level < shared::kClauseLevels ? 1u << level : 0u;
    return close | kTerminator;
  }
  /// The levels compared as three blocks of sixteen bytes, each compared
  /// whole: every byte of the three must be equal.
  bool sameLevels(const shared::ClauseFormat& format) const {
    const auto* a = reinterpret_cast<const unsigned char*>(format.levels.data());
    const auto* b = reinterpret_cast<const unsigned char*>(format_.levels.data());
    const platform::ByteBlock equal = (platform::loadByteBlock(a) == platform::loadByteBlock(b)) &
                                      (platform::loadByteBlock(a + platform::kByteBlock) ==
                                       platform::loadByteBlock(b + platform::kByteBlock)) &
                                      (platform::loadByteBlock(a + 2 * platform::kByteBlock) ==
                                       platform::loadByteBlock(b + 2 * platform::kByteBlock));
    return platform::markBits(equal) == 0xFFFFu;
  }
  void build(const shared::ControlPanel& panel);

  bool built_ = false;
  bool modern_ = false;
  int levels_ = 0;
  std::uint8_t afterDigits_ = 0;
  shared::ClauseFormat format_;
  std::array<std::uint8_t, 256> first_{};
  std::array<std::uint8_t, 256> later_{};
  std::array<std::uint8_t, 256> headingStops_{};
  std::array<std::uint8_t, 256> referenceStops_{};
  std::array<std::uint16_t, 256> closes_{};
};
static_assert(shared::kClauseLevels <= 8, "a level mask is 8 bits");
// The levels are compared as bytes, three blocks of them: this runs at every
// reading.
static_assert(sizeof(shared::ClauseFormat::levels) == 3 * platform::kByteBlock,
              "the levels are three blocks");
static_assert(std::has_unique_object_representations_v<shared::ClauseLevel>,
              "a level has no padding");

}  // namespace qiv::analysis
