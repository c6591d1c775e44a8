// The tokenizer: the byte classes, the quick path that reads the words lying
// whole in the buffer, and the reading in steps of every other word.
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
  const std::uint8_t* const classes = st.byteClass.data();
  const std::uint32_t textEnd = tokens[0]->textEnd;
  int c = st.lookahead;
  if (c < 0 || static_cast<std::uint32_t>(count) >= textEnd) return 0;

  // The look-ahead byte is examined, and was taken just before `start` when
  // it is a word byte. Every byte from `start` up to `limit` is in the
  // buffer and still examined (below the text end), so that from here on a
  // pointer stands for the byte count: the byte at `p` is taken as byte
  // number count + 1 + (p - start).
  const unsigned char* const start = st.source.pos();
  const unsigned char* const e = st.source.end();
  const unsigned char* const limit =
      start + std::min<std::size_t>(static_cast<std::size_t>(e - start),
                                    textEnd - static_cast<std::uint32_t>(count) - 1);
  const unsigned char* p = start;
  const unsigned char* taken = start;
  // The block test is kept at hand (in registers) for the whole read, and
  // the stretch tested last with it.
  const FlaggedBytes flagged = st.scan.flagged();
  TestedStretch stretch(start);
  std::uint8_t k = classes[c];
  int n = 0;
  for (; n < max; ++n) {
    // The separators before the word, the look-ahead first. Most words
    // follow a single separator that is neither a tab nor a line end; only
    // the others count their separators.
    std::int16_t tabsBefore = 0;
    std::int16_t newlinesBefore = 0;
    if (k == kSeparator && p != limit && classes[*p] == kWordByte) {
      k = kWordByte;
      ++p;
    } else {
      int tabs = 0;
      int newlines = 0;
      while (k != kWordByte && p != limit) {
        tabs += kTabCount[k];
        newlines += kLineEndCount[k];
        k = classes[*p++];
      }
      if (k != kWordByte) break;
      tabsBefore = saturated(tabs);
      newlinesBefore = saturated(newlines);
    }
    // The word's first byte is the one taken last. The rest is one run of
    // word bytes short of the 70th character, ended by a separator, a tab or
    // a line end, all of them before `limit`. Most words end within the
    // stretch tested for the word before.
    const unsigned char* const first = p - 1;
    const unsigned char* q = st.scan.runEndInStretch(flagged, stretch, p, limit);
    if (q == nullptr) {
      const unsigned char* const stop =
          p + std::min<std::size_t>(static_cast<std::size_t>(limit - p), kMaxWord - 2);
      q = st.scan.runEnd(p, stop);
      if (q == stop) break;
    }
    const std::uint8_t after = classes[*q];
    if (after == kIgnored) break;

    // The byte after the word is taken as the look-ahead.
    Token& token = *tokens[n];
    token.byteCount = count + 1 + static_cast<std::int32_t>(q - start);
    token.atEnd = 0;
    token.newlinesBefore = newlinesBefore;
    token.tabsBefore = tabsBefore;
    token.newlineAfter = kLineEndCount[after];
    token.tabsAfter = kTabCount[after];
    setWordTexts(
        token,
        std::string_view(reinterpret_cast<const char*>(first), static_cast<std::size_t>(q - first)),
        st.settings);
    p = taken = q + 1;
    k = after;
  }
  // Up to the look-ahead of the last word read: the separators after it,
  // when they begin no word that the quick path takes, are read again.
  st.source.consumeTo(taken);
  if (taken != start) st.lookahead = taken[-1];
  return n;
}

void DocumentReader::readToken(Token& token) {
  Token* const one[] = {&token};
  if (readTokensAhead(one, 1, token.byteCount) == 0) readTokenInSteps(token);
}

void DocumentReader::readTokenInSteps(Token& token) {
  State& st = *state_;
  ByteSource& source = st.source;
  const auto& classes = st.byteClass;
  const std::uint32_t textEnd = token.textEnd;
  std::uint32_t count = static_cast<std::uint32_t>(token.byteCount);
  int c = st.lookahead;

  // The bytes are scanned in place in the source's buffer. Before it is
  // refilled, the tokens whose texts view it take copies of their own.
  const unsigned char* p = source.pos();
  const unsigned char* e = source.end();
  const auto take = [&]() -> int {
    ++count;
    if (p < e) return *p++;
    source.consumeTo(p);
    window_.keepOwnBytes();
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
  setWordTexts(token, token.ownCopy({raw, static_cast<std::size_t>(n)}), st.settings);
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
  token.raw = word.raw;
  token.bracketedText = word.bracketedText;
  token.text = word.text;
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
