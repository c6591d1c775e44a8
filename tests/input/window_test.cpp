// The ten-word window: priming, moving on, the view, the end of the document.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system.h"
#include "tests/input/input_test_util.h"
#include "tests/support/temp_folder.h"
#include "tools/document_maker.h"

namespace qiv::input::test {
namespace {

using tools::DocumentKind;

class WindowTest : public ::testing::Test {
 protected:
  // Opens a document whose examined text is exactly `examined` (dos kind:
  // the text starts at offset 127).
  void open(const std::string& examined) {
    doc_ = tools::wrapBytes(examined + "\r", DocumentKind::Dos).bytes;
    r_.reader.openBytes(doc_, "test.doc");
  }
  TokenWindow& window() { return r_.reader.window(); }

  std::string doc_;
  TestReader r_;
};

std::string slotTexts(const TokenWindow& w) {
  std::string out;
  for (int i = 0; i < TokenWindow::kSlots; ++i) {
    const Token& t = w.slot(i);
    out += "[" + std::string(t.text) + (t.atEnd ? "$" : "") + "]";
  }
  return out;
}

TEST_F(WindowTest, PrimeFillsEightSlotsAhead) {
  open("w1 w2 w3 w4 w5 w6 w7 w8 w9 w10 ");
  EXPECT_EQ(slotTexts(window()), "[][][w1][w2][w3][w4][w5][w6][w7][w8]");
  // Byte counts run on from token to token, the look-ahead byte included:
  // "w1" ends at the space at offset 129, so 130 bytes are consumed.
  EXPECT_EQ(window().slot(2).byteCount, 130);
  EXPECT_EQ(window().slot(3).byteCount, 133);
  EXPECT_EQ(window().byteCount, window().slot(9).byteCount);
  EXPECT_EQ(window().slot(2).textEnd, 127u + 32u);
}

TEST_F(WindowTest, AdvanceMovesByOneAndCopiesTheView) {
  open("(a) \"Term\" x, 1.2. next\tlast\r\n");
  ASSERT_EQ(window().advance(), 1);
  EXPECT_EQ(window().currentText, "a");
  EXPECT_EQ(window().currentBracketedText, "(a)");
  EXPECT_EQ(window().currentCloseBrackets(), 1);
  EXPECT_EQ(window().nextText, "Term");
  EXPECT_EQ(window().previousText, "");
  ASSERT_EQ(window().advance(), 1);
  EXPECT_EQ(window().currentText, "Term");
  EXPECT_EQ(window().currentOpenQuotes(), 1);
  EXPECT_EQ(window().currentCloseQuotes(), 1);
  EXPECT_EQ(window().currentCloseBrackets(), 0);
  EXPECT_EQ(window().previousText, "a");
  ASSERT_EQ(window().advance(), 1);
  EXPECT_EQ(window().currentPunctuation(), 1);
  ASSERT_EQ(window().advance(), 1);
  EXPECT_EQ(window().currentText, "1.2");
  EXPECT_EQ(window().currentFullStops(), 1);
  EXPECT_EQ(window().currentPunctuation(), 0);
  ASSERT_EQ(window().advance(), 1);
  EXPECT_EQ(window().currentText, "next");
  ASSERT_EQ(window().advance(), 1);
  EXPECT_EQ(window().currentText, "last");
  EXPECT_EQ(window().currentTabsBefore(), 1);
  EXPECT_EQ(window().slot(0).text, "next");
  EXPECT_EQ(window().slot(0).tabsAfter, 1);
}

TEST_F(WindowTest, ParagraphEndsOnBothSides) {
  struct Para {
    const char* name;
    const char* examined;
    const char* expected;  // per word: E ends a paragraph, B begins one, L next ends its line
  };
  constexpr Para kParas[] = {
      {"CR LF", "one\r\ntwo three\r\n", "one:E two:BL three:E"},
      {"lone CR", "one\rtwo three\r\n", "one:E two:BL three:E"},
      {"space before the line end", "one \rtwo three\r\n", "one:E two:BL three:E"},
      {"next word ends its line", "one two\r\nthree\r\n", "one:L two:EL three:BE"},
  };
  for (const Para& p : kParas) {
    SCOPED_TRACE(p.name);
    TestReader r;
    const std::string doc =
        tools::wrapBytes(std::string(p.examined) + "\r", DocumentKind::Win1).bytes;
    r.reader.openBytes(doc, "para.doc");
    std::string got;
    while (r.reader.window().advance() != 0) {
      const TokenWindow& w = r.reader.window();
      if (!got.empty()) got += " ";
      got += w.currentText.str() + ":";
      if (w.beginsParagraph) got += "B";
      if (w.endsParagraph) got += "E";
      if (w.nextEndsLine()) got += "L";
    }
    EXPECT_EQ(got, p.expected);
  }
}

TEST_F(WindowTest, EndOfDocument) {
  open("one two three\r\n");
  EXPECT_EQ(slotTexts(window()), "[][][one][two][three][$][$][$][$][$]");
  // The end-of-document token in slot 5 carries the line ends it skipped;
  // the slots behind it are empty tokens marked atEnd, with no marks.
  EXPECT_EQ(window().slot(5).newlinesBefore, 2);
  for (int i = 6; i < TokenWindow::kSlots; ++i) {
    EXPECT_EQ(window().slot(i).newlinesBefore, 0) << i;
    EXPECT_EQ(window().slot(i).last, -1) << i;
  }
  ASSERT_EQ(window().advance(), 1);
  ASSERT_EQ(window().advance(), 1);
  ASSERT_EQ(window().advance(), 1);
  EXPECT_EQ(window().currentText, "three");
  EXPECT_EQ(slotTexts(window()), "[two][three][$][$][$][$][$][$][$][$]");
  const std::int32_t count = window().byteCount;
  EXPECT_EQ(window().advance(), 0);
  // The view stays as it was; nothing more is read.
  EXPECT_EQ(window().currentText, "three");
  EXPECT_EQ(window().previousText, "two");
  for (int i = 0; i < 20; ++i) EXPECT_EQ(window().advance(), 0);
  EXPECT_EQ(window().byteCount, count);
  EXPECT_EQ(slotTexts(window()), "[$][$][$][$][$][$][$][$][$][$]");
  EXPECT_GT(window().windowEnded, 0);
  // Still as it was, though every token it showed has been read again; and
  // a copy shows the same.
  const TokenWindow copy = window();
  const TokenWindow* const windows[] = {&window(), &copy};
  for (const TokenWindow* w : windows) {
    EXPECT_EQ(w->currentText, "three");
    EXPECT_EQ(w->currentBracketedText, "three");
    EXPECT_EQ(w->previousText, "two");
    EXPECT_EQ(w->nextText, "");
  }
}

TEST_F(WindowTest, TheMarksShownAreTheCurrentWordsAndStayAfterTheEnd) {
  open("one\r\n\tthree),\r\n");
  // Just after prime no word is current: no marks, though "one" in slot 2
  // ends its line.
  EXPECT_EQ(window().nextEndsLine(), 0);
  ASSERT_EQ(window().advance(), 1);
  EXPECT_EQ(window().currentText, "one");
  EXPECT_EQ(window().nextEndsLine(), 1);
  EXPECT_EQ(window().currentTabsBefore(), 0);
  ASSERT_EQ(window().advance(), 1);
  EXPECT_EQ(window().currentText, "three");
  EXPECT_EQ(window().nextEndsLine(), 0);
  for (int i = 0; i < 21; ++i) EXPECT_EQ(window().advance(), 0);
  // Every token shown has been read again; the window and a copy of it
  // still show the marks of "three),".
  const TokenWindow copy = window();
  const TokenWindow* const windows[] = {&window(), &copy};
  for (const TokenWindow* w : windows) {
    EXPECT_EQ(w->currentTabsBefore(), 1);
    EXPECT_EQ(w->currentCloseBrackets(), 1);
    EXPECT_EQ(w->currentPunctuation(), 1);
    EXPECT_EQ(w->currentOpenQuotes(), 0);
    EXPECT_EQ(w->currentFullStops(), 0);
  }
}

TEST_F(WindowTest, ACopyShowsItsOwnTokens) {
  open("(a) b c d e f g h i j k l ");
  ASSERT_EQ(window().advance(), 1);
  ASSERT_EQ(window().advance(), 1);
  TokenWindow copy = window();
  EXPECT_EQ(copy.currentText, "b");
  EXPECT_EQ(copy.previousText, "a");
  EXPECT_EQ(copy.currentBracketedText, "b");
  EXPECT_EQ(copy.nextText, "c");
  // Moving the original on leaves the copy as it was.
  ASSERT_EQ(window().advance(), 1);
  ASSERT_EQ(window().advance(), 1);
  EXPECT_EQ(window().currentText, "d");
  EXPECT_EQ(copy.currentText, "b");
  EXPECT_EQ(copy.previousText, "a");
  EXPECT_EQ(copy.nextText, "c");
}

TEST_F(WindowTest, WindowEndedCountsAdvancesAfterTheEnd) {
  open("a b c d e f g h i j k ");
  // "k" enters slot 9 at the third advance and the end token at the fourth;
  // the fifth moves the end token out of slot 9.
  int advances = 0;
  while (window().windowEnded == 0) {
    ASSERT_EQ(window().advance(), 1);
    ++advances;
  }
  EXPECT_EQ(advances, 5);
  EXPECT_EQ(window().windowEnded, 1);
  EXPECT_TRUE(window().slot(8).atEnd);
  EXPECT_EQ(window().slot(7).text, "k");
}

TEST_F(WindowTest, SlotsAlwaysReferToTenDifferentTokens) {
  open("a b c d e f g h i j k l m n o p ");
  do {
    std::set<const Token*> distinct;
    for (int i = 0; i < TokenWindow::kSlots; ++i) distinct.insert(&window().slot(i));
    ASSERT_EQ(distinct.size(), 10u);
  } while (window().advance() != 0);
}

TEST_F(WindowTest, EverySlotHoldsItsWordAndByteCountAtEveryStep) {
  // Far more words than the window holds, most of them plain and some that
  // are read another way (marks, an ignored byte, a line end, a word cut at
  // 70 characters): at every step each slot and each view shows its word,
  // with the bytes consumed through the byte after it. The words are read
  // from memory and from a file long enough to refill the read buffer many
  // times, with words across the refills: a word read before a refill keeps
  // its text while the window shows it.
  const TokenizerSettings s = settingsFor(0, '*', 0);
  std::string text;
  std::vector<std::string> words;
  std::vector<std::string> bracketed;
  std::vector<std::int32_t> counts;
  for (int k = 0; k < 30000; ++k) {
    std::string word(static_cast<std::size_t>(1 + (k * 7) % 13), static_cast<char>('a' + k % 26));
    if (k % 17 == 5) word = "(" + word + "),";
    if (k % 23 == 7) word.insert(1, "*");
    if (k % 41 == 11) word = std::string(69, 'q');
    text += word;
    text += k % 11 == 3 ? "\r\n" : " ";
    // The bytes consumed: the Dos kind's 127 header bytes, the text through
    // the byte after the word.
    counts.push_back(127 + static_cast<std::int32_t>(text.size()) - (k % 11 == 3 ? 1 : 0));
  }
  for (const Word& w : referenceWords(text, s)) {
    words.push_back(w.text);
    bracketed.push_back(w.bracketed);
  }
  ASSERT_EQ(words.size(), counts.size());
  const auto word = [&](int k) {
    return k >= 0 && k < static_cast<int>(words.size()) ? words[static_cast<std::size_t>(k)]
                                                        : std::string();
  };
  doc_ = tools::wrapBytes(text + "\r", DocumentKind::Dos).bytes;
  qiv::test::TempFolder folder;
  const std::string path = folder.file("long.doc");
  qiv::test::writeFile(path, doc_);
  r_.reader.setTokenizerSettings(s);
  for (const bool fromFile : {false, true}) {
    SCOPED_TRACE(fromFile ? "from a file" : "from memory");
    if (fromFile) {
      r_.reader.open(path);
    } else {
      r_.reader.openBytes(doc_, "test.doc");
    }
    int wrong = 0;
    for (int step = 0; window().advance() != 0 && wrong < 5; ++step) {
      const auto expect = [&](std::string_view shown, std::string_view want, const char* what) {
        if (shown == want) return;
        ++wrong;
        ADD_FAILURE() << "step " << step << ", " << what << ": [" << shown << "], not [" << want
                      << "]";
      };
      for (int i = 0; i < TokenWindow::kSlots; ++i) {
        const int k = step - 1 + i;
        if (k < 0 || k >= static_cast<int>(words.size())) continue;
        expect(window().slot(i).text, words[static_cast<std::size_t>(k)], "slot text");
        if (window().slot(i).byteCount != counts[static_cast<std::size_t>(k)]) {
          ++wrong;
          ADD_FAILURE() << "step " << step << ", slot " << i << ": byte count "
                        << window().slot(i).byteCount;
        }
      }
      expect(window().previousText, word(step - 1), "previous word");
      expect(window().currentText, word(step), "current word");
      expect(window().currentBracketedText, bracketed[static_cast<std::size_t>(step)],
             "current word with brackets");
      expect(window().nextText, word(step + 1), "next word");
      EXPECT_EQ(window().byteCount, window().slot(9).byteCount);
    }
  }
}

TEST_F(WindowTest, EmptyTextGivesNoWord) {
  open("  \r\n\t ");
  EXPECT_EQ(window().advance(), 0);
}

TEST_F(WindowTest, CtrlCEndsTheRunAtTheNextWord) {
  open("one two three ");
  ASSERT_EQ(window().advance(), 1);
  platform::requestBreak();
  const auto status = endStatus([&] { window().advance(); });
  platform::clearBreak();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, "User termination.");
}

TEST_F(WindowTest, CtrlCAmongWordsReadAheadEndsTheRunWithinFortyNineWords) {
  // The window reads up to 48 words ahead of slot 9 at a time, and looks for
  // Ctrl-C each time it reads.
  std::string text;
  for (int i = 0; i < 400; ++i) text += "word" + std::to_string(i) + " ";
  open(text);
  for (int i = 0; i < 20; ++i) ASSERT_EQ(window().advance(), 1);
  platform::requestBreak();
  int moved = 0;
  const auto status = endStatus([&] {
    while (moved < 49) moved += window().advance();
  });
  platform::clearBreak();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, "User termination.");
  EXPECT_LT(moved, 49);
}

TEST(Window, WithoutAReaderHandFilledSlotsAreRead) {
  TokenWindow w;
  w.slot(3).text = "clause";
  w.slot(3).newlineAfter = 1;
  EXPECT_EQ(w.slot(3).text, "clause");
  EXPECT_EQ(w.slot(10).text, "");
  w.slot(-1).text = "lost";  // out of range: lands nowhere visible
  EXPECT_EQ(static_cast<const TokenWindow&>(w).slot(-1).text, "");

  // A copy has its own tokens in the same slots.
  TokenWindow copy = w;
  copy.slot(3).text = "changed";
  EXPECT_EQ(w.slot(3).text, "clause");
  EXPECT_EQ(copy.slot(3).newlineAfter, 1);

  w.prime();
  EXPECT_EQ(w.advance(), 0);
}

TEST(Token, OwnBytesAreKeptAndCopiedWithTheToken) {
  // A word read with a bracket and a full stop: the text with its brackets
  // reaches past the raw text, and both go on reading the same once the
  // token holds its own copy and the bytes it was read from change.
  std::string buffer = "(a).";
  Token token;
  const std::string_view word = buffer;
  token.raw = word.substr(0, 3);
  token.bracketedText = word;
  token.text = word.substr(1, 1);
  token.keepOwnBytes();
  buffer = "wxyz";
  EXPECT_EQ(token.raw, "(a)");
  EXPECT_EQ(token.bracketedText, "(a).");
  EXPECT_EQ(token.text, "a");

  // A copy, made or assigned, views its own copy: giving the token other
  // bytes changes no copy.
  const Token made = token;
  Token assigned;
  assigned = token;
  token.raw = token.bracketedText = token.text = token.ownCopy("other");
  for (const Token* copy : {&made, static_cast<const Token*>(&assigned)}) {
    EXPECT_EQ(copy->raw, "(a)");
    EXPECT_EQ(copy->bracketedText, "(a).");
    EXPECT_EQ(copy->text, "a");
  }
  EXPECT_EQ(token.text, "other");
}

}  // namespace
}  // namespace qiv::input::test
