// The decision points of the modern drafting rules that a golden report shows
// only in part: each answer with the switch off and on.
#include "backend/analysis/modern_rules.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace qiv::analysis
