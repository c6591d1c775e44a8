// Opening and rewinding the document, and the reader's messages.
#include "backend/input/document_reader.h"

#include "backend/input/reader_state.h"
#include "backend/input/word_header.h"
#include "shared/run_ended.h"

namespace qiv::input {

namespace {

[[noreturn]] void endWithHeaderAnswer(HeaderAnswer answer, const std::string& path) {
  if (answer == HeaderAnswer::NotRecognised) {
    shared::QivfinishStatus("Not a recognised MS Word document");
  }
  shared::QivfinishStatus(path + " is empty\n");
}

bool sameHeader(const HeaderFacts& a, const HeaderFacts& b) {
  return a.answer == b.answer && a.fileKind == b.fileKind && a.textEnd == b.textEnd &&
         a.textStart == b.textStart;
}

}  // namespace

TokenizerSettings tokenizerSettingsFor(const shared::ControlPanel& panel) {
  const shared::QuoteCharacters quotes = shared::quoteCharacters(panel.quoteType);
  TokenizerSettings settings;
  settings.quoteType = panel.quoteType;
  settings.openQuote = quotes.open;
  settings.closeQuote = quotes.close;
  settings.ignoreChar1 = panel.ignoreChar1;
  settings.ignoreChar2 = panel.ignoreChar2;
  settings.modernRules = panel.modernRules();
  return settings;
}

DocumentReader::DocumentReader(shared::FixedText<10>& editionLabel)
    : state_(std::make_unique<State>()) {
  window_.reader_ = this;
  window_.windowEnded = 0;
  textEnd_ = 0;
  editionLabel.assign("MSW");
  buildByteClasses();
}

DocumentReader::~DocumentReader() = default;

void DocumentReader::setTokenizerSettings(const TokenizerSettings& settings) {
  state_->settings = settings;
  buildByteClasses();
}

const TokenizerSettings& DocumentReader::tokenizerSettings() const { return state_->settings; }

void DocumentReader::open(const std::string& path) {
  state_->path = path;
  if (!state_->source.openFile(path)) shared::QivfinishStatus("can't find " + path + "\n");
  recognise();
  state_->hasIdentity = state_->source.identity(state_->identity);
  state_->restarted = state_->endChecked = false;
  resetTokenCounts();
  window_.prime();
}

void DocumentReader::openBytes(std::string_view bytes, const std::string& name) {
  state_->path = name;
  state_->source.openMemory(bytes);
  recognise();
  state_->hasIdentity = false;
  state_->restarted = state_->endChecked = false;
  resetTokenCounts();
  window_.prime();
}

void DocumentReader::restart() {
  State& st = *state_;
  if (!st.source.isOpen() || !st.source.rewind()) {
    shared::QivfinishStatus("can't restart for pass 2");
  }
  // Pass 2 must see the bytes pass 1 saw: a file that changed in between
  // cannot be restarted.
  ByteSource::Identity now;
  if (st.hasIdentity && (!st.source.identity(now) || !(now == st.identity))) {
    shared::QivfinishStatus("can't restart for pass 2");
  }
  window_.windowEnded = 0;
  const HeaderFacts opened = st.opened;
  recognise();
  if (!sameHeader(st.opened, opened)) shared::QivfinishStatus("can't restart for pass 2");
  st.restarted = true;
  st.endChecked = false;
  resetTokenCounts();
  window_.prime();
}

void DocumentReader::checkUnchangedAtEnd() {
  State& st = *state_;
  if (!st.restarted || !st.hasIdentity || st.endChecked) return;
  st.endChecked = true;
  // A file changed while pass 2 read it gave pass 2 other bytes than pass 1:
  // the run cannot be completed on the document it began with.
  ByteSource::Identity now;
  if (!st.source.identity(now) || !(now == st.identity)) {
    shared::QivfinishStatus("can't restart for pass 2");
  }
}

void DocumentReader::recognise() {
  State& st = *state_;
  const HeaderFacts facts = recogniseHeader(st.source);
  st.opened = facts;
  fileKind_ = facts.fileKind;
  textEnd_ = facts.textEnd;
  textStart_ = facts.textStart;
  if (facts.answer != HeaderAnswer::Recognised) endWithHeaderAnswer(facts.answer, st.path);
  // Nothing at or after the text end is ever read.
  st.source.setLimit(facts.textEnd);
}

void DocumentReader::resetTokenCounts() {
  // No token goes on viewing the bytes of a document read before.
  for (Token& token : window_.tokens_) {
    token = Token{};
    token.byteCount = textStart_;
    token.textEnd = textEnd_;
  }
}

std::string examinedText(const std::string& path) {
  ByteSource source;
  if (!source.openFile(path)) shared::QivfinishStatus("can't find " + path + "\n");
  const HeaderFacts facts = recogniseHeader(source);
  if (facts.answer != HeaderAnswer::Recognised) endWithHeaderAnswer(facts.answer, path);
  std::string text;
  // The byte just before the text end is read but never examined.
  if (facts.textEnd < 1) return text;
  source.setLimit(facts.textEnd - 1);
  for (int c = source.next(); c >= 0; c = source.next()) text.push_back(static_cast<char>(c));
  return text;
}

}  // namespace qiv::input
