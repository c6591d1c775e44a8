// Test support: compares two texts as wholes and, when they differ, shows the
// differing lines with a little context, control bytes made visible.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace qiv::test {

/// Succeeds when the texts are equal byte for byte. Otherwise the message
/// gives the line of the first difference and both sizes, then each run of
/// differing lines with two lines of context: " -" for a line of `expected`
/// only, " +" for one of `actual` only, each with its line number in its own
/// text and its bytes between bars as `visible` writes them.
::testing::AssertionResult sameText(std::string_view expected, std::string_view actual);

/// The text with control bytes and bytes above 126 written as escapes (\r,
/// \n, \f, \t, \xHH), one line per "\n", each between bars.
std::string visible(std::string_view text);

}  // namespace qiv::test
