// The glyphs of code page 437 as Unicode, and their stand-ins on terminals
// that have only ASCII and the line drawing set.
#include "platform/cp437.h"

#include <array>
#include <string_view>

namespace qiv::platform {

namespace {

// The glyphs of 0x00 to 0x1F (control bytes as pictures, 0 as a blank) and of
// 0x80 to 0xFF; 0x20 to 0x7E are ASCII and 0x7F is the house U+2302.
// clang-format off
constexpr std::array<char16_t, 32> kLow = {
    u'\u0020', u'\u263A', u'\u263B', u'\u2665', u'\u2666', u'\u2663', u'\u2660', u'\u2022',
    u'\u25D8', u'\u25CB', u'\u25D9', u'\u2642', u'\u2640', u'\u266A', u'\u266B', u'\u263C',
    u'\u25BA', u'\u25C4', u'\u2195', u'\u203C', u'\u00B6', u'\u00A7', u'\u25AC', u'\u21A8',
    u'\u2191', u'\u2193', u'\u2192', u'\u2190', u'\u221F', u'\u2194', u'\u25B2', u'\u25BC',
};

constexpr std::array<char16_t, 128> kHigh = {
    // 0x80
    u'\u00C7', u'\u00FC', u'\u00E9', u'\u00E2', u'\u00E4', u'\u00E0', u'\u00E5', u'\u00E7',
    u'\u00EA', u'\u00EB', u'\u00E8', u'\u00EF', u'\u00EE', u'\u00EC', u'\u00C4', u'\u00C5',
    // 0x90
    u'\u00C9', u'\u00E6', u'\u00C6', u'\u00F4', u'\u00F6', u'\u00F2', u'\u00FB', u'\u00F9',
    u'\u00FF', u'\u00D6', u'\u00DC', u'\u00A2', u'\u00A3', u'\u00A5', u'\u20A7', u'\u0192',
    // 0xA0
    u'\u00E1', u'\u00ED', u'\u00F3', u'\u00FA', u'\u00F1', u'\u00D1', u'\u00AA', u'\u00BA',
    u'\u00BF', u'\u2310', u'\u00AC', u'\u00BD', u'\u00BC', u'\u00A1', u'\u00AB', u'\u00BB',
    // 0xB0
    u'\u2591', u'\u2592', u'\u2593', u'\u2502', u'\u2524', u'\u2561', u'\u2562', u'\u2556',
    u'\u2555', u'\u2563', u'\u2551', u'\u2557', u'\u255D', u'\u255C', u'\u255B', u'\u2510',
    // 0xC0
    u'\u2514', u'\u2534', u'\u252C', u'\u251C', u'\u2500', u'\u253C', u'\u255E', u'\u255F',
    u'\u255A', u'\u2554', u'\u2569', u'\u2566', u'\u2560', u'\u2550', u'\u256C', u'\u2567',
    // 0xD0
    u'\u2568', u'\u2564', u'\u2565', u'\u2559', u'\u2558', u'\u2552', u'\u2553', u'\u256B',
    u'\u256A', u'\u2518', u'\u250C', u'\u2588', u'\u2584', u'\u258C', u'\u2590', u'\u2580',
    // 0xE0
    u'\u03B1', u'\u00DF', u'\u0393', u'\u03C0', u'\u03A3', u'\u03C3', u'\u00B5', u'\u03C4',
    u'\u03A6', u'\u0398', u'\u03A9', u'\u03B4', u'\u221E', u'\u03C6', u'\u03B5', u'\u2229',
    // 0xF0
    u'\u2261', u'\u00B1', u'\u2265', u'\u2264', u'\u2320', u'\u2321', u'\u00F7', u'\u2248',
    u'\u00B0', u'\u2219', u'\u00B7', u'\u221A', u'\u207F', u'\u00B2', u'\u25A0', u'\u00A0',
};
// clang-format on

// The line drawing letter standing in for a glyph, 0 for none. Box lines of
// every weight become the single-line pieces of the same shape.
struct Stand {
  char letter;
  std::string_view bytes;
};
constexpr Stand kLineDrawing[] = {
    {'x', "\xB3\xBA"},                  // vertical line
    {'q', "\xC4\xCD"},                  // horizontal line
    {'l', "\xDA\xC9\xD5\xD6"},          // upper left corner
    {'k', "\xBF\xBB\xB7\xB8"},          // upper right corner
    {'m', "\xC0\xC8\xD3\xD4"},          // lower left corner
    {'j', "\xD9\xBC\xBD\xBE"},          // lower right corner
    {'t', "\xC3\xCC\xC6\xC7"},          // tee pointing right
    {'u', "\xB4\xB9\xB5\xB6"},          // tee pointing left
    {'w', "\xC2\xCB\xD1\xD2"},          // tee pointing down
    {'v', "\xC1\xCA\xCF\xD0"},          // tee pointing up
    {'n', "\xC5\xCE\xD7\xD8"},          // cross
    {'a', "\xB0\xB1\xB2"},              // shades
    {'0', "\xDB\xDC\xDD\xDE\xDF\xFE"},  // blocks
    {'`', "\x04"},                      // diamond
    {'~', "\x07\xF9"},                  // bullet
    {'f', "\xF8"},                      // degree
    {'g', "\xF1"},                      // plus or minus
    {'y', "\xF3"},                      // less or equal
    {'z', "\xF2"},                      // greater or equal
    {'{', "\xE3"},                      // pi
    {'}', "\x9C"},                      // pound sign
    {'-', "\x18\x1E"},                  // arrow up
    {'.', "\x19\x1F"},                  // arrow down
    {'+', "\x1A\x10"},                  // arrow right
    {',', "\x1B\x11"},                  // arrow left
};

char lineDrawingLetter(std::uint8_t byte) {
  for (const Stand& s : kLineDrawing) {
    if (s.bytes.find(static_cast<char>(byte)) != std::string_view::npos) return s.letter;
  }
  return 0;
}

}  // namespace

char32_t cp437ToUnicode(std::uint8_t byte) {
  if (byte < 0x20) return kLow[byte];
  if (byte < 0x7F) return byte;
  if (byte == 0x7F) return U'\u2302';
  return kHigh[byte - 0x80];
}

int unicodeToCp437High(char32_t ch) {
  if (ch < 0x80) return -1;
  for (int i = 0; i < 128; ++i) {
    if (kHigh[i] == ch) return 0x80 + i;
  }
  return -1;
}

NarrowGlyph cp437ToNarrow(std::uint8_t byte) {
  if (byte >= 0x20 && byte < 0x7F) return {static_cast<char>(byte), false};
  if (byte == 0x00 || byte == 0xFF) return {' ', false};
  if (const char letter = lineDrawingLetter(byte)) return {letter, true};
  return {'?', false};
}

}  // namespace qiv::platform
