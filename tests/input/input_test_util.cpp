// Helpers for the input tests, and the second tokenizer.
#include "tests/input/input_test_util.h"

#include <cstring>

#include "shared/control_panel.h"

namespace qiv::input::test {

// Makes owned strings of the token's three texts, so that a Word keeps them after the window has
// moved on.
Word wordOf(const Token& t) {
  Word w;
  w.raw = std::string(t.raw);
  w.bracketed = std::string(t.bracketedText);
  w.text = std::string(t.text);
  w.fullStops = t.fullStops;
  w.openQuotes = t.openQuotes;
  w.closeQuotes = t.closeQuotes;
  w.closeBrackets = t.closeBrackets;
  w.punctuation = t.punctuation;
  w.newlineAfter = t.newlineAfter;
  w.newlinesBefore = t.newlinesBefore;
  w.tabsBefore = t.tabsBefore;
  w.tabsAfter = t.tabsAfter;
  return w;
}

// The word (a). gives a{(a).}:fs,cb1. raw is left out, and fs, p, nl and ta show no count, so
// unequal words can share a description; compare the Words themselves where that matters.
std::string describe(const Word& w) {
  std::string out = w.text;
  if (w.bracketed != w.text) out += "{" + w.bracketed + "}";
  std::string marks;
  const auto mark = [&](bool on, const std::string& name) {
    if (!on) return;
    if (!marks.empty()) marks += ",";
    marks += name;
  };
  mark(w.fullStops != 0, "fs");
  mark(w.openQuotes != 0, "oq" + std::to_string(w.openQuotes));
  mark(w.closeQuotes != 0, "cq" + std::to_string(w.closeQuotes));
  mark(w.closeBrackets != 0, "cb" + std::to_string(w.closeBrackets));
  mark(w.punctuation != 0, "p");
  mark(w.newlineAfter != 0, "nl");
  mark(w.newlinesBefore != 0, "nb" + std::to_string(w.newlinesBefore));
  mark(w.tabsBefore != 0, "tb" + std::to_string(w.tabsBefore));
  mark(w.tabsAfter != 0, "ta");
  if (!marks.empty()) out += ":" + marks;
  return out;
}

std::string describe(const std::vector<Word>& words) {
  std::string out;
  for (const Word& w : words) {
    if (!out.empty()) out += " | ";
    out += describe(w);
  }
  return out;
}

// Slot 1 holds the current word after each advance, and a result of 0 ends the loop. The window is
// left at its end, so the reader needs a restart before the words can be read again.
std::vector<Word> deliveredWords(DocumentReader& reader) {
  std::vector<Word> words;
  while (reader.window().advance() != 0) words.push_back(wordOf(reader.window().slot(1)));
  return words;
}

TokenizerSettings settingsFor(int quoteType, int ignoreChar1, int ignoreChar2) {
  const shared::QuoteCharacters quotes = shared::quoteCharacters(quoteType);
  TokenizerSettings s;
  s.quoteType = static_cast<std::int16_t>(quoteType);
  s.openQuote = quotes.open;
  s.closeQuote = quotes.close;
  s.ignoreChar1 = static_cast<std::int16_t>(ignoreChar1);
  s.ignoreChar2 = static_cast<std::int16_t>(ignoreChar2);
  return s;
}

// Each turn of the main loop yields one word: skip to a word character, collect up to a delimiter,
// then trim the marks from both ends.
std::vector<Word> referenceWords(std::string_view examined, const TokenizerSettings& s) {
  enum Kind { WordChar, Separator, FormFeed, Tab, LineEnd, Ignored };
  // The order of the tests matters: ignore characters come last, so they cannot take over a byte
  // that is already a separator, tab, line end or form feed.
  const auto kindOf = [&](unsigned char b) {
    if (b == 0 || b == ' ' || b == 160 || b == 255) return Separator;
    if ((b == '\'' || b == '`') && s.quoteType != 1) return Separator;
    if ((b == '\'' || b == '`') && s.quoteType == 1) return WordChar;
    if (b == 12) return FormFeed;
    if (b == '\t') return Tab;
    if (b == '\r' || b == '\n') return LineEnd;
    // The settings hold sign-extended values, and the mask turns -23 back into E9. An ignore
    // character of 0 has no effect, as byte 0 was taken as a separator above.
    if (b == (s.ignoreChar1 & 0xFF) || b == (s.ignoreChar2 & 0xFF)) return Ignored;
    return WordChar;
  };

  std::vector<Word> words;
  std::size_t i = 0;
  const std::size_t n = examined.size();
  for (;;) {
    Word w;
    while (i < n && kindOf(examined[i]) != WordChar) {
      if (kindOf(examined[i]) == Tab) ++w.tabsBefore;
      if (kindOf(examined[i]) == LineEnd) ++w.newlinesBefore;
      ++i;
    }
    std::string raw;
    bool ended = false;  // something after the word was examined
    while (i < n) {
      const Kind k = kindOf(examined[i]);
      // A form feed does not end a word: it is skipped before one, but inside one it is kept as a
      // character.
      if (k == Separator || k == Tab || k == LineEnd) {
        w.tabsAfter = k == Tab;
        w.newlineAfter = k == LineEnd;
        // The index stays on the delimiter, so the next word counts it too: a tab between a and b
        // is tabsAfter of a and tabsBefore of b. Both bytes of a CR LF count in newlinesBefore.
        ended = true;
        break;
      }
      if (k != Ignored) {
        raw += examined[i];
        // A run of 100 letters therefore gives a word of 70 and a word of 31.
        if (raw.size() == 70) {  // the 70th character is read again by the next word
          ended = true;
          break;
        }
      }
      ++i;
    }
    if (!ended) break;  // the document ended inside the word or before it

    // A zero byte is a separator and never gets into raw, so strchr cannot match its own
    // terminator here. At most one mark comes off: x?! becomes x?.
    if (!raw.empty() && std::strchr(",;:?!", raw.back()) != nullptr) {
      raw.pop_back();
      w.punctuation = 1;
    }
    std::size_t start = 0;
    if (raw.size() >= 3 && raw[0] == '.' && (raw[1] == 'c' || raw[1] == 'i') && raw[2] == '.') {
      start = 3;
      while (start < raw.size() && raw[start] == ':') ++start;
    }
    // Taken after the prefix and its colons are passed, but before brackets, quotes and full stop
    // come off: .i.:(a) gives (a).
    w.bracketed = raw.substr(start);
    const char open = static_cast<char>(s.openQuote);
    const char close = static_cast<char>(s.closeQuote);
    const auto front = [&](std::string_view set) {
      if (start < raw.size() && set.find(raw[start]) != std::string_view::npos) {
        ++start;
        return 1;
      }
      return 0;
    };
    // This shortens raw itself, while front only moves start. The stored raw thus keeps its
    // opening marks and lacks its closing ones.
    const auto back = [&](std::string_view set) {
      if (!raw.empty() && set.find(raw.back()) != std::string_view::npos) {
        raw.pop_back();
        return 1;
      }
      return 0;
    };
    front("([");
    front("([");
    for (int q = 0; q < 2; ++q) {
      w.openQuotes += front(std::string_view(&open, 1));
      if (s.quoteType == 1) w.openQuotes += front(std::string_view(&close, 1));
    }
    front("([");
    front("([");
    // The full stop is tried once, before the brackets. (a). loses it, but in a.) only the bracket
    // comes off and the text stays a with its full stop.
    w.fullStops = back(".");
    w.closeBrackets += back(")]");
    w.closeBrackets += back(")]");
    for (int q = 0; q < 2; ++q) {
      w.closeQuotes += back(std::string_view(&close, 1));
      if (s.quoteType == 1) w.closeQuotes += back(std::string_view(&open, 1));
    }
    w.closeBrackets += back(")]");
    w.closeBrackets += back(")]");
    // start can lie beyond the end, where substr would throw: .c. sets start to 3 and then loses
    // its last full stop, which leaves 2 characters.
    w.text = start < raw.size() ? raw.substr(start) : "";
    w.raw = raw;
    words.push_back(w);
  }
  return words;
}

}  // namespace qiv::input::test
