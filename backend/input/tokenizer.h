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
  if (!hasNoMarks(collected)) {
    setMarkedWordTexts(token, collected, settings);
    return;
  }
  // Most words: nothing to strip, the three texts are the word.
  token.punctuation = token.semicolon = token.fullStops = token.openQuotes = 0;
  token.closeQuotes = token.closeBrackets = 0;
  token.start = 0;
  token.last = static_cast<std::int16_t>(collected.size() - 1);
  token.raw = token.bracketedText = token.text = collected;
}

}  // namespace qiv::input
