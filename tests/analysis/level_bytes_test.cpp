// What each byte does at each level of a clause format, as the recogniser
// reads words through it: starts, stops and closing marks.
#include "backend/analysis/level_bytes.h"

#include <gtest/gtest.h>

#include "tests/analysis/clause_formats.h"

namespace qiv::analysis {
namespace {

using testing::clauseFormat;
using testing::makeFormat;
using T = shared::NumberingType;

constexpr std::uint8_t levels(std::initializer_list<int> list) {
  unsigned mask = 0;
  for (const int i : list) mask |= 1u << i;
  return static_cast<std::uint8_t>(mask);
}

// Preset A numbers "1.1(a)(i)(A)(I)": level 0 digits closed by '.', level 1
// opened by '.' and closed by '(', levels 2 to 5 in brackets.
struct ByteCase {
  char byte;
  std::uint8_t first;
  std::uint8_t later;
  std::uint8_t headingStops;
  std::uint8_t referenceStops;
};
constexpr ByteCase kPresetA[] = {
    // A digit starts only level 0 (level 1 opens with '.'); nothing stops at it.
    {'7', levels({0}), levels({0}), 0, 0},
    // '.' opens level 1, and closes level 0 into it; it stops level 0 (its
    // closing character) only: level 1's own opening is no stop of level 1.
    {'.', levels({1}), levels({1}), levels({0}), levels({0})},
    // '(' opens levels 2 to 5 and closes level 1 into level 2; it stops every
    // level with a bracketed level one or two below it, and level 1, which it
    // closes.
    {'(', levels({2, 3, 4, 5}), levels({2, 3, 4, 5}), levels({0, 1, 2, 3, 4}),
     levels({0, 1, 2, 3, 4})},
    // ')' closes levels 2 to 4 into the level below each.
    {')', 0, levels({3, 4, 5}), levels({2, 3, 4, 5}), levels({2, 3, 4, 5})},
    // Letters and roman digits start no level of their own: all are bracketed.
    {'a', 0, 0, 0, 0},
    {'i', 0, 0, 0, 0},
    // A range dash stops every level, but only in a reference.
    {'-', 0, 0, 0, levels({0, 1, 2, 3, 4, 5})},
};

TEST(LevelBytesTest, PresetAByteByByte) {
  shared::ControlPanel panel;
  panel.clauseFormat = clauseFormat('A');
  LevelBytes tables;
  const LevelBytes& bytes = tables.of(panel);
  EXPECT_EQ(bytes.levels(), 6);
  EXPECT_EQ(bytes.afterDigits(), 0);
  for (const ByteCase& c : kPresetA) {
    SCOPED_TRACE(std::string(1, c.byte));
    EXPECT_EQ(bytes.first(c.byte), c.first);
    EXPECT_EQ(bytes.later(c.byte), c.later);
    EXPECT_EQ(bytes.stops(c.byte, true), c.headingStops);
    EXPECT_EQ(bytes.stops(c.byte, false), c.referenceStops);
  }
}

TEST(LevelBytesTest, WhatMayBeLeftAfterANumber) {
  shared::ControlPanel panel;
  panel.clauseFormat = clauseFormat('A');
  LevelBytes tables;
  const LevelBytes& bytes = tables.of(panel);
  struct Case {
    char byte;
    int level;
    bool ends;
  };
  constexpr Case kCases[] = {
      {'(', 1, true},    // level 1's closing character
      {'(', 0, false},   // no mark, and level 0 closes with '.'
      {'(', 2, false},   // level 2 closes with ')'
      {')', 0, true},    // a mark that ends any number
      {',', 5, true},    // so are '.', ',', ';', ':', ')' and ']'
      {']', -1, true},   // ... at any level, even outside the eight
      {'(', -1, false},  // outside the eight no level has a closing character
      {'(', 9, false},  {'a', 2, false},
      {'\0', 7, false},  // the levels past the last close with 0: no byte does
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(1, c.byte) + " at " + std::to_string(c.level));
    EXPECT_EQ(bytes.endsNumber(c.byte, c.level), c.ends);
  }
}

// What is left of a word after a number's components: each byte must be
// one endsNumber accepts, from the place given to the end.
TEST(LevelBytesTest, OnlyEndingMarksLeft) {
  shared::ControlPanel panel;
  panel.clauseFormat = clauseFormat('A');
  LevelBytes tables;
  const LevelBytes& bytes = tables.of(panel);
  struct Case {
    const char* word;
    std::size_t from;
    int level;
    bool only;
  };
  constexpr Case kCases[] = {
      {"3.", 1, 0, true},     // level 0's closing '.'
      {"3.", 0, 0, false},    // the digit is no mark
      {"3.2(", 3, 1, true},   // level 1 closes with '('
      {"3.2(", 3, 0, false},  // level 0 does not
      {"(a).,;:)]", 3, 2, true},
      {"(a).,x", 3, 2, false},  // a letter among the marks
      {"(a)", 3, 2, true},      // nothing left
      {"(a)", 1, 2, false},
      {"7(", 1, -1, false},  // outside the eight levels only the marks end
      {"7)", 1, 9, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.word) + " from " + std::to_string(c.from));
    EXPECT_EQ(bytes.onlyEnding(c.word, c.from, c.level), c.only);
  }
}

TEST(LevelBytesTest, DigitsIntoLettersOnlyInModernReferences) {
  // "2." then "d)": the letters have no opening character.
  shared::ControlPanel panel;
  panel.clauseFormat = makeFormat({{T::Arabic, 0, '.', 1}, {T::LowerAlpha, 0, ')', 0}});
  LevelBytes tables;
  for (const bool modern : {false, true}) {
    SCOPED_TRACE(modern ? "modern" : "faithful");
    panel.reservedN = modern ? 1 : 0;
    const LevelBytes& bytes = tables.of(panel);
    EXPECT_EQ(bytes.modern(), modern);
    // Level 1 starts with its own letters; so does nothing else.
    EXPECT_EQ(bytes.first('d'), levels({1}));
    // In a modern reference a lower-case letter ends the digits of level 0.
    EXPECT_EQ(bytes.stops('d', false), modern ? levels({0}) : 0);
    EXPECT_EQ(bytes.stops('D', false), 0);
    EXPECT_EQ(bytes.stops('d', true), 0);
    EXPECT_EQ(bytes.afterDigits(), modern ? levels({1}) : 0);
  }
}

TEST(LevelBytesTest, WorkedOutAgainWhenTheFormatChanges) {
  shared::ControlPanel panel;
  panel.clauseFormat = clauseFormat('A');
  LevelBytes tables;
  EXPECT_EQ(tables.of(panel).first('('), levels({2, 3, 4, 5}));
  // "1.1.1.1.1.1": nothing is bracketed any more.
  panel.clauseFormat = clauseFormat('B');
  EXPECT_EQ(tables.of(panel).first('('), 0);
  EXPECT_EQ(tables.of(panel).first('.'), levels({1, 2, 3, 4, 5}));
  // One closing character changed in place.
  panel.clauseFormat[0].closeChar = ')';
  EXPECT_EQ(tables.of(panel).later(')'), levels({1}));
  EXPECT_EQ(tables.of(panel).stops(')', true), levels({0}));
}

// The format is compared in three blocks of sixteen bytes: a change to any
// level, the last block's included, is seen. Every level's closing character
// counts, in use or not.
TEST(LevelBytesTest, AChangeToAnyLevelIsSeen) {
  for (int level = 0; level < shared::kClauseLevels; ++level) {
    SCOPED_TRACE(level);
    shared::ControlPanel panel;
    panel.clauseFormat = clauseFormat('A');
    LevelBytes tables;
    ASSERT_FALSE(tables.of(panel).endsNumber('!', level));
    panel.clauseFormat[level].closeChar = '!';
    EXPECT_TRUE(tables.of(panel).endsNumber('!', level));
    // The numbering type, the level's first bytes: an upper-case letter
    // with no opening character starts the level when it is in use (preset
    // A uses levels 0 to 5; the closing character makes level 6 one too,
    // while level 7 stays behind level 6's closing 0).
    panel.clauseFormat[level].numberingType = T::UpperAlpha;
    panel.clauseFormat[level].openChar = 0;
    EXPECT_EQ((tables.of(panel).first('Q') & levels({level})) != 0, level < 7);
  }
}

}  // namespace
}  // namespace qiv::analysis
