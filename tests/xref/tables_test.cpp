// Tests of the clause table, the named tables and the referrer rule.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "backend/analysis/clause_number.h"
#include "backend/analysis/progress.h"
#include "backend/xref/clause_table.h"
#include "backend/xref/container_error.h"
#include "backend/xref/named_table.h"
#include "backend/xref/reference.h"
#include "shared/control_panel.h"
#include "tests/xref/failing_allocations.h"

namespace qiv::xref {
namespace {

using analysis::ClauseKey;
using analysis::ClauseNumber;
using shared::NumberingType;

// Keeps every progress call as a line of text, in order.
class RecordingProgress final : public analysis::Progress {
 public:
  void showReferent(std::string_view text, int partNumber) override {
    // The text is copied into the line at once, because a view need not stay valid after the call
    // returns.
    calls.push_back("referent " + std::string(text) + " " + std::to_string(partNumber));
  }
  void showReference(std::string_view text) override {
    calls.push_back("reference " + std::string(text));
  }
  void showFreeMemory() override { calls.push_back("memory"); }
  std::vector<std::string> calls;
};

// The clause format 1.1(a).
shared::ControlPanel panelWithFormat() {
  // Two arabic levels and a letter level. In the keys of these tests a letter level holds the
  // character code, so "4.2.a." has the key {4, 2, 97}.
  shared::ControlPanel panel;
  panel.clauseFormat[0] = {NumberingType::Arabic, 0, '.', 1};
  panel.clauseFormat[1] = {NumberingType::Arabic, '.', '(', 1};
  panel.clauseFormat[2] = {NumberingType::LowerAlpha, '(', ')', 0};
  return panel;
}

// Tests fill the table through record() or addClause(), add references, then read the result
// through referenced() and listed(). Members are built in the order they are declared, so progress
// has to stand before the table that takes it.
class ClauseTableTest : public ::testing::Test {
 protected:
  // A clause number as the recogniser would leave it: its normalised text
  // and key.
  ClauseNumber clause(std::string_view text, ClauseKey key) {
    // The '9' is just a starting value, as text and key are replaced below. Making the number also
    // clears context.maxClauseExceeded, so a test that watches that field must set it after
    // calling clause().
    ClauseNumber number('9', context);
    number.text = text;
    number.key = key;
    return number;
  }
  void record(std::initializer_list<std::pair<std::string_view, ClauseKey>> clauses) {
    // Each clause has to be new to the table. A failed ASSERT in this helper leaves only the
    // helper, not the calling test, and then the progress calls are not cleared either.
    for (const auto& [text, key] : clauses)
      ASSERT_EQ(table.addClause(clause(text, key), 1), TableStatus::Done);
    // Drops the calls made while filling the table, so a test sees just those of the step it
    // examines.
    progress.calls.clear();
  }
  // The texts of the entries that have references, in the table's order, each
  // with the number of its references.
  std::vector<std::string> referenced() {
    std::vector<std::string> out;
    table.forEachEntry([&](const ListingEntry& entry) {
      // Entries without references are left out, so a clause missing from the result is either not
      // recorded or not referred to. Use find() to tell the two apart.
      if (entry.references.count() > 0) {
        out.push_back(std::string(entry.name) + " x" + std::to_string(entry.references.count()));
      }
    });
    return out;
  }

  // The references of the entry `name` as the listing reads them, each as
  // text/kind/part.
  std::vector<std::string> listed(std::string_view name) {
    std::vector<std::string> out;
    table.forEachEntry([&](const ListingEntry& entry) {
      // This return ends the callback for one entry only; the walk goes on through the rest. A
      // name that is not in the table gives an empty list.
      if (entry.name != name) return;
      entry.references.forEachRecord([&](const Reference& r) {
        out.push_back(std::string(r.text) + "/" + std::to_string(static_cast<int>(r.kind)) + "/" +
                      std::to_string(r.partNumber));
      });
    });
    return out;
  }

  shared::ControlPanel panel = panelWithFormat();
  std::ostringstream report;
  analysis::ClauseContext context{panel, report};
  RecordingProgress progress;
  ClauseTable table{progress};
};

// The key alone identifies an entry. The second call, from part 2, adds nothing and changes
// nothing, so the part number stays 1.
TEST_F(ClauseTableTest, SameNumberInTwoPartsIsOneEntryWithItsFirstPart) {
  EXPECT_EQ(table.addClause(clause("1.", {1}), 1), TableStatus::Done);
  EXPECT_EQ(table.addClause(clause("1.", {1}), 2), TableStatus::AlreadyPresent);
  ClauseEntry* entry = table.find(clause("1.", {1}));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->partNumber, 1);
  EXPECT_EQ(entry->kind, ReferentKind::Clause);
  EXPECT_EQ(entry->entryValue, 1);
  EXPECT_EQ(table.text(*entry), "1.");
  EXPECT_EQ(entry->key, (ClauseKey{1}));
  EXPECT_EQ(progress.calls, (std::vector<std::string>{"memory"}))
      << "only a new entry shows the free memory";

  // Through the entry a lookup found before the table was compacted, then
  // by number, then through the entry found in the compacted table: the same
  // records, count and progress.
  progress.calls.clear();
  // The entry was found in the tree, and this call compacts the table while it records. The
  // reference must still reach the same clause, which the list further down confirms.
  EXPECT_EQ(table.addReference(*entry, Referrer{"4.", ReferentKind::Clause, 2}), TableStatus::Done);
  EXPECT_TRUE(table.compacted());
  EXPECT_EQ(table.addReference(clause("1.", {1}), "7.", ReferentKind::Clause, 1),
            TableStatus::Done);
  // Looked up again because the table has been compacted since the first find(), and the earlier
  // pointer belongs to the tree.
  entry = table.find(clause("1.", {1}));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(table.addReference(*entry, Referrer{"Price", ReferentKind::Definition, 3}),
            TableStatus::Done);
  EXPECT_EQ(listed("1."), (std::vector<std::string>{"4./1/2", "7./1/1", "Price/0/3"}));
  EXPECT_EQ(table.referenceCount(), 3);
  // Each recorded reference shows the free memory twice, so three references give six calls,
  // whichever way the entry was reached.
  EXPECT_EQ(progress.calls, std::vector<std::string>(6, "memory"));
}

// A document mostly numbers its clauses in ascending order, but a contents
// list, a schedule or a misnumbered clause brings earlier numbers again: each
// number is one entry with the part it was first met in, found before and
// after the table is compacted, and listed in the order of the numbers.
TEST_F(ClauseTableTest, NumbersMetOutOfOrderAreKeptOnceInTheirPlace) {
  struct Step {
    const char* text;
    ClauseKey key;
    int part;
    TableStatus status;
  };
  // The status tells what the table should answer at that moment: "3." arrives after "4." and is
  // still new, while the later "2." from part 2 meets the entry made in part 1.
  const Step kSteps[] = {
      {"1.", {1}, 1, TableStatus::Done},
      {"2.", {2}, 1, TableStatus::Done},
      {"4.", {4}, 1, TableStatus::Done},
      {"2.", {2}, 2, TableStatus::AlreadyPresent},
      {"3.", {3}, 2, TableStatus::Done},
      {"3.", {3}, 3, TableStatus::AlreadyPresent},
      {"1.1.", {1, 1}, 3, TableStatus::Done},
      {"4.1.", {4, 1}, 3, TableStatus::Done},
      {"1.1.", {1, 1}, 1, TableStatus::AlreadyPresent},
      {"4.", {4}, 3, TableStatus::AlreadyPresent},
  };
  for (const Step& s : kSteps) {
    SCOPED_TRACE(s.text);
    EXPECT_EQ(table.addClause(clause(s.text, s.key), s.part), s.status);
  }
  // Run once on the tree and once on the compacted table, so both ways of looking up have to give
  // the same answers.
  const auto check = [&] {
    for (const Step& s : kSteps) {
      // Only the step that made the entry holds the right part. For "2." that is part 1 from the
      // second step, not part 2 from the repeated one.
      if (s.status != TableStatus::Done) continue;
      SCOPED_TRACE(s.text);
      const ClauseEntry* entry = table.find(clause(s.text, s.key));
      ASSERT_NE(entry, nullptr);
      EXPECT_EQ(table.text(*entry), s.text);
      EXPECT_EQ(entry->partNumber, s.part);
    }
    // Two keys that were never added: one would sort between "2." and "3.", the other after the
    // last entry.
    EXPECT_EQ(table.find(clause("2.1.", {2, 1})), nullptr);
    EXPECT_EQ(table.find(clause("5.", {5})), nullptr);
  };
  check();
  // referenced() skips entries with no references, so each clause gets one to make the whole order
  // visible. A parent sorts just before its sub-clauses: "1.", "1.1.", "2.".
  for (const Step& s : kSteps) {
    if (s.status == TableStatus::Done)
      table.addReference(clause(s.text, s.key), "9.", ReferentKind::Clause, 1);
  }
  EXPECT_EQ(referenced(),
            (std::vector<std::string>{"1. x1", "1.1. x1", "2. x1", "3. x1", "4. x1", "4.1. x1"}));
  EXPECT_TRUE(table.compacted()) << "the listing walks the compacted table";
  check();
}

TEST_F(ClauseTableTest, ReferenceKeepsItsPlace) {
  record({{"3.", {3}}});
  EXPECT_EQ(table.addReference(clause("3.", {3}), "Business Day", ReferentKind::Definition, 2),
            TableStatus::Done);
  EXPECT_EQ(progress.calls, (std::vector<std::string>{"memory", "memory"}));
  EXPECT_EQ(listed("3."), (std::vector<std::string>{"Business Day/0/2"}));
  EXPECT_EQ(table.referenceCount(), 1);
}

// A failed lookup must not create the entry or change the count. It still shows the free memory
// once, where a recorded reference shows it twice.
TEST_F(ClauseTableTest, ReferenceToAnUnrecordedClauseIsNotRecorded) {
  record({{"3.", {3}}, {"3.1.", {3, 1}}});
  EXPECT_EQ(table.addReference(clause("3.2.", {3, 2}), "1.", ReferentKind::Clause, 1),
            TableStatus::NoSuchEntry);
  EXPECT_EQ(table.find(clause("3.2.", {3, 2})), nullptr);
  EXPECT_EQ(table.referenceCount(), 0);
  EXPECT_EQ(referenced(), std::vector<std::string>{});
  EXPECT_EQ(progress.calls, (std::vector<std::string>{"memory"}));
}

TEST_F(ClauseTableTest, RangesReferToEveryRecordedClauseBetweenTheirBounds) {
  struct Case {
    const char* what;
    std::string_view lowerText;
    ClauseKey lower;
    std::string_view upperText;
    ClauseKey upper;
    std::vector<std::string> expected;
  };
  // The table of this test has no "4." entry, so the range from "4." starts at "4.1.". It stops at
  // "4.2." and leaves out "4.2.a.", because {4, 2, 97} sorts after {4, 2}. In the same way {4, 2,
  // 98} lies past "4.2.a.", and that range begins at "4.3.".
  const Case cases[] = {
      {"both bounds recorded",
       "4.1.",
       {4, 1},
       "4.3.",
       {4, 3},
       {"4.1. x1", "4.2. x1", "4.2.a. x1", "4.3. x1"}},
      {"lower bound not recorded", "4.2.b.", {4, 2, 98}, "4.4.", {4, 4}, {"4.3. x1", "4.4. x1"}},
      {"lower bound above its sub-clauses", "4.", {4}, "4.2.", {4, 2}, {"4.1. x1", "4.2. x1"}},
      {"equal bounds", "4.2.", {4, 2}, "4.2.", {4, 2}, {"4.2. x1"}},
      {"reversed bounds", "4.3.", {4, 3}, "4.1.", {4, 1}, {}},
      {"nothing recorded between", "4.5.", {4, 5}, "4.9.", {4, 9}, {}},
      {"across a top-level number", "3.5.", {3, 5}, "4.1.", {4, 1}, {"3.9. x1", "4.1. x1"}},
  };
  // Every range is tried on a table left as a tree by the additions and on one compacted
  // beforehand; the results must not depend on which it was.
  for (const bool compacted : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(compacted ? "compacted" : "in the tree");
      // A table of its own for each case, since references would otherwise add up from one case to
      // the next.
      ClauseTable fresh(progress);
      for (const auto& [text, key] :
           std::initializer_list<std::pair<std::string_view, ClauseKey>>{{"5.", {5}},
                                                                         {"4.3.", {4, 3}},
                                                                         {"3.9.", {3, 9}},
                                                                         {"4.2.a.", {4, 2, 97}},
                                                                         {"4.1.", {4, 1}},
                                                                         {"4.4.", {4, 4}},
                                                                         {"4.2.", {4, 2}}}) {
        fresh.addClause(clause(text, key), 1);
      }
      if (compacted) fresh.compact();
      fresh.addRangeReferences(clause(c.lowerText, c.lower), clause(c.upperText, c.upper),
                               Referrer{"7.", ReferentKind::Clause, 1}, "7.");
      std::vector<std::string> got;
      fresh.forEachEntry([&](const ListingEntry& entry) {
        if (entry.references.count() > 0) {
          got.push_back(std::string(entry.name) + " x" + std::to_string(entry.references.count()));
        }
      });
      EXPECT_EQ(got, c.expected);
      EXPECT_EQ(fresh.referenceCount(), static_cast<std::int64_t>(c.expected.size()))
          << "each clause of a range counts as one reference";
    }
  }
}

// Compacting keeps every entry with its references in order; lookups, new
// references and new clauses work on the compacted table as on the tree.
TEST_F(ClauseTableTest, CompactedTableKeepsEntriesAndTakesMore) {
  record({{"4.3.", {4, 3}}, {"2.", {2}}, {"4.1.", {4, 1}}, {"9.", {9}}});
  table.addReference(clause("4.1.", {4, 1}), "1.", ReferentKind::Clause, 1);
  table.addReference(clause("9.", {9}), "2.", ReferentKind::Clause, 1);
  // The clauses were added out of order and two of them have references. After this call the same
  // references must still belong to the same clauses, listed by key.
  table.compact();
  EXPECT_TRUE(table.compacted());
  EXPECT_EQ(referenced(), (std::vector<std::string>{"4.1. x1", "9. x1"}));
  EXPECT_EQ(table.find(clause("4.2.", {4, 2})), nullptr);
  EXPECT_EQ(table.find(clause("1.", {1})), nullptr) << "before the first entry";
  EXPECT_EQ(table.find(clause("10.", {10})), nullptr) << "after the last entry";
  ASSERT_NE(table.find(clause("4.3.", {4, 3})), nullptr);
  EXPECT_EQ(table.text(*table.find(clause("4.3.", {4, 3}))), "4.3.");

  context.maxClauseExceeded = 2;
  // "4.2." belongs between two entries of the compacted table. Its neighbours must keep their own
  // references, which the lists below show.
  EXPECT_EQ(table.addClause(clause("4.2.", {4, 2}), 2), TableStatus::Done);
  EXPECT_EQ(context.maxClauseExceeded, 0) << "a new entry clears it, compacted or not";
  EXPECT_EQ(table.addClause(clause("1.", {1}), 1), TableStatus::Done);
  EXPECT_EQ(table.addClause(clause("2.", {2}), 1), TableStatus::AlreadyPresent);
  EXPECT_EQ(table.addReference(clause("4.2.", {4, 2}), "3.", ReferentKind::Clause, 1),
            TableStatus::Done);
  EXPECT_EQ(table.addReference(clause("1.", {1}), "3.", ReferentKind::Clause, 1),
            TableStatus::Done);
  // "4." is not recorded, so the range covers "4.1.", "4.2." and "4.3.". With the four single
  // references made before it, the total is 4 + 3 = 7.
  table.addRangeReferences(clause("4.", {4}), clause("4.3.", {4, 3}),
                           Referrer{"5.", ReferentKind::Clause, 1}, "5.");
  EXPECT_EQ(referenced(),
            (std::vector<std::string>{"1. x1", "4.1. x2", "4.2. x2", "4.3. x1", "9. x1"}));
  EXPECT_EQ(table.find(clause("4.2.", {4, 2}))->partNumber, 2);
  EXPECT_EQ(listed("4.1."), (std::vector<std::string>{"1./1/1", "5./1/1"}));
  EXPECT_EQ(table.referenceCount(), 7);
}

// Once compacted, entries are found through a key index: every recorded key
// of a table large enough for keys to share places is found at its own
// entry, keys that differ from one in any single level (the last levels
// included) are not found, and ranges whose bounds are not recorded still
// cover exactly the entries between them.
TEST_F(ClauseTableTest, LargeCompactedTableFindsEveryKeyAndNoOther) {
  // Levels 0, 1 and 5 are set and the others stay zero, so many keys differ only in a late level.
  // A lookup that compared just the first levels would mix them up.
  const auto keyOf = [](int a, int b, int d) {
    ClauseKey key{};
    key[0] = static_cast<std::int16_t>(a);
    key[1] = static_cast<std::int16_t>(b);
    key[5] = static_cast<std::int16_t>(d);
    return key;
  };
  // The text is different for each key, so comparing it shows whether a lookup reached its own
  // entry or a neighbour's.
  const auto textOf = [](int a, int b, int d) {
    return std::to_string(a) + "." + std::to_string(b) + "/" + std::to_string(d);
  };
  // This makes 40 * 13 * 4 = 2080 entries, each of which has to be new.
  for (int a = 1; a <= 40; ++a) {
    for (int b = 0; b <= 12; ++b) {
      for (int d = 0; d <= 3; ++d) {
        ASSERT_EQ(table.addClause(clause(textOf(a, b, d), keyOf(a, b, d)), 1), TableStatus::Done);
      }
    }
  }
  table.compact();
  for (int a = 1; a <= 40; ++a) {
    for (int b = 0; b <= 12; ++b) {
      for (int d = 0; d <= 3; ++d) {
        const ClauseEntry* entry = table.find(keyOf(a, b, d));
        ASSERT_NE(entry, nullptr) << textOf(a, b, d);
        EXPECT_EQ(table.text(*entry), textOf(a, b, d));
      }
      ClauseKey deeper = keyOf(a, b, 0);
      // The same key as a recorded one except for level 7, which is 1 instead of 0, so the
      // comparison has to reach that far to reject it.
      deeper[7] = 1;
      EXPECT_EQ(table.find(keyOf(a, b, 4)), nullptr) << textOf(a, b, 4);
      EXPECT_EQ(table.find(deeper), nullptr) << textOf(a, b, 0) << " with a last level";
      // Runs from -1 down to -13 as b goes from 0 to 12. No recorded key has a negative level, so
      // none of these may be found.
      EXPECT_EQ(table.find(keyOf(a, -b - 1, 0)), nullptr);
    }
    EXPECT_EQ(table.find(keyOf(a, 13, 0)), nullptr);
  }
  EXPECT_EQ(table.find(keyOf(0, 0, 0)), nullptr);
  EXPECT_EQ(table.find(keyOf(41, 0, 0)), nullptr);
  EXPECT_EQ(table.addClause(clause(textOf(7, 3, 2), keyOf(7, 3, 2)), 1),
            TableStatus::AlreadyPresent);

  // From after 3.12/3 (not recorded) to before 5.0/1 (not recorded, one
  // level deeper than 5.0/0): all of 4 and 5.0/0.
  ClauseKey upper = keyOf(5, 0, 0);
  upper[6] = 1;
  // The lower bound lies after 3.12/3, whose level 5 is 3 against 4. The upper bound lies after
  // 5.0/0 because of its level 6, yet before 5.0/1, whose level 5 is already greater.
  table.addRangeReferences(clause("3.12/4", keyOf(3, 12, 4)), clause("5.0/0.1", upper),
                           Referrer{"9.", ReferentKind::Clause, 1}, "9.");
  // Top level 4 has 13 second levels with 4 entries each, and 5.0/0 is added to those: 52 + 1 =
  // 53.
  EXPECT_EQ(table.referenceCount(), 13 * 4 + 1);
  EXPECT_EQ(listed(textOf(4, 0, 0)), (std::vector<std::string>{"9./1/1"}));
  EXPECT_EQ(listed(textOf(5, 0, 0)), (std::vector<std::string>{"9./1/1"}));
  EXPECT_TRUE(listed(textOf(3, 12, 3)).empty());
  EXPECT_TRUE(listed(textOf(5, 0, 1)).empty());

  // A clause added once compacted is found, and so are the entries after it.
  EXPECT_EQ(table.addClause(clause("4.5/9", keyOf(4, 5, 9)), 1), TableStatus::Done);
  // The new key sorts after 4.5/3 and before 4.6/0. The checks that follow look at the entry next
  // to it and at the last of the table, since a wrong place would show in those behind it.
  ASSERT_NE(table.find(keyOf(4, 5, 9)), nullptr);
  EXPECT_EQ(table.text(*table.find(keyOf(4, 5, 9))), "4.5/9");
  EXPECT_EQ(table.text(*table.find(keyOf(4, 6, 0))), textOf(4, 6, 0));
  EXPECT_EQ(table.text(*table.find(keyOf(40, 12, 3))), textOf(40, 12, 3));
}

TEST_F(ClauseTableTest, RangeShowsEachClauseItRecordsInAscendingOrder) {
  record({{"4.3.", {4, 3}}, {"4.1.", {4, 1}}, {"4.2.a.", {4, 2, 97}}, {"4.2.", {4, 2}}});
  // The last argument is the text shown as progress and the referrer holds the text that is
  // recorded. They differ here on purpose: progress shows "1.2." and the list keeps 'Term'.
  table.addRangeReferences(clause("4.1.", {4, 1}), clause("4.3.", {4, 3}),
                           Referrer{"'Term'", ReferentKind::Definition, 2}, "1.2.");
  std::vector<std::string> expected;
  // Each clause brings four calls in a fixed order: the free memory twice, the place referring and
  // then the clause referred to. "4.2.a." comes after "4.2." although it was added before it.
  for (const char* text : {"4.1.", "4.2.", "4.2.a.", "4.3."}) {
    expected.insert(expected.end(),
                    {"memory", "memory", "referent 1.2. 2", std::string("reference ") + text});
  }
  EXPECT_EQ(progress.calls, expected);
  EXPECT_EQ(listed("4.2.a."), (std::vector<std::string>{"'Term'/0/2"}));
}

// Ranges overlapping each other and single references to the same clauses,
// many from one place (one stored text): every clause lists its references
// in the order they were recorded, and counts each range once.
TEST_F(ClauseTableTest, RangesAndReferencesListedInTheOrderRecorded) {
  record({{"1.", {1}}, {"2.", {2}}, {"3.", {3}}, {"4.", {4}}, {"5.", {5}}, {"6.", {6}}});
  struct Step {
    const char* lower;  // a single reference when there is no upper bound
    const char* upper;
    const char* from;
    ReferentKind kind;
    int part;
  };
  // The steps mix single references and ranges that overlap, for the most part from the same place
  // "9.". A range from "4." to "4." covers one clause, and the one from "6." to "9." covers just
  // "6.", the last clause recorded.
  const Step kSteps[] = {
      {"2.", nullptr, "9.", ReferentKind::Clause, 1},
      {"1.", "4.", "9.", ReferentKind::Clause, 1},
      {"3.", nullptr, "9.", ReferentKind::Clause, 2},
      {"3.", "6.", "9.", ReferentKind::Clause, 3},
      {"3.", nullptr, "9.", ReferentKind::Clause, 1},
      {"2.", "3.", "Term", ReferentKind::Definition, 1},
      {"4.", "4.", "Term", ReferentKind::Definition, 2},
      {"3.", nullptr, "Term", ReferentKind::Definition, 1},
      {"6.", "9.", "7.", ReferentKind::Clause, 1},
      {"6.", nullptr, "7.", ReferentKind::Clause, 2},
  };
  const auto key = [](const char* text) {
    // Takes the first character only, which is enough because the clauses here have one digit:
    // "3." gives '3' - '0' = 3.
    return ClauseKey{static_cast<std::int16_t>(text[0] - '0')};
  };
  std::map<std::string, std::vector<std::string>> expected;
  std::int64_t count = 0;
  for (const Step& s : kSteps) {
    const Referrer from{s.from, s.kind, static_cast<std::int16_t>(s.part)};
    const std::string shown = std::string(s.from) + "/" + std::to_string(static_cast<int>(s.kind)) +
                              "/" + std::to_string(s.part);
    if (s.upper == nullptr) {
      ASSERT_EQ(table.addReference(clause(s.lower, key(s.lower)), from), TableStatus::Done);
      expected[s.lower].push_back(shown);
      ++count;
      continue;
    }
    table.addRangeReferences(clause(s.lower, key(s.lower)), clause(s.upper, key(s.upper)), from,
                             "9.");
    // Works out the clauses a range covers without the table. The limit of '6' is the highest
    // clause recorded, so "6." to "9." adds one reference and not four.
    for (char c = s.lower[0]; c <= s.upper[0] && c <= '6'; ++c) {
      expected[std::string(1, c) + "."].push_back(shown);
      ++count;
    }
  }
  for (const char* name : {"1.", "2.", "3.", "4.", "5.", "6."}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(listed(name), expected[name]);
  }
  // For "3." there are three single references and the ranges 1 to 4, 3 to 6 and 2 to 3, which
  // makes six. The entries together have 17, the number counted in the loop.
  EXPECT_EQ(referenced(),
            (std::vector<std::string>{"1. x1", "2. x3", "3. x6", "4. x3", "5. x1", "6. x3"}));
  EXPECT_EQ(table.referenceCount(), count);
}

// Clauses added once ranges are recorded (the table stays open for them): a
// range keeps referring to the clauses it referred to, not to a clause put in
// among them, before them or after them; a range recorded afterwards covers
// the new clauses too.
TEST_F(ClauseTableTest, ClauseAddedAfterRangesIsNotReferredToByThem) {
  record({{"1.", {1}}, {"2.", {2}}, {"4.", {4}}, {"6.", {6}}, {"8.", {8}}});
  // The one text serves both as the recorded place and as the text shown, so a list names the
  // range by its letter.
  const auto range = [&](std::string_view lower, ClauseKey low, std::string_view upper,
                         ClauseKey high, const char* from) {
    table.addRangeReferences(clause(lower, low), clause(upper, high),
                             Referrer{from, ReferentKind::Clause, 1}, from);
  };
  range("2.", {2}, "6.", {6}, "A.");
  range("4.", {4}, "4.", {4}, "B.");
  range("1.", {1}, "8.", {8}, "C.");
  table.addReference(clause("4.", {4}), "D.", ReferentKind::Clause, 1);
  // Kept to compare with after each later addition. Range A covers three clauses, B one and C
  // five, and D is a single reference: 3 + 1 + 5 + 1 = 10.
  const std::vector<std::string> before = referenced();
  ASSERT_EQ(before, (std::vector<std::string>{"1. x1", "2. x2", "4. x4", "6. x2", "8. x1"}));
  EXPECT_EQ(listed("4."), (std::vector<std::string>{"A./1/1", "B./1/1", "C./1/1", "D./1/1"}));

  // Inside all three ranges, inside one, before all, after all, next to one.
  for (const auto& [text, key] : std::initializer_list<std::pair<std::string_view, ClauseKey>>{
           {"4.1.", {4, 1}}, {"1.1.", {1, 1}}, {"0.", {0}}, {"9.", {9}}, {"3.", {3}}}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(table.addClause(clause(text, key), 1), TableStatus::Done);
    // referenced() leaves out clauses with no references, so the list stays equal only if the new
    // clause took none and no older clause gained or lost one.
    EXPECT_EQ(referenced(), before);
  }
  EXPECT_EQ(listed("4."), (std::vector<std::string>{"A./1/1", "B./1/1", "C./1/1", "D./1/1"}));
  EXPECT_EQ(listed("6."), (std::vector<std::string>{"A./1/1", "C./1/1"}));
  EXPECT_EQ(table.referenceCount(), 10);

  // Recorded after the additions, so it covers "1.1.", "2.", "3.", "4." and "4.1.". Those five
  // bring the total from 10 to 15.
  range("1.1.", {1, 1}, "4.1.", {4, 1}, "E.");
  EXPECT_EQ(referenced(), (std::vector<std::string>{"1. x1", "1.1. x1", "2. x3", "3. x1", "4. x5",
                                                    "4.1. x1", "6. x2", "8. x1"}));
  EXPECT_EQ(listed("2."), (std::vector<std::string>{"A./1/1", "C./1/1", "E./1/1"}));
  EXPECT_EQ(table.referenceCount(), 15);
}

// 70000 is more than a 16-bit number can hold, signed or unsigned. Both the total of the table and
// the count of the single entry have to pass that limit.
TEST_F(ClauseTableTest, ReferenceCountPassesSixteenBits) {
  record({{"3.", {3}}});
  for (int i = 0; i < 70000; ++i)
    table.addReference(clause("3.", {3}), "4.", ReferentKind::Clause, 1);
  EXPECT_EQ(table.referenceCount(), 70000);
  EXPECT_EQ(referenced(), (std::vector<std::string>{"3. x70000"}));
}

// Recording a new clause copies its number, and every clause number made
// clears the run's maxClauseExceeded; a number already recorded makes no copy.
TEST_F(ClauseTableTest, RecordingANewClauseClearsMaxClauseExceeded) {
  context.maxClauseExceeded = 2;
  table.addClause(clause("2.", {2}), 1);
  EXPECT_EQ(context.maxClauseExceeded, 0);
  // Made before the field is set, because making a clause number clears it. With the two lines
  // exchanged, the value checked at the end would already be gone.
  const ClauseNumber again = clause("2.", {2});
  context.maxClauseExceeded = 2;
  EXPECT_EQ(table.addClause(again, 1), TableStatus::AlreadyPresent);
  EXPECT_EQ(context.maxClauseExceeded, 2);
}

// What the recording handler saw (plain variables: it runs while allocations
// fail).
int raisedCode = 0;
// A fixed buffer, because growing a string could need the very allocation that is being made to
// fail.
char raisedMessage[80] = {};
void recordError(int code, std::string_view message) {
  raisedCode = code;
  // Keeps one byte for the closing zero, so a message of 80 bytes or more is cut to 79.
  const std::size_t n = std::min(message.size(), sizeof raisedMessage - 1);
  std::memcpy(raisedMessage, message.data(), n);
  raisedMessage[n] = '\0';
}

TEST(TableMemoryTest, EntryThatCannotBeAllocatedIsReportedByTheTree) {
  shared::ControlPanel panel = panelWithFormat();
  std::ostringstream report;
  analysis::ClauseContext context{panel, report};
  analysis::NoProgress progress;
  ClauseTable clauses(progress);
  NamedTable names(panel, progress);
  // Built before allocations start to fail, so that the failure falls in the tables and not in
  // making their argument.
  const ClauseNumber number = [&] {
    ClauseNumber n('9', context);
    n.text = "2.";
    n.key = {2};
    return n;
  }();
  // The tables do not store int pairs, yet their errors arrive here, as the code checked below
  // shows: the handler set through this one instance serves the others too.
  const ContainerErrorHandler previous = avlTree<int, int>::setErrorHandler(recordError);
  // Both start as Done, so a call that wrongly reported success could not be told from the
  // starting value by anything but the checks below.
  TableStatus clauseStatus = TableStatus::Done;
  TableStatus nameStatus = TableStatus::Done;
  {
    // The block covers just the two calls. Allocation works again at its end, before any check
    // runs, as a failing check has to build its message.
    test::FailingAllocations failing;
    clauseStatus = clauses.addClause(number, 1);
    nameStatus = names.addEntry("Term", 3, ReferentKind::Definition, 1);
  }
  // The handler is shared state, so the former one goes back before the first check. An early exit
  // from the test then cannot leave this one in place.
  avlTree<int, int>::setErrorHandler(previous);
  EXPECT_EQ(clauseStatus, TableStatus::NotRecorded);
  EXPECT_EQ(nameStatus, TableStatus::NotRecorded);
  EXPECT_EQ(raisedCode, 3);
  EXPECT_STREQ(raisedMessage, "avlTree - insert called with nullpointer");
  EXPECT_TRUE(clauses.empty());
  EXPECT_EQ(names.find("Term"), nullptr);
  EXPECT_EQ(names.entryCount(), 0) << "a failed entry is not counted";
  // The entry was offered with the value 3; the largest value stays 0 because it was not recorded.
  EXPECT_EQ(names.largestEntryValue(), 0);
}

TEST(TableMemoryTest, ReferenceThatCannotBeAllocatedIsLostAndNotCounted) {
  shared::ControlPanel panel = panelWithFormat();
  std::ostringstream report;
  analysis::ClauseContext context{panel, report};
  analysis::NoProgress progress;
  ClauseTable clauses(progress);
  ClauseNumber number('9', context);
  number.text = "2.";
  number.key = {2};
  clauses.addClause(number, 1);
  // Compacting here keeps that work out of the block where allocations fail, so the failure
  // concerns the new reference alone.
  clauses.compact();  // as the first pass leaves it
  TableStatus status = TableStatus::Done;
  {
    test::FailingAllocations failing;
    status = clauses.addReference(number, "5.", ReferentKind::Clause, 1);
  }
  EXPECT_EQ(status, TableStatus::NotRecorded);
  EXPECT_EQ(clauses.referenceCount(), 0);
  int listed = 0;
  // Adds up the references over the entries. The clause itself is still listed, with none, in
  // agreement with the count of the table.
  clauses.forEachEntry([&](const ListingEntry& entry) { listed += entry.references.count(); });
  EXPECT_EQ(listed, 0);
}

// When the range's text cannot be stored, none of its references is
// recorded; each clause is still shown, without the memory figure that a
// recorded reference shows.
TEST(TableMemoryTest, RangeThatCannotBeStoredIsLostAndNotCounted) {
  // Counts the calls in plain variables: it runs while allocations fail.
  struct CountingProgress final : analysis::Progress {
    void showReferent(std::string_view, int) override { ++referents; }
    void showReference(std::string_view) override { ++references; }
    void showFreeMemory() override { ++memory; }
    int referents = 0, references = 0, memory = 0;
  };
  shared::ControlPanel panel = panelWithFormat();
  std::ostringstream report;
  analysis::ClauseContext context{panel, report};
  CountingProgress progress;
  ClauseTable clauses(progress);
  // The numbers are made outside the failing block, like the referrer, so that the range itself is
  // what cannot be stored.
  const auto number = [&](std::string_view text, ClauseKey key) {
    ClauseNumber n('9', context);
    n.text = text;
    n.key = key;
    return n;
  };
  for (std::int16_t i = 1; i <= 3; ++i) clauses.addClause(number(std::to_string(i) + ".", {i}), 1);
  clauses.compact();
  const ClauseNumber lower = number("1.", {1});
  const ClauseNumber upper = number("3.", {3});
  const Referrer referrer{"5.", ReferentKind::Clause, 1};
  // Adding the clauses has already shown the free memory, so the counts are put back to zero
  // before the step under test.
  progress = CountingProgress();
  {
    test::FailingAllocations failing;
    clauses.addRangeReferences(lower, upper, referrer, "5.");
  }
  EXPECT_EQ(clauses.referenceCount(), 0);
  // One call for each of the three clauses, where a recorded reference would show two.
  EXPECT_EQ(progress.memory, 3);
  EXPECT_EQ(progress.referents, 3);
  EXPECT_EQ(progress.references, 3);
  int listed = 0;
  clauses.forEachEntry([&](const ListingEntry& entry) { listed += entry.references.count(); });
  EXPECT_EQ(listed, 0);

  // With memory, the same range is recorded.
  clauses.addRangeReferences(lower, upper, referrer, "5.");
  EXPECT_EQ(clauses.referenceCount(), 3);
  // The three calls of the lost range are still counted, and the recorded one adds two for each of
  // three clauses: 3 + 6 = 9.
  EXPECT_EQ(progress.memory, 3 + 6);
}

// ---- named tables ----------------------------------------------------------

std::vector<std::string> namesInOrder(NamedTable& table) {
  std::vector<std::string> names;
  // The names are copied into strings of their own, so the result does not depend on the entries
  // afterwards.
  table.forEachEntry([&](const ListingEntry& entry) { names.emplace_back(entry.name); });
  return names;
}

TEST(NamedTableTest, NameOrderAndCaseOfLetters) {
  struct Case {
    const char* what;
    int caseSensitive;
    std::vector<std::string> added;
    std::vector<TableStatus> statuses;
    std::vector<std::string> order;
  };
  const TableStatus done = TableStatus::Done;
  const TableStatus present = TableStatus::AlreadyPresent;
  // The orders follow from byte values. Folded, 'a' counts as 'A' (65) and comes before '_' (95);
  // unfolded it is 97 and comes after. '[' is 91, just past 'Z' (90) and well before 'z' (122).
  // Byte 0xE9 is 233 and sorts last, whereas a signed comparison would put it first.
  const Case cases[] = {
      {"letter case ignored", 0, {"Agreement", "AGREEMENT"}, {done, present}, {"Agreement"}},
      {"letter case kept", 1, {"Agreement", "AGREEMENT"}, {done, done}, {"AGREEMENT", "Agreement"}},
      {"letters fold to capitals, not the other way", 0, {"ax", "_x"}, {done, done}, {"ax", "_x"}},
      {"unfolded, '_' sorts before 'a'", 1, {"ax", "_x"}, {done, done}, {"_x", "ax"}},
      {"only a to z fold", 0, {"zx", "[x", "Zx"}, {done, done, present}, {"zx", "[x"}},
      {"exact bytes", 1, {"zx", "[x", "Zx"}, {done, done, done}, {"Zx", "[x", "zx"}},
      {"the shorter name first",
       0,
       {"Terms", "Term", "TERM"},
       {done, done, present},
       {"Term", "Terms"}},
      {"bytes compared unsigned", 0, {"\xE9tat", "zeta"}, {done, done}, {"zeta", "\xE9tat"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shared::ControlPanel panel;
    panel.caseSensitiveNames = static_cast<std::int16_t>(c.caseSensitive);
    analysis::NoProgress progress;
    NamedTable table(panel, progress);
    for (std::size_t i = 0; i < c.added.size(); ++i) {
      EXPECT_EQ(table.addEntry(c.added[i], 1, ReferentKind::Definition, 1), c.statuses[i])
          << c.added[i];
    }
    EXPECT_EQ(namesInOrder(table), c.order);
    // A name turned away as already present must not be counted, so the count equals the number of
    // names listed.
    EXPECT_EQ(table.entryCount(), static_cast<std::int64_t>(c.order.size()));
  }
}

TEST(NamedTableTest, CompareNames) {
  struct Case {
    std::string_view a, b;
    bool caseSensitive;
    int sign;
  };
  // The byte 0x80 is 128 unsigned and so greater than 'a', which is 97. A name that is the
  // beginning of another sorts before it, and the empty name before "a".
  constexpr Case kCases[] = {
      {"abc", "ABC", false, 0}, {"abc", "ABC", true, 1}, {"a", "B", false, -1},
      {"a", "B", true, 1},      {"", "a", false, -1},    {"ab", "abc", true, -1},
      {"abd", "abc", false, 1}, {"\x80", "a", true, 1},  {"", "", true, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "'" << c.a << "' '" << c.b << "' " << c.caseSensitive);
    const int result = compareNames(c.a, c.b, c.caseSensitive);
    // Reduces the result to -1, 0 or 1, because only its sign is compared and its size is left
    // open.
    EXPECT_EQ((result > 0) - (result < 0), c.sign);
  }
}

TEST(NamedTableTest, EntriesKeepTheLargestValueAndTheirCount) {
  shared::ControlPanel panel;
  RecordingProgress progress;
  NamedTable table(panel, progress);
  EXPECT_EQ(table.largestEntryValue(), 0);
  EXPECT_EQ(table.addEntry("Schedule", 3, ReferentKind::Annexure, 2), TableStatus::Done);
  EXPECT_EQ(table.addEntry("Annexure", 7, ReferentKind::Annexure, 1), TableStatus::Done);
  EXPECT_EQ(table.addEntry("Exhibit", 5, ReferentKind::Annexure, 1), TableStatus::Done);
  // Letter case is ignored with the default panel, so this is "Schedule" again. Its value 9 must
  // not become the largest, which stays 7, and it shows no free memory.
  EXPECT_EQ(table.addEntry("SCHEDULE", 9, ReferentKind::Annexure, 1), TableStatus::AlreadyPresent);
  EXPECT_EQ(table.largestEntryValue(), 7) << "a name already present changes nothing";
  EXPECT_EQ(table.entryCount(), 3);
  EXPECT_EQ(progress.calls, (std::vector<std::string>{"memory", "memory", "memory"}));
  // Found in another letter case, the entry still has the spelling, value and part it was first
  // added with.
  const NamedEntry* entry = table.find("schedule");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->name.text(), "Schedule");
  EXPECT_EQ(entry->entryValue, 3);
  EXPECT_EQ(entry->kind, ReferentKind::Annexure);
  EXPECT_EQ(entry->partNumber, 2);
}

TEST(NamedTableTest, ReferencesToNames) {
  shared::ControlPanel panel;
  panel.caseSensitiveNames = 1;
  RecordingProgress progress;
  NamedTable table(panel, progress);
  table.addEntry("Agreement", 1, ReferentKind::Definition, 1);
  progress.calls.clear();
  // Success is answered with Recorded here, while the clause table answers Done for the same step.
  // A caller that compares with Done alone would take this for a failure.
  EXPECT_EQ(table.addReference("Agreement", "3.1.", ReferentKind::Clause, 2),
            TableStatus::Recorded);
  // Pins the number behind the name, so changing the order or values of the enumeration shows up
  // here.
  EXPECT_EQ(static_cast<int>(TableStatus::Recorded), -3);
  EXPECT_EQ(table.addReference("agreement", "3.2.", ReferentKind::Clause, 1),
            TableStatus::NoSuchEntry)
      << "matched with letter case kept";
  EXPECT_EQ(table.addReference("Deed", "3.2.", ReferentKind::Clause, 1), TableStatus::NoSuchEntry);
  // One call for the reference that was recorded and none for the two names not found, unlike the
  // clause table, which shows the free memory for those as well.
  EXPECT_EQ(progress.calls, (std::vector<std::string>{"memory"}));
  EXPECT_EQ(table.entryCount(), 1) << "references do not change the counts";
  const NamedEntry* entry = table.find("Agreement");
  ASSERT_NE(entry, nullptr);
  // Stops the test if the list is empty, as the callback below would then never run and its checks
  // would pass unseen.
  ASSERT_EQ(entry->references.count(), 1);
  entry->references.forEachRecord([](const Reference& r) {
    EXPECT_EQ(r.text, "3.1.");
    EXPECT_EQ(r.kind, ReferentKind::Clause);
    EXPECT_EQ(r.partNumber, 2);
  });
}

// ---- the referrer rule -----------------------------------------------------

TEST(ReferrerTest, PlaceOfAReference) {
  struct Case {
    const char* what;
    std::string_view clauseText;
    std::int16_t topLevel;
    int partNumber;
    int definitionSection;
    std::string_view term;
    std::string_view text;
    ReferentKind kind;
  };
  // The Definition kind needs part 1 and a top level equal to the definitions section. The text is
  // then the term or, with none, "*" and the clause text. Other places give the clause text and
  // ignore the term. "[no clause]" stands in for an empty text in both forms, so part 1 with
  // section 0 gives "*[no clause]".
  constexpr Case kCases[] = {
      {"a clause", "3.2.", 3, 1, 1, "", "3.2.", ReferentKind::Clause},
      {"a clause in an annexure, a term being read", "3.2.", 3, 2, 1, "Term", "3.2.",
       ReferentKind::Clause},
      {"the definitions section with a term", "1.4.", 1, 1, 1, "Business Day", "Business Day",
       ReferentKind::Definition},
      {"the definitions section with no term", "1.4.", 1, 1, 1, "", "*1.4.",
       ReferentKind::Definition},
      {"the definitions section with no clause text", "", 0, 1, 0, "", "*[no clause]",
       ReferentKind::Definition},
      {"clause 1 of an annexure, a term being read", "1.4.", 1, 3, 1, "Term", "1.4.",
       ReferentKind::Clause},
      {"an annexure with no clause yet, definitions section 0", "", 0, 2, 0, "", "[no clause]",
       ReferentKind::Clause},
      {"no clause met in this part", "", 0, 2, 1, "", "[no clause]", ReferentKind::Clause},
      {"before the first heading", "0.", 0, 1, 1, "Term", "0.", ReferentKind::Clause},
      {"a definitions section shown as a character", "49.", 49, 1, 49, "", "*49.",
       ReferentKind::Definition},
  };
  shared::ControlPanel panel;
  std::ostringstream report;
  analysis::ClauseContext context{panel, report};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    ClauseNumber current('1', context);
    current.text = c.clauseText;
    // Text and top level are set separately, since the section is compared with the key and not
    // with the digits of the text. The second level is the same in each case.
    current.key[0] = c.topLevel;
    current.key[1] = 4;
    const Referrer referrer = referrerFor(current, c.partNumber, c.definitionSection, c.term);
    EXPECT_EQ(referrer.text, c.text);
    EXPECT_EQ(referrer.kind, c.kind);
    EXPECT_EQ(referrer.partNumber, c.partNumber);
    // The view names the same place, over a "*" text left from before.
    std::string starred = "*stale";
    const ReferrerView view =
        referrerViewFor(current, c.partNumber, c.definitionSection, c.term, starred);
    EXPECT_EQ(view.text, c.text);
    EXPECT_EQ(view.kind, c.kind);
    EXPECT_EQ(view.partNumber, c.partNumber);
    // Only the "*" form is built; the others show the text they came from.
    EXPECT_EQ(starred.empty(), c.text.front() != '*');
    // In the "*" form the view points into this string, so the string has to live, unchanged, for
    // as long as the view is used.
    if (c.text.front() == '*') {
      EXPECT_EQ(view.text.data(), starred.data());
    }
  }
}

}  // namespace
}  // namespace qiv::xref
