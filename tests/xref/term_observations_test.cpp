// Tests of the observations on defined terms and annexures: annexure names and
// numbers, repeated definitions, missing annexures, cycles and the section.
#include "backend/xref/term_observations.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "backend/analysis/progress.h"
#include "backend/xref/named_table.h"
#include "shared/control_panel.h"

namespace qiv::xref {
namespace {

// Checks how annexure names are read and compared, then what is observed from tables of terms and
// annexures. The fixture's two tables share one panel; a test fills them, then either asks
// circularDefinitions for the cycles or feeds a TermObservations and reads the text that section
// returns. Order counts: a term is defined before a use of it is recorded, and panel settings are
// changed before the objects that are to see them are built.
TEST(AnnexureNameTest, NumbersAndNames) {
  struct Case {
    const char* name;
    int number;
    // Not implied by the number: "2A" and "A" number 0 and still pass as names, while "A2" does
    // not.
    bool looksLikeName;
  };
  constexpr Case kCases[] = {
      {"3", 3, true},          {"03", 3, true},      {"Third", 3, true},        {"THREE", 3, true},
      {"twentieth", 20, true}, {"III", 3, true},     {"xiv", 14, true},         {"IIII", 0, false},
      {"2A", 0, true},         {"A", 0, true},       {"hereto", 0, false},      {"", 0, false},
      {"A2", 0, false},        {"Firsts", 0, false}, {"twentyfirst", 0, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(annexureNumber(c.name), c.number);
    EXPECT_EQ(looksLikeAnnexureName(c.name), c.looksLikeName);
  }
}

TEST(AnnexureNameTest, SameAnnexureUnderAnotherSpelling) {
  EXPECT_TRUE(sameAnnexure("Schedule 3", "Schedule Third", false));
  EXPECT_TRUE(sameAnnexure("Schedule 3", "Schedule III", true));
  EXPECT_TRUE(sameAnnexure("Schedule FIRST", "Schedule First", true));  // both number 1
  EXPECT_TRUE(sameAnnexure("Annexure B", "ANNEXURE b", false));
  // The last argument makes letter case count, so B and b part here, though FIRST and First above
  // agree on their number with it set.
  EXPECT_FALSE(sameAnnexure("Annexure B", "Annexure b", true));
  EXPECT_FALSE(sameAnnexure("Schedule 3", "Annexure 3", false));
  EXPECT_FALSE(sameAnnexure("Schedule 3", "Schedule 4", false));
  // A lone letter such as A numbers 0, so two names without a number must be told apart by their
  // text and not by 0 equalling 0.
  EXPECT_FALSE(sameAnnexure("Schedule A", "Schedule B", false));
}

// Tables of a document's terms, with the references pass 2 would record.
class ObservationsTest : public ::testing::Test {
 protected:
  void define(std::string_view term) { definitions.addEntry(term, 1, ReferentKind::Definition, 1); }
  // The definition of `user` uses `term`.
  void uses(std::string_view user, std::string_view term) {
    // The order turns round here: the table takes the used term first and its user second. A
    // failed ASSERT leaves this helper only, and the calling test runs on.
    ASSERT_EQ(definitions.addReference(term, user, ReferentKind::Definition, 1),
              TableStatus::Recorded);
  }
  std::string section(const TermObservations& o) {
    std::ostringstream out;
    o.write(out, definitions, annexures);
    return out.str();
  }

  // Declared before the tables, since members are initialised in this order and both tables are
  // constructed from the panel and the progress.
  shared::ControlPanel panel;
  analysis::NoProgress progress;
  NamedTable definitions{panel, progress};
  NamedTable annexures{panel, progress};
};

TEST_F(ObservationsTest, CyclesOfTwoAndThreeEachOnceFromTheirFirstTerm) {
  for (const char* t : {"Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta"}) define(t);
  uses("Alpha", "Beta");
  uses("Beta", "Alpha");
  uses("Gamma", "Epsilon");
  uses("Epsilon", "Delta");
  uses("Delta", "Gamma");
  uses("Zeta", "Alpha");  // leads into a cycle without being on one
  uses("Beta", "Zeta");   // a second cycle through Alpha: Alpha, Beta, Zeta
  // A reference from the body and one from "*" (no term) make no edge.
  definitions.addReference("Zeta", "2.1.", ReferentKind::Clause, 1);
  definitions.addReference("Gamma", "*1.1.", ReferentKind::Definition, 1);
  // Gamma was defined before Delta, yet their cycle opens with Delta: the first term is the first
  // by alphabet. From there the names follow the uses, Delta to Gamma to Epsilon and back.
  const std::vector<std::vector<std::string>> expected = {
      {"Alpha", "Beta"}, {"Alpha", "Beta", "Zeta"}, {"Delta", "Gamma", "Epsilon"}};
  bool searchedAll = false;
  EXPECT_EQ(circularDefinitions(definitions, 100, &searchedAll), expected);
  EXPECT_TRUE(searchedAll);
  EXPECT_EQ(circularDefinitions(definitions, 3, &searchedAll), expected);
  EXPECT_TRUE(searchedAll) << "exactly as many cycles as the limit";
  // Two of the three cycles stay unreported, so the flag, still true from the call before, must be
  // turned to false.
  EXPECT_EQ(circularDefinitions(definitions, 1, &searchedAll).size(), 1u);
  EXPECT_FALSE(searchedAll);
}

TEST_F(ObservationsTest, AChainOfManyTermsIsOneCycle) {
  // Each term's definition uses the next; the last uses the first.
  constexpr int kTerms = 5000;
  // Counting from 10000 keeps five digits in each name, 10000 to 14999, so alphabetical and
  // numeric order agree and name(0) opens the cycle.
  const auto name = [](int i) { return "Term " + std::to_string(10000 + i); };
  for (int i = 0; i < kTerms; ++i) define(name(i));
  for (int i = 0; i < kTerms; ++i) uses(name(i), name((i + 1) % kTerms));
  bool searchedAll = false;
  const std::vector<std::vector<std::string>> cycles =
      circularDefinitions(definitions, 100, &searchedAll);
  ASSERT_EQ(cycles.size(), 1u);
  EXPECT_TRUE(searchedAll);
  ASSERT_EQ(cycles[0].size(), static_cast<std::size_t>(kTerms));
  EXPECT_EQ(cycles[0].front(), name(0));
  EXPECT_EQ(cycles[0].back(), name(kTerms - 1));
}

TEST_F(ObservationsTest, UsesAcrossLetterCasesFindTheEntry) {
  define("Rent");
  define("Review");
  // REVIEW and rent are not the entries' spelling; both edges must still land, and the cycle is
  // given as Rent, Review.
  uses("REVIEW", "Rent");
  uses("rent", "Review");
  const std::vector<std::vector<std::string>> expected = {{"Rent", "Review"}};
  EXPECT_EQ(circularDefinitions(definitions, 100), expected);
}

TEST_F(ObservationsTest, DefinedTwiceFollowsTheNameRule) {
  for (const bool sensitive : {false, true}) {
    SCOPED_TRACE(sensitive);
    panel.caseSensitiveNames = sensitive ? 1 : 0;
    // The fixture's tables were built before the setting changed, and entries from one pass would
    // count as repeats in the next, so each pass has its own table.
    NamedTable terms(panel, progress);
    TermObservations o(panel);
    for (const auto& [term, clause] : std::vector<std::pair<const char*, const char*>>{
             {"Deed", "1.1."}, {"DEED", "1.2."}, {"Seller", ""}, {"Seller", "4."}}) {
      // The table decides what is a repeat: DEED is AlreadyPresent only when case is folded, which
      // gives 2 repeats folded and 1 exact, Seller being one in both.
      const TableStatus s = terms.addEntry(term, 1, ReferentKind::Definition, 1);
      o.definitionMet(term, clause, clause[0] == '4' ? 2 : 1, s == TableStatus::AlreadyPresent);
    }
    const std::vector<RepeatedDefinition>& r = o.repeatedDefinitions();
    ASSERT_EQ(r.size(), sensitive ? 1u : 2u);
    const RepeatedDefinition& seller = r.back();
    EXPECT_EQ(seller.first.clause, "[no clause]");
    EXPECT_EQ(seller.again.clause, "4.");
    EXPECT_EQ(seller.again.partNumber, 2);
    if (!sensitive) {
      EXPECT_EQ(r.front().first.term, "Deed");
      EXPECT_EQ(r.front().again.term, "DEED");
      EXPECT_EQ(r.front().again.clause, "1.2.");
    }
  }
}

TEST_F(ObservationsTest, MissingAnnexuresKeepOnlyRealNamesNoBannerAnswers) {
  annexures.addEntry("Schedule 1", 1, ReferentKind::Annexure, 2);
  annexures.addEntry("Schedule B", 1, ReferentKind::Annexure, 3);
  TermObservations o(panel);
  const Referrer body{"2.1.", ReferentKind::Clause, 1};
  const Referrer term{"Goods", ReferentKind::Definition, 2};
  // Six go in and four come out: First is number 1, which Schedule 1 answers, and hereto is no
  // name.
  o.annexureNotFound("Schedule 3", "3", body);
  o.annexureNotFound("Schedule First", "First", body);  // Schedule 1
  o.annexureNotFound("Schedule hereto", "hereto", body);
  o.annexureNotFound("Schedule Third", "Third", term);
  o.annexureNotFound("Schedule C", "C", body);
  o.annexureNotFound("Schedule IV", "IV", body);
  const std::vector<MissingAnnexureReference> missing = o.missingAnnexures(annexures);
  ASSERT_EQ(missing.size(), 4u);
  EXPECT_EQ(missing[0].name, "Schedule 3");
  EXPECT_EQ(missing[1].name, "Schedule 3") << "a number word is shown as its number";
  EXPECT_EQ(missing[2].name, "Schedule C");
  EXPECT_EQ(missing[3].name, "Schedule IV") << "a Roman numeral is kept as written";

  const std::string text = section(o);
  // Two referrers of Schedule 3 give two lines; a clause stands bare, a term in quotes with its
  // number 2 after the @.
  EXPECT_NE(text.find(" *** 2.1. contains a reference to a non-existent annexure - Schedule 3\n"),
            std::string::npos);
  EXPECT_NE(
      text.find(" *** 'Goods'@2 contains a reference to a non-existent annexure - Schedule 3\n"),
      std::string::npos);
  EXPECT_EQ(text.find("hereto"), std::string::npos);
  EXPECT_EQ(text.find("First"), std::string::npos);
}

TEST_F(ObservationsTest, SectionCountsAndItsLinesWithinThePageWidth) {
  // " 2 unused terms, 1 unreferenced annexure," is 41 characters: it just fits.
  panel.pageWidth = 41;
  define("Used");
  define("Unused");
  define("Other");
  // Leaves Unused and Other without a use, hence 2 unused terms below.
  uses("Other", "Used");
  annexures.addEntry("Schedule 1", 1, ReferentKind::Annexure, 2);
  TermObservations o(panel);
  const std::string text = section(o);
  const std::string expectedCounts =
      "\n"
      " 0 terms defined twice,\n"
      " 0 references to missing annexures,\n"
      " 2 unused terms, 1 unreferenced annexure,\n"
      " 0 circular definitions.\n";
  EXPECT_EQ(text.rfind(expectedCounts, 0), 0u) << "the counts open the section: " << text;

  // A long chain runs on to indented lines no wider than the page.
  define("A Rather Long Defined Term");
  define("Another Long Defined Term");
  uses("A Rather Long Defined Term", "Another Long Defined Term");
  uses("Another Long Defined Term", "A Rather Long Defined Term");
  const std::string cyc = section(o);
  // The first term is repeated at the end to show the cycle closed. The indented lines take 38 and
  // 39 of the 41 columns.
  EXPECT_NE(cyc.find(" *** Circular definition: 'A Rather Long Defined Term'\n"
                     "      uses 'Another Long Defined Term'\n"
                     "      uses 'A Rather Long Defined Term'\n"),
            std::string::npos)
      << cyc;
  EXPECT_NE(cyc.find("1 circular definition."), std::string::npos);
}

TEST_F(ObservationsTest, CapitalisedPhrasesPastTheTableLimitAreNotCollected) {
  // A document with a different capitalised run in every sentence must not
  // make the collector grow with it: past the limit a new run is left out,
  // the runs held go on being counted, and the section says so.
  panel.reservedO = 1;
  TermObservations o(panel);
  input::TokenWindow w;
  std::int32_t bytes = 0;
  // "... the Qxxxx Vxxxx register and the other party keep ...", at the run.
  const auto readRun = [&](std::size_t n) {
    std::string letters;
    // Writes n in base 26, lowest digit first: 0 gives aaaa, 27 gives bbaa. Four letters tell
    // 456976 runs apart, well past the limit.
    for (int i = 0; i < 4; ++i, n /= 26) letters += static_cast<char>('a' + n % 26);
    // Slot 1 is the current word, so the window stands at the start of the run, which the
    // small-lettered "register" ends.
    const std::string words[input::TokenWindow::kSlots] = {
        "the", "Q" + letters, "V" + letters, "register", "and",
        "the", "other",       "party",       "keep",     "it"};
    for (int s = 0; s < input::TokenWindow::kSlots; ++s) {
      input::Token& t = w.slot(s);
      t.raw = words[s];
      t.text = words[s];
      // Ten slots of 6 bytes make up the 60 that bytes moves on by, so positions keep rising from
      // run to run.
      t.byteCount = bytes + 6 * (s + 1);
    }
    o.wordRead(w, {20, false}, [n] {
      return Referrer{std::to_string(n), ReferentKind::Clause, 1};
    });
    bytes += 60;
    return "Q" + letters + " V" + letters;
  };
  const std::string note = "(Only the first 32768 capitalised phrases were collected.)";
  const std::string first = readRun(0);
  // With run 0 read above, this fills the table to its limit exactly.
  for (std::size_t n = 1; n < TermCandidates::kMaxPhrases; ++n) readRun(n);
  std::string last;
  for (std::size_t n = 0; n < TermCandidates::kMaxPhrases; ++n) last = readRun(n);
  EXPECT_EQ(section(o).find(note), std::string::npos) << "the limit is not passed yet";

  const std::string leftOut = readRun(TermCandidates::kMaxPhrases);
  EXPECT_EQ(leftOut, readRun(TermCandidates::kMaxPhrases));
  readRun(0);
  const std::string text = section(o);
  EXPECT_NE(text.find(" 32768 capitalised terms never defined."), std::string::npos);
  // Read once alone, once in the second pass and once after the table was full.
  EXPECT_NE(text.find("'" + first + "', used 3 times, first at 0"), std::string::npos);
  EXPECT_NE(text.find("'" + last + "', used 2 times"), std::string::npos);
  EXPECT_EQ(text.find(leftOut), std::string::npos) << "met after the table was full";
  EXPECT_NE(text.find(" *** " + note + "\n"), std::string::npos);
}

}  // namespace
}  // namespace qiv::xref
