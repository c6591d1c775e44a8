// What each byte of a word can do at each level of a clause format: the levels
// it may start, the levels whose component it stops, the numbers it may close.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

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
    const unsigned close = level >= 0 && level < shared::kClauseLevels ? 1u << level : 0u;
    return (closes_[index(byte)] & (close | kTerminator)) != 0;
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
  bool sameLevels(const shared::ClauseFormat& format) const {
    return std::memcmp(format.levels.data(), format_.levels.data(), sizeof format.levels) == 0;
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
// The levels are compared as bytes: this runs at every reading.
static_assert(std::has_unique_object_representations_v<shared::ClauseLevel>,
              "a level has no padding");

}  // namespace qiv::analysis
