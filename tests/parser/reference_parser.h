// A second, plain reading of the parsing rules, written apart from the
// parser: it walks the same window with the same recognisers and writes the
// same event lines as the recording handler, so that the two can be compared
// over any document.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "backend/analysis/document_parser.h"
#include "tests/parser/parser_rig.h"

namespace qiv::parsertest {

class ReferenceParser {
 public:
  /// `context` must outlive the parser. With `takesReferences` the current
  /// word is taken as the second pass takes it.
  ReferenceParser(analysis::ParserContext& context, bool takesReferences);

  void reset();
  void parse();

  /// The lines a RecordingHandler writes for the same events.
  std::vector<std::string> lines;
  /// As RecordingHandler::summary.
  std::string summary() const;

 private:
  using State = analysis::ParserState;

  void event(std::string_view name, std::string_view arguments = "", bool withQuoted = false,
             std::string_view extra = "");
  void textWord(int flag) { event("textWord", flag != 0 ? "1" : "0"); }
  void definitionFound() { event("definitionFound", "", true); }
  void endOfReferences();
  void clearReferences();
  void newClause();
  bool takeReference();
  void annexureHeading(std::string_view name, int index);
  void annexureReference(std::string_view name, int index);

  void word();
  void text();
  void inQuote();
  void afterQuote();
  void afterNamingWord();
  void openQuotation();
  void closeQuotation();
  void checkBracketedQuotation();
  void paragraphStart();
  void afterBanner();
  void afterAnnexureWords(bool plural);
  void referenceList();
  void qualifiedReference();
  void rangeReference();
  bool tryHeading();
  void newPart();
  bool inDefinitions() const;
  bool appendWord(std::string_view w);
  void emptyQuoted();
  void backFromList(bool keepParagraphEnd);

  analysis::ParserContext& c_;
  bool takes_;
  ReferenceReader references_;

  int forceDefinition = 0, listCount = 0, listLimit = 2, namingCount = 0, namingLimit = 3;
  bool stop = false;
  // References taken since the last end of a list.
  bool pending = false;
  std::array<int, shared::kClauseLevels> headingCounts{};
  int formatCheckPending = 1, annexureWordSeen = 0, joinedTerms = 0;
  bool skipQuotation = false;
  int wordsInParagraph = 0;
  std::int16_t annexureIndex = 0;
  int headingTabs = 0, lastHeadingTabs = 0;
  std::string quoted;
  int wordCount = 0;
  State state = State::Text, savedState = State::Text;
  int partNumber = 1;
  analysis::ClauseKey previousClauseKey{};
  std::string previousClauseText;
  int inContents = 0;
  std::string unnamedAnnexure;
};

}  // namespace qiv::parsertest
