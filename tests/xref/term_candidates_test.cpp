// Tests of the capitalised terms never defined: which runs of capitalised
// words are candidates, over small paragraphs read word by word.
#include "backend/xref/term_candidates.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "backend/analysis/progress.h"
#include "backend/xref/named_table.h"
#include "shared/control_panel.h"

namespace qiv::xref {
namespace {

// The tokens of `paragraphs` as the tokenizer leaves them: quote marks,
// brackets and a trailing full stop or comma, colon or semicolon taken off
// and counted, the last word of each paragraph ending its line.
std::vector<input::Token> tokensOf(const std::vector<std::string>& paragraphs) {
  // Words are cut at single spaces, so two spaces in a row would yield an empty token. The marks
  // are looked at only at the two ends of a word: "3.1" and "Forecast's" keep their inner full
  // stop and apostrophe.
  std::vector<input::Token> tokens;
  for (const std::string& paragraph : paragraphs) {
    std::size_t from = 0;
    while (from < paragraph.size()) {
      std::size_t end = paragraph.find(' ', from);
      if (end == std::string::npos) end = paragraph.size();
      input::Token t;
      t.raw = t.ownCopy(std::string_view(paragraph).substr(from, end - from));
      from = end + 1;
      // Set before any mark comes off, so this field still shows "(Authentication" where the text
      // becomes "Authentication".
      t.bracketedText = t.raw;
      std::string_view word = t.raw;
      // The bracket goes before the quote mark is looked for, so an opening ("Word loses both; in
      // the reverse order the bracket would stay. Only the quote mark is noted on the token.
      if (!word.empty() && word.front() == '(') word.remove_prefix(1);
      if (!word.empty() && word.front() == '"') {
        t.openQuotes = 1;
        word.remove_prefix(1);
      }
      // Marks can be stacked, so the loop takes one character a turn until it meets another kind
      // or the word runs out: a word ending in .) gets both closeBrackets and fullStops. The
      // fields are set to 1, not added to, so a repeated mark still reads 1.
      for (bool stripped = true; stripped && !word.empty();) {
        const char last = word.back();
        stripped = true;
        if (last == '.') {
          t.fullStops = 1;
        } else if (last == ',' || last == ';' || last == ':' || last == '?') {
          t.punctuation = 1;
        } else if (last == '"') {
          t.closeQuotes = 1;
        } else if (last == ')') {
          t.closeBrackets = 1;
        } else {
          stripped = false;
        }
        if (stripped) word.remove_suffix(1);
      }
      t.text = word;
      tokens.push_back(t);
    }
    // The guard matters when the first paragraph is empty, as there is then no last token to mark.
    if (!tokens.empty()) tokens.back().newlineAfter = 1;
  }
  // A running number from 1 across all paragraphs, different for each token; it is not a length.
  for (std::size_t i = 0; i < tokens.size(); ++i) tokens[i].byteCount = static_cast<int>(i + 1);
  return tokens;
}

// Plays the part of the reading pass: it builds the window around each word by hand, so a test
// needs only plain sentences and a list of defined terms.
class TermCandidatesTest : public ::testing::Test {
 protected:
  // Every word of the paragraphs given to the collector in turn, as the
  // second pass reads them; the candidates against the defined `terms`.
  std::vector<TermCandidate> found(const std::vector<std::string>& paragraphs,
                                   const std::vector<std::string>& terms = {}) {
    NamedTable definitions(panel, progress);
    for (const std::string& term : terms) {
      definitions.addEntry(term, 1, ReferentKind::Definition, 1);
    }
    TermCandidates collector(panel);
    const std::vector<input::Token> tokens = tokensOf(paragraphs);
    int wordsBefore = 0;
    for (std::size_t at = 0; at < tokens.size(); ++at) {
      // Slot 0 holds the word before, slot 1 the current word and later slots the words after it.
      // The index is signed because at the first word slot 0 asks for -1, which would wrap around
      // in an unsigned type.
      input::TokenWindow window;
      for (int s = 0; s < input::TokenWindow::kSlots; ++s) {
        const long i = static_cast<long>(at) - 1 + s;
        input::Token& slot = window.slot(s);
        if (i >= 0 && i < static_cast<long>(tokens.size())) {
          slot = tokens[static_cast<std::size_t>(i)];
        } else {
          slot = input::Token{};
          // A blank slot past the last word is marked as the end; the one before the first word is
          // blank but not marked.
          slot.atEnd = i >= 0 ? 1 : 0;
        }
      }
      window.beginsParagraph = at == 0 || tokens[at - 1].newlineAfter != 0 ? 1 : 0;
      // The count restarts with each paragraph: in "The party shall keep all Confidential
      // Information" the collector gets 5 with "Confidential".
      if (window.beginsParagraph != 0) wordsBefore = 0;
      // The place of a use is given as the index of its word over all paragraphs, from 0, which
      // lets a test check firstUse with a plain number.
      collector.wordRead(window, {wordsBefore, false}, [at] {
        return Referrer{std::to_string(at), ReferentKind::Clause, 1};
      });
      ++wordsBefore;
    }
    // The defined terms come in only here, after the last word, so they play no part while the
    // words are read.
    return collector.candidates(definitions);
  }
  std::vector<std::string> candidatesOf(const std::vector<std::string>& paragraphs,
                                        const std::vector<std::string>& terms = {}) {
    std::vector<std::string> names;
    for (const TermCandidate& c : found(paragraphs, terms)) names.push_back(c.name);
    return names;
  }

  shared::ControlPanel panel;
  analysis::NoProgress progress;
};

TEST_F(TermCandidatesTest, RunsThatAreAndAreNotCandidates) {
  struct Case {
    const char* what;
    std::vector<std::string> paragraphs;
    std::vector<std::string> expected;
  };
  // Eleven lower-case words and a full stop, which lengthen a paragraph without adding a
  // capitalised run. The headings case leaves it out, so its paragraphs stay at five words with no
  // full stop.
  const std::string tail = " to the other party under this agreement from time to time.";
  // Apart from "used once", the phrases occur at least twice, so too few uses cannot explain an
  // empty result. The possessive case has one plain use and one with 's: it passes only if both
  // count under the same name. The quoted and abbreviation cases have two ordinary uses besides
  // the special one, which must still rule the name out.
  const Case kCases[] = {
      {"used twice mid-sentence",
       {"The party shall keep all Confidential Information" + tail,
        "A party may use the Confidential Information" + tail},
       {"Confidential Information"}},
      {"used once", {"The party shall keep all Confidential Information" + tail}, {}},
      {"at sentence starts only",
       {"Confidential Information is kept by the party" + tail,
        "Each party agrees. Confidential Information is kept" + tail},
       {}},
      {"after a clause number",
       {"3.1 Confidential Information" + tail, "3.2 Confidential Information" + tail},
       {}},
      {"a single capitalised word",
       {"The party shall pay the Supplier" + tail, "A party may pay the Supplier" + tail},
       {}},
      {"in short headings", {"Terms of the Supply Forecast", "Changes to the Supply Forecast"}, {}},
      {"a month and a day",
       {"It is due on the First Monday" + tail, "It is due on the First Monday" + tail},
       {}},
      {"a piece of legislation",
       {"It is subject to the Data Protection Act" + tail,
        "It is subject to the Data Protection Act" + tail},
       {}},
      {"an annexure word of the settings",
       {"It is shown in the Price Schedule" + tail, "It is shown in the Price Schedule" + tail},
       {}},
      {"part of a longer name",
       {"It is paid by the Advanced Research and Invention Agency" + tail,
        "It is paid by the Advanced Research and Invention Agency" + tail},
       {}},
      {"after a brand",
       {"It is stated in the GitHub Privacy Statement" + tail,
        "It is stated in the GitHub Privacy Statement" + tail},
       {}},
      {"quoted elsewhere",
       {"In this deed \"Supply Forecast\" is the forecast" + tail,
        "A party sends the Supply Forecast" + tail, "A party sends the Supply Forecast" + tail},
       {}},
      {"spelling out an abbreviation",
       {"It is kept by the AC (Authentication Centre) of the network" + tail,
        "It is sent to the Authentication Centre" + tail,
        "It is sent to the Authentication Centre" + tail},
       {}},
      {"the possessive counts as a use",
       {"It is part of the Supply Forecast's terms" + tail,
        "A party sends the Supply Forecast" + tail},
       {"Supply Forecast"}},
      {"broken by a comma",
       {"It covers Goods, Services and Price" + tail, "It covers Goods, Services and Price" + tail},
       {}},
  };
  // Each case gets its own collector and table of definitions, so uses do not add up from one case
  // to the next; the control panel is shared.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(candidatesOf(c.paragraphs), c.expected);
  }
}

TEST_F(TermCandidatesTest, DefinedTermsInAnyCaseAndNumberAreNoCandidates) {
  const std::string tail = " to the other party under this agreement from time to time.";
  const std::vector<std::string> paragraphs = {"A party keeps the Private Repositories" + tail,
                                               "A party keeps the Private Repositories" + tail,
                                               "A party keeps the Business Day" + tail,
                                               "A party keeps the Business Day" + tail};
  // Without definitions both names must come out, which proves that the empty result below is due
  // to the terms. The expected order is not that of reading, where "Private Repositories" comes
  // first.
  EXPECT_EQ(candidatesOf(paragraphs),
            (std::vector<std::string>{"Business Day", "Private Repositories"}));
  // Number is tried both ways: a singular term against a plural use, with y turned into ies, and a
  // plural term against a singular use.
  EXPECT_EQ(candidatesOf(paragraphs, {"PRIVATE REPOSITORY", "Business Days"}),
            std::vector<std::string>{});
}

TEST_F(TermCandidatesTest, TheFirstUseAndTheCount) {
  // One use in the first paragraph and two in the second make 3. "Effective" is the fourth word
  // read, hence index 3.
  const std::vector<TermCandidate> c =
      found({"It is the Effective Date of the deed for all purposes of the deed.",
             "From the Effective Date until the Effective Date the deed runs for the whole term."});
  // Stops the test here if the size is wrong, since c[0] on an empty vector is undefined.
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].name, "Effective Date");
  EXPECT_EQ(c[0].uses, 3);
  EXPECT_EQ(c[0].firstUse.text, "3") << "the place of the first word of the first use";
}

}  // namespace
}  // namespace qiv::xref
