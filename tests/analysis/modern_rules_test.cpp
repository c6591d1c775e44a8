// The decision points of the modern drafting rules that a golden report shows
// only in part: each answer with the switch off and on.
#include "backend/analysis/modern_rules.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/analysis/clause_formats.h"

namespace qiv::analysis {
namespace {

TEST(ModernRulesTest, SequenceGapOfInsertedNumbers) {
  // Preset F, 1A.(1)(a1)(i): 12 = 1200, 12A = 1254, 12B = 1256, 12C = 1258.
  struct Case {
    ClauseKey next;
    ClauseKey last;
    int faithful;
    int modern;
  };
  constexpr Case kCases[] = {
      {{1254}, {1200}, 2, 1},            // 12A after 12
      {{1256}, {1254}, 2, 1},            // 12B after 12A
      {{1258}, {1254}, 4, 2},            // 12C after 12A: 12B left out
      {{1300}, {1254}, 1, 1},            // 13 after 12A
      {{1500}, {1358}, 1, 2},            // 15 after 13C: 14 left out
      {{1554}, {1356}, 198, 2},          // 15A after 13B
      {{1400}, {1300}, 1, 1},            // 14 after 13
      {{1200, 154}, {1200, 100}, 2, 1},  // (1A) after (1)
      {{1200}, {1254}, -1, -1},          // 12 after 12A
      {{1254}, {1254}, 0, 0},            // 12A again
  };
  shared::ControlPanel panel;
  panel.clauseFormat = testing::clauseFormat('F');
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.next) + " after " + ::testing::PrintToString(c.last));
    panel.reservedN = 0;
    EXPECT_EQ(clauseSequenceGap(c.next, c.last, panel), c.faithful);
    panel.reservedN = 1;
    EXPECT_EQ(clauseSequenceGap(c.next, c.last, panel), c.modern);
  }
  // Other numbering types keep the faithful gap.
  panel.clauseFormat = testing::clauseFormat('A');
  EXPECT_EQ(clauseSequenceGap({3, 5}, {3, 2}, panel), 3);
}

TEST(ModernRulesTest, SequenceGapOfAFirstClauseNumberedNought) {
  shared::ControlPanel panel;
  panel.clauseFormat = testing::clauseFormat('C');
  // 0 after no clause: a duplicate faithfully, the first clause with the
  // switch (a second 0 straight after it cannot be told from it); another
  // number met twice is still a duplicate, and any other first number goes
  // one level deeper than nothing.
  panel.reservedN = 0;
  EXPECT_EQ(clauseSequenceGap({}, {}, panel), 0);
  panel.reservedN = 1;
  EXPECT_EQ(clauseSequenceGap({}, {}, panel), 1);
  EXPECT_EQ(clauseSequenceGap({2}, {}, panel), 1);
  EXPECT_EQ(clauseSequenceGap({2}, {2}, panel), 0);
}

TEST(ModernRulesTest, ReferencesReadWithAndWithoutTheSwitch) {
  using T = shared::NumberingType;
  // 1. then a), the letters with no opening character.
  const shared::ClauseFormat lettered =
      testing::makeFormat({{T::Arabic, 0, '.', 1}, {T::LowerAlpha, 0, ')', 0}});
  struct Case {
    const char* what;
    const shared::ClauseFormat& format;
    char mode;
    const char* word;
    ClauseKey faithful;  // all 0: no clause number
    ClauseKey modern;
  };
  const shared::ClauseFormat d = testing::clauseFormat('D');
  const shared::ClauseFormat c = testing::clauseFormat('C');
  const Case kCases[] = {
      {"a clause of a part", d, '2', "D.6", {'D', 0, 6}, {'D', 6}},
      {"a clause of a part as a heading", d, '1', "D.6", {'D', 0, 6}, {'D', 6}},
      {"a sub-clause of a clause of a part", d, '2', "O.1.2", {'O', 0, 1}, {'O', 1, 2}},
      {"digits into letters", lettered, '2', "2d", {}, {2, 'd'}},
      {"digits into two letters", lettered, '2', "12bb", {}, {12, 36 * 11 + 11}},
      {"letters in the wrong case", lettered, '2', "2D", {}, {}},
      {"digits into letters in a heading", lettered, '1', "2d", {}, {}},
      {"a bracket opens the letters", c, '2', "2d", {}, {}},
      {"the letters with their closing character", lettered, '2', "2d)", {}, {2, 'd'}},
  };
  shared::ControlPanel panel;
  std::ostringstream report;
  ClauseContext context{panel, report};
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.what);
    panel.clauseFormat = k.format;
    for (const int modern : {0, 1}) {
      SCOPED_TRACE(modern != 0 ? "modern" : "faithful");
      panel.reservedN = static_cast<std::int16_t>(modern);
      ClauseNumber number(k.mode, context);
      const int read = number.recognise(k.word, "and", 0, 0, 0);
      const ClauseKey& expected = modern != 0 ? k.modern : k.faithful;
      if (expected == ClauseKey{}) {
        EXPECT_EQ(read, 0);
      } else {
        EXPECT_GT(read, 0);
        EXPECT_EQ(number.key, expected);
      }
    }
  }
}

}  // namespace
}  // namespace qiv::analysis
