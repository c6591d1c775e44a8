// Test support: compares two texts as wholes and, when they differ, shows
// both line by line with control bytes made visible and the first
// difference marked.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace qiv::test {

/// Succeeds when the texts are equal byte for byte.
::testing::AssertionResult sameText(std::string_view expected, std::string_view actual);

/// The text with control bytes and bytes above 126 written as escapes, one
/// line per "\n".
std::string visible(std::string_view text);

}  // namespace qiv::test
