// Helpers for the input tests: reading every word of a document, describing a
// word in one short string, ending-status capture, and a plain second
// tokenizer to check the real one against.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/input/document_reader.h"
#include "backend/input/token.h"
#include "shared/fixed_text.h"
#include "shared/run_ended.h"

namespace qiv::input::test {

/// One word with everything the tokenizer keeps about it.
struct Word {
  std::string raw;
  std::string bracketed;
  std::string text;
  int fullStops = 0;
  int openQuotes = 0;
  int closeQuotes = 0;
  int closeBrackets = 0;
  int punctuation = 0;
  int newlineAfter = 0;
  int newlinesBefore = 0;
  int tabsBefore = 0;
  int tabsAfter = 0;
  bool operator==(const Word&) const = default;
};

Word wordOf(const Token& token);

/// "text", then "{bracketed}" when that differs, then ":" and the non-zero
/// marks: fs (full stop), oqN, cqN, cbN, p (punctuation), nl (newline after),
/// nbN (newlines before), tbN (tabs before), ta (tab after).
std::string describe(const Word& word);
/// The words joined by " | ".
std::string describe(const std::vector<Word>& words);

/// Advances the reader's window to the end, collecting each current word.
std::vector<Word> deliveredWords(DocumentReader& reader);

/// The status text when `action` ends the run, nothing when it returns.
template <typename F>
std::optional<std::string> endStatus(F&& action) {
  try {
    action();
  } catch (const shared::RunEnded& ended) {
    return ended.status();
  }
  return std::nullopt;
}

/// The words the tokenizer must deliver when exactly `examined` is the
/// stretch of text it examines: a plain, slow reading of the word rules.
std::vector<Word> referenceWords(std::string_view examined, const TokenizerSettings& settings);

/// Settings for a quote type, with its quote characters and two ignore
/// characters (as the control panel keeps them, sign-extended).
TokenizerSettings settingsFor(int quoteType, int ignoreChar1 = 0, int ignoreChar2 = 0);

/// A reader with its edition label, for tests.
struct TestReader {
  shared::FixedText<10> edition;
  DocumentReader reader{edition};
};

}  // namespace qiv::input::test
