// The parsing rules read once more, step by step, for comparison with the
// parser. Each step is written from the rules, not from the parser's code.
#include "tests/parser/reference_parser.h"

#include <algorithm>

#include "backend/analysis/phrases.h"
#include "backend/analysis/word_compare.h"
#include "tests/parser/recording_handler.h"

namespace qiv::parsertest {

namespace {

using analysis::equalWords;

bool startsLower(std::string_view w) { return !w.empty() && w[0] >= 'a' && w[0] <= 'z'; }

// Counts stop at 32767, the largest signed 16-bit value, and stay there.
void bump(int& n) {
  if (n < 32767) ++n;
}

}  // namespace

ReferenceParser::ReferenceParser(analysis::ParserContext& context, bool takesReferences)
    : c_(context), takes_(takesReferences), references_(context) {
  emptyQuoted();
  previousClauseKey.fill(0);
  reset();
}

// The three clause numbers belong to the context, so a reset changes them for whoever else holds
// that context. Lines already recorded are kept.
void ReferenceParser::reset() {
  state = State::Text;
  partNumber = 1;
  listLimit = 2;
  namingLimit = 3;
  forceDefinition = 0;
  for (analysis::ClauseNumber* n : {&c_.currentClause, &c_.rangeLower, &c_.rangeUpper}) {
    n->text = "0.";
    n->level = 0;
    n->textLevel = 0;
  }
  c_.currentClause.key.fill(0);
  c_.currentClause.context().maxClauseExceeded = 0;
  emptyQuoted();
  stop = false;
  headingCounts.fill(0);
  formatCheckPending = 1;
  joinedTerms = 0;
  inContents = 0;
  wordsInParagraph = 0;
  previousClauseKey.fill(0);
  annexureIndex = 0;
  unnamedAnnexure = "[not named]";
}

std::string ReferenceParser::summary() const {
  return "= " + std::string(stateCode(state)) + " part=" + std::to_string(partNumber) +
         " clause=" + c_.currentClause.text.str() + " contents=" + std::to_string(inContents) +
         " exceeded=" + std::to_string(c_.currentClause.context().maxClauseExceeded) + " quoted=[" +
         quoted + "]";
}

// The line takes the state as it is at the call. Whether a caller changes the state before or
// after raising an event therefore shows in the recording, and the two must not be swapped.
void ReferenceParser::event(std::string_view name, std::string_view arguments, bool withQuoted,
                            std::string_view extra) {
  std::string full(name);
  if (!arguments.empty()) full += "(" + std::string(arguments) + ")";
  lines.push_back(
      eventLine(c_.window.currentText.view(), full, withQuoted ? &quoted : nullptr, state, extra));
}

// The event is raised whether or not a list is open. The pending flag just tells parse whether a
// taken reference is still waiting for its closing event when the words run out.
void ReferenceParser::endOfReferences() {
  std::string extra;
  if (c_.rangeLower.text.view() != c_.currentClause.text.view()) {
    extra = " lower=" + c_.rangeLower.text.str();
  }
  event("endOfReferences", "", false, extra);
  pending = false;
}

void ReferenceParser::clearReferences() {
  event("clearReferences");
  pending = false;
}

void ReferenceParser::newClause() {
  std::string clause = c_.currentClause.text.str();
  if (partNumber > 1) clause += "@" + std::to_string(partNumber);
  event("newClause", clause);
}

bool ReferenceParser::takeReference() {
  // With takes_ off the word is not read at all and is recorded as not taken.
  const bool taken = takes_ && references_.take() != 0;
  if (taken) pending = true;
  if (taken) {
    event("takeReference=1", references_.reading().text.view());
  } else {
    event("takeReference=0");
  }
  return taken;
}

void ReferenceParser::annexureHeading(std::string_view name, int index) {
  event("annexureHeading", std::string(name) + "," + std::to_string(index));
}

void ReferenceParser::annexureReference(std::string_view name, int index) {
  event("annexureReference", std::string(name) + "," + std::to_string(index));
}

bool ReferenceParser::appendWord(std::string_view w) {
  if (w.empty()) return true;
  // The sum allows for the word, its blank and one character more. With 250 characters held, a
  // four-letter word makes 256 and fits; a five-letter word makes 257 and is refused, leaving text
  // and word count as they were.
  if (quoted.size() + w.size() + 2 > 256) return false;
  ++wordCount;
  quoted += std::string(w) + " ";
  return true;
}

void ReferenceParser::emptyQuoted() {
  quoted.clear();
  wordCount = 0;
}

bool ReferenceParser::inDefinitions() const {
  // newPart clears the key and numbering can start again in an annexure. Without the part test, an
  // annexure clause with the same first key would pass for the definitions section.
  return partNumber == 1 && c_.currentClause.key[0] == c_.panel.definitionSection;
}

void ReferenceParser::parse() {
  while (!stop) {
    if (c_.window.advance() == 0) {
      stop = true;
      break;
    }
    bump(wordsInParagraph);
    word();
    // Tested after the word has been handled. Within a table of contents text() may clear both the
    // flag and inContents, and the parse then goes on; in later parts the flag does not stop it.
    if (c_.currentClause.context().maxClauseExceeded != 0 && inContents == 0 && partNumber == 1) {
      stop = true;
    }
  }
  // A list still pending at the end of the pass is ended there.
  if (pending) endOfReferences();
}

// The state methods do not move the window; parse advances it by one word per call. A method that
// returns without calling text() has used up its word, and one that calls text() hands the same
// word on in the new state.
void ReferenceParser::word() {
  switch (state) {
    case State::Text:
      text();
      break;
    case State::InQuote:
      inQuote();
      break;
    case State::AfterQuote:
      afterQuote();
      break;
    case State::ParagraphStart:
      paragraphStart();
      break;
    case State::AfterBanner:
      afterBanner();
      break;
    case State::AfterAnnexureWord:
      afterAnnexureWords(false);
      break;
    case State::AfterAnnexureWords:
      afterAnnexureWords(true);
      break;
    case State::ReferenceList:
      referenceList();
      break;
    case State::AfterNamingWord:
      afterNamingWord();
      break;
    case State::QualifiedReference:
      qualifiedReference();
      break;
    case State::RangeReference:
      rangeReference();
      break;
  }
}

void ReferenceParser::text() {
  const input::TokenWindow& w = c_.window;
  const shared::ControlPanel& p = c_.panel;
  const std::string_view current = w.currentText.view();
  // The tests run in order of precedence. An opening quote wins over a paragraph end, and the last
  // word of a paragraph is not examined as an annexure, reference or naming word, since what would
  // follow it lies in the next paragraph.
  if (w.currentOpenQuotes != 0) {
    openQuotation();
    return;
  }
  if (w.endsParagraph != 0) {
    textWord(1);
    savedState = State::Text;
    state = State::ParagraphStart;
    return;
  }
  if (w.currentCloseQuotes != 0) event("unmatchedClosingQuote");
  if (w.currentPunctuation == 0) {
    const int k = analysis::annexureWordKind(p, annexureIndex, current, w.nextText.view());
    // Within a table of contents the kind is held at 0, so its entries do not lead to annexure
    // references. Kind 2 selects the plural state, in which several names may follow.
    annexureWordSeen = inContents == 0 ? k : 0;
    if (annexureWordSeen != 0) {
      textWord(1);
      savedState = state;
      state = annexureWordSeen == 2 ? State::AfterAnnexureWords : State::AfterAnnexureWord;
      return;
    }
  }
  // Catches a name that stands before the annexure word, as in "the First Schedule" when Schedule
  // is such a word: previous "the", current "First", next "Schedule". The word is still raised as
  // plain text below.
  if (w.currentPunctuation == 0 &&
      analysis::isAnnexureWord(p, annexureIndex, w.nextText.view(), "0") &&
      equalWords(w.previousText.view(), "the") && inContents == 0 &&
      !analysis::isLinkWord(current)) {
    annexureReference(current, annexureIndex);
  }
  textWord(0);
  if (analysis::isReferenceWord(current) && w.currentPunctuation == 0 && inContents == 0) {
    // A second reference word inside a list restarts the count but keeps the state saved on entry.
    // Saving ReferenceList over AfterQuote would lose the way back to the quotation.
    if (state != State::ReferenceList) savedState = state;
    state = State::ReferenceList;
    listCount = 0;
    return;
  }
  if (analysis::isNamingWord(current) && w.currentPunctuation == 0 && inContents == 0) {
    if (state != State::AfterNamingWord) savedState = state;
    state = State::AfterNamingWord;
    namingCount = 0;
  }
  if (inContents != 0) {
    std::int16_t& exceeded = c_.currentClause.context().maxClauseExceeded;
    if (exceeded != 0) {
      inContents = 0;
      exceeded = 0;
    }
    // paragraphStart sets the count to 0 at a paragraph's first word, so the limit is passed at
    // the 22nd: a paragraph that long is taken as body text and ends the contents.
    if (wordsInParagraph > 20) inContents = 0;
  }
}

void ReferenceParser::inQuote() {
  const input::TokenWindow& w = c_.window;
  const std::string_view current = w.currentText.view();
  if (w.currentOpenQuotes != 0 && !current.empty()) {
    // Raised before the new quotation is opened, because openQuotation may replace the text this
    // event shows.
    event("nestedQuote", "", true);
    openQuotation();
    return;
  }
  if (w.currentCloseQuotes != 0) {
    closeQuotation();
    return;
  }
  if (w.endsParagraph != 0) {
    // The event has to come before emptyQuoted to show the abandoned text. There is no return, so
    // the word still goes through the steps below, with the state already at ParagraphStart.
    event("paragraphEndInQuote", "", true);
    state = State::ParagraphStart;
    emptyQuoted();
  }
  if (skipQuotation) return;
  if (c_.panel.useAndJoinedTerms != 0) {
    // In a quotation such as "Vendor, and Purchaser" the first term is raised at the comma and
    // sets joinedTerms. The "and" is then dropped as a joiner, and the second term starts from
    // empty text.
    if (joinedTerms != 0 && equalWords(current, "and")) {
      joinedTerms = 0;
      return;
    }
    if (w.currentPunctuation != 0) {
      appendWord(current);
      definitionFound();
      emptyQuoted();
      bump(joinedTerms);
      return;
    }
  }
  // The word that does not fit is left out, the event shows the text gathered up to it, and what
  // follows is read as running text.
  if (!appendWord(current)) {
    event("quoteTooLong", "", true);
    state = State::Text;
  }
}

void ReferenceParser::afterQuote() {
  const input::TokenWindow& w = c_.window;
  if (w.currentOpenQuotes != 0) {
    // Two quotations in a row: the first is raised as a definition now, since text() opens the
    // second and may replace the quoted text.
    definitionFound();
    text();
    return;
  }
  if (c_.panel.useDefiningWords != 0 &&
      (analysis::isDefiningWord(w.currentText.view()) || forceDefinition != 0)) {
    forceDefinition = 0;
    // A quotation that gathered no words defines nothing. The event comes before the state change,
    // so its line still shows AQ.
    if (wordCount != 0) definitionFound();
    state = w.endsParagraph != 0 ? State::ParagraphStart : State::Text;
    textWord(1);
    return;
  }
  // Without a full stop text() usually leaves the state at AfterQuote, so a defining word may come
  // several words after the quotation. A full stop ends the wait and drops the quoted text.
  if (w.currentFullStops == 0) {
    text();
    return;
  }
  state = State::Text;
  emptyQuoted();
  textWord(0);
  if (w.endsParagraph != 0) state = State::ParagraphStart;
}

void ReferenceParser::afterNamingWord() {
  const input::TokenWindow& w = c_.window;
  // The count is 0 at the first word after the naming word, so with a limit of 3 four words are
  // allowed and the fifth, met with a count of 4, returns to the saved state.
  if (namingCount > namingLimit || w.endsParagraph != 0 || w.currentPunctuation != 0) {
    state = savedState;
  }
  if (w.currentOpenQuotes != 0) {
    // A quotation here is a definition without a defining word. The saved state lets
    // closeQuotation come back to AfterNamingWord, so another quotation of the same list can
    // follow.
    bump(forceDefinition);
    savedState = State::AfterNamingWord;
  }
  bump(namingCount);
  text();
}

void ReferenceParser::openQuotation() {
  const input::TokenWindow& w = c_.window;
  const shared::ControlPanel& p = c_.panel;
  const std::string_view current = w.currentText.view();
  state = State::InQuote;
  textWord(1);
  endOfReferences();
  skipQuotation = false;
  // A lower-case start is skipped, but a start with "the" depends on the next word: "the Vendor"
  // is kept and "the goods" is skipped. The event belongs to the first kind alone and needs
  // verboseReport.
  if (p.ignoreUncapitalisedDefinitions != 0 && startsLower(current)) {
    if (current.substr(0, 3) != "the") {
      skipQuotation = true;
      if (p.verboseReport != 0) event("lowerCaseDefinitionIgnored");
    } else if (startsLower(w.nextText.view())) {
      skipQuotation = true;
    }
  }
  if (w.currentCloseQuotes != 0) {
    // A quoted name behind an annexure word, as in Schedule "A", is no definition. At the start of
    // a paragraph the previous word belongs to the paragraph before, so the test does not apply.
    if (analysis::annexureWordKind(p, annexureIndex, w.previousText.view(), current) != 0 &&
        w.beginsParagraph == 0) {
      state = w.endsParagraph != 0 ? State::ParagraphStart : State::Text;
      return;
    }
    if (current.empty()) {
      emptyQuoted();
    } else if (!skipQuotation && !(p.ignoreSingleCharDefinitions != 0 && current.size() == 1)) {
      emptyQuoted();
      appendWord(current);
      state = State::AfterQuote;
      checkBracketedQuotation();
    } else {
      state = State::Text;
    }
    // The flag may come from a naming word or from checkBracketedQuotation just above, so this
    // test has to follow that call.
    if (forceDefinition != 0) {
      forceDefinition = 0;
      if (wordCount != 0) definitionFound();
      state = State::Text;
    }
    // Comes last so that a paragraph end overrides the state chosen above.
    if (w.endsParagraph != 0) state = State::ParagraphStart;
    return;
  }
  if (!skipQuotation) {
    emptyQuoted();
    appendWord(current);
    if (w.currentPunctuation != 0) {
      definitionFound();
      emptyQuoted();
      bump(joinedTerms);
    }
  }
}

void ReferenceParser::closeQuotation() {
  const input::TokenWindow& w = c_.window;
  if (skipQuotation) {
    state = State::Text;
  } else {
    appendWord(w.currentText.view());
    state = State::AfterQuote;
    checkBracketedQuotation();
    // The last word is already appended and the brackets are checked, so a forced definition shows
    // the whole term. After a naming word the count starts again, giving the next quotation the
    // full distance.
    if (forceDefinition != 0) {
      forceDefinition = 0;
      if (wordCount != 0) definitionFound();
      if (savedState == State::AfterNamingWord) {
        state = State::AfterNamingWord;
        namingCount = 0;
      } else {
        state = State::Text;
      }
      emptyQuoted();
    }
  }
  if (w.endsParagraph != 0) {
    state = State::ParagraphStart;
    emptyQuoted();
  }
}

void ReferenceParser::checkBracketedQuotation() {
  const input::TokenWindow& w = c_.window;
  // Quotes and bracket closing at the same word, as in (the "Vendor"), force a definition. An
  // annexure name just before the word prevents that, since the quotation then names an annexure.
  if (w.currentCloseQuotes != 0 && w.currentCloseBrackets != 0 &&
      !equalWords(w.previousText.view(), c_.panel.annexureName1.view()) &&
      !equalWords(w.previousText.view(), c_.panel.annexureName2.view())) {
    bump(forceDefinition);
  }
}

void ReferenceParser::paragraphStart() {
  const input::TokenWindow& w = c_.window;
  const shared::ControlPanel& p = c_.panel;
  const std::string_view current = w.currentText.view();
  const std::string_view next = w.nextText.view();
  wordsInParagraph = 0;
  endOfReferences();
  // Checked before tryHeading, so that numbered entries of a contents table do not change the
  // current clause.
  if (inContents != 0) {
    state = State::Text;
    text();
    return;
  }
  // Asked at most once per reset, when more than 3 headings matched at index 0, more than 20 at
  // index 1 and none at index 2.
  if (formatCheckPending == 1 && headingCounts[0] > 3 && headingCounts[1] > 20 &&
      headingCounts[2] == 0) {
    event("confirmClauseFormat");
    formatCheckPending = 0;
  }
  const input::Token& third = w.slot(3);
  // "CONTENTS" and "INDEX" must fill the paragraph alone. "TABLE OF CONTENTS" is recognised from
  // its first word by looking ahead to slot 3, which must end its line.
  if (w.beginsParagraph != 0 &&
      ((equalWords(current, "CONTENTS") && w.endsParagraph != 0) ||
       (equalWords(current, "TABLE") && equalWords(next, "OF") &&
        equalWords(third.text.view(), "CONTENTS") && third.newlineAfter != 0) ||
       (equalWords(current, "INDEX") && w.endsParagraph != 0))) {
    ++inContents;
    event("tableOfContentsFound");
    state = State::Text;
    text();
    return;
  }
  // The state stays at ParagraphStart, so the next word is tried as the heading instead.
  if (analysis::isHeadingWord(current) && w.currentOpenQuotes == 0) return;
  // An annexure word with no line end in the words ahead is the start of a sentence, not a banner,
  // and is read as text.
  if (analysis::isAnnexureWord(p, annexureIndex, current, next) && w.beginsParagraph == 0 &&
      w.endsParagraph == 0 && w.nextEndsLine == 0 && third.newlineAfter == 0 &&
      w.slot(4).newlineAfter == 0) {
    state = State::Text;
    text();
    return;
  }
  headingTabs = std::min(w.currentTabsBefore + w.slot(0).tabsAfter, 32767);
  if (tryHeading()) {
    lastHeadingTabs = headingTabs;
    return;
  }
  event("paragraphWithoutHeading");
  if (inDefinitions()) {
    state = State::Text;
    text();
    return;
  }
  const std::string_view name1 = p.annexureName1.view();
  const std::string_view name2 = p.annexureName2.view();
  annexureIndex = 0;
  if (!name1.empty() && equalWords(current, name1)) annexureIndex = 1;
  if (!name2.empty() && equalWords(current, name2)) annexureIndex = 2;
  // The name comes first, as in "First Schedule" on a line of its own. The new part is begun
  // before the heading is raised, and the annexure word itself is read next, as text.
  if (!name1.empty() && equalWords(next, name1) && w.nextEndsLine != 0) {
    newPart();
    annexureHeading(current, 1);
    state = State::Text;
    return;
  }
  if (!name2.empty() && equalWords(next, name2) && w.nextEndsLine != 0) {
    newPart();
    annexureHeading(current, 2);
    state = State::Text;
    return;
  }
  if (annexureIndex != 0) {
    if (w.endsParagraph == 0) {
      state = State::AfterBanner;
      textWord(1);
      return;
    }
    newPart();
    annexureHeading(unnamedAnnexure, annexureIndex);
    state = State::Text;
    text();
    return;
  }
  state = State::Text;
  text();
}

void ReferenceParser::afterBanner() {
  const input::TokenWindow& w = c_.window;
  // The word that ends the paragraph is the annexure's name: "Schedule 1" gives a heading named
  // "1".
  if (w.endsParagraph != 0) {
    newPart();
    annexureHeading(w.currentText.view(), annexureIndex);
    state = State::ParagraphStart;
    return;
  }
  if (analysis::annexureWordKind(c_.panel, annexureIndex, w.previousText.view(),
                                 w.currentText.view()) != 0) {
    annexureReference(w.currentText.view(), annexureIndex);
    return;
  }
  state = State::Text;
  text();
}

void ReferenceParser::afterAnnexureWords(bool plural) {
  const input::TokenWindow& w = c_.window;
  const std::string_view current = w.currentText.view();
  if (!analysis::isLegislationReference(w, 2)) {
    annexureReference(analysis::isLinkWord(current) ? std::string_view(unnamedAnnexure) : current,
                      annexureIndex);
  }
  if (w.endsParagraph != 0) {
    state = State::ParagraphStart;
    return;
  }
  if (!plural) {
    state = State::Text;
    text();
    return;
  }
  // In "Schedules 2 and 3" the "and" after 2 keeps the list open. At 3 the previous word is "and",
  // so the check at the end closes the list.
  if ((analysis::isLinkWord(w.nextText.view()) && !equalWords(w.nextText.view(), "and")) ||
      w.currentFullStops != 0) {
    state = State::Text;
    text();
    return;
  }
  if (equalWords(w.previousText.view(), "and")) state = State::Text;
}

// Goes back to AfterQuote if the list began there, so that a later defining word can still raise
// the term. Resetting savedState makes that return good for one use.
void ReferenceParser::backFromList(bool keepParagraphEnd) {
  if (savedState == State::AfterQuote && !(keepParagraphEnd && c_.window.endsParagraph != 0)) {
    state = State::AfterQuote;
    savedState = State::Text;
  } else {
    state = State::Text;
  }
}

void ReferenceParser::referenceList() {
  const input::TokenWindow& w = c_.window;
  const shared::ControlPanel& p = c_.panel;
  const std::string_view current = w.currentText.view();
  if (takeReference()) {
    listCount = 0;
    // The checks below look at the words that follow, which here belong to the next paragraph, so
    // a paragraph end is handled first.
    if (w.endsParagraph != 0) {
      text();
      return;
    }
    if (analysis::isLegislationReference(w, 2)) {
      clearReferences();
      backFromList(false);
      return;
    }
    if (analysis::isQualifiedReference(w)) {
      state = State::QualifiedReference;
      return;
    }
    if (analysis::isRangeWord(w.nextText.view())) {
      state = State::RangeReference;
      return;
    }
    if (analysis::isDefinitionCrossReference(w)) {
      clearReferences();
      state = State::Text;
      return;
    }
    text();
    return;
  }
  const bool ender = equalWords(current, "Item") || equalWords(current, "Items") ||
                     equalWords(current, "Page") || equalWords(current, p.annexureName1.view()) ||
                     equalWords(current, p.annexureName2.view());
  // Untaken words take listCount from 0 to 2, and the third in a row ends the list. A taken
  // reference sets the count back to 0, and the ender words close the list at once.
  if (!ender && listCount < listLimit) {
    ++listCount;
    // The list began after a quotation, so a defining word here completes that definition.
    // Clearing savedState keeps the list from returning to AfterQuote and raising the term again.
    if (savedState == State::AfterQuote && analysis::isDefiningWord(current)) {
      forceDefinition = 0;
      savedState = State::Text;
      if (wordCount != 0) definitionFound();
    }
    text();
    return;
  }
  endOfReferences();
  backFromList(false);
  text();
}

void ReferenceParser::qualifiedReference() {
  const input::TokenWindow& w = c_.window;
  if (analysis::isLegislationReference(w, 1)) {
    clearReferences();
    backFromList(false);
    // Sound behaviour beyond the rules as written: a paragraph end here still
    // leads to a paragraph start (the rules go to Text), so that the second
    // pass sees the headings the first pass sees. The same below and at a
    // range word that ends its paragraph.
    if (w.endsParagraph != 0) state = State::ParagraphStart;
    return;
  }
  if (analysis::isClauseWord(w.previousText.view())) {
    analysis::ClauseNumber& lower = c_.rangeLower;
    // endOfReferences shows rangeLower, so the number is read into that record for this one event.
    // The text, text level and key are put back afterwards for the references still to come.
    const std::string keptText = lower.text.str();
    const std::int16_t keptLevel = lower.textLevel;
    const analysis::ClauseKey keptKey = lower.key;
    lower.recognise(w.currentText.view(), w.nextText.view(), w.endsParagraph, 0, 0);
    endOfReferences();
    lower.text = keptText;
    lower.textLevel = keptLevel;
    lower.key = keptKey;
    if (savedState == State::AfterQuote && w.endsParagraph == 0) {
      state = State::AfterQuote;
      savedState = State::Text;
    } else {
      state = w.endsParagraph != 0 ? State::ParagraphStart : State::Text;
    }
    return;
  }
  ++listCount;
  // The count was 0 when the reference was taken, so four words pass without an event and the
  // fifth ends the list, or an earlier one that ends the paragraph.
  if (listCount <= 4 && w.endsParagraph == 0) return;
  endOfReferences();
  backFromList(true);
  if (w.endsParagraph != 0) state = State::ParagraphStart;
}

void ReferenceParser::rangeReference() {
  ++listCount;
  // In "2 to 5" the 2 was taken with a count of 0, "to" makes it 1 and is passed over, and 5 makes
  // it 2 and is offered as the upper end. A range word that ends its paragraph goes to text(),
  // which sets ParagraphStart.
  if (listCount == 1) {
    if (c_.window.endsParagraph != 0) {
      state = State::ReferenceList;
      text();
    }
    return;
  }
  if (!takeReference()) {
    event("cancelRange");
  } else {
    listCount = 0;
  }
  state = State::ReferenceList;
  text();
}

// Clears the key and text so that the annexure's numbering does not continue from the clauses
// before it.
void ReferenceParser::newPart() {
  c_.currentClause.key.fill(0);
  previousClauseKey.fill(0);
  c_.currentClause.text = "";
  bump(partNumber);
}

bool ReferenceParser::tryHeading() {
  const input::TokenWindow& w = c_.window;
  analysis::ClauseNumber& current = c_.currentClause;
  const std::string keptText = current.text.str();
  const analysis::ClauseKey keptKey = current.key;
  const std::int16_t keptLevel = current.textLevel;
  // recognise works on the current clause in place. The copies taken above restore it when the
  // word is no number, and become the previous clause when it is.
  if (current.recognise(w.currentBracketedText.view(), w.nextText.view(), w.endsParagraph,
                        headingTabs, lastHeadingTabs) == 0) {
    current.text = keptText;
    current.key = keptKey;
    current.textLevel = keptLevel;
    return false;
  }
  previousClauseText = keptText;
  previousClauseKey = keptKey;
  for (std::size_t i = 0; i < headingCounts.size(); ++i) {
    if (current.matched[i] != 0) bump(headingCounts[i]);
  }
  newClause();
  // Both range ends follow the new heading. Until a reference changes rangeLower, it equals the
  // current clause and endOfReferences adds no " lower=".
  for (analysis::ClauseNumber* range : {&c_.rangeLower, &c_.rangeUpper}) {
    range->text = current.text;
    range->key = current.key;
    range->level = current.level;
    range->previousLevel = current.previousLevel;
    range->textLevel = current.textLevel;
  }
  if (inDefinitions() && current.previousLevel > 1) {
    // The clause tail goes behind a "#" and replaces an earlier one. "Price " at clause 1.2(a)
    // loses its trailing blank and becomes "Price#.2(a)"; at 1.2(b) the text before "#" is kept,
    // giving "Price#.2(b)". The result is cut at 255 characters.
    std::size_t from = quoted.find('#');
    if (from == std::string::npos) from = quoted.empty() ? 0 : quoted.size() - 1;
    event("subclauseSuffix", current.text.view());
    const std::string tail = clauseTail(current.text.view()).str();
    quoted = (quoted.substr(0, from) + "#" + tail).substr(0, 255);
  }
  return true;
}

}  // namespace qiv::parsertest
