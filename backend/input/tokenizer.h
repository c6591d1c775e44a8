// The tokenizer's texts of a word, shared by its quick path and its steps:
// views of the word as collected, stripped of its marks.
#pragma once

#include <cstdint>
#include <string_view>

#include "backend/input/document_reader.h"
#include "backend/input/reader_state.h"
#include "backend/input/token.h"
#include "backend/input/word_marks.h"

namespace qiv::input {

inline constexpr int kMaxWord = static_cast<int>(kMaxWordLength);  // 70

/// The 16-bit counts stop at their largest value rather than wrap to 0 after
/// 65536 line ends or tabs.
inline std::int16_t saturated(int n) { return static_cast<std::int16_t>(n < 32767 ? n : 32767); }

/// Gives `token` the texts and mark counts of `collected`, a word with a mark
/// to strip at one of its ends.
void setMarkedWordTexts(Token& token, std::string_view collected,
                        const TokenizerSettings& settings);

/// Gives `token` the texts and mark counts of the word `collected`: views of
/// it, which must stay as they are while the token shows them.
inline void setWordTexts(Token& token, std::string_view collected,
                         const TokenizerSettings& settings) {
  // Each text is given its view itself, not the text given it just before:
  // a text read back just after it was stored costs a stall.
  token.openQuotes = token.closeQuotes = token.closeBrackets = 0;
  token.start = 0;
  if (hasNoMarks(collected)) {
    // Most words: nothing to strip, the three texts are the word.
    token.punctuation = token.semicolon = token.fullStops = 0;
    token.last = static_cast<std::int16_t>(collected.size() - 1);
    token.raw = collected;
    token.bracketedText = collected;
    token.text = collected;
    return;
  }
  // The commonest marks: one full stop or punctuation mark after a letter or
  // digit ("said," "1.2."), on a word that begins with one. Nothing else can
  // be stripped from such a word; the full stop goes after the text with its
  // brackets is taken, the punctuation before.
  const std::size_t n = collected.size();
  const char last = collected.back();
  if (n >= 2 && kMarkFreeEnd[static_cast<unsigned char>(collected.front())] &&
      kMarkFreeEnd[static_cast<unsigned char>(collected[n - 2])]) {
    const std::string_view kept = collected.substr(0, n - 1);
    if (last == '.') {
      token.punctuation = token.semicolon = 0;
      token.fullStops = 1;
      token.last = static_cast<std::int16_t>(n - 2);
      token.raw = kept;
      token.text = kept;
      token.bracketedText = collected;
      return;
    }
    if (last == ',' || last == ';' || last == ':' || last == '?' || last == '!') {
      token.punctuation = 1;
      token.semicolon = last == ';' ? 1 : 0;
      token.fullStops = 0;
      token.last = static_cast<std::int16_t>(n - 2);
      token.raw = kept;
      token.bracketedText = kept;
      token.text = kept;
      return;
    }
  }
  setMarkedWordTexts(token, collected, settings);
}

}  // namespace qiv::input
