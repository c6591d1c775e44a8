// The tokenizer's quick path, in line where words are read: a word that lies
// whole in the buffer, after separators in the buffer, ending at a separator
// below the text end. Every other word is read in steps.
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

inline bool DocumentReader::readQuickly(const State& st, const unsigned char* e, Cursor& at,
                                        Token& token) {
  const auto& classes = st.byteClass;
  const std::uint32_t textEnd = token.textEnd;
  std::uint32_t count = at.count;
  int c = at.lookahead;
  const unsigned char* p = at.p;

  // The separators before the word; nothing is kept until the word is known
  // to take the quick path, so that the steps can start over.
  int tabsBefore = 0;
  int newlinesBefore = 0;
  for (;;) {
    if (c < 0 || count >= textEnd) return false;
    const std::uint8_t k = classes[static_cast<std::size_t>(c)];
    if (k == kWordByte) break;
    tabsBefore += k == kTab ? 1 : 0;
    newlinesBefore += k == kLineEnd ? 1 : 0;
    if (p == e) return false;
    c = *p++;
    ++count;
  }

  // The word's first byte is the one taken last. The rest is one run of
  // word bytes, each of them still examined (below the text end), short of
  // the 70th character, and ended by a separator, a tab or a line end.
  const unsigned char* const first = p - 1;
  const unsigned char* const stop =
      p + std::min<std::size_t>({static_cast<std::size_t>(e - p),
                                 static_cast<std::size_t>(textEnd - count - 1),
                                 static_cast<std::size_t>(kMaxWord - 2)});
  const unsigned char* const q = st.scan.runEnd(p, stop);
  if (q == stop) return false;
  const std::uint8_t k = classes[*q];
  if (k == kIgnored) return false;

  // The byte after the word is taken as the look-ahead; it is examined, so
  // the text has not ended.
  at.count = count + static_cast<std::uint32_t>(q - p) + 1;
  at.lookahead = *q;
  at.p = q + 1;
  token.byteCount = static_cast<std::int32_t>(at.count);
  token.atEnd = 0;
  token.newlinesBefore = saturated(newlinesBefore);
  token.tabsBefore = saturated(tabsBefore);
  token.newlineAfter = k == kLineEnd ? 1 : 0;
  token.tabsAfter = k == kTab ? 1 : 0;
  setWordTexts(
      token,
      std::string_view(reinterpret_cast<const char*>(first), static_cast<std::size_t>(q - first)),
      static_cast<std::size_t>(e - first), st.settings);
  return true;
}

inline void DocumentReader::readToken(Token& token) {
  State& st = *state_;
  Cursor at{st.source.pos(), static_cast<std::uint32_t>(token.byteCount), st.lookahead};
  if (!readQuickly(st, st.source.end(), at, token)) return readTokenInSteps(token);
  st.source.consumeTo(at.p);
  st.lookahead = at.lookahead;
}

}  // namespace qiv::input
