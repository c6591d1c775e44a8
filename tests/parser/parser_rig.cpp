// The parse rig, the ready-made clause formats and the counting handler.
#include "tests/parser/parser_rig.h"

#include <utility>

#include "backend/input/token_window.h"
#include "shared/clause_format_presets.h"

namespace qiv::parsertest {

// Wires one parse together over a single panel and clause context, and supplies a handler that
// counts events and folds them into a digest. A rig is opened on bytes it keeps; the parser then
// reads words through the reader's window, and the handler's events meet in note. ReferenceReader
// reads a word into a scratch record of its own, not into the context's three clause numbers.
// Panel settings must be in place before open, which derives the tokenizer settings from them.
bool applyPreset(shared::ClauseFormat& format, std::string_view preset) {
  return preset.size() == 1 && shared::applyClauseFormatPreset(format, preset[0]);
}

// Members are built in the order the header declares them: panel and report before clauseContext,
// reader before its window goes into context. Reordering those declarations would break this.
ParserRig::ParserRig()
    : clauseContext{panel, report},
      currentClause('1', clauseContext),
      rangeLower('2', clauseContext),
      rangeUpper('3', clauseContext),
      reader(editionLabel),
      context{panel, reader.window(), currentClause, rangeLower, rangeUpper, report} {}

void ParserRig::open(std::string documentBytes) {
  document_ = std::move(documentBytes);
  reader.setTokenizerSettings(input::tokenizerSettingsFor(panel));
  reader.openBytes(document_, "test document");
}

ReferenceReader::ReferenceReader(analysis::ParserContext& context)
    : context_(context), scratch_('9', context.currentClause.context()) {}

std::int16_t ReferenceReader::take() {
  const input::TokenWindow& w = context_.window;
  // As an empty buffer entry of the second pass: no text, the key of the
  // reference context, so that a partial number such as (b) is completed.
  scratch_.text.clear();
  scratch_.level = 0;
  scratch_.textLevel = 0;
  scratch_.key = context_.rangeLower.key;
  return scratch_.recognise(w.currentBracketedText, w.nextText, w.endsParagraph, 0, 0) != 0 ? 1 : 0;
}

shared::FixedText<26> clauseTail(std::string_view clauseText) {
  // The search starts at index 1, so a leading dot is passed over. "4.2(a)" gives ".2(a)"; "5."
  // leaves a lone "." and is refused as too short.
  const std::size_t dot = clauseText.size() > 1 ? clauseText.find('.', 1) : std::string_view::npos;
  if (dot == std::string_view::npos) return {};
  const std::string_view tail = clauseText.substr(dot);
  if (tail.size() < 2 || tail.size() > 10) return {};
  return shared::FixedText<26>(tail);
}

CountingHandler::CountingHandler(analysis::ParserContext& context, bool takesReferences)
    : DocumentParser(context), takesReferences_(takesReferences), references_(context) {}

void CountingHandler::note(std::uint64_t event) {
  ++events;
  // The event number goes in first, then the bytes of the current word, and the state last, so the
  // digest depends on the order of events too.
  std::uint64_t h = digest ^ (event * 0x9E3779B97F4A7C15ull);
  for (const char c : window().currentText.view()) {
    h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
  }
  digest = h * 0x100000001B3ull + static_cast<std::uint64_t>(state);
}

shared::FixedText<26> CountingHandler::subclauseSuffix(std::string_view clauseText) {
  note(8);
  return clauseTail(clauseText);
}

void CountingHandler::annexureHeading(std::string_view name, std::int16_t index) {
  // Index 2 with a five-letter name notes 11 + 2000 + 5 = 2016; the name counts by its length
  // alone.
  note(11 + 1000 * static_cast<std::uint64_t>(index) + name.size());
}

void CountingHandler::annexureReference(std::string_view name, std::int16_t index) {
  note(12 + 1000 * static_cast<std::uint64_t>(index) + name.size());
}

std::int16_t CountingHandler::takeReference() {
  const std::int16_t taken = takesReferences_ ? references_.take() : 0;
  note(15 + 100 * static_cast<std::uint64_t>(taken));
  return taken;
}

}  // namespace qiv::parsertest
