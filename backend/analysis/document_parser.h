// The document parser: walks the token window one word at a time through a
// state machine of eleven states and reports what it finds as events, which the
// two pass handlers override.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string_view>

#include "backend/analysis/clause_number.h"
#include "backend/analysis/phrases.h"
#include "backend/input/token_window.h"
#include "shared/control_panel.h"
#include "shared/fixed_text.h"

namespace qiv::analysis {

enum class ParserState : std::int16_t {
  Text = 0,                // running text
  InQuote = 1,             // a word inside an open quotation
  AfterQuote = 2,          // after a closed quotation, while a defining word may follow
  ParagraphStart = 3,      // the first word of a paragraph, or after a heading number
  AfterBanner = 4,         // the word after an annexure name that opened a paragraph
  AfterAnnexureWord = 5,   // the word after an annexure name in running text
  AfterAnnexureWords = 6,  // a word after a plural annexure name in running text
  ReferenceList = 7,       // a word after a reference word
  AfterNamingWord = 8,     // one of the few words after "called" and its kin
  QualifiedReference = 9,  // after a reference followed by "of" and a clause word
  RangeReference = 10,     // the range word after a reference, or the word after it
};

/// The words of the quotation being read, each followed by one blank: at most
/// 255 characters.
struct QuotedText {
  shared::FixedText<256> text;
  std::int16_t wordCount = 0;

  /// Appends the word and a blank; an empty word is ignored. False (and nothing
  /// changed) when the word does not fit.
  bool appendWord(std::string_view word);
  void empty() {
    text.clear();
    wordCount = 0;
  }
};

/// What the parser reads and changes besides its own fields. Everything must
/// outlive the parser.
struct ParserContext {
  const shared::ControlPanel& panel;
  input::TokenWindow& window;
  ClauseNumber& currentClause;
  ClauseNumber& rangeLower;
  ClauseNumber& rangeUpper;
  /// The report stream, for the parser's internal-error line.
  std::ostream& report;
};

class DocumentParser {
 public:
  explicit DocumentParser(ParserContext& context);
  virtual ~DocumentParser() = default;
  DocumentParser(const DocumentParser&) = delete;
  DocumentParser& operator=(const DocumentParser&) = delete;

  /// Runs one pass over the rest of the document; returns at its end or when
  /// `stop` is set (the maximum clause number passed in the body).
  void parse();
  /// Puts the parse state back as at construction.
  void reset();

  // Events, in their order of declaration. The parser's own versions do
  // nothing; the pass handlers override the ones they need.
  virtual void nestedQuote() {}
  virtual void unmatchedClosingQuote() {}
  virtual void quoteTooLong() {}
  virtual void invalidReference() {}
  virtual void paragraphEndInQuote() {}
  virtual void confirmClauseFormat() {}
  virtual void tableOfContentsFound() {}
  /// The text to put after "#" in quotedText for a term defined in a
  /// sub-clause of the definitions section.
  virtual shared::FixedText<26> subclauseSuffix(std::string_view /*clauseText*/) { return {}; }
  virtual void lowerCaseDefinitionIgnored() {}
  virtual void definitionFound() {}
  virtual void annexureHeading(std::string_view /*name*/, std::int16_t /*annexureIndex*/) {}
  virtual void annexureReference(std::string_view /*name*/, std::int16_t /*annexureIndex*/) {}
  /// `flag` 0: a plain word of running text; 1: a break in the running text.
  virtual void textWord(std::int16_t /*flag*/) {}
  /// Asked at the start of each pass: false when textWord(0) does nothing
  /// in this pass, so that the plain words of running text (most words)
  /// need not raise it.
  virtual bool textWordsWanted() const { return true; }
  /// Asked at the start of each pass in which textWordsWanted() holds: the
  /// words that textWord(0) may want, non-zero at their first-look places
  /// (word_lists::filterPlace), or null for every word. A word at a place
  /// left zero raises no textWord(0).
  virtual const std::array<std::uint8_t, word_lists::kFilterSize>* plainWordsWanted() {
    return nullptr;
  }
  virtual void newClause() {}
  /// Non-zero when the current word was taken as a clause reference.
  virtual std::int16_t takeReference() { return 0; }
  virtual void checkRange() {}
  virtual void paragraphWithoutHeading() {}
  virtual void endOfReferences() {}
  virtual void cancelRange() {}
  virtual void clearReferences() {}

  // Parse state, in declaration order.
  std::int16_t forceDefinition = 0;
  std::int16_t listCount = 0;
  std::int16_t listLimit = 2;
  std::int16_t namingCount = 0;
  std::int16_t namingLimit = 3;
  std::int16_t stop = 0;
  std::array<std::int16_t, shared::kClauseLevels> headingCounts{};
  std::int16_t formatCheckPending = 1;
  std::int16_t annexureWordSeen = 0;
  std::int16_t joinedTerms = 0;
  std::int16_t skipQuotation = 0;
  std::int16_t wordsInParagraph = 0;
  std::int16_t annexureIndex = 0;
  /// 1 while the annexure word before the current word opened its paragraph.
  std::int16_t bannerOpensParagraph = 0;
  std::int16_t headingTabs = 0;
  std::int16_t lastHeadingTabs = 0;
  QuotedText quotedText;
  ParserState state = ParserState::Text;
  ParserState savedState = ParserState::Text;
  std::int16_t partNumber = 1;
  ClauseKey previousClauseKey{};
  shared::FixedText<26> previousClauseText;
  std::int16_t inContents = 0;
  shared::FixedText<16> unnamedAnnexure;

  /// True in the body of the document (part 1) when the first key value of
  /// the current clause is the definitions section's; never in an annexure.
  bool inDefinitionsSection() const {
    // Annexures number their paragraphs afresh, so their clause 1 is no
    // definitions section: only the body (part 1) has one.
    return partNumber == 1 && context_.currentClause.key[0] == panel().definitionSection;
  }

 protected:
  ParserContext& context() const { return context_; }
  const input::TokenWindow& window() const { return context_.window; }
  const shared::ControlPanel& panel() const { return context_.panel; }

 private:
  /// Moves the window on to the next word, unless the pass has stopped:
  /// false when it has stopped or the document has ended (stop is set).
  bool nextWord();
  /// Sets stop once the largest clause number has been passed in the body
  /// (not in a table of contents).
  void stopPastLargestClause();
  /// Takes the plain words of running text from the current word on, one
  /// after another: true at the first word that is not plain (the current
  /// word, not yet taken), false when the pass has stopped.
  bool plainWords();
  /// Whether the current word of running text is plain: testRunningWord
  /// would do no more with it than takePlainWord does.
  bool isPlainWord() const;
  void takePlainWord();
  /// textWord(0) for the current word, unless this pass wants no such call
  /// (textWordsWanted, plainWordsWanted).
  void plainTextWord();
  void handleWord();
  void runningText();
  /// runningText for a word that is not plain, with `current` its first
  /// look: every test.
  void testRunningWord(std::uint16_t current);
  /// In a table of contents: it ends past the largest clause number or after
  /// 20 words of a paragraph.
  void leaveContents();
  void inQuote();
  void afterQuote();
  void afterNamingWord();
  void openQuotation();
  void closeQuotation();
  void checkBracketedQuotation();
  void paragraphStart();
  void afterBanner();
  void afterAnnexureWord();
  void referenceList();
  void qualifiedReference();
  void rangeReference();
  bool tryHeading();
  void newPart();
  /// After a list ends: back to AfterQuote when the list began there.
  void leaveList();
  // The reference events, raised through these so that the parser knows
  // whether references taken since the last end of a list are still pending.
  std::int16_t offerReference() {
    const std::int16_t taken = takeReference();
    if (taken != 0) referencesPending_ = true;
    return taken;
  }
  void endReferences() {
    referencesPending_ = false;
    endOfReferences();
  }
  void dropReferences() {
    referencesPending_ = false;
    clearReferences();
  }
  /// Adds 1 to a 16-bit counter that must keep counting without wrapping
  /// round: it stays at its largest value.
  static void countUp(std::int16_t& counter) {
    if (counter < INT16_MAX) ++counter;
  }

  ParserContext& context_;
  bool referencesPending_ = false;
  /// textWordsWanted() for the pass under way.
  bool textWordsWanted_ = true;
  /// True when plainWordsWanted() wants every word; otherwise the
  /// words it wants carry kWantedWord in filter_.
  bool everyPlainWord_ = true;
  /// The first look at the words of running text, made again at the start
  /// of every pass.
  WordFilter filter_;
  /// The first look at the current and the next word (filter_.mayBe).
  std::uint16_t wordBits_ = 0;
  std::uint16_t nextWordBits_ = 0;
};

// In line: it runs for every word, in the parse loop and in the loop of
// plain words.
inline bool DocumentParser::nextWord() {
  if (stop != 0) return false;
  if (context_.window.advance() == 0) {
    stop = 1;
    return false;
  }
  wordBits_ = nextWordBits_;
  nextWordBits_ = filter_.mayBe(window().nextText);
  countUp(wordsInParagraph);
  return true;
}

}  // namespace qiv::analysis
