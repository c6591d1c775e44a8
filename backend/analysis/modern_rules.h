// The decision points of the modern drafting rules: each answers what the
// faithful reading does when the switch is off, and the modern reading's
// answer when it is on.
#pragma once

#include <optional>
#include <string_view>

#include "backend/analysis/clause_number.h"
#include "backend/input/token_window.h"
#include "shared/control_panel.h"

namespace qiv::analysis {

/// Whether the number after a heading word ("Section", "Part", ...) at a
/// paragraph start may be a clause heading. Faithful: always. Modern: only
/// when the heading word opens the paragraph, so that "7.2 Section 7.1 does
/// not apply" reads 7.1 as a reference, not as a second heading.
/// Nor does a sentence that opens with a heading word: "Section 15.2 does
/// not apply to:" has a word in lower case after the number, where a heading
/// ends the paragraph or goes on with its title ("Section 3 SALE").
inline bool headingWordOpensHeading(const shared::ControlPanel& panel,
                                    const input::TokenWindow& w) {
  if (!panel.modernRules()) return true;
  if (w.beginsParagraph == 0) return false;
  const std::string_view after = w.slot(3).text;
  const bool sentenceGoesOn =
      w.slot(2).newlineAfter == 0 && !after.empty() && after[0] >= 'a' && after[0] <= 'z';
  return !sentenceGoesOn;
}

/// Whether an annexure word and the name after it start a part although the
/// paragraph goes on. Faithful: never (the name must end the paragraph).
/// Modern: when the annexure word opened the paragraph and the name is no
/// link word, so that "Exhibit A - Source Code Form Notice" and "SCHEDULE 1
/// The Council" are banners with a title, and "Schedule attached" is none.
bool bannerHasTitle(const shared::ControlPanel& panel, const input::TokenWindow& w,
                    bool wordOpenedParagraph);

/// The gap from clause key `b` to the next heading's key `a`, as the
/// sequence notes count it: compareClauseKeys's answer, faithfully. Modern:
/// a letter inserted after a number of a "1A" level (12A after 12, 12B after
/// 12A, (1A) after (1)) is the next clause, and the gap between two letters
/// of one number counts letters (12C after 12A leaves out one clause), and
/// between two numbers only the numbers count (5 after 3D leaves out 4).
int clauseSequenceGap(const ClauseKey& a, const ClauseKey& b, const shared::ControlPanel& panel);

/// Whether, after a component of the same word, the closing character of
/// the level above leads into a level that has no opening character of its
/// own, as "D.6" names clause 6 of part D in a document numbered "A." and
/// then "1.". Faithful: no, such a level never follows another component of
/// the word. Modern: yes.
inline bool closeLeadsIntoLevel(const shared::ControlPanel& panel) { return panel.modernRules(); }

/// Whether, in a reference, the digits of the number at `level` may run
/// straight into the letters of the level below it, as "Subsection 2d"
/// names 2 d) in a document numbered "2." and then "d)". Faithful: never.
/// Modern: when `level` takes numbers and the level below takes letters and
/// has no opening character to show where it starts.
bool digitsRunIntoLetters(const shared::ControlPanel& panel, int level);

/// Whether a range ("clauses 2 to 3") reaches into the upper end's own
/// clauses. Faithful: no, it ends at the upper end itself (2, 2.1, ..., 3).
/// Modern: yes, 3.1, 3.2(a) and every other clause under 3 are included.
inline bool rangeCoversUpperSubtree(const shared::ControlPanel& panel) {
  return panel.modernRules();
}

/// The last key of the subtree under `upper`: its components, then the
/// largest value at every level below its last one.
ClauseKey subtreeEndKey(const ClauseKey& upper);

/// Whether the note that a reference may point into another document is
/// written for a reference list that ends before "of". Faithful: always.
/// Modern: only when "of" and a clause word qualified the references
/// ("paragraph (a) of clause 7 of the Other Deed"), not when the list merely
/// ended before an "of" ("clause 9 and the terms of the Lease").
inline bool anotherDocumentNoteAllowed(const shared::ControlPanel& panel, bool qualified) {
  return !panel.modernRules() || qualified;
}

/// Whether the lettering goes on after the heading in window slot 1, such as
/// "(i)" after "(h)": false when the next paragraph in the window opens with
/// the roman numeral after it ("(ii)"), true otherwise ("(j)", another
/// heading, or a paragraph the window does not reach). The modern drafting
/// rules read "(i)" after "(h)" as a roman sub-level when this is false,
/// whatever the indents; the faithful reading goes by the indents alone.
bool letteringContinues(const input::TokenWindow& w);

/// Whether a component at `level`, a level of letters and numbers such as
/// "a1", is left to the roman level below it. Faithful: never, so "(i)" under
/// "(a2)" is read as the letter i of the a1 level. Modern: when the next level
/// is roman and the component is a roman numeral of that level's case with no
/// number ("(i)", "(ii)").
bool romanLeftToLevelBelow(const shared::ControlPanel& panel, int level,
                           std::string_view component);

/// The item of an inline list that the current word of running text is,
/// such as "(b)" in "will: (a) cease using it; (b) destroy it": `clause` (the
/// clause in hand) with the word read below its own levels, as one component
/// written with its level's opening character. Faithful: none, only headings
/// make clauses. Modern: such an item is a clause of the document, which a
/// reference may name ("As an exception to subsection (b)"). Leaves the
/// clause's context as it found it.
std::optional<ClauseNumber> inlineListItem(const input::TokenWindow& w, const ClauseNumber& clause);

/// Whether the current word, met after a quotation and before the sentence
/// ends, makes the quotation a definition. Faithful: every defining word
/// ("means", "includes", "is", "or", "and", ...). Modern: "or" and "and"
/// only when a quotation follows them ("You" or "Your"), since they join
/// names, so that "AS IS" BASIS, WITHOUT WARRANTIES OR CONDITIONS and the
/// "I AGREE" or similar button define nothing; never "defined" after "as"
/// (quotationDefinedElsewhere); and "are" as well as "is" ("The "Acceptance
/// Criteria" are the tests the goods must pass ...").
bool definingWordDefines(const shared::ControlPanel& panel, const input::TokenWindow& w);

/// Whether the current word says that the quotation before it is defined
/// elsewhere, so that it is no definition whatever words follow before the
/// sentence ends. Faithful: never ("defined" is a defining word). Modern:
/// "defined" after "as": "Price", as defined in clause 1.1, is paid ...
bool quotationDefinedElsewhere(const shared::ControlPanel& panel, const input::TokenWindow& w);

/// Whether a definition made at the current word ("includes") extends a
/// term rather than defines it. Faithful: never, so a term defined and then
/// said to include more is defined twice. Modern: a definition by "includes"
/// or "include", as in "You" means ... "You" includes any entity ...
bool definitionExtends(const shared::ControlPanel& panel, const input::TokenWindow& w);

/// Whether a reference word without trailing punctuation opens a list of
/// clause references. Faithful: every reference word. Modern: a clause word
/// does; a reference preposition ("by", "in", "at", "under", "option") only
/// when the next word is a full clause number of the format, its first
/// component at the top level, so that "by (i) personal delivery" and "in
/// writing, (b) grants" hold no references. Leaves `context` as it found it.
bool referenceWordOpensList(const input::TokenWindow& w, ClauseContext& context);

/// Whether the current word of a reference list ends the list. Faithful:
/// never. Modern: when a ';' follows it ("clause 3; (b) the Buyer"). In line:
/// it is asked at every word of a list.
inline bool semicolonEndsList(const shared::ControlPanel& panel, const input::TokenWindow& w) {
  return panel.modernRules() && w.slot(1).semicolon != 0;
}

}  // namespace qiv::analysis
