// The tokenizer's texts of a word, shared by its quick path and its steps:
// the word as collected, stripped of its marks into the token's fields.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "backend/input/document_reader.h"
#include "backend/input/reader_state.h"
#include "backend/input/token.h"
#include "backend/input/word_marks.h"

namespace qiv::input {

inline constexpr int kMaxWord = static_cast<int>(WordText::kCapacity);  // 70

/// The 16-bit counts stop at their largest value rather than wrap to 0 after
/// 65536 line ends or tabs.
inline std::int16_t saturated(int n) { return static_cast<std::int16_t>(n < 32767 ? n : 32767); }

/// Gives `token` the texts and mark counts of `collected`, a word with a mark
/// to strip at one of its ends.
void setMarkedWordTexts(Token& token, std::string_view collected,
                        const TokenizerSettings& settings);

/// Gives `token` the texts and mark counts of the word `collected`, of which
/// `readable` bytes from its start may be read.
inline void setWordTexts(Token& token, std::string_view collected, std::size_t readable,
                         const TokenizerSettings& settings) {
  if (!hasNoMarks(collected)) {
    setMarkedWordTexts(token, collected, settings);
    return;
  }
  // Most words: nothing to strip, the three texts are the word. A fixed
  // number of bytes is copied whatever the word's length, which takes a
  // move or a few, and each field is cut to the word; that costs less than
  // copies of a length known only now. A short word, as most are, takes 16
  // bytes into each field; a longer one a word field's worth into `raw`,
  // which is then copied whole.
  token.punctuation = token.semicolon = token.fullStops = token.openQuotes = 0;
  token.closeQuotes = token.closeBrackets = 0;
  token.start = 0;
  token.last = static_cast<std::int16_t>(collected.size() - 1);
  constexpr std::size_t kShort = 16;
  if (collected.size() < kShort && readable >= kShort) {
    const std::string_view bytes(collected.data(), kShort);
    for (WordText* field : {&token.raw, &token.bracketedText, &token.text}) {
      field->assign(bytes);
      field->truncate(collected.size());
    }
    return;
  }
  if (readable >= WordText::kCapacity) {
    token.raw.assign(std::string_view(collected.data(), WordText::kCapacity));
    token.raw.truncate(collected.size());
  } else {
    token.raw.assign(collected);
  }
  token.bracketedText = token.raw;
  token.text = token.raw;
}

}  // namespace qiv::input
