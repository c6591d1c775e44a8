// One word of the document, with the marks stripped from it and counted.
#pragma once

#include <cstdint>

#include "shared/fixed_text.h"

namespace qiv::input {

/// A word field: at most 70 characters.
using WordText = shared::FixedText<71>;

/// One word as the tokenizer reads it. Fields in the order the tokenizer keeps
/// them; a new token has empty texts, atEnd 0 and all counts 0.
struct Token {
  std::uint32_t textEnd = 0;        ///< copy of the reader's text end
  std::int32_t byteCount = 0;       ///< bytes of the file consumed so far, look-ahead included
  std::int16_t start = 0;           ///< index in raw of the first character of text
  std::int16_t last = -1;           ///< index in raw of the last character kept; -1 when none
  WordText raw;                     ///< the characters collected for the word
  WordText bracketedText;           ///< the word with its brackets and quote marks still on
  std::int16_t atEnd = 0;           ///< the end of the document was reached while reading it
  WordText text;                    ///< the word as the parser uses it
  std::int16_t fullStops = 0;       ///< 1 if a trailing '.' was removed
  std::int16_t openQuotes = 0;      ///< opening quote marks removed from the front
  std::int16_t closeQuotes = 0;     ///< closing quote marks removed from the end
  std::int16_t closeBrackets = 0;   ///< ')' or ']' removed from the end
  std::int16_t punctuation = 0;     ///< 1 if a trailing ',', ';', ':', '?' or '!' was removed
  std::int16_t semicolon = 0;       ///< 1 if that trailing punctuation was a ';'
  std::int16_t newlineAfter = 0;    ///< 1 if the word ended at a line-end byte (13 or 10)
  std::int16_t newlinesBefore = 0;  ///< line-end bytes among the separators before the word
  std::int16_t tabsBefore = 0;      ///< tab bytes among the separators before the word
  std::int16_t tabsAfter = 0;       ///< 1 if the word ended at a tab
};

}  // namespace qiv::input
