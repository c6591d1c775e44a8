// Pass 2: collects the clause references of each list, completes partial ones,
// checks them against the clause table, records the existing ones and writes
// the observations on references.
#pragma once

#include <array>
#include <cstdint>

#include "backend/analysis/clause_number.h"
#include "backend/analysis/document_parser.h"
#include "backend/xref/pass_context.h"
#include "backend/xref/term_matcher.h"
#include "shared/fixed_text.h"

namespace qiv::xref {

/// A reference collected from a list: what completing it against the
/// reference context needs, as its reading left it. `rangeFlag` marks the
/// lower end of a range whose upper end is the next one.
struct PendingReference {
  shared::FixedText<25> text;
  /// Also kept once the list is over: the upper half of a range written in
  /// one token (3.1-3.4) read into this place starts from it.
  analysis::ClauseKey key{};
  std::int16_t level = 0;
  std::int16_t previousLevel = 0;
  std::int16_t textLevel = 0;
  /// How many levels the reading matched a component at, and the lowest
  /// (-1 when none).
  std::int8_t matchedLevels = 0;
  std::int8_t firstMatchedLevel = -1;
  std::int16_t rangeFlag = 0;
};

class SecondPassHandler final : public analysis::DocumentParser {
 public:
  static constexpr int kMaxPending = 50;

  /// `context` must outlive the handler.
  explicit SecondPassHandler(PassContext& context);

  void invalidReference() override;
  void tableOfContentsFound() override;
  shared::FixedText<26> subclauseSuffix(std::string_view clauseText) override;
  std::int16_t takeReference() override;
  void checkRange() override;
  void paragraphWithoutHeading() override;
  void endOfReferences() override;
  void cancelRange() override;
  void clearReferences() override;
  /// Records a use of a defined term that starts at the current word.
  void textWord(std::int16_t flag) override;
  /// The words that may start a term, once the terms are indexed; every
  /// word when capitalised words are counted.
  const std::array<std::uint8_t, analysis::word_lists::kFilterSize>* plainWordsWanted() override;
  /// Records a reference to a recorded annexure.
  void annexureReference(std::string_view name, std::int16_t annexureIndex) override;

 private:
  std::ostream& report() const { return pass_.parser.report; }
  /// The defined term between single quotes inside the definitions section,
  /// the clause text elsewhere, then the part suffix when `withPart`.
  void writeReferrerDisplay(bool withPart);
  /// True when the capitalised words of running text are counted.
  bool observingWords() const;
  /// Indexes the defined terms, once.
  void indexTerms();
  /// The place a reference met now is recorded from (the referrer rule).
  Referrer currentReferrer() const;
  /// Reads `word` into pending place `at` (below kMaxPending) as a reference,
  /// starting from the key the place holds; the place is left as it was when
  /// the word is no clause number. `word` must be one that the reader's
  /// mayRead has let through, with the panel unchanged since.
  int readPending(int at, std::string_view word);
  /// Completes `reference` against the context `x`.
  void completeReference(analysis::ClauseNumber& x, const PendingReference& reference);
  /// Records a reference to `number`, or reports it as non-existent; `entry`
  /// is its entry when a lookup has already found it.
  void recordReference(const analysis::ClauseNumber& number, ClauseEntry* entry = nullptr);
  /// Completes, checks and records the references collected, then clears them.
  void recordPending();
  void writeAnotherDocumentNote();
  /// The invalid-reference test after a token that is no clause number.
  void testInvalidReference();
  void writeOverflow();
  /// textWord for a word that is `observed` or may start a use of a term.
  void readTextWord(std::int16_t flag, bool observed);

  PassContext& pass_;
  std::array<PendingReference, kMaxPending> pending_{};
  int count_ = 0;
  /// Each reference of a list is read here, from a clear text and levels,
  /// then what completing it needs goes to its pending place.
  analysis::ClauseNumber reader_;
  /// Where the references past a full list are read (only to tell whether
  /// they are clause numbers); it keeps what its last reading left.
  analysis::ClauseNumber scratch_;
  /// The defined terms, indexed at the start of pass 2 or, when capitalised
  /// words are counted, at its first word that may start a term.
  TermMatcher terms_;
  /// The byte count of the last word of the last term use found: the words of
  /// a term are not searched again for shorter terms.
  std::int32_t matchedThrough_ = -1;
};

}  // namespace qiv::xref
