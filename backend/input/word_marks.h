// Stripping the marks that cling to a word: trailing punctuation, an index
// entry marker, brackets, quote marks and a final full stop, each counted.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace qiv::input {

/// The quote characters taken from a word's ends. With `pairedSingles` (the
/// quote type whose marks are the grave accent and the apostrophe) each end
/// also gives up the other mark of the pair, so that `x' and 'x' lose both.
struct QuoteMarks {
  char open = '"';
  char close = '"';
  bool pairedSingles = false;
};

/// A word with its marks stripped. The three texts are views into the word
/// given to `stripMarks` and are valid as long as it is.
struct StrippedWord {
  std::string_view raw;            ///< the word up to its last kept character
  std::string_view bracketedText;  ///< without trailing punctuation and entry marker
  std::string_view text;           ///< the word as the parser uses it
  std::int16_t start = 0;          ///< index in the word of text's first character
  std::int16_t last = -1;          ///< index of the last character kept; -1 when none
  std::int16_t punctuation = 0;    ///< 1 if a trailing ',', ';', ':', '?' or '!' went
  std::int16_t semicolon = 0;      ///< 1 if that trailing punctuation was a ';'
  std::int16_t fullStops = 0;      ///< 1 if a trailing '.' went
  std::int16_t openQuotes = 0;     ///< opening quote marks taken from the front
  std::int16_t closeQuotes = 0;    ///< closing quote marks taken from the end
  std::int16_t closeBrackets = 0;  ///< ')' or ']' taken from the end, at most 4
};

/// The bytes a word may begin and end with and keep every mark: the ASCII
/// letters and digits.
inline constexpr std::array<bool, 256> kMarkFreeEnd = [] {
  std::array<bool, 256> ends{};
  for (int c = 0; c < 256; ++c) {
    ends[static_cast<std::size_t>(c)] =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  }
  return ends;
}();

/// True when `word` begins and ends with an ASCII letter or digit, as most
/// words do: `stripMarks` takes nothing from such a word.
constexpr bool hasNoMarks(std::string_view word) {
  return !word.empty() && kMarkFreeEnd[static_cast<unsigned char>(word.front())] &&
         kMarkFreeEnd[static_cast<unsigned char>(word.back())];
}

/// Strips `word` (at most 70 characters, as the tokenizer cuts it). The two
/// ends are worked independently, so one character can be taken from both:
/// a lone '"' counts as an opening and a closing quote mark. With
/// `modernRules` the marks of today's typing hide nothing: a dash or em dash
/// run on to a word goes first ("(7)—", "means—"), and a full stop just
/// inside or just outside a closing quote mark ("Term." and "Term".) goes
/// with the quote mark.
StrippedWord stripMarks(std::string_view word, const QuoteMarks& quotes, bool modernRules = false);

}  // namespace qiv::input
