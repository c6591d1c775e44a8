// The tokenizer: the byte classes, and the general reading of a word, which
// the quick path of tokenizer.h leaves to it.
#include "backend/input/tokenizer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "backend/input/document_reader.h"
#include "backend/input/reader_state.h"
#include "backend/input/word_marks.h"
#include "backend/input/word_scan.h"

namespace qiv::input {

void DocumentReader::buildByteClasses() {
  auto& classes = state_->byteClass;
  const TokenizerSettings& s = state_->settings;
  classes.fill(kWordByte);
  // Ignore characters are compared with the document's bytes as unsigned
  // bytes: the control panel keeps a character of 128 or more sign-extended.
  // They are dropped only where no class below claims the byte.
  for (const int ignore : {s.ignoreChar1 & 0xFF, s.ignoreChar2 & 0xFF}) {
    if (ignore != 0) classes[ignore] = kIgnored;
  }
  for (const int b : {0, 32, 160, 255}) classes[b] = kSeparator;
  // With quote type 1 the apostrophe and the grave accent are the quote marks
  // themselves, so they stay in the word and are stripped from its ends.
  const ByteClass quoteClass = s.quoteType == 1 ? kWordByte : kSeparator;
  classes['\''] = quoteClass;
  classes['`'] = quoteClass;
  classes[12] = kFormFeed;
  classes['\t'] = kTab;
  classes['\n'] = kLineEnd;
  classes['\r'] = kLineEnd;
  std::array<bool, 256> collected{};
  for (std::size_t b = 0; b < collected.size(); ++b) {
    collected[b] = classes[b] == kWordByte || classes[b] == kFormFeed;
  }
  state_->scan = WordScan(collected);
}

int DocumentReader::readTokensAhead(Token* const* tokens, int max, std::int32_t count) {
  State& st = *state_;
  const unsigned char* const e = st.source.end();
  Cursor at{st.source.pos(), static_cast<std::uint32_t>(count), st.lookahead};
  int n = 0;
  while (n < max && readQuickly(st, e, at, *tokens[n])) ++n;
  st.source.consumeTo(at.p);
  st.lookahead = at.lookahead;
  return n;
}

void DocumentReader::readTokenInSteps(Token& token) {
  State& st = *state_;
  ByteSource& source = st.source;
  const auto& classes = st.byteClass;
  const std::uint32_t textEnd = token.textEnd;
  std::uint32_t count = static_cast<std::uint32_t>(token.byteCount);
  int c = st.lookahead;

  // The bytes are scanned in place in the source's buffer.
  const unsigned char* p = source.pos();
  const unsigned char* e = source.end();
  const auto take = [&]() -> int {
    ++count;
    if (p < e) return *p++;
    source.consumeTo(p);
    const int b = source.refill();
    p = source.pos();
    e = source.end();
    return b;
  };

  // The separators before the word.
  int tabsBefore = 0;
  int newlinesBefore = 0;
  while (c >= 0 && count < textEnd) {
    const std::uint8_t k = classes[c];
    if (k == kWordByte) break;
    if (k == kTab) {
      ++tabsBefore;
    } else if (k == kLineEnd) {
      ++newlinesBefore;
    }
    c = take();
  }

  // The word. The byte that ends it stays in the look-ahead.
  std::int16_t newlineAfter = 0;
  std::int16_t tabsAfter = 0;
  const auto endsAt = [&](std::uint8_t k) {
    tabsAfter = k == kTab ? 1 : 0;
    newlineAfter = k == kLineEnd ? 1 : 0;
  };
  // The bytes after the one taken last that may be taken as one run: as far
  // as each is still examined (below the text end) and the word, holding
  // `n`, has room for it short of the 70th character, which is taken alone.
  const auto runStop = [&](int n) {
    return p + std::min<std::size_t>({static_cast<std::size_t>(e - p),
                                      static_cast<std::size_t>(textEnd - count - 1),
                                      static_cast<std::size_t>(kMaxWord - 1 - n)});
  };

  // The word is collected run by run, dropping ignored bytes and refilling
  // the buffer as it goes.
  char raw[kMaxWord];
  int n = 0;
  while (c >= 0 && count < textEnd) {
    const std::uint8_t k = classes[c];
    if (k == kWordByte || k == kFormFeed) {
      raw[n++] = static_cast<char>(c);
      // A word is cut at 70 characters; the 70th is not taken, so the next
      // word starts with it again.
      if (n == kMaxWord) break;
      const unsigned char* const q = st.scan.runEnd(p, runStop(n));
      std::memcpy(raw + n, p, static_cast<std::size_t>(q - p));
      n += static_cast<int>(q - p);
      count += static_cast<std::uint32_t>(q - p);
      p = q;
    } else if (k != kIgnored) {
      endsAt(k);
      break;
    }
    c = take();
  }
  source.consumeTo(p);
  st.lookahead = c;
  finishToken(token, count, c, newlinesBefore, tabsBefore, newlineAfter, tabsAfter);
  setWordTexts(token, {raw, static_cast<std::size_t>(n)}, sizeof raw, st.settings);
}

void setMarkedWordTexts(Token& token, std::string_view collected,
                        const TokenizerSettings& settings) {
  const QuoteMarks quotes{static_cast<char>(settings.openQuote),
                          static_cast<char>(settings.closeQuote), settings.quoteType == 1};
  const StrippedWord word = stripMarks(collected, quotes, settings.modernRules);
  token.punctuation = word.punctuation;
  token.semicolon = word.semicolon;
  token.fullStops = word.fullStops;
  token.openQuotes = word.openQuotes;
  token.closeQuotes = word.closeQuotes;
  token.closeBrackets = word.closeBrackets;
  token.start = word.start;
  token.last = word.last;
  token.raw.assign(word.raw);
  token.bracketedText.assign(word.bracketedText);
  token.text.assign(word.text);
}

void DocumentReader::finishToken(Token& token, std::uint32_t count, int lookahead,
                                 int newlinesBefore, int tabsBefore, std::int16_t newlineAfter,
                                 std::int16_t tabsAfter) {
  token.byteCount = static_cast<std::int32_t>(count);
  token.atEnd = lookahead < 0 || count >= token.textEnd ? 1 : 0;
  if (token.atEnd != 0) checkUnchangedAtEnd();
  token.newlinesBefore = saturated(newlinesBefore);
  token.tabsBefore = saturated(tabsBefore);
  token.newlineAfter = newlineAfter;
  token.tabsAfter = tabsAfter;
}

}  // namespace qiv::input
