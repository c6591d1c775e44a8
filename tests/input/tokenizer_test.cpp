// Cutting text into words and stripping the marks that cling to them.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "backend/input/word_marks.h"
#include "shared/control_panel.h"
#include "tests/input/input_test_util.h"
#include "tools/document_maker.h"

namespace qiv::input::test {
namespace {

using tools::DocumentKind;
using namespace std::string_view_literals;

// The words delivered when `examined` is exactly the text the tokenizer
// examines: the document's last byte, never examined, is a CR after it.
std::vector<Word> wordsOf(std::string_view examined, const TokenizerSettings& settings,
                          DocumentKind kind = DocumentKind::Win2) {
  const tools::MadeDocument doc = tools::wrapBytes(std::string(examined) + "\r", kind);
  EXPECT_TRUE(doc.ok()) << doc.error;
  TestReader r;
  r.reader.setTokenizerSettings(settings);
  r.reader.openBytes(doc.bytes, "test.doc");
  return deliveredWords(r.reader);
}

struct Case {
  const char* name;
  std::string_view examined;
  int quoteType;
  int ignore1;
  int ignore2;
  const char* expected;
};

constexpr Case kCases[] = {
    {"apostrophe splits a word", "party's ", 0, 0, 0, "party | s"},
    {"apostrophe is a quote mark with quote type 1", "party's ", 1, 0, 0, "party's"},
    {"grave accent splits a word", "a`b ", 0, 0, 0, "a | b"},
    {"bracketed quoted term with comma", "(\"Purchaser\"), ", 0, 0, 0,
     "Purchaser{(\"Purchaser\")}:oq1,cq1,cb1,p"},
    {"clause number with full stop", "1.2. ", 0, 0, 0, "1.2{1.2.}:fs"},
    {"bracketed letter", "(a) ", 0, 0, 0, "a{(a)}:cb1"},
    {"full stop is taken before the bracket", "(1.2). ", 0, 0, 0, "1.2{(1.2).}:fs,cb1"},
    {"full stop inside the bracket stays", "a.) ", 0, 0, 0, "a.{a.)}:cb1"},
    {"punctuation is taken once", "word,; ", 0, 0, 0, "word,:p"},
    {"each trailing punctuation mark", "a, b; c: d? e! ", 0, 0, 0, "a:p | b:p | c:p | d:p | e:p"},
    {"two brackets and a quote on each side", "((\"x\")) ", 0, 0, 0, "x{((\"x\"))}:oq1,cq1,cb2"},
    {"brackets inside the quotes", "\"(x)\" ", 0, 0, 0, "x{\"(x)\"}:oq1,cq1,cb1"},
    {"brackets after the quotes", "\"x\")) ", 0, 0, 0, "x{\"x\"))}:oq1,cq1,cb2"},
    {"at most four closing brackets", "x))))) ", 0, 0, 0, "x){x)))))}:cb4"},
    {"a lone quote mark counts at both ends", "\" ", 0, 0, 0, "{\"}:oq1,cq1"},
    {"doubled grave and apostrophe quotes", "``Purchaser'' ", 1, 0, 0,
     "Purchaser{``Purchaser''}:oq2,cq2"},
    {"single apostrophes with quote type 1", "'Purchaser' ", 1, 0, 0,
     "Purchaser{'Purchaser'}:oq1,cq1"},
    {"typographic double quotes", "\xD2Purchaser\xD3 ", 2, 0, 0,
     "Purchaser{\xD2Purchaser\xD3}:oq1,cq1"},
    {"typographic single quotes", "\xD4Purchaser\xD5, ", 3, 0, 0,
     "Purchaser{\xD4Purchaser\xD5}:oq1,cq1,p"},
    {"other quote type's marks stay", "\xD2x\xD3 ", 0, 0, 0, "\xD2x\xD3"},
    {"index entry marker", ".i.Agreement ", 0, 0, 0, "Agreement"},
    {"entry marker with colons", ".c.::Clause ", 0, 0, 0, "Clause"},
    {"upper-case marker is not one", ".C.x ", 0, 0, 0, ".C.x"},
    {"marker alone: its full stop is still taken from the end", ".i.: ", 0, 0, 0, ":fs,p"},
    {"marker then quoted term", ".i.\"Term\" ", 0, 0, 0, "Term{\"Term\"}:oq1,cq1"},
    {"ignore character before a word", "[Schedule] ", 0, '[', '*', "Schedule{Schedule]}:cb1"},
    {"ignore character inside a word", "Sch*ed[ule ", 0, '[', '*', "Schedule"},
    {"ignore character alone", "a * b ", 0, '[', '*', "a | b"},
    {"ignore character of 128 or more, sign-extended", "caf\xE9s \xE9 ", 0,
     static_cast<signed char>(0xE9), 0, "cafs"},
    {"its low byte only",
     "a\x17"
     "b ",
     0, static_cast<signed char>(0xE9), 0,
     "a\x17"
     "b"},
    {"an ignore character that is a separator stays one", "a b ", 0, ' ', 0, "a | b"},
    {"an ignore line end still counts", "a\rb ", 0, '\r', 0, "a:nl | b:nb1"},
    {"form feed after a space is a separator", "a \fb ", 0, 0, 0, "a | b"},
    {"form feed inside a word is kept", "a\fb c ", 0, 0, 0, "a\fb | c"},
    {"form feed after a word is kept", "a\f b ", 0, 0, 0, "a\f | b"},
    {"an ignored form feed inside a word is still kept", "a\fb ", 0, 12, 0, "a\fb"},
    {"separators",
     "a\0b c\xA0"
     "d\xFF"
     "e "sv,
     0, 0, 0, "a | b | c | d | e"},
    {"tab on both sides", "a\tb ", 0, 0, 0, "a:ta | b:tb1"},
    {"tabs before are counted", "a \t\t b ", 0, 0, 0, "a | b:tb2"},
    {"CR LF counts on both sides", "one\r\ntwo ", 0, 0, 0, "one:nl | two:nb2"},
    {"lone CR and lone LF", "one\rtwo\nthree ", 0, 0, 0, "one:nl | two:nl,nb1 | three:nb1"},
    {"blank lines", "a\r\n\r\nb ", 0, 0, 0, "a:nl | b:nb4"},
    {"line end after a space", "one \rtwo ", 0, 0, 0, "one | two:nb1"},
    {"leading separators", "  \r\n\tword ", 0, 0, 0, "word:nb2,tb1"},
    {"every byte above 127 except 160 and 255 is a word character", "\x80\x9F\xA1\xFE ", 0, 0, 0,
     "\x80\x9F\xA1\xFE"},
};

TEST(Tokenizer, Cases) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(describe(wordsOf(c.examined, settingsFor(c.quoteType, c.ignore1, c.ignore2))),
              c.expected);
  }
}

TEST(Tokenizer, CutsAtSeventyCharactersAndReadsTheSeventiethAgain) {
  std::string run;
  for (int i = 0; i < 75; ++i) run += static_cast<char>('A' + i % 26);
  const std::vector<Word> words = wordsOf(run + " ", settingsFor(0));
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[0].text, run.substr(0, 70));
  EXPECT_EQ(words[1].text, run.substr(69));
  EXPECT_EQ(words[1].text.size(), 6u);
  // A cut word does not end at a separator.
  EXPECT_EQ(words[0].newlineAfter + words[0].tabsAfter, 0);
}

TEST(Tokenizer, SeventyCharactersExactlyThenALineEnd) {
  // The 70th character is not taken, so the next word is that character; the
  // line end then ends it.
  const std::string run(70, 'x');
  EXPECT_EQ(describe(wordsOf(run + "\r", settingsFor(0))), run + " | x:nl");
}

TEST(Tokenizer, CutWordIsStrippedOnlyAtItsOwnEnds) {
  // 69 letters and a comma: the comma is the 70th character, stripped from the
  // first word, and read again as a word of its own.
  const std::string run = std::string(69, 'y') + ",z ";
  EXPECT_EQ(describe(wordsOf(run, settingsFor(0))), std::string(69, 'y') + ":p | ,z");
}

TEST(Tokenizer, EveryByteValueInsideAWord) {
  // Inside "ab_cd" each byte falls in one class: it ends the word (a
  // separator, tab or line end), is dropped, or is kept.
  for (int quoteType : {0, 1}) {
    const TokenizerSettings s = settingsFor(quoteType, '[', static_cast<signed char>(0xE9));
    for (int b = 0; b < 256; ++b) {
      SCOPED_TRACE("quote type " + std::to_string(quoteType) + ", byte " + std::to_string(b));
      const char c = static_cast<char>(b);
      std::string expected;
      if (b == 0 || b == 32 || b == 160 || b == 255 || ((b == 39 || b == 96) && quoteType != 1)) {
        expected = "ab | cd:nl";
      } else if (b == 9) {
        expected = "ab:ta | cd:nl,tb1";
      } else if (b == 10 || b == 13) {
        expected = "ab:nl | cd:nl,nb1";
      } else if (b == '[' || b == 0xE9) {
        expected = "abcd:nl";
      } else {
        expected = std::string("ab") + c + "cd:nl";
      }
      const std::string examined = std::string("ab") + c + "cd\n";
      EXPECT_EQ(describe(wordsOf(examined, s)), expected);
    }
  }
}

TEST(Tokenizer, ARuleByteIsFoundAtEveryPlaceInALongWord) {
  // Words are read many bytes at a time: a byte with a rule of its own must
  // end, shorten or stay in the word wherever it falls, at every distance
  // from the word's start and from the start of the text.
  const TokenizerSettings s = settingsFor(0, '[', static_cast<signed char>(0xE9));
  const std::string bytes = std::string("\0 \t\r\f'`[\xE9\xA0\xFF\x01\x7F\x80~!", 16);
  for (const char b : bytes) {
    for (int lead = 0; lead < 3; ++lead) {
      for (int at = 0; at < 72; ++at) {
        std::string text(static_cast<std::size_t>(lead), ' ');
        std::string word(75, 'm');
        for (std::size_t i = 0; i < word.size(); ++i) word[i] = static_cast<char>('a' + i % 26);
        word[static_cast<std::size_t>(at)] = b;
        text += word + " end ";
        SCOPED_TRACE("byte " + std::to_string(static_cast<unsigned char>(b)) + " at " +
                     std::to_string(at) + " after " + std::to_string(lead));
        EXPECT_EQ(describe(wordsOf(text, s)), describe(referenceWords(text, s)));
      }
    }
  }
}

TEST(Tokenizer, ARuleByteIsFoundAtEveryPlaceAmongShortWords) {
  // Short words are cut one after another out of stretches of bytes tested
  // at once: a byte with a rule of its own must end, shorten or stay in the
  // word wherever it falls, in the first word of a stretch or a later one,
  // and at a stretch's end.
  const TokenizerSettings s = settingsFor(0, '[', static_cast<signed char>(0xE9));
  const std::string bytes = std::string("\0 \t\r\f'`[\xE9\xA0\xD2\x01\x7F,.", 15);
  std::string plain;
  for (int k = 0; plain.size() < 400; ++k) {
    plain.append(static_cast<std::size_t>(1 + k * 7 % 12), static_cast<char>('a' + k % 26));
    plain += ' ';
  }
  for (const char b : bytes) {
    for (std::size_t at = 0; at < 200; ++at) {
      std::string text = plain;
      text[at] = b;
      SCOPED_TRACE("byte " + std::to_string(static_cast<unsigned char>(b)) + " at " +
                   std::to_string(at));
      EXPECT_EQ(describe(wordsOf(text, s)), describe(referenceWords(text, s)));
    }
  }
}

TEST(Tokenizer, LastByteIsNeverExamined) {
  const TokenizerSettings s = settingsFor(0);
  struct LastByte {
    const char* name;
    std::string_view text;  // the whole text, its last byte included
    const char* expected;
  };
  constexpr LastByte kLast[] = {
      {"a word and a final CR is not delivered", "one two\r", "one"},
      {"a word, CR and LF is delivered", "one two\r\n", "one | two:nl"},
      {"a word and a final space is not delivered", "one two ", "one"},
      {"a final word without a mark is not delivered", "one two", "one"},
      {"one byte of text", "x", ""},
  };
  for (const LastByte& c : kLast) {
    SCOPED_TRACE(c.name);
    const tools::MadeDocument doc = tools::wrapBytes(c.text, DocumentKind::Dos);
    TestReader r;
    r.reader.setTokenizerSettings(s);
    r.reader.openBytes(doc.bytes, "test.doc");
    EXPECT_EQ(describe(deliveredWords(r.reader)), c.expected);
  }
}

TEST(Tokenizer, AgreesWithThePlainReadingOnRandomText) {
  // Bytes drawn mostly from the ones with a rule: separators, marks, quote
  // characters, brackets, punctuation, ignore characters, long runs.
  const std::string alphabet =
      std::string("aZ9.,;:?!()[]\"'`ci.*[ \t\r\n\f") + std::string("\0\xA0\xFF\xD2\xD3\xE9", 6);
  std::mt19937 random(20240611);
  for (int round = 0; round < 400; ++round) {
    const int quoteType = round % 4;
    const TokenizerSettings s = settingsFor(quoteType, round % 3 ? '[' : 0,
                                            round % 5 ? static_cast<signed char>(0xE9) : '*');
    std::string text;
    const int length = 1 + static_cast<int>(random() % 300);
    while (static_cast<int>(text.size()) < length) {
      if (random() % 40 == 0) {
        text.append(60 + random() % 90, 'w');  // a run that is cut
      } else {
        text += alphabet[random() % alphabet.size()];
      }
    }
    SCOPED_TRACE("round " + std::to_string(round));
    EXPECT_EQ(describe(wordsOf(text, s)), describe(referenceWords(text, s)));
  }
}

TEST(Tokenizer, EveryWordIsStrippedAsTheMarkRulesSay) {
  // Random words, mostly letters and digits with marks at their ends, read
  // by the tokenizer with every quote type, faithfully and with the modern
  // drafting rules: each word's texts and counts are what the mark rules
  // make of the word as collected.
  const std::string inner = "aZ9.,;:?!()[]\"'`-\x96\x97\xD2\xD3\xD4\xD5";
  std::mt19937 random(20261226);
  for (int round = 0; round < 200; ++round) {
    const int quoteType = round % 4;
    TokenizerSettings s = settingsFor(quoteType, 0, 0);
    s.modernRules = round % 8 >= 4;
    std::vector<std::string> words;
    std::string text;
    for (int k = 0; k < 40; ++k) {
      std::string word;
      const int length = 1 + static_cast<int>(random() % 8);
      for (int i = 0; i < length; ++i) {
        // Letters and digits in the middle, marks mostly at the ends.
        const bool end = i == 0 || i == length - 1 || random() % 3 == 0;
        word += end ? inner[random() % inner.size()] : "aZ9"[random() % 3];
      }
      // With quote types other than 1 the apostrophe and grave accent
      // separate words; leave them out there.
      if (quoteType != 1 && word.find_first_of("'`") != std::string::npos) continue;
      words.push_back(word);
      text += word + " ";
    }
    const std::vector<Word> got = wordsOf(text, s);
    ASSERT_EQ(got.size(), words.size()) << text;
    const shared::QuoteCharacters quotes = shared::quoteCharacters(quoteType);
    const QuoteMarks marks{static_cast<char>(quotes.open), static_cast<char>(quotes.close),
                           quoteType == 1};
    for (std::size_t k = 0; k < words.size(); ++k) {
      SCOPED_TRACE("round " + std::to_string(round) + ", word " + words[k]);
      const StrippedWord stripped = stripMarks(words[k], marks, s.modernRules);
      // The separators around the word are as read; the rest is the rules'.
      Word want = got[k];
      want.raw = stripped.raw;
      want.bracketed = stripped.bracketedText;
      want.text = stripped.text;
      want.fullStops = stripped.fullStops;
      want.openQuotes = stripped.openQuotes;
      want.closeQuotes = stripped.closeQuotes;
      want.closeBrackets = stripped.closeBrackets;
      want.punctuation = stripped.punctuation;
      EXPECT_EQ(describe(got[k]), describe(want));
      EXPECT_EQ(got[k].raw, want.raw);
    }
  }
}

}  // namespace
}  // namespace qiv::input::test
