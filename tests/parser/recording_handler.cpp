// The recording handler's lines.
#include "tests/parser/recording_handler.h"

namespace qiv::parsertest {

using analysis::ParserState;

// The switch has no default label, so a compiler that warns about unhandled enumerators can point
// here when a state is added. A value outside the list gives "?".
const char* stateCode(ParserState state) {
  switch (state) {
    case ParserState::Text:
      return "T";
    case ParserState::InQuote:
      return "Q";
    case ParserState::AfterQuote:
      return "AQ";
    case ParserState::ParagraphStart:
      return "PS";
    case ParserState::AfterBanner:
      return "AB";
    case ParserState::AfterAnnexureWord:
      return "AW";
    case ParserState::AfterAnnexureWords:
      return "AWs";
    case ParserState::ReferenceList:
      return "RL";
    case ParserState::AfterNamingWord:
      return "NW";
    case ParserState::QualifiedReference:
      return "QR";
    case ParserState::RangeReference:
      return "RR";
  }
  return "?";
}

// Nothing separates extra from the state's name, so extra has to bring its own leading blank, as "
// lower=" does. RecordingHandler and ReferenceParser both build their lines here, which keeps the
// two recordings comparable as text.
std::string eventLine(std::string_view word, std::string_view event, const std::string* quoted,
                      ParserState state, std::string_view extra) {
  std::string line = word.empty() ? "~" : std::string(word);
  line += " ";
  line += event;
  if (quoted != nullptr) line += "[" + *quoted + "]";
  line += " ";
  line += stateCode(state);
  line += extra;
  return line;
}

RecordingHandler::RecordingHandler(analysis::ParserContext& context, bool takesReferences)
    : DocumentParser(context), takesReferences_(takesReferences), references_(context) {}

void RecordingHandler::add(std::string_view event, std::string_view arguments, bool withQuoted,
                           std::string_view extra) {
  std::string name(event);
  if (!arguments.empty()) name.append("(").append(arguments).append(")");
  // An event is looked up with its arguments and by its bare name: hiding "textWord(0)" leaves
  // textWord(1) recorded, while hiding "textWord" drops both.
  if (hidden.count(name) != 0 || hidden.count(std::string(event)) != 0) return;
  // eventLine takes a pointer, so the text is held in a local that lives until the line is built.
  const std::string quoted = quotedText.text.str();
  lines.push_back(
      eventLine(window().currentText.view(), name, withQuoted ? &quoted : nullptr, state, extra));
}

// Gives the same fields in the same order and spelling as ReferenceParser::summary; a change of
// format has to be made in both.
std::string RecordingHandler::summary() const {
  const analysis::ParserContext& c = context();
  std::string out = "= ";
  out += stateCode(state);
  out += " part=" + std::to_string(partNumber);
  out += " clause=" + c.currentClause.text.str();
  out += " contents=" + std::to_string(inContents);
  out += " exceeded=" + std::to_string(c.currentClause.context().maxClauseExceeded);
  out += " quoted=[" + quotedText.text.str() + "]";
  return out;
}

shared::FixedText<26> RecordingHandler::subclauseSuffix(std::string_view clauseText) {
  add("subclauseSuffix", clauseText);
  return clauseTail(clauseText);
}

void RecordingHandler::annexureHeading(std::string_view name, std::int16_t index) {
  add("annexureHeading", std::string(name) + "," + std::to_string(index));
}

void RecordingHandler::annexureReference(std::string_view name, std::int16_t index) {
  add("annexureReference", std::string(name) + "," + std::to_string(index));
}

void RecordingHandler::textWord(std::int16_t flag) { add("textWord", std::to_string(flag)); }

void RecordingHandler::newClause() {
  std::string clause = context().currentClause.text.str();
  // The part is shown from the second on: clause "1." in part 2 is recorded as newClause(1.@2).
  if (partNumber > 1) clause.append("@").append(std::to_string(partNumber));
  add("newClause", clause);
}

std::int16_t RecordingHandler::takeReference() {
  // The word is read before the line is written, because the line shows what reading() holds after
  // take. With takesReferences_ off nothing is read and the answer is 0.
  const std::int16_t taken = takesReferences_ ? references_.take() : 0;
  if (taken != 0) {
    add("takeReference=1", references_.reading().text.view());
  } else {
    add("takeReference=0");
  }
  return taken;
}

void RecordingHandler::endOfReferences() {
  const analysis::ParserContext& c = context();
  std::string extra;
  if (c.rangeLower.text.view() != c.currentClause.text.view()) {
    extra = " lower=" + c.rangeLower.text.str();
  }
  add("endOfReferences", "", false, extra);
}

}  // namespace qiv::parsertest
