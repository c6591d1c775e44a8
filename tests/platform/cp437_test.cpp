// The glyphs of the PC character set: spot checks, the whole upper half
// against the C library's own code page 437 converter, and the ASCII stand-ins.
#include "platform/cp437.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <set>

namespace qiv::platform {
namespace {

TEST(Cp437Test, SpotChecks) {
  struct Case {
    std::uint8_t byte;
    char32_t unicode;
  };
  constexpr Case kCases[] = {
      {0xC4, U'\u2500'}, {0xB3, U'\u2502'}, {0xDA, U'\u250C'}, {0xBF, U'\u2510'}, {0xC0, U'\u2514'},
      {0xD9, U'\u2518'}, {0xCD, U'\u2550'}, {0xBA, U'\u2551'}, {0x0C, U'\u2640'}, {0x01, U'\u263A'},
      {0x1A, U'\u2192'}, {0x7F, U'\u2302'}, {0x80, U'\u00C7'}, {0xE1, U'\u00DF'}, {0xFF, U'\u00A0'},
      {0x20, U' '},      {0x41, U'A'},      {0x7E, U'~'},      {0x00, U' '},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << std::hex << int{c.byte});
    EXPECT_EQ(cp437ToUnicode(c.byte), c.unicode);
  }
}

// The C library knows code page 437 as IBM437; it maps the control bytes to
// themselves, so only the printable range is compared.
TEST(Cp437Test, AgreesWithTheSystemConverter) {
  iconv_t cd = iconv_open("UTF-32LE", "IBM437");
  if (cd == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "no IBM437 converter on this system";
  for (int b = 0x20; b <= 0xFF; ++b) {
    if (b == 0x7F) continue;
    char in[1] = {static_cast<char>(b)};
    unsigned char out[4] = {};
    char* inPtr = in;
    char* outPtr = reinterpret_cast<char*>(out);
    std::size_t inLeft = 1, outLeft = sizeof out;
    ASSERT_NE(iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft), static_cast<std::size_t>(-1)) << b;
    const char32_t expected =
        out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<char32_t>(out[3]) << 24);
    EXPECT_EQ(cp437ToUnicode(static_cast<std::uint8_t>(b)), expected) << "byte 0x" << std::hex << b;
  }
  iconv_close(cd);
}

TEST(Cp437Test, EveryByteHasItsOwnGlyphAndTheUpperHalfMapsBack) {
  std::set<char32_t> seen;
  for (int b = 1; b <= 0xFF; ++b) seen.insert(cp437ToUnicode(static_cast<std::uint8_t>(b)));
  EXPECT_EQ(seen.size(), 255u);  // byte 0 shares the blank with 0x20
  for (int b = 0x80; b <= 0xFF; ++b) {
    EXPECT_EQ(unicodeToCp437High(cp437ToUnicode(static_cast<std::uint8_t>(b))), b);
  }
  EXPECT_EQ(unicodeToCp437High(U'A'), -1);
  EXPECT_EQ(unicodeToCp437High(U'\u263A'), -1);  // a control picture is no upper-half byte
  EXPECT_EQ(unicodeToCp437High(U'\u20AC'), -1);  // the euro sign is not in the set
}

TEST(Cp437Test, NarrowStandInsDrawBoxesWithTheLineSet) {
  struct Case {
    std::uint8_t byte;
    NarrowGlyph glyph;
  };
  constexpr Case kCases[] = {
      {0xC4, {'q', true}},  {0xCD, {'q', true}},  {0xB3, {'x', true}},  {0xBA, {'x', true}},
      {0xDA, {'l', true}},  {0xBF, {'k', true}},  {0xC0, {'m', true}},  {0xD9, {'j', true}},
      {0xC9, {'l', true}},  {0xBC, {'j', true}},  {0xC3, {'t', true}},  {0xB4, {'u', true}},
      {0xC2, {'w', true}},  {0xC1, {'v', true}},  {0xC5, {'n', true}},  {0xDB, {'0', true}},
      {0xB1, {'a', true}},  {'A', {'A', false}},  {' ', {' ', false}},  {0x00, {' ', false}},
      {0xFF, {' ', false}}, {0x82, {'?', false}}, {0x0C, {'?', false}}, {0x7F, {'?', false}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << std::hex << int{c.byte});
    EXPECT_EQ(cp437ToNarrow(c.byte), c.glyph);
  }
  // Nothing outside printable ASCII is ever drawn as itself.
  for (int b = 0; b <= 0xFF; ++b) {
    const NarrowGlyph g = cp437ToNarrow(static_cast<std::uint8_t>(b));
    EXPECT_TRUE(g.ch >= 0x20 && g.ch < 0x7F) << b;
  }
}

}  // namespace
}  // namespace qiv::platform
