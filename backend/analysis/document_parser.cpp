// The parse loop, running text, quotations and definitions.
#include "backend/analysis/document_parser.h"

#include "backend/analysis/modern_rules.h"
#include "backend/analysis/phrases.h"
#include "backend/analysis/word_compare.h"

namespace qiv::analysis {

bool QuotedText::appendWord(std::string_view word) {
  if (word.empty()) return true;
  if (text.size() + word.size() + 2 > 256) return false;
  ++wordCount;
  text.append(word);
  text.push(' ');
  return true;
}

DocumentParser::DocumentParser(ParserContext& context) : context_(context), filter_(context.panel) {
  quotedText.empty();
  previousClauseKey.fill(0);
  reset();
}

void DocumentParser::reset() {
  state = ParserState::Text;
  partNumber = 1;
  listLimit = 2;
  namingLimit = 3;
  forceDefinition = 0;
  for (ClauseNumber* clause :
       {&context_.currentClause, &context_.rangeLower, &context_.rangeUpper}) {
    clause->text = "0.";
    clause->level = 0;
    clause->textLevel = 0;
  }
  context_.currentClause.key.fill(0);
  context_.currentClause.context().maxClauseExceeded = 0;
  quotedText.empty();
  stop = 0;
  headingCounts.fill(0);
  formatCheckPending = 1;
  joinedTerms = 0;
  inContents = 0;
  wordsInParagraph = 0;
  previousClauseKey.fill(0);
  annexureIndex = 0;
  unnamedAnnexure = "[not named]";
  referencesPending_ = false;
}

void DocumentParser::parse() {
  filter_ = WordFilter(panel());
  textWordsWanted_ = textWordsWanted();
  const auto* wanted = textWordsWanted_ ? plainWordsWanted() : nullptr;
  everyPlainWord_ = wanted == nullptr;
  if (wanted != nullptr) filter_.markWanted(*wanted);
  // Moving on by one word makes the next word the current one: its first
  // look is carried over, so that each word is looked at once.
  nextWordBits_ = filter_.mayBe(window().slot(2).text);
  for (;;) {
    // The state is asked before the window moves on, right after the tests
    // that chose it, when those tests' outcomes still tell the branch
    // predictor which way it goes.
    if (state == ParserState::Text) {
      if (!nextWord() || !plainWords()) break;
      testRunningWord(wordBits_);
    } else if (state == ParserState::ReferenceList) {
      if (!nextWord()) break;
      referenceList();
    } else {
      if (!nextWord()) break;
      handleWord();
    }
    stopPastLargestClause();
  }
  // A list of references that runs to the end of the pass meets no paragraph
  // start: it is ended here, as a paragraph start would end it.
  if (referencesPending_) endReferences();
}

void DocumentParser::stopPastLargestClause() {
  if (context_.currentClause.context().maxClauseExceeded != 0 && inContents == 0 &&
      partNumber == 1) {
    stop = 1;
  }
}

bool DocumentParser::plainWords() {
  // A plain word leaves the state as it is, so the words after it need no
  // test of the state: only the one branch that tells a plain word.
  while (isPlainWord()) {
    takePlainWord();
    stopPastLargestClause();
    if (!nextWord()) return false;
  }
  return true;
}

void DocumentParser::handleWord() {
  // The state met most after running text and lists, by a branch of its own.
  if (state == ParserState::ParagraphStart) {
    paragraphStart();
    return;
  }
  switch (state) {
    case ParserState::Text:
      runningText();
      return;
    case ParserState::InQuote:
      inQuote();
      return;
    case ParserState::AfterQuote:
      afterQuote();
      return;
    case ParserState::ParagraphStart:
      paragraphStart();
      return;
    case ParserState::AfterBanner:
      afterBanner();
      return;
    case ParserState::AfterAnnexureWord:
    case ParserState::AfterAnnexureWords:
      afterAnnexureWord();
      return;
    case ParserState::ReferenceList:
      referenceList();
      return;
    case ParserState::AfterNamingWord:
      afterNamingWord();
      return;
    case ParserState::QualifiedReference:
      qualifiedReference();
      return;
    case ParserState::RangeReference:
      rangeReference();
      return;
  }
  // Only reachable if the state was set to a value outside the machine.
  context_.report << " *** CRASH -- Internal error at" << context_.currentClause.text.view() << ", "
                  << window().currentText.view() << " ... came to default case in parser\n";
  state = ParserState::Text;
}

bool DocumentParser::isPlainWord() const {
  const input::TokenWindow& w = window();
  // Most words are plain: no quote mark, no paragraph end, and at first look
  // no clause word, preposition, naming word or annexure name, nor (after
  // "the", when no punctuation follows) an annexure name next, as in "the
  // First Schedule". Every test of testRunningWord would turn such a word
  // down. The facts are joined into one number, so that telling a plain
  // word costs one branch, not one for each.
  constexpr std::uint16_t kTested = kAnnexureName | kClauseWord | kPreposition | kNamingWord;
  const unsigned unusual = static_cast<std::uint16_t>(w.currentOpenQuotes()) |
                           static_cast<std::uint16_t>(w.endsParagraph) |
                           static_cast<std::uint16_t>(w.currentCloseQuotes()) |
                           (wordBits_ & kTested);
  return unusual == 0 && ((nextWordBits_ & kAnnexureName) == 0 || w.currentPunctuation() != 0 ||
                          !equalWords(w.previousText, "the"));
}

void DocumentParser::takePlainWord() {
  // The annexure index and the annexure word seen are left as they are:
  // each is read only in the word that sets it, and (the index) in the words
  // after an annexure word, which are read in states of their own.
  plainTextWord();
  if (inContents != 0) leaveContents();
}

void DocumentParser::plainTextWord() {
  if (textWordsWanted_ && (everyPlainWord_ || (wordBits_ & kWantedWord) != 0)) textWord(0);
}

void DocumentParser::runningText() {
  if (isPlainWord()) {
    takePlainWord();
  } else {
    testRunningWord(wordBits_);
  }
}

void DocumentParser::leaveContents() {
  std::int16_t& exceeded = context_.currentClause.context().maxClauseExceeded;
  if (exceeded != 0) {
    inContents = 0;
    exceeded = 0;
  }
  if (wordsInParagraph > 20) inContents = 0;
}

void DocumentParser::testRunningWord(std::uint16_t current) {
  const input::TokenWindow& w = window();
  const shared::ControlPanel& p = panel();
  if (w.currentOpenQuotes() != 0) {
    openQuotation();
    return;
  }
  if (w.endsParagraph != 0) {
    textWord(1);
    savedState = ParserState::Text;
    state = ParserState::ParagraphStart;
    return;
  }
  if (w.currentCloseQuotes() != 0) unmatchedClosingQuote();
  // The tests below are made only of words that pass the first look.
  if (w.currentPunctuation() == 0) {
    annexureIndex = 0;
    const int kind = (current & kAnnexureName) != 0
                         ? annexureWordKind(p, annexureIndex, w.currentText, w.nextText)
                         : 0;
    annexureWordSeen = static_cast<std::int16_t>(inContents == 0 ? kind : 0);
    if (annexureWordSeen != 0) {
      textWord(1);
      savedState = state;
      state =
          annexureWordSeen == 2 ? ParserState::AfterAnnexureWords : ParserState::AfterAnnexureWord;
      return;
    }
  }
  // The word between "the" and an annexure name, as in "the First Schedule".
  // (annexureIndex is 0 here when the next word is turned down at first look.)
  if (w.currentPunctuation() == 0 && (nextWordBits_ & kAnnexureName) != 0 &&
      isAnnexureWord(p, annexureIndex, w.nextText, "0") && equalWords(w.previousText, "the") &&
      inContents == 0 && !isLinkWord(w.currentText)) {
    annexureReference(w.currentText, annexureIndex);
  }
  plainTextWord();
  // The lists that hold the word, by one comparison, asked only of a word
  // that the first look lets through to one of them.
  const std::uint16_t listed = (current & (kClauseWord | kPreposition | kNamingWord)) != 0
                                   ? word_lists::listedAs(w.currentText)
                                   : 0;
  if ((listed & (kClauseWord | kPreposition)) != 0 && w.currentPunctuation() == 0 &&
      inContents == 0 && referenceWordOpensList(w, context_.currentClause.context())) {
    if (state != ParserState::ReferenceList) savedState = state;
    state = ParserState::ReferenceList;
    listCount = 0;
    return;
  }
  if ((listed & kNamingWord) != 0 && w.currentPunctuation() == 0 && inContents == 0) {
    if (state != ParserState::AfterNamingWord) savedState = state;
    state = ParserState::AfterNamingWord;
    namingCount = 0;
  }
  if (inContents != 0) leaveContents();
}

void DocumentParser::inQuote() {
  const input::TokenWindow& w = window();
  if (w.currentOpenQuotes() != 0 && !w.currentText.empty()) {
    nestedQuote();
    openQuotation();
    return;
  }
  if (w.currentCloseQuotes() != 0) {
    closeQuotation();
    return;
  }
  if (w.endsParagraph != 0) {
    paragraphEndInQuote();
    state = ParserState::ParagraphStart;
    quotedText.empty();
  }
  if (skipQuotation != 0) return;
  if (panel().useAndJoinedTerms != 0) {
    if (joinedTerms != 0 && equalWords(w.currentText, "and")) {
      joinedTerms = 0;
      return;
    }
    if (w.currentPunctuation() != 0) {
      quotedText.appendWord(w.currentText);
      definitionFound();
      quotedText.empty();
      countUp(joinedTerms);
      return;
    }
  }
  if (!quotedText.appendWord(w.currentText)) {
    quoteTooLong();
    state = ParserState::Text;
  }
}

void DocumentParser::afterQuote() {
  const input::TokenWindow& w = window();
  if (w.currentOpenQuotes() != 0) {
    definitionFound();
    runningText();
    return;
  }
  if (quotationDefinedElsewhere(panel(), w)) {
    state = ParserState::Text;
    quotedText.empty();
    runningText();
    return;
  }
  if (panel().useDefiningWords != 0 && (definingWordDefines(panel(), w) || forceDefinition != 0)) {
    forceDefinition = 0;
    if (quotedText.wordCount != 0) definitionFound();
    state = w.endsParagraph != 0 ? ParserState::ParagraphStart : ParserState::Text;
    textWord(1);
    return;
  }
  if (w.currentFullStops() == 0) {
    runningText();
    return;
  }
  state = ParserState::Text;
  quotedText.empty();
  plainTextWord();
  if (w.endsParagraph != 0) state = ParserState::ParagraphStart;
}

void DocumentParser::afterNamingWord() {
  const input::TokenWindow& w = window();
  if (namingCount > namingLimit || w.endsParagraph != 0 || w.currentPunctuation() != 0) {
    state = savedState;
  }
  if (w.currentOpenQuotes() != 0) {
    countUp(forceDefinition);
    savedState = ParserState::AfterNamingWord;
  }
  countUp(namingCount);
  runningText();
}

namespace {
bool beginsWithLowerCase(std::string_view word) {
  return !word.empty() && word[0] >= 'a' && word[0] <= 'z';
}
}  // namespace

void DocumentParser::openQuotation() {
  const input::TokenWindow& w = window();
  const shared::ControlPanel& p = panel();
  state = ParserState::InQuote;
  textWord(1);
  endReferences();
  skipQuotation = 0;
  if (p.ignoreUncapitalisedDefinitions != 0 && beginsWithLowerCase(w.currentText)) {
    if (w.currentText.view().substr(0, 3) != "the") {
      skipQuotation = 1;
      if (p.verboseReport != 0) lowerCaseDefinitionIgnored();
    } else if (beginsWithLowerCase(w.nextText)) {
      skipQuotation = 1;
    }
  }
  if (w.currentCloseQuotes() != 0) {
    // A quoted word right after an annexure name is no term.
    if (annexureWordKind(p, annexureIndex, w.previousText, w.currentText) != 0 &&
        w.beginsParagraph == 0) {
      state = w.endsParagraph != 0 ? ParserState::ParagraphStart : ParserState::Text;
      return;
    }
    if (w.currentText.empty()) {
      quotedText.empty();  // a lone quote mark opens a quotation
    } else if (skipQuotation == 0 &&
               !(p.ignoreSingleCharDefinitions != 0 && w.currentText.size() == 1)) {
      quotedText.empty();
      quotedText.appendWord(w.currentText);
      state = ParserState::AfterQuote;
      checkBracketedQuotation();
    } else {
      state = ParserState::Text;
    }
    if (forceDefinition != 0) {
      forceDefinition = 0;
      if (quotedText.wordCount != 0) definitionFound();
      state = ParserState::Text;
    }
    if (w.endsParagraph != 0) state = ParserState::ParagraphStart;
    return;
  }
  if (skipQuotation == 0) {
    quotedText.empty();
    quotedText.appendWord(w.currentText);
    if (w.currentPunctuation() != 0) {
      definitionFound();
      quotedText.empty();
      countUp(joinedTerms);
    }
  }
}

void DocumentParser::closeQuotation() {
  const input::TokenWindow& w = window();
  if (skipQuotation != 0) {
    state = ParserState::Text;
  } else {
    quotedText.appendWord(w.currentText);
    state = ParserState::AfterQuote;
    checkBracketedQuotation();
    if (forceDefinition != 0) {
      forceDefinition = 0;
      if (quotedText.wordCount != 0) definitionFound();
      if (savedState == ParserState::AfterNamingWord) {
        state = ParserState::AfterNamingWord;
        namingCount = 0;
      } else {
        state = ParserState::Text;
      }
      quotedText.empty();
    }
  }
  if (w.endsParagraph != 0) {
    state = ParserState::ParagraphStart;
    quotedText.empty();
  }
}

void DocumentParser::checkBracketedQuotation() {
  const input::TokenWindow& w = window();
  if (w.currentCloseQuotes() != 0 && w.currentCloseBrackets() != 0 &&
      !equalWords(w.previousText, panel().annexureName1) &&
      !equalWords(w.previousText, panel().annexureName2)) {
    countUp(forceDefinition);
  }
}

}  // namespace qiv::analysis
