// The tokenizer: cuts the text bytes into words, counting the tabs and line
// ends around each, and hands each word to the mark stripping.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "backend/input/document_reader.h"
#include "backend/input/reader_state.h"
#include "backend/input/word_marks.h"

namespace qiv::input {

namespace {

constexpr int kMaxWord = static_cast<int>(WordText::kCapacity);  // 70

// The 16-bit counts stop at their largest value rather than wrap to 0 after
// 65536 line ends or tabs.
std::int16_t saturated(int n) { return static_cast<std::int16_t>(n < 32767 ? n : 32767); }

}  // namespace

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
}

void DocumentReader::readToken(Token& token) {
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
  char raw[kMaxWord];
  int n = 0;
  std::int16_t newlineAfter = 0;
  std::int16_t tabsAfter = 0;
  while (c >= 0 && count < textEnd) {
    const std::uint8_t k = classes[c];
    if (k == kWordByte || k == kFormFeed) {
      raw[n++] = static_cast<char>(c);
      // A word is cut at 70 characters; the 70th is not taken, so the next
      // word starts with it again.
      if (n == kMaxWord) break;
      // The word bytes that follow in the buffer are taken in one run, as
      // far as each of them is still examined (below the text end) and the
      // word has room for it short of the 70th character, which the loop
      // handles.
      const std::size_t room = std::min<std::size_t>({static_cast<std::size_t>(e - p),
                                                      static_cast<std::size_t>(textEnd - count - 1),
                                                      static_cast<std::size_t>(kMaxWord - 1 - n)});
      const unsigned char* const stop = p + room;
      const unsigned char* q = p;
      while (q < stop) {
        const std::uint8_t kq = classes[*q];
        if (kq != kWordByte && kq != kFormFeed) break;
        raw[n++] = static_cast<char>(*q++);
      }
      count += static_cast<std::uint32_t>(q - p);
      p = q;
    } else if (k != kIgnored) {
      if (k == kTab) {
        tabsAfter = 1;
      } else if (k == kLineEnd) {
        newlineAfter = 1;
      }
      break;
    }
    c = take();
  }
  source.consumeTo(p);
  st.lookahead = c;

  token.byteCount = static_cast<std::int32_t>(count);
  token.atEnd = c < 0 || count >= textEnd ? 1 : 0;
  if (token.atEnd != 0) checkUnchangedAtEnd();
  token.newlinesBefore = saturated(newlinesBefore);
  token.tabsBefore = saturated(tabsBefore);
  token.newlineAfter = newlineAfter;
  token.tabsAfter = tabsAfter;

  const std::string_view collected(raw, static_cast<std::size_t>(n));
  if (hasNoMarks(collected)) {
    // Most words: nothing to strip, the three texts are the word. One copy
    // is made and the field copied whole twice, which costs less than
    // three copies of a length known only now.
    token.punctuation = token.semicolon = token.fullStops = token.openQuotes = 0;
    token.closeQuotes = token.closeBrackets = 0;
    token.start = 0;
    token.last = static_cast<std::int16_t>(n - 1);
    token.raw.assign(collected);
    token.bracketedText = token.raw;
    token.text = token.raw;
    return;
  }
  const QuoteMarks quotes{static_cast<char>(st.settings.openQuote),
                          static_cast<char>(st.settings.closeQuote), st.settings.quoteType == 1};
  const StrippedWord word = stripMarks(collected, quotes, st.settings.modernRules);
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

}  // namespace qiv::input
