// The sixteen-byte tests: where the first marked byte lies, and the marks as bits.
#include "platform/byte_block.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace qiv::platform {
namespace {

TEST(ByteBlock, MarksReadAsBitsAndAsTheFirstPlace) {
  // Every pair of places (a place with itself is one mark), and none.
  for (int a = 0; a <= kByteBlock; ++a) {
    for (int b = a; b <= kByteBlock; ++b) {
      std::array<unsigned char, kByteBlock> bytes{};
      bytes.fill('x');
      std::uint32_t want = 0;
      for (const int at : {a, b}) {
        if (at == kByteBlock) continue;
        bytes[static_cast<std::size_t>(at)] = '\n';
        want |= 1u << at;
      }
      SCOPED_TRACE("marks at " + std::to_string(a) + " and " + std::to_string(b));
      const ByteBlock marks = loadByteBlock(bytes.data()) == '\n';
      EXPECT_EQ(markBits(marks), want);
      EXPECT_EQ(firstMarked(marks), a);
    }
  }
}

}  // namespace
}  // namespace qiv::platform
