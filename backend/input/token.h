// One word of the document, with the marks stripped from it and counted.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "shared/fixed_text.h"

namespace qiv::input {

/// A word field: at most 70 characters.
using WordText = shared::FixedText<71>;

/// The longest word the tokenizer reads.
inline constexpr std::size_t kMaxWordLength = WordText::kCapacity;  // 70

/// What the tokenizer reads of one word; a new token has empty texts, atEnd 0
/// and all counts 0. The three texts are views of the word as it was
/// collected, each of them a part of it: of the bytes where the word was read
/// (the reader's buffer), or of the token's own copy of them (see Token).
/// The separators counted before the word come apart from the marks after
/// it: that order makes the quick path's stores the cheapest (measured).
struct TokenFields {
  std::uint32_t textEnd = 0;        ///< copy of the reader's text end
  std::int32_t byteCount = 0;       ///< bytes of the file consumed so far, look-ahead included
  std::int16_t newlinesBefore = 0;  ///< line-end bytes among the separators before the word
  std::int16_t tabsBefore = 0;      ///< tab bytes among the separators before the word
  std::string_view raw;             ///< the characters collected, up to the last one kept
  std::string_view bracketedText;   ///< the word with its brackets and quote marks still on
  std::string_view text;            ///< the word as the parser uses it
  std::int16_t start = 0;           ///< index in raw of the first character of text
  std::int16_t last = -1;           ///< index in raw of the last character kept; -1 when none
  std::int16_t atEnd = 0;           ///< the end of the document was reached while reading it
  std::int16_t fullStops = 0;       ///< 1 if a trailing '.' was removed
  std::int16_t openQuotes = 0;      ///< opening quote marks removed from the front
  std::int16_t closeQuotes = 0;     ///< closing quote marks removed from the end
  std::int16_t closeBrackets = 0;   ///< ')' or ']' removed from the end
  std::int16_t punctuation = 0;     ///< 1 if a trailing ',', ';', ':', '?' or '!' was removed
  std::int16_t semicolon = 0;       ///< 1 if that trailing punctuation was a ';'
  std::int16_t newlineAfter = 0;    ///< 1 if the word ended at a line-end byte (13 or 10)
  std::int16_t tabsAfter = 0;       ///< 1 if the word ended at a tab
};

/// A token: its fields, and room for its own copy of the word's bytes. Its
/// texts stay as they are until the token is given other texts; those that
/// view the reader's buffer stay valid until the buffer is refilled, which
/// the reader does only after every token of its window has taken its own
/// copy (`keepOwnBytes`). A copy of a token views its own copy of the bytes
/// that the token holds itself, and the same bytes as the token otherwise.
struct Token : TokenFields {
  Token() = default;
  Token(const Token& other);
  Token& operator=(const Token& other);

  /// Copies `word` (at most kMaxWordLength bytes) into the token's own bytes
  /// and returns a view of the copy.
  std::string_view ownCopy(std::string_view word);
  /// Makes the texts views of the token's own copy of the bytes they view,
  /// when they do not view it already. The texts must lie within one word
  /// of at most kMaxWordLength bytes, as the reader's do.
  void keepOwnBytes();

 private:
  // Gives this token `other`'s own bytes, and moves the texts that view them.
  void takeBytesOf(const Token& other);
  std::array<char, kMaxWordLength> own_{};
};

}  // namespace qiv::input
