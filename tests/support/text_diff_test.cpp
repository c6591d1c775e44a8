// The readable comparison: it fails on any difference, and its message marks
// exactly the lines that differ.
#include "tests/support/text_diff.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qiv::test {
namespace {

// Tests sameText by its verdict and by pieces of its message. The three tests cover plain
// equality, the lines marked and left out for typical edits, and texts too long for the table. The
// numbered lines built here let a case name exactly which lines should appear, and end in CR LF so
// that the escapes are checked too.
std::string numbered(int from, int to) {
  std::string out;
  for (int i = from; i <= to; ++i) out += "line " + std::to_string(i) + "\r\n";
  return out;
}

TEST(TextDiff, EqualTextsPassAndAnyDifferenceFails) {
  EXPECT_TRUE(sameText("", ""));
  EXPECT_TRUE(sameText("a\r\nb\r\n", "a\r\nb\r\n"));
  // In turn: the last line end lost, an empty line added, one CR LF turned into LF, a change of
  // case, and no text at all.
  for (const char* other : {"a\r\nb", "a\r\nb\r\n\r\n", "a\nb\r\n", "A\r\nb\r\n", ""}) {
    SCOPED_TRACE(visible(other));
    EXPECT_FALSE(sameText("a\r\nb\r\n", other));
  }
}

TEST(TextDiff, TheMessageMarksTheDifferingLinesOnly) {
  struct Case {
    const char* what;
    std::string expected;
    std::string actual;
    std::vector<std::string> shown;
    // Pieces that must be absent. " -  " finds a marked line by the padding before its number; the
    // heading's own "- expected" has a single space and does not match.
    std::vector<std::string> notShown;
  };
  const std::string longText = numbered(1, 40);
  const Case kCases[] = {
      {"a changed line",
       "a\r\nb\r\nc\r\n",
       "a\r\nB\r\nc\r\n",
       {"from line 2", "      1 |a\\r\\n|", " -    2 |b\\r\\n|", " +    2 |B\\r\\n|",
        "      3 |c\\r\\n|"},
       {}},
      {"an inserted line: the lines after it are not shown as changed",
       longText,
       numbered(1, 20) + "new\r\n" + numbered(21, 40),
       {" +   21 |new\\r\\n|", "     20 |line 20\\r\\n|", "     21 |line 21\\r\\n|"},
       {" -  ", "line 30", "line 10"}},
      {"a removed line",
       longText,
       numbered(1, 9) + numbered(11, 40),
       {" -   10 |line 10\\r\\n|"},
       {" +  "}},
      {"a lost line end and control bytes",
       "x\r\nend\r\n",
       std::string("x\r\nend\x1b\xff"),
       {" -    2 |end\\r\\n|", " +    2 |end\\x1B\\xFF|"},
       {}},
      {"two differences far apart: the lines between are left out",
       longText,
       "first\r\n" + numbered(2, 39) + "last\r\n",
       {" +    1 |first\\r\\n|", " +   40 |last\\r\\n|", "  ...\n"},
       {"line 20"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const ::testing::AssertionResult result = sameText(c.expected, c.actual);
    // The message is examined only for a failed comparison, so the case stops here if the texts
    // compare equal.
    ASSERT_FALSE(result);
    const std::string message = result.message();
    for (const std::string& text : c.shown) {
      EXPECT_NE(message.find(text), std::string::npos) << "missing " << text << " in\n" << message;
    }
    for (const std::string& text : c.notShown) {
      EXPECT_EQ(message.find(text), std::string::npos) << "unwanted " << text << " in\n" << message;
    }
  }
}

TEST(TextDiff, TextsTooLongForTheTableStillShowTheirDifference) {
  std::string expected, actual;
  // The two texts share no line, so nothing is cut from the start or end, and 3001 times 3001
  // cells exceed the limit. Lines are then paired by position, which is why e0 and a0 both carry
  // number 1.
  for (int i = 0; i < 3000; ++i) {
    expected += "e" + std::to_string(i) + "\n";
    actual += "a" + std::to_string(i) + "\n";
  }
  const ::testing::AssertionResult result = sameText(expected, actual);
  ASSERT_FALSE(result);
  const std::string message = result.message();
  EXPECT_NE(message.find(" -    1 |e0\\n|"), std::string::npos);
  EXPECT_NE(message.find(" +    1 |a0\\n|"), std::string::npos);
}

}  // namespace
}  // namespace qiv::test
