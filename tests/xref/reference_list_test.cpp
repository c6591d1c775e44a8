// The compact reference lists: every reference comes back as recorded, in
// order, whatever texts the entries of one table share.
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

std::vector<std::string> read(const ReferenceList& list) {
  std::vector<std::string> out;
  list.forEachRecord([&](const Reference& r) {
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

// One stored text taken by many lists (a range's referrer) stays theirs
// while other texts are stored after it, by those lists and by others.
TEST(ReferenceList, StoredTextSharedByManyListsKeepsItsText) {
  ReferenceTexts texts;
  std::vector<ReferenceList> lists;
  for (int i = 0; i < 4; ++i) lists.emplace_back(texts);
  ASSERT_EQ(lists[0].add("2.", ReferentKind::Clause, 1), 0);
  const std::uint32_t range = texts.store("'Term'");
  for (ReferenceList& list : lists)
    ASSERT_EQ(list.addStored(range, ReferentKind::Definition, 2), 0);
  ASSERT_EQ(lists[1].add("9.", ReferentKind::Clause, 1), 0);
  ASSERT_EQ(lists[3].add("'Term'", ReferentKind::Definition, 1), 0);
  ASSERT_EQ(lists[2].addStored(range, ReferentKind::Clause, 3), 0);
  EXPECT_EQ(read(lists[0]), (std::vector<std::string>{"2./1/1", "'Term'/0/2"}));
  EXPECT_EQ(read(lists[1]), (std::vector<std::string>{"'Term'/0/2", "9./1/1"}));
  EXPECT_EQ(read(lists[2]), (std::vector<std::string>{"'Term'/0/2", "'Term'/1/3"}));
  EXPECT_EQ(read(lists[3]), (std::vector<std::string>{"'Term'/0/2", "'Term'/0/1"}));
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
