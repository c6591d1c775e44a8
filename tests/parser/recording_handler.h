// A handler that writes one line per event: the word it was raised at, the
// event with its arguments, and the parser's state at that moment.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "backend/analysis/document_parser.h"
#include "tests/parser/parser_rig.h"

namespace qiv::parsertest {

/// Short names of the parser states, as the recorded lines show them.
const char* stateCode(analysis::ParserState state);

/// One recorded line: `word` ("~" when empty), `event`, the quoted text in
/// brackets when `quoted` is given, the state's short name, then `extra`.
std::string eventLine(std::string_view word, std::string_view event, const std::string* quoted,
                      analysis::ParserState state, std::string_view extra);

/// Records every event as "word event state", where word is the current word
/// ("~" when empty) and state the short name of the state when the event was
/// raised. Arguments follow the event name in parentheses, the quoted text
/// in brackets: "means definitionFound[Agreement ] AQ". endOfReferences adds
/// " lower=" and rangeLower's text whenever that differs from the current
/// clause. With `takesReferences` takeReference answers as the second pass's
/// and shows the number read: "5 takeReference=1(5.) RL".
class RecordingHandler : public analysis::DocumentParser {
 public:
  RecordingHandler(analysis::ParserContext& context, bool takesReferences);

  /// Events not to record, by name ("textWord(0)" hides only the plain words).
  std::set<std::string> hidden;
  std::vector<std::string> lines;

  /// The state after the parse, as one line: "= state part=N clause=TEXT
  /// contents=N exceeded=N quoted=[TEXT]".
  std::string summary() const;

  void nestedQuote() override { add("nestedQuote", "", true); }
  void unmatchedClosingQuote() override { add("unmatchedClosingQuote"); }
  void quoteTooLong() override { add("quoteTooLong", "", true); }
  void invalidReference() override { add("invalidReference"); }
  void paragraphEndInQuote() override { add("paragraphEndInQuote", "", true); }
  void confirmClauseFormat() override { add("confirmClauseFormat"); }
  void tableOfContentsFound() override { add("tableOfContentsFound"); }
  shared::FixedText<26> subclauseSuffix(std::string_view clauseText) override;
  void lowerCaseDefinitionIgnored() override { add("lowerCaseDefinitionIgnored"); }
  void definitionFound() override { add("definitionFound", "", true); }
  void annexureHeading(std::string_view name, std::int16_t index) override;
  void annexureReference(std::string_view name, std::int16_t index) override;
  void textWord(std::int16_t flag) override;
  void newClause() override;
  std::int16_t takeReference() override;
  void checkRange() override { add("checkRange"); }
  void paragraphWithoutHeading() override { add("paragraphWithoutHeading"); }
  void endOfReferences() override;
  void cancelRange() override { add("cancelRange"); }
  void clearReferences() override { add("clearReferences"); }

 private:
  void add(std::string_view event, std::string_view arguments = "", bool withQuoted = false,
           std::string_view extra = "");

  bool takesReferences_;
  ReferenceReader references_;
};

}  // namespace qiv::parsertest
