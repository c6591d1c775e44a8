// Markdown through cmark-gfm, plain text with and without joining, and the
// character mapping into the target set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/modern/char_map.h"
#include "tools/modern/markdown_reader.h"
#include "tools/modern/plain_text.h"

namespace qiv::tools::modern {
namespace {

// Feeds literal inputs to the Markdown reader, the two plain text readers and the character
// mapping, and compares the results exactly. lines() flattens a document to one string per
// paragraph with the label directly before the text, so a number kept as a label and one left in
// the text look the same to these tests. The mapping test works on bare strings, once with the
// default options and once with typographic quotes.
std::vector<std::string> lines(const ReadDocument& d) {
  std::vector<std::string> out;
  for (const Paragraph& p : d.paragraphs) out.push_back(p.label + p.text);
  return out;
}

TEST(MarkdownReader, MarksLeaveTheWordsAndOrderedListsKeepTheirNumbers) {
  const ReadDocument d = readMarkdown(
      "# 1. Definitions\n"
      "\n"
      "**\"Affiliate\"** means any *entity* that\n"
      "controls a [Party](https://example.org), `code` too.\n"
      "\n"
      "3. third\n"
      "4. fourth\n"
      "   1) nested\n"
      "\n"
      "- bullet\n"
      "\n"
      "> quoted\n"
      "\n"
      "| Term | Clause |\n"
      "|------|--------|\n"
      "| Fee  | 4.5    |\n"
      "\n"
      "<div>html</div>\n"
      "\n"
      "---\n"
      "\n"
      "```\n"
      "line one\n"
      "line two\n"
      "```\n"
      "Hard  \n"
      "break ~~struck~~\n");
  ASSERT_TRUE(d.ok()) << d.error;
  // A soft line break becomes a space, while the two blanks after "Hard" make a break that stays
  // as \n inside the paragraph. Each table cell and each line of the code block is a paragraph of
  // its own; the HTML block and the rule leave nothing. The list keeps its start at 3.
  EXPECT_EQ(lines(d),
            (std::vector<std::string>{
                "1. Definitions", "\"Affiliate\" means any entity that controls a Party, code too.",
                "3. third", "4. fourth", "1) nested", "bullet", "quoted", "Term", "Clause", "Fee",
                "4.5", "line one", "line two", "Hard\nbreak struck"}));
}

TEST(MarkdownReader, DeepNestingIsRefused) {
  // Each > opens one more block quote, so this asks for 10000 levels.
  const ReadDocument d = readMarkdown(std::string(10000, '>') + " deep\n");
  EXPECT_EQ(d.error, "the Markdown is nested more than 200 levels deep");
}

TEST(PlainText, LinesAndTheLastLineWithoutALineEnd) {
  // \r\n, a lone \r and \n each end one line. The empty line is kept as an empty paragraph.
  EXPECT_EQ(lines(readPlainText("one\r\ntwo\rthree\n\nfour")),
            (std::vector<std::string>{"one", "two", "three", "", "four"}));
  EXPECT_TRUE(readPlainText("").paragraphs.empty());
}

TEST(PlainText, JoiningWrappedLines) {
  const char* text =
      "   1. Definitions. A term\n"
      "      whose meaning\n"
      "      \"Licence\" means\n"
      "2.1 of this License shall terminate.\n"
      "   2.2 Indented numbers open a clause\n"
      "\t(a) so do bracketed ones\n"
      "  iv) and roman ones\n"
      "  1990 opens a paragraph too\n"
      "  Ends here.   \n"
      "\n"
      "\n"
      "2.1. Grants\n"
      "next line\n";
  // A number opens a paragraph when its line is indented; at the margin, "2.1 of this License"
  // continues the one already open. After a blank line nothing is open, so "2.1. Grants" starts
  // afresh even at the margin. Each blank line stays as an empty paragraph, and the indent of a
  // joined line shrinks to one space.
  EXPECT_EQ(lines(readJoinedText(text)),
            (std::vector<std::string>{
                "   1. Definitions. A term whose meaning \"Licence\" means 2.1 of this License "
                "shall terminate.",
                "   2.2 Indented numbers open a clause", "\t(a) so do bracketed ones",
                "  iv) and roman ones", "  1990 opens a paragraph too Ends here.", "", "",
                "2.1. Grants next line"}));
}

TEST(PlainText, NumberedLineOpenings) {
  // The refused cases mark the limits: a bracket must be closed and hold something, six letters
  // are too many, "Then." is a word although "iv." counts, and a comma after the digits does not
  // do.
  constexpr struct {
    const char* line;
    bool numbered;
  } kCases[] = {
      {"1.", true},       {"  2.1 Term", true}, {"3.4.1\tx", true}, {"12A. x", true},
      {"(a) x", true},    {"(iv) x", true},     {"(12A) x", true},  {"a) x", true},
      {"iv. x", true},    {"A. x", true},       {"1) x", true},     {"The x", false},
      {"Then. x", false}, {"(a x", false},      {"() x", false},    {"(abcdef) x", false},
      {"1990, x", false}, {"", false},          {"-1 x", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(opensWithNumber(c.line), c.numbered);
  }
}

TEST(CharMap, FallbacksIntoTheTargetSet) {
  // With typographic quotes the bytes D2 to D5 stand for quotes, so the accented capitals that
  // otherwise use them fall back to O, while D6 keeps its letter. A character outside the set
  // gives one question mark whatever its length, and so does each of the two malformed bytes. Soft
  // hyphens, zero-width characters and controls such as 01 and 7F vanish; the tab stays.
  constexpr struct {
    const char* utf8;
    const char* plain;        // default: straight quotes
    const char* typographic;  // --typographic-quotes
  } kCases[] = {
      {"\xE2\x80\x9C"
       "Agreement"
       "\xE2\x80\x9D",
       "\"Agreement\"",
       "\xD2"
       "Agreement"
       "\xD3"},
      {"\xE2\x80\x98"
       "x"
       "\xE2\x80\x99"
       "s",
       "'x's", "\xD4x\xD5s"},
      {"\xE2\x80\x9E"
       "low",
       "\"low", "\xD2low"},
      {"\xC3\x92\xC3\x93\xC3\x94\xC3\x95\xC3\x96", "\xD2\xD3\xD4\xD5\xD6", "OOOO\xD6"},
      {"3\xE2\x80\x93"
       "5 \xE2\x80\x94 \xE2\x88\x92"
       "1",
       "3-5 - -1", "3-5 - -1"},
      {"wait\xE2\x80\xA6", "wait...", "wait..."},
      {"a\xC2\xA0"
       "b\xE2\x80\x83"
       "c\xE2\x80\xAF"
       "d",
       "a\xA0"
       "b c d",
       "a\xA0"
       "b c d"},
      {"co\xC2\xAD"
       "op\xE2\x80\x8B\xEF\xBB\xBF",
       "coop", "coop"},
      {"\xE2\x82\xAC"
       "5 \xE2\x84\xA2 \xE2\x80\xA2",
       "\x80"
       "5 \x99 \x95",
       "\x80"
       "5 \x99 \x95"},
      {"caf\xC3\xA9 \xC5\x81"
       "\xC3\xB3"
       "d\xC5\xBA \xC5\x92",
       "caf\xE9 L\xF3"
       "dz \x8C",
       "caf\xE9 L\xF3"
       "dz \x8C"},
      {"\xE4\xB8\xAD \xF0\x9F\x98\x80", "? ?", "? ?"},
      {"bad \xFF\xC3 end", "bad ?? end", "bad ?? end"},
      {"\xE2\x80\xA8"
       "x\x01\x7F\ty",
       "\nx\ty", "\nx\ty"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(toTargetBytes(c.utf8), c.plain);
    EXPECT_EQ(toTargetBytes(c.utf8, {true}), c.typographic);
  }
  EXPECT_TRUE(isWellFormedUtf8("plain \xC3\xA9"));
  EXPECT_FALSE(isWellFormedUtf8("latin \xE9"));
  EXPECT_FALSE(isWellFormedUtf8("\xC0\xAF"));      // overlong
  EXPECT_FALSE(isWellFormedUtf8("\xED\xA0\x80"));  // surrogate
}

}  // namespace
}  // namespace qiv::tools::modern
