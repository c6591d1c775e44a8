// The second-pass handler: reference lists, ranges and their observations.
#include "backend/xref/second_pass_handler.h"

#include <cctype>
#include <limits>

#include "backend/analysis/modern_rules.h"
#include "backend/analysis/phrases.h"
#include "backend/analysis/word_compare.h"

namespace qiv::xref {

namespace {

// Copies the position fields that the handlers move between clause numbers,
// and from a pending reference into one.
template <class From>
void copyPosition(analysis::ClauseNumber& to, const From& from) {
  to.text = from.text;
  to.key = from.key;
  to.level = from.level;
  to.previousLevel = from.previousLevel;
  to.textLevel = from.textLevel;
}

// Reads `word` into `number` as a reference; a word that is no clause
// number leaves the record as it was, so that the next reference read into it
// starts from what it held before, not from the components of the failed word.
int readReference(analysis::ClauseNumber& number, std::string_view word,
                  const input::TokenWindow& w) {
  const shared::FixedText<25> keptText = number.text;
  const shared::FixedText<10> keptComponent = number.componentText;
  const analysis::ClauseKey keptKey = number.key;
  const std::int16_t keptLevel = number.level;
  const std::int16_t keptTextLevel = number.textLevel;
  const int r = number.recognise(word, w.nextText, w.endsParagraph, 0, 0);
  if (r == 0) {
    number.text = keptText;
    number.componentText = keptComponent;
    number.key = keptKey;
    number.level = keptLevel;
    number.textLevel = keptTextLevel;
  }
  return r;
}

// The decimal number at the start of a word, as a whole number however long
// (held at the largest value), 0 when the word does not start with one.
long long leadingNumber(std::string_view word) {
  std::size_t i = 0;
  while (i < word.size() && std::isspace(static_cast<unsigned char>(word[i]))) ++i;
  bool negative = false;
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) negative = word[i++] == '-';
  long long value = 0;
  for (; i < word.size() && word[i] >= '0' && word[i] <= '9'; ++i) {
    if (value < std::numeric_limits<long long>::max() / 10 - 10)
      value = value * 10 + (word[i] - '0');
  }
  return negative ? -value : value;
}

}  // namespace

SecondPassHandler::SecondPassHandler(PassContext& context)
    : DocumentParser(context.parser),
      pass_(context),
      reader_('9', context.parser.currentClause.context()),
      scratch_('9', context.parser.currentClause.context()) {}

Referrer SecondPassHandler::currentReferrer() const {
  return referrerFor(pass_.parser.currentClause, partNumber, panel().definitionSection,
                     definedTerm(quotedText));
}

void SecondPassHandler::writeReferrerDisplay(bool withPart) {
  if (inDefinitionsSection()) {
    report() << "'" << quotedText.text.view() << "'";
  } else {
    report() << pass_.parser.currentClause.text.view();
  }
  if (withPart) writePartSuffix(report(), partNumber);
}

void SecondPassHandler::invalidReference() {
  const input::TokenWindow& w = window();
  report() << "\n *** Invalid clause reference at ";
  writeReferrerDisplay(true);
  report() << ": '" << w.previousText.view() << " " << w.currentBracketedText.view() << " ";
  if (w.endsParagraph == 0) report() << w.nextText.view();
  report() << "'\n";
}

void SecondPassHandler::tableOfContentsFound() {
  report() << "\nNOTE :  Table of Contents found, following ";
  if (partNumber > 1) {
    report() << "@" << partNumber << ".";
  } else {
    report() << "clause " << pass_.parser.currentClause.text.view();
  }
  report() << "\n"
           << "          (No cross referencing is done by "
           << "Qiv"
           << " in a table of contents)\n";
}

shared::FixedText<26> SecondPassHandler::subclauseSuffix(std::string_view clauseText) {
  const std::size_t dot = clauseText.size() > 1 ? clauseText.find('.', 1) : std::string_view::npos;
  if (dot == std::string_view::npos) return {};
  const std::string_view tail = clauseText.substr(dot);
  if (tail.size() < 2 || tail.size() > 10) return {};
  return shared::FixedText<26>(tail);
}

void SecondPassHandler::writeOverflow() {
  report() << "**** OVERFLOW - too many subclauses in "
           << "list of references at clause " << pass_.parser.currentClause.text.view() << "\n\n";
}

int SecondPassHandler::readPending(int at, std::string_view word) {
  PendingReference& place = pending_[static_cast<std::size_t>(at)];
  // Every reference is read from empty texts at level 0.
  analysis::ClauseNumber& number = reader_;
  number.text.clear();
  number.componentText.clear();
  number.level = 0;
  number.textLevel = 0;
  number.previousLevel = place.previousLevel;
  number.key = place.key;
  const input::TokenWindow& w = window();
  const int r = number.recogniseReadable(word, w.nextText, w.endsParagraph, 0, 0);
  if (r == 0) return 0;
  place.text = number.text;
  place.key = number.key;
  place.level = number.level;
  place.previousLevel = number.previousLevel;
  place.textLevel = number.textLevel;
  place.matchedLevels = static_cast<std::int8_t>(number.matchedLevelCount());
  place.firstMatchedLevel = static_cast<std::int8_t>(number.firstMatchedLevel());
  place.rangeFlag = 0;
  return r;
}

std::int16_t SecondPassHandler::takeReference() {
  const input::TokenWindow& w = window();
  const int n = count_;
  if (n >= kMaxPending) {
    // Nothing is stored: neither half of a range written in one token.
    scratch_.key = pass_.parser.rangeLower.key;
    if (readReference(scratch_, w.currentBracketedText, w) == 0) {
      testInvalidReference();
      return 0;
    }
    writeOverflow();
    return 1;
  }
  PendingReference& reference = pending_[static_cast<std::size_t>(n)];
  reference.key = pass_.parser.rangeLower.key;
  // Most words offered start no level of the clause format, so they are no
  // clause number: there is nothing to read.
  const std::string_view word = w.currentBracketedText;
  const int r = reader_.mayRead(word) ? readPending(n, word) : 0;
  if (r == 0) {
    testInvalidReference();
    return 0;
  }
  if (analysis::isRangeWord(w.nextText) || r == -1) reference.rangeFlag = 1;
  ++count_;
  if (r == -1) {
    // The upper half of a range written inside the token, such as 3.1-3.4,
    // read from the key its place kept, not from the reference context.
    // With the list full it is read into the scratch record: when it is a
    // clause number it is a further reference, dropped with the OVERFLOW
    // line; either way the lower half is then the last one collected and is
    // recorded alone.
    const shared::FixedText<26> upperText(reader_.rangeContinuation);
    const bool room = count_ < kMaxPending;
    const int upper = !room                        ? readReference(scratch_, upperText, w)
                      : reader_.mayRead(upperText) ? readPending(count_, upperText)
                                                   : 0;
    if (upper == 0) {
      reference.rangeFlag = 0;
    } else if (room) {
      ++count_;
    } else {
      reference.rangeFlag = 0;
      writeOverflow();
    }
  }
  return 1;
}

void SecondPassHandler::testInvalidReference() {
  const input::TokenWindow& w = window();
  if (analysis::isClauseWord(w.previousText) && w.slot(0).punctuation == 0 &&
      !analysis::isAllLetters(w.currentText) &&
      leadingNumber(w.currentBracketedText) <= panel().maxClauseNumber &&
      !analysis::isLegislationReference(w, 2) && !analysis::equalWords(w.nextText, "Certificate")) {
    invalidReference();
  }
}

void SecondPassHandler::cancelRange() {
  if (count_ > 0) pending_[static_cast<std::size_t>(count_ - 1)].rangeFlag = 0;
}

void SecondPassHandler::clearReferences() {
  // A place is written whole when a reference is read into it.
  count_ = 0;
}

void SecondPassHandler::completeReference(analysis::ClauseNumber& x,
                                          const PendingReference& reference) {
  const int matchedLevels = reference.matchedLevels;
  if (matchedLevels - 1 == reference.level) {
    copyPosition(x, reference);  // written from its top level down
    return;
  }
  const int from = matchedLevels == 1 ? reference.level : reference.firstMatchedLevel;
  if (from < 0) return;
  x.level = static_cast<std::int16_t>(from);
  x.appendComponent(reference.text.view());
  for (int i = from; i < shared::kClauseLevels; ++i) {
    const auto at = static_cast<std::size_t>(i);
    x.key[at] = i <= reference.level ? reference.key[at] : 0;
  }
}

void SecondPassHandler::writeAnotherDocumentNote() {
  const input::TokenWindow& w = window();
  if (analysis::equalWords(w.nextText, "of") && !analysis::equalWords(w.slot(3).text, "this") &&
      analysis::anotherDocumentNoteAllowed(panel(),
                                           state == analysis::ParserState::QualifiedReference)) {
    report() << " *** (Above may be a reference to a clause in"
             << " another document.)\n";
  }
}

void SecondPassHandler::recordReference(const analysis::ClauseNumber& number, ClauseEntry* entry) {
  const analysis::ClauseNumber& current = pass_.parser.currentClause;
  if (entry == nullptr) entry = pass_.clauses.find(number);
  if (entry != nullptr) {
    pass_.clauses.addReference(*entry, currentReferrer());
    pass_.progress.showReferent(current.text, partNumber);
    pass_.progress.showReference(number.text);
    return;
  }
  report() << "\n *** ERROR: ";
  writeReferrerDisplay(true);
  report() << " contains a reference to a non-existent clause - " << number.text.view() << "\n";
  writeAnotherDocumentNote();
}

void SecondPassHandler::checkRange() {
  analysis::ClauseNumber& lower = pass_.parser.rangeLower;
  analysis::ClauseNumber& upper = pass_.parser.rangeUpper;
  ClauseEntry* const top = pass_.clauses.find(upper);
  if (top == nullptr) {
    report() << "\n *** ERROR: ";
    writeReferrerDisplay(true);
    report() << " contains a reference to a non-existent"
             << " clause at the top of a range - " << upper.text.view() << "\n";
    writeAnotherDocumentNote();
    return;
  }
  const int c = analysis::compareClauseKeys(upper.key, lower.key, panel().clauseFormat);
  if (c == 0) {
    report() << "\n";
    writeReferrerDisplay(false);
    report() << " *** lower and upper clause references are equal - " << lower.text.view() << ", "
             << upper.text.view() << "\n";
  } else if (c == -1) {
    report() << "\n";
    writeReferrerDisplay(false);
    report() << " *** upper clause of range is less than lower - " << lower.text.view() << ", "
             << upper.text.view() << "\n";
    recordReference(upper, top);
  } else {
    const analysis::ClauseNumber& current = pass_.parser.currentClause;
    if (!analysis::rangeCoversUpperSubtree(panel())) {
      pass_.clauses.addRangeReferences(lower, upper, currentReferrer(), current.text);
      return;
    }
    // A copy of a clause number clears the run's count of numbers past the
    // largest accepted: it is kept across the copy.
    std::int16_t& exceeded = upper.context().maxClauseExceeded;
    const std::int16_t keep = exceeded;
    analysis::ClauseNumber end = upper;
    exceeded = keep;
    end.key = analysis::subtreeEndKey(upper.key);
    pass_.clauses.addRangeReferences(lower, end, currentReferrer(), current.text);
  }
}

void SecondPassHandler::paragraphWithoutHeading() {
  if (!inDefinitionsSection()) return;
  copyPosition(pass_.parser.rangeLower, pass_.parser.currentClause);
  copyPosition(pass_.parser.rangeUpper, pass_.parser.currentClause);
}

void SecondPassHandler::endOfReferences() {
  // Most lists end with no reference collected: nothing to record or clear.
  if (count_ != 0) recordPending();
}

void SecondPassHandler::recordPending() {
  analysis::ClauseNumber& lower = pass_.parser.rangeLower;
  analysis::ClauseNumber& upper = pass_.parser.rangeUpper;
  for (int i = 0; i < count_ && i < kMaxPending;) {
    const PendingReference& reference = pending_[static_cast<std::size_t>(i)];
    completeReference(lower, reference);
    if (reference.rangeFlag == 0 || i == count_ - 1) {
      recordReference(lower);
      ++i;
      continue;
    }
    copyPosition(upper, lower);
    completeReference(upper, pending_[static_cast<std::size_t>(i + 1)]);
    checkRange();
    i += 2;
  }
  clearReferences();
}

bool SecondPassHandler::observingWords() const {
  return pass_.observations != nullptr && panel().undefinedTermsReported();
}

void SecondPassHandler::indexTerms() {
  if (!terms_.built()) {
    terms_.build(pass_.definitions, panel().caseSensitiveNames != 0, panel().modernRules());
  }
}

const std::array<std::uint8_t, analysis::word_lists::kFilterSize>*
SecondPassHandler::plainWordsWanted() {
  // Only pass 1 adds definitions: indexed now, the terms are those the first
  // word would see. Unobserved, a plain word that can start no term is then
  // left out by the parser's own first look, without a call.
  if (observingWords()) return nullptr;
  indexTerms();
  return &terms_.mayStartPlaces();
}

void SecondPassHandler::textWord(std::int16_t flag) {
  // Capitalised words are counted only when that is switched on: otherwise
  // no call, and no place to name, per word.
  const bool observed = observingWords();
  // Most words can start no use of a term: unobserved, they leave here, at
  // one table read and before any set-up.
  if (!observed && terms_.built() && (terms_.empty() || !terms_.mayStartAt(window()))) return;
  readTextWord(flag, observed);
}

void SecondPassHandler::readTextWord(std::int16_t flag, bool observed) {
  const input::TokenWindow& w = window();
  if (observed) {
    pass_.observations->wordRead(w, {wordsInParagraph, inContents != 0},
                                 [this] { return currentReferrer(); });
  }
  // A plain word, or the last word of a paragraph; not a quotation's first
  // word (a term being defined) nor the other breaks in the running text.
  if (flag != 0 && !(w.endsParagraph != 0 && w.currentOpenQuotes() == 0)) return;
  indexTerms();
  if (terms_.empty() || w.slot(1).byteCount <= matchedThrough_) return;
  const TermMatcher::Match match = terms_.match(w);
  if (match.words == 0) return;
  matchedThrough_ = w.slot(match.words).byteCount;
  // The place as currentReferrer names it, its text not copied: the table
  // stores its own copy.
  std::string starred;
  const ReferrerView referrer =
      referrerViewFor(pass_.parser.currentClause, partNumber, panel().definitionSection,
                      definedTerm(quotedText), starred);
  // A term used in its own definition is not a reference to it.
  if (referrer.kind == ReferentKind::Definition &&
      compareNames(referrer.text, match.term, panel().caseSensitiveNames != 0) == 0) {
    return;
  }
  if (match.entry != nullptr) {
    pass_.definitions.addReference(*match.entry, referrer);
  } else {
    pass_.definitions.addReference(match.term, referrer.text, referrer.kind, referrer.partNumber);
  }
}

void SecondPassHandler::annexureReference(std::string_view name, std::int16_t annexureIndex) {
  // The link words of a list ("Schedules 2 and 3") come as the unnamed
  // annexure: they name nothing.
  if (name == unnamedAnnexure.view()) return;
  const std::string entryName = annexureEntryName(panel(), name, annexureIndex);
  const Referrer referrer = currentReferrer();
  // A name no banner gave is listed nowhere: the section after the listings
  // reports it.
  if (pass_.annexures.addReference(entryName, referrer) == TableStatus::NoSuchEntry &&
      pass_.observations != nullptr) {
    pass_.observations->annexureNotFound(entryName, name, referrer);
  }
}

}  // namespace qiv::xref
