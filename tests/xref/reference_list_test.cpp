// The compact reference lists: every reference comes back as recorded, in
// order, whatever texts the entries of one table share, and range references
// among them.
#include "backend/xref/reference_list.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace qiv::xref {
namespace {

struct Added {
  int list;  // which of the two lists of one table
  std::string_view text;
  ReferentKind kind;
  int part;
};

// Every reference of a list or of an entry's merged view, in order, as
// text/kind/part.
template <class References>
std::vector<std::string> read(const References& references) {
  std::vector<std::string> out;
  references.forEachRecord([&](const Reference& r) {
    out.push_back(std::string(r.text) + "/" + std::to_string(static_cast<int>(r.kind)) + "/" +
                  std::to_string(r.partNumber));
  });
  return out;
}

TEST(ReferenceList, GivesBackEveryReferenceOfTwoEntriesSharingTheirTexts) {
  using namespace std::string_view_literals;
  // Texts repeated one after another, repeated after another text, alternating
  // between the entries, empty, and with a zero byte (the text ends there).
  const Added kAdded[] = {
      {0, "4.", ReferentKind::Clause, 1},
      {0, "4.", ReferentKind::Clause, 1},
      {1, "4.", ReferentKind::Definition, 2},
      {1, "7.", ReferentKind::Clause, 1},
      {0, "4.", ReferentKind::Clause, 3},
      {0, "", ReferentKind::Annexure, 1},
      {1, "Business Day", ReferentKind::Definition, 1},
      {0, "4.\0rest"sv, ReferentKind::Clause, 1},
      {1, "4.", ReferentKind::Clause, 1},
  };
  ReferenceTexts texts;
  ReferenceList lists[2] = {ReferenceList(texts), ReferenceList(texts)};
  std::vector<std::string> expected[2];
  for (const Added& a : kAdded) {
    ASSERT_EQ(lists[a.list].add(a.text, a.kind, a.part), 0);
    const std::string_view kept = a.text.substr(0, a.text.find('\0'));
    expected[a.list].push_back(std::string(kept) + "/" + std::to_string(static_cast<int>(a.kind)) +
                               "/" + std::to_string(a.part));
  }
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(read(lists[i]), expected[i]);
    EXPECT_EQ(lists[i].count(), static_cast<int>(expected[i].size()));
  }
}

// A range's reference is kept once, apart from the entries' own lists; read
// with an entry's own references it comes where it was recorded, also among
// references from the same place (one text for all of them).
TEST(EntryReferences, RangesComeAmongAnEntrysOwnReferencesInTheOrderRecorded) {
  using namespace std::string_view_literals;
  struct Step {
    bool range;  // else one reference of entry 0's own
    std::string_view text;
    ReferentKind kind;
    int part;
  };
  const Step kSteps[] = {
      {true, "1.", ReferentKind::Clause, 1},  // before any own reference
      {false, "2.", ReferentKind::Clause, 1},
      {true, "2.", ReferentKind::Clause, 2},      // same text as the own before it
      {false, "2.", ReferentKind::Clause, 3},     // and after it
      {true, "2.", ReferentKind::Definition, 1},  // two ranges of one text in a row
      {true, "2.", ReferentKind::Annexure, 1},
      {false, "9.", ReferentKind::Clause, 1},
      {false, "9.", ReferentKind::Clause, 2},         // own references sharing a text
      {true, "9.\0rest"sv, ReferentKind::Clause, 4},  // cut at its zero byte
  };
  ReferenceTexts texts;
  ReferenceList own(texts);
  std::vector<RangeReference> ranges;
  std::vector<std::string> expected;
  for (const Step& s : kSteps) {
    if (s.range) {
      ranges.push_back(RangeReference{0, 0, texts.storeApart(s.text),
                                      static_cast<std::int16_t>(s.part), s.kind});
    } else {
      ASSERT_EQ(own.add(s.text, s.kind, s.part), 0);
    }
    expected.push_back(std::string(s.text.substr(0, s.text.find('\0'))) + "/" +
                       std::to_string(static_cast<int>(s.kind)) + "/" + std::to_string(s.part));
  }
  const EntryReferences all(texts, own.records(), ranges);
  EXPECT_EQ(read(all), expected);
  EXPECT_EQ(all.count(), 9);
  EXPECT_FALSE(all.empty());

  // The own references alone, and ranges alone.
  EXPECT_EQ(read(EntryReferences(own)), read(own));
  EXPECT_EQ(EntryReferences(own).count(), 4);
  ReferenceList none(texts);
  EXPECT_EQ(read(EntryReferences(texts, none.records(), std::span(ranges).subspan(1, 2))),
            (std::vector<std::string>{"2./1/2", "2./0/1"}));
  EXPECT_TRUE(EntryReferences(none).empty());
  EXPECT_EQ(EntryReferences(none).count(), 0);
}

TEST(ReferenceList, ManyReferencesKeepTheirOrder) {
  ReferenceTexts texts;
  ReferenceList list(texts);
  std::vector<std::string> expected;
  for (int i = 0; i < 5000; ++i) {
    // Runs of one text, of varying length.
    const std::string text = std::to_string(i / (1 + i % 3)) + ".";
    ASSERT_EQ(list.add(text, ReferentKind::Clause, 1 + i % 4), 0);
    expected.push_back(text + "/1/" + std::to_string(1 + i % 4));
  }
  EXPECT_EQ(read(list), expected);
}

}  // namespace
}  // namespace qiv::xref
