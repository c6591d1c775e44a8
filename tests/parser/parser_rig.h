// The objects one parse needs, wired as the back end wires them, the six
// ready-made clause formats, and handlers whose takeReference answers as the
// second pass does. Shared by the parser tests, the fuzz target and the
// benchmark.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "backend/analysis/clause_number.h"
#include "backend/analysis/document_parser.h"
#include "backend/input/document_reader.h"
#include "shared/clause_format.h"
#include "shared/control_panel.h"
#include "shared/fixed_text.h"

namespace qiv::parsertest {

/// Applies the ready-made numbering style `preset` ("A" to "F", either case)
/// to `format`: its levels overwrite the first levels and the level after
/// them is cleared, the rest left as they were. False, and `format`
/// unchanged, for any other text.
bool applyPreset(shared::ClauseFormat& format, std::string_view preset);

/// A panel, a report stream, the three clause numbers of modes '1', '2' and
/// '3' on one clause context, a reader and the parser context over them.
/// Change `panel` before `open`: the tokenizer takes its settings then.
struct ParserRig {
  ParserRig();
  ParserRig(const ParserRig&) = delete;
  ParserRig& operator=(const ParserRig&) = delete;

  /// Opens a document held in memory; the rig keeps the bytes. Ends with
  /// shared::RunEnded when the reader refuses them.
  void open(std::string documentBytes);
  /// Rewinds for another pass.
  void restart() { reader.restart(); }

  shared::ControlPanel panel;
  std::ostringstream report;
  analysis::ClauseContext clauseContext;
  analysis::ClauseNumber currentClause;
  analysis::ClauseNumber rangeLower;
  analysis::ClauseNumber rangeUpper;
  shared::FixedText<10> editionLabel;
  input::DocumentReader reader;
  analysis::ParserContext context;

 private:
  std::string document_;
};

/// Offers the current word as a clause reference the way the second pass
/// does: taken when its bracketed text reads as a clause number in a record
/// of mode '9' whose key starts as rangeLower's. `context` must outlive it.
class ReferenceReader {
 public:
  explicit ReferenceReader(analysis::ParserContext& context);
  /// 1 when the word was taken, 0 otherwise.
  std::int16_t take();
  /// The record the last word was read into.
  const analysis::ClauseNumber& reading() const { return scratch_; }

 private:
  analysis::ParserContext& context_;
  analysis::ClauseNumber scratch_;
};

/// A handler whose events do nothing but count, for fuzzing and timing.
/// With `takesReferences` its takeReference answers as the second pass's.
class CountingHandler : public analysis::DocumentParser {
 public:
  CountingHandler(analysis::ParserContext& context, bool takesReferences);

  std::uint64_t events = 0;
  /// Mixes every event with the word it was raised at, so that two runs can
  /// be compared by more than their count.
  std::uint64_t digest = 0;

  void nestedQuote() override { note(1); }
  void unmatchedClosingQuote() override { note(2); }
  void quoteTooLong() override { note(3); }
  void invalidReference() override { note(4); }
  void paragraphEndInQuote() override { note(5); }
  void confirmClauseFormat() override { note(6); }
  void tableOfContentsFound() override { note(7); }
  shared::FixedText<26> subclauseSuffix(std::string_view clauseText) override;
  void lowerCaseDefinitionIgnored() override { note(9); }
  void definitionFound() override { note(10); }
  void annexureHeading(std::string_view name, std::int16_t index) override;
  void annexureReference(std::string_view name, std::int16_t index) override;
  void textWord(std::int16_t flag) override { note(13 + 100 * flag); }
  void newClause() override { note(14); }
  std::int16_t takeReference() override;
  void checkRange() override { note(16); }
  void paragraphWithoutHeading() override { note(17); }
  void endOfReferences() override { note(18); }
  void cancelRange() override { note(19); }
  void clearReferences() override { note(20); }

 private:
  void note(std::uint64_t event);
  bool takesReferences_;
  ReferenceReader references_;
};

/// The tail of a clause number text from its first '.' after the first
/// character, when that tail is 2 to 10 characters long; empty otherwise.
/// The same answer as the second pass gives.
shared::FixedText<26> clauseTail(std::string_view clauseText);

}  // namespace qiv::parsertest
