// Paragraph starts (clause headings, tables of contents, annexure banners), the
// words after annexure names, and lists of clause references with their
// qualifications and ranges.
#include <algorithm>
#include <string_view>

#include "backend/analysis/document_parser.h"
#include "backend/analysis/modern_rules.h"
#include "backend/analysis/phrases.h"
#include "backend/analysis/word_compare.h"

namespace qiv::analysis {

void DocumentParser::paragraphStart() {
  const input::TokenWindow& w = window();
  const shared::ControlPanel& p = panel();
  wordsInParagraph = 0;
  endReferences();
  if (inContents != 0) {
    state = ParserState::Text;
    runningText();
    return;
  }
  if (formatCheckPending == 1 && headingCounts[0] > 3 && headingCounts[1] > 20 &&
      headingCounts[2] == 0) {
    confirmClauseFormat();
    formatCheckPending = 0;
  }
  const bool contents = (equalWords(w.currentText, "CONTENTS") && w.endsParagraph != 0) ||
                        (equalWords(w.currentText, "TABLE") && equalWords(w.nextText, "OF") &&
                         equalWords(w.slot(3).text, "CONTENTS") && w.slot(3).newlineAfter != 0) ||
                        (equalWords(w.currentText, "INDEX") && w.endsParagraph != 0);
  if (w.beginsParagraph != 0 && contents) {
    ++inContents;
    tableOfContentsFound();
    state = ParserState::Text;
    runningText();
    return;
  }
  // The tests of word lists and annexure names below are made only of words
  // that pass the first look (a word turned down there leaves the annexure
  // index 0, as isAnnexureWord would).
  const std::uint16_t may = filter_.mayBe(w.currentText);
  // "Part", "Section" and the like: the number after them is the heading.
  if ((may & kHeadingWord) != 0 && isHeadingWord(w.currentText) && w.currentOpenQuotes() == 0) {
    if (headingWordOpensHeading(p, w)) return;
    state = ParserState::Text;
    runningText();
    return;
  }
  // An annexure name inside a long paragraph is no banner.
  annexureIndex = 0;
  if ((may & kAnnexureName) != 0 && isAnnexureWord(p, annexureIndex, w.currentText, w.nextText) &&
      w.beginsParagraph == 0 && w.endsParagraph == 0 && w.nextEndsLine() == 0 &&
      w.slot(3).newlineAfter == 0 && w.slot(4).newlineAfter == 0) {
    state = ParserState::Text;
    runningText();
    return;
  }
  // The sum of two 16-bit counts: held at the largest value rather than
  // wrapped round to a negative indent.
  headingTabs = static_cast<std::int16_t>(
      std::min<int>(w.currentTabsBefore() + w.slot(0).tabsAfter, INT16_MAX));
  if (tryHeading()) {
    // The state stays: a second number on the same line, as in 1.2 (a), is a
    // heading too.
    lastHeadingTabs = headingTabs;
    return;
  }
  paragraphWithoutHeading();
  if (inDefinitionsSection()) {
    state = ParserState::Text;
    runningText();
    return;
  }
  annexureIndex = 0;
  if (!p.annexureName1.empty() && equalWords(w.currentText, p.annexureName1)) annexureIndex = 1;
  if (!p.annexureName2.empty() && equalWords(w.currentText, p.annexureName2)) annexureIndex = 2;
  // A banner such as FIRST SCHEDULE on a line of its own is named by its first word.
  if (!p.annexureName1.empty() && equalWords(w.nextText, p.annexureName1) &&
      w.nextEndsLine() != 0) {
    newPart();
    annexureHeading(w.currentText, 1);
    state = ParserState::Text;
    return;
  }
  if (!p.annexureName2.empty() && equalWords(w.nextText, p.annexureName2) &&
      w.nextEndsLine() != 0) {
    newPart();
    annexureHeading(w.currentText, 2);
    state = ParserState::Text;
    return;
  }
  if (annexureIndex != 0) {
    if (w.endsParagraph == 0) {
      bannerOpensParagraph = w.beginsParagraph;
      state = ParserState::AfterBanner;
      textWord(1);
      return;
    }
    newPart();
    annexureHeading(unnamedAnnexure, annexureIndex);
    state = ParserState::Text;
    runningText();
    return;
  }
  state = ParserState::Text;
  runningText();
}

void DocumentParser::afterBanner() {
  const input::TokenWindow& w = window();
  if (w.endsParagraph != 0) {
    newPart();
    annexureHeading(w.currentText, annexureIndex);
    state = ParserState::ParagraphStart;
    return;
  }
  if (bannerHasTitle(panel(), w, bannerOpensParagraph != 0)) {
    // The rest of the paragraph is the part's title.
    bannerOpensParagraph = 0;
    newPart();
    annexureHeading(w.currentText, annexureIndex);
    state = ParserState::Text;
    return;
  }
  if (annexureWordKind(panel(), annexureIndex, w.previousText, w.currentText) != 0) {
    annexureReference(w.currentText, annexureIndex);
    return;
  }
  state = ParserState::Text;
  runningText();
}

void DocumentParser::afterAnnexureWord() {
  const input::TokenWindow& w = window();
  if (!isLegislationReference(w, 2)) {
    annexureReference(isLinkWord(w.currentText) ? std::string_view(unnamedAnnexure)
                                                : std::string_view(w.currentText),
                      annexureIndex);
  }
  if (w.endsParagraph != 0) {
    state = ParserState::ParagraphStart;
    return;
  }
  if (state == ParserState::AfterAnnexureWord) {
    state = ParserState::Text;
    runningText();
    return;
  }
  // A list of annexures, as in "Schedules 2 and 3", goes on through "and".
  if ((isLinkWord(w.nextText) && !equalWords(w.nextText, "and")) || w.currentFullStops() != 0) {
    state = ParserState::Text;
    runningText();
    return;
  }
  if (equalWords(w.previousText, "and")) state = ParserState::Text;
}

void DocumentParser::leaveList() {
  if (savedState == ParserState::AfterQuote) {
    state = ParserState::AfterQuote;
    savedState = ParserState::Text;
  } else {
    state = ParserState::Text;
  }
}

void DocumentParser::referenceList() {
  const input::TokenWindow& w = window();
  const shared::ControlPanel& p = panel();
  if (offerReference() != 0) {
    listCount = 0;
    if (w.endsParagraph != 0) {
      runningText();
      return;
    }
    if (semicolonEndsList(p, w)) {
      endReferences();
      leaveList();
      runningText();
      return;
    }
    if (isLegislationReference(w, 2)) {
      dropReferences();
      leaveList();
      return;
    }
    if (isQualifiedReference(w)) {
      state = ParserState::QualifiedReference;
      return;
    }
    if (isRangeWord(w.nextText)) {
      state = ParserState::RangeReference;
      return;
    }
    if (isDefinitionCrossReference(w)) {
      dropReferences();
      state = ParserState::Text;
      return;
    }
    runningText();
    return;
  }
  // The list ends at "Item", "Items", "Page" or an annexure name, asked only
  // of a word that passes the first look (or is empty, as an annexure name
  // left empty is).
  const std::string_view word = w.currentText;
  const bool listEnder = ((wordBits_ & (kListEnder | kAnnexureName)) != 0 || word.empty()) &&
                         (isListEnderWord(word) || equalWords(word, p.annexureName1) ||
                          equalWords(word, p.annexureName2));
  if (!listEnder && listCount < listLimit && !semicolonEndsList(p, w)) {
    ++listCount;
    if (savedState == ParserState::AfterQuote && definingWordDefines(p, w)) {
      forceDefinition = 0;
      savedState = ParserState::Text;
      if (quotedText.wordCount != 0) definitionFound();
    }
    runningText();
    return;
  }
  endReferences();
  leaveList();
  runningText();
}

void DocumentParser::qualifiedReference() {
  const input::TokenWindow& w = window();
  if (isLegislationReference(w, 1)) {
    dropReferences();
    leaveList();
    // Only the second pass, which takes references, comes here: the next
    // word must still start its paragraph, as it does in the first pass, or
    // a clause heading there would be lost in the second pass alone.
    if (w.endsParagraph != 0) state = ParserState::ParagraphStart;
    return;
  }
  if (isClauseWord(w.previousText)) {
    // The number that qualifies the references: the handler completes them
    // against it, then the reference context is put back.
    ClauseNumber& lower = context().rangeLower;
    const shared::FixedText<25> keptText = lower.text;
    const std::int16_t keptTextLevel = lower.textLevel;
    const ClauseKey keptKey = lower.key;
    lower.recognise(w.currentText, w.nextText, w.endsParagraph, 0, 0);
    endReferences();
    lower.text = keptText;
    lower.textLevel = keptTextLevel;
    lower.key = keptKey;
    if (savedState == ParserState::AfterQuote && w.endsParagraph == 0) {
      state = ParserState::AfterQuote;
      savedState = ParserState::Text;
    } else {
      state = w.endsParagraph != 0 ? ParserState::ParagraphStart : ParserState::Text;
    }
    return;
  }
  ++listCount;
  if (listCount <= 4 && w.endsParagraph == 0) return;
  endReferences();
  if (savedState == ParserState::AfterQuote && w.endsParagraph == 0) {
    state = ParserState::AfterQuote;
    savedState = ParserState::Text;
  } else {
    // Given up at a paragraph end: the next word starts its paragraph.
    state = w.endsParagraph != 0 ? ParserState::ParagraphStart : ParserState::Text;
  }
}

void DocumentParser::rangeReference() {
  ++listCount;
  if (listCount == 1) {
    // The range word itself. When it ends its paragraph the range goes no
    // further: the next word starts its paragraph, as in the first pass.
    if (window().endsParagraph != 0) {
      state = ParserState::ReferenceList;
      runningText();
    }
    return;
  }
  if (offerReference() == 0) {
    cancelRange();
  } else {
    listCount = 0;  // the upper end was taken: the list may go on after it
  }
  state = ParserState::ReferenceList;
  runningText();
}

void DocumentParser::newPart() {
  ClauseNumber& current = context().currentClause;
  current.key.fill(0);
  previousClauseKey.fill(0);
  current.text.clear();
  countUp(partNumber);
}

bool DocumentParser::tryHeading() {
  const input::TokenWindow& w = window();
  ClauseNumber& current = context().currentClause;
  // Half the paragraphs open with a word whose first byte starts no level:
  // no reading, so nothing to keep and put back (the record's `matched`,
  // which a failed reading would clear, is read only after a heading).
  if (!current.mayRead(w.currentBracketedText)) return false;
  const shared::FixedText<25> keptText = current.text;
  const ClauseKey keptKey = current.key;
  const std::int16_t keptTextLevel = current.textLevel;
  // The recogniser reads "(i)" after "(h)" as a roman sub-level when the
  // first tab count is the larger. The modern drafting rules decide it by the
  // next heading instead of the indents.
  int tabs = headingTabs;
  int lastTabs = lastHeadingTabs;
  if (panel().modernRules()) {
    tabs = letteringContinues(w) ? 0 : 1;
    lastTabs = 0;
  }
  if (current.recogniseReadable(w.currentBracketedText, w.nextText, w.endsParagraph, tabs,
                                lastTabs) == 0) {
    current.text = keptText;
    current.key = keptKey;
    current.textLevel = keptTextLevel;
    return false;
  }
  previousClauseText.assign(keptText);
  previousClauseKey = keptKey;
  // Each level's count goes up by one when the heading matched there (held at
  // its largest value): added, not branched on.
  for (std::size_t i = 0; i < headingCounts.size(); ++i) {
    std::int16_t& count = headingCounts[i];
    count = static_cast<std::int16_t>(count + (current.matched[i] != 0 && count < INT16_MAX));
  }
  newClause();
  for (ClauseNumber* range : {&context().rangeLower, &context().rangeUpper}) {
    range->text = current.text;
    range->key = current.key;
    range->level = current.level;
    range->previousLevel = current.previousLevel;
    range->textLevel = current.textLevel;
  }
  if (inDefinitionsSection() && current.previousLevel > 1) {
    // Tag the term being defined with the tail of its sub-clause number:
    // everything from the first '#' (or the blank after the last word) on is
    // replaced by "#" and the tail.
    const std::string_view quoted = quotedText.text.view();
    std::size_t at = quoted.find('#');
    if (at == std::string_view::npos) at = quoted.empty() ? 0 : quoted.size() - 1;
    quotedText.text.truncate(at);
    quotedText.text.append("#");
    quotedText.text.append(subclauseSuffix(current.text).view());
  }
  return true;
}

}  // namespace qiv::analysis
