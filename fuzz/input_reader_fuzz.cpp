// Arbitrary bytes as a document: the first bytes choose the tokenizer's
// settings, the rest is the file. Both passes must read to the end and give
// the same words, from memory and from a file alike; anything else aborts.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "backend/input/document_reader.h"
#include "shared/control_panel.h"
#include "shared/run_ended.h"

namespace {

using qiv::input::DocumentReader;
using qiv::input::Token;
using qiv::input::TokenWindow;

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "input_reader_fuzz: %s\n", what);
    std::abort();
  }
}

// Everything a pass delivers, every word with all its fields one after the
// other, and the status when the run ended instead.
struct Pass {
  std::string words;
  std::string status;
  bool operator==(const Pass&) const = default;
};

void append(std::string& out, const Token& t) {
  for (const auto* text : {&t.raw, &t.bracketedText, &t.text}) {
    out += *text;
    out += '\x01';
  }
  for (const std::int16_t n :
       {t.fullStops, t.openQuotes, t.closeQuotes, t.closeBrackets, t.punctuation, t.newlineAfter,
        t.newlinesBefore, t.tabsBefore, t.tabsAfter, t.start, t.last}) {
    out += static_cast<char>(n & 0xFF);
    out += static_cast<char>((n >> 8) & 0xFF);
  }
}

void readPass(TokenWindow& w, Pass& pass) {
  while (w.advance() != 0) {
    const Token& current = w.slot(1);
    check(current.atEnd == 0, "an atEnd token became the current word");
    check(current.raw.size() <= 70 && current.text.size() <= current.raw.size(), "word too long");
    check(w.currentText == current.text && w.nextText == w.slot(2).text, "view out of step");
    for (int i = 0; i < TokenWindow::kSlots; ++i) {
      for (int j = i + 1; j < TokenWindow::kSlots; ++j)
        check(&w.slot(i) != &w.slot(j), "slots share a token");
    }
    append(pass.words, current);
  }
}

// Both passes over one reader, from `open` on.
template <typename Open>
std::pair<Pass, Pass> bothPasses(const qiv::input::TokenizerSettings& settings, Open open) {
  qiv::shared::FixedText<10> edition;
  DocumentReader reader(edition);
  reader.setTokenizerSettings(settings);
  Pass first, second;
  try {
    open(reader);
    readPass(reader.window(), first);
  } catch (const qiv::shared::RunEnded& ended) {
    first.status = ended.status();
    return {first, first};
  }
  try {
    reader.restart();
    readPass(reader.window(), second);
  } catch (const qiv::shared::RunEnded& ended) {
    second.status = ended.status();
  }
  return {first, second};
}

std::string tempPath() {
  const char* base = std::getenv("TMPDIR");
  return std::string(base != nullptr ? base : "/tmp") + "/input_reader_fuzz." +
         std::to_string(::getpid()) + ".doc";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5) return 0;
  // Byte 0: the quote type, and whether the quote characters are the quote
  // type's or bytes 3 and 4; bytes 1 and 2: the ignore characters as the
  // control panel keeps them, sign-extended.
  qiv::input::TokenizerSettings settings;
  settings.quoteType = static_cast<std::int16_t>(data[0] & 3);
  const qiv::shared::QuoteCharacters quotes = qiv::shared::quoteCharacters(settings.quoteType);
  const bool ownQuotes = (data[0] & 4) != 0;
  settings.openQuote = ownQuotes ? data[3] : quotes.open;
  settings.closeQuote = ownQuotes ? data[4] : quotes.close;
  settings.ignoreChar1 = static_cast<std::int16_t>(static_cast<std::int8_t>(data[1]));
  settings.ignoreChar2 = static_cast<std::int16_t>(static_cast<std::int8_t>(data[2]));
  const std::string_view document(reinterpret_cast<const char*>(data) + 5, size - 5);

  const auto inMemory =
      bothPasses(settings, [&](DocumentReader& r) { r.openBytes(document, "fuzz.doc"); });
  check(inMemory.first == inMemory.second, "pass 2 differs from pass 1 (memory)");

  static const std::string path = tempPath();
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(document.data(), 1, document.size(), f);
    std::fclose(f);
    auto fromFile = bothPasses(settings, [&](DocumentReader& r) { r.open(path); });
    check(fromFile.first == fromFile.second, "pass 2 differs from pass 1 (file)");
    // The messages name the path: the file's name stands for it in memory.
    for (Pass* pass : {&fromFile.first, &fromFile.second}) {
      const std::size_t at = pass->status.find(path);
      if (at != std::string::npos) pass->status.replace(at, path.size(), "fuzz.doc");
    }
    check(fromFile.first == inMemory.first, "a file and memory read differently");
    std::remove(path.c_str());
  }
  return 0;
}
