// Pass 2: collects the clause references of each list, completes partial ones,
// checks them against the clause table, records the existing ones and writes
// the observations on references.
#pragma once

#include <cstdint>
#include <vector>

#include "backend/analysis/clause_number.h"
#include "backend/analysis/document_parser.h"
#include "backend/xref/pass_context.h"
#include "backend/xref/term_matcher.h"

namespace qiv::xref {

/// A reference collected from a list; `rangeFlag` marks the lower end of a
/// range whose upper end is the next one.
struct PendingReference {
  analysis::ClauseNumber number;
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
  /// Records a reference to a recorded annexure.
  void annexureReference(std::string_view name, std::int16_t annexureIndex) override;

  int pendingCount() const { return count_; }
  const PendingReference& pending(int i) const { return pending_[static_cast<std::size_t>(i)]; }

 private:
  std::ostream& report() const { return pass_.parser.report; }
  /// The defined term between single quotes inside the definitions section,
  /// the clause text elsewhere, then the part suffix when `withPart`.
  void writeReferrerDisplay(bool withPart);
  /// The place a reference met now is recorded from (the referrer rule).
  Referrer currentReferrer() const;
  /// Completes `reference` against the context `x`.
  void completeReference(analysis::ClauseNumber& x, const analysis::ClauseNumber& reference);
  void recordReference(const analysis::ClauseNumber& number);
  void writeAnotherDocumentNote();
  /// The invalid-reference test after a token that is no clause number.
  void testInvalidReference();
  void writeOverflow();

  PassContext& pass_;
  std::vector<PendingReference> pending_;
  int count_ = 0;
  /// Records below this index may have been written since the last clearing.
  int touched_ = kMaxPending;
  analysis::ClauseNumber scratch_;
  /// The defined terms, indexed once pass 2 meets its first word.
  TermMatcher terms_;
  /// The byte count of the last word of the last term use found: the words of
  /// a term are not searched again for shorter terms.
  std::int32_t matchedThrough_ = -1;
};

}  // namespace qiv::xref
