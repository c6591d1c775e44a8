// Fixed text fields: appending another field and a single character keep the
// text and its terminator exact, and cut what does not fit.
#include "shared/fixed_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace qiv::shared {
namespace {

// A field that once held a longer text keeps those bytes past its end; none of
// them may show in a text it is appended to.
TEST(FixedText, AppendingAFieldTakesOnlyItsText) {
  FixedText<10> component("abcdefghi");
  component = "xy";
  FixedText<25> text("12.");
  EXPECT_TRUE(text.append(component));
  EXPECT_EQ(text.view(), "12.xy");
  EXPECT_EQ(std::strlen(text.c_str()), 5u);
  EXPECT_TRUE(text.push('.'));
  EXPECT_EQ(text.view(), "12.xy.");
  EXPECT_EQ(std::strlen(text.c_str()), 6u);
  EXPECT_EQ(text[6], '\0');
}

// At every length of the text, appending a field gives what appending its
// view gives: the whole of it where it fits, otherwise what fits and false.
TEST(FixedText, AppendingAFieldAtEveryLengthIsAppendingItsView) {
  const std::string part = "abc";
  for (std::size_t held = 0; held <= FixedText<8>::kCapacity; ++held) {
    SCOPED_TRACE(held);
    FixedText<4> field("zzz");
    field = part;
    FixedText<8> byField(std::string(held, '1'));
    const bool whole = byField.append(field);
    const std::string expected = (std::string(held, '1') + part).substr(0, 7);
    EXPECT_EQ(byField.view(), expected);
    EXPECT_EQ(std::strlen(byField.c_str()), expected.size());
    EXPECT_EQ(whole, held + part.size() <= 7);
  }
}

// Assigning a field takes only its text, whether it is copied whole (it fits)
// or cut (it does not).
TEST(FixedText, AssigningAField) {
  FixedText<25> held("1.2.3.4.5.6.7.8.9.10.11.");
  held = "3.1.";
  FixedText<26> wide("an earlier, longer text");
  EXPECT_TRUE(wide.assign(held));
  EXPECT_EQ(wide.view(), "3.1.");
  EXPECT_EQ(std::strlen(wide.c_str()), 4u);
  FixedText<4> narrow("xyz");
  EXPECT_FALSE(narrow.assign(held));
  EXPECT_EQ(narrow.view(), "3.1");
  EXPECT_EQ(std::strlen(narrow.c_str()), 3u);
}

TEST(FixedText, PushStopsAtCapacity) {
  FixedText<4> text("ab");
  EXPECT_TRUE(text.push('c'));
  EXPECT_EQ(text.view(), "abc");
  EXPECT_FALSE(text.push('d'));
  EXPECT_EQ(text.view(), "abc");
  EXPECT_EQ(std::strlen(text.c_str()), 3u);
  text.clear();
  EXPECT_TRUE(text.push('x'));
  EXPECT_EQ(text.view(), "x");
}

}  // namespace
}  // namespace qiv::shared
