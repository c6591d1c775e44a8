// Pass 1: records every clause heading in the clause table and writes the
// observations on clause numbering and on quotation marks.
#pragma once

#include "backend/analysis/document_parser.h"
#include "backend/xref/pass_context.h"
#include "shared/fixed_text.h"

namespace qiv::xref {

class FirstPassHandler final : public analysis::DocumentParser {
 public:
  /// `context` must outlive the handler.
  explicit FirstPassHandler(PassContext& context);

  void nestedQuote() override;
  void unmatchedClosingQuote() override;
  void quoteTooLong() override;
  void paragraphEndInQuote() override;
  void confirmClauseFormat() override;
  void lowerCaseDefinitionIgnored() override;
  /// Records the term in the definitions table: kind Definition, the part,
  /// and its number of words as the entry value.
  void definitionFound() override;
  /// Records the annexure in the annexures table under its annexure word and
  /// name ("Schedule 2").
  void annexureHeading(std::string_view name, std::int16_t annexureIndex) override;
  void newClause() override;
  /// With the modern drafting rules, records an item of an inline list of
  /// the clause in hand ("(b)" in "will: (a) ...; (b) ...") in the clause
  /// table, outside the definitions section, so that references may name it.
  void textWord(std::int16_t flag) override;
  /// Only with the modern drafting rules: read faithfully, this pass has
  /// nothing to do with a word of running text.
  bool textWordsWanted() const override;
  /// Takes no reference (the second pass does); notes which word was offered.
  std::int16_t takeReference() override;

  /// The quoted text that the last note written inside the definitions section
  /// showed.
  shared::FixedText<257> lastDefinition;

 private:
  std::ostream& report() const { return pass_.parser.report; }
  std::string_view clauseText() const { return pass_.parser.currentClause.text; }
  /// After a quotation note: which definition it was in, inside the
  /// definitions section.
  void definitionContext();

  PassContext& pass_;
  /// The position of the last word offered as a reference.
  std::int32_t offeredAt_ = -1;
};

}  // namespace qiv::xref
