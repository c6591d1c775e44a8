// The glyphs of code page 437 as Unicode, and their stand-ins on terminals
// that have only ASCII and the line drawing set.
#include "platform/cp437.h"

#include <array>

namespace qiv::platform {

namespace {

// The glyphs of 0x00 to 0x1F (control bytes as pictures, 0 as a blank) and of
// 0x80 to 0xFF; 0x20 to 0x7E are ASCII and 0x7F is the house U+2302.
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

// The line drawing letter standing in for a glyph, 0 for none. Box lines of
// every weight become the single-line pieces of the same shape.
char lineDrawingLetter(std::uint8_t byte) {
  switch (byte) {
    case 0xB3: case 0xBA:
      return 'x';  // vertical line
    case 0xC4: case 0xCD:
      return 'q';  // horizontal line
    case 0xDA: case 0xC9: case 0xD5: case 0xD6:
      return 'l';  // upper left corner
    case 0xBF: case 0xBB: case 0xB7: case 0xB8:
      return 'k';  // upper right corner
    case 0xC0: case 0xC8: case 0xD3: case 0xD4:
      return 'm';  // lower left corner
    case 0xD9: case 0xBC: case 0xBD: case 0xBE:
      return 'j';  // lower right corner
    case 0xC3: case 0xCC: case 0xC6: case 0xC7:
      return 't';  // tee pointing right
    case 0xB4: case 0xB9: case 0xB5: case 0xB6:
      return 'u';  // tee pointing left
    case 0xC2: case 0xCB: case 0xD1: case 0xD2:
      return 'w';  // tee pointing down
    case 0xC1: case 0xCA: case 0xCF: case 0xD0:
      return 'v';  // tee pointing up
    case 0xC5: case 0xCE: case 0xD7: case 0xD8:
      return 'n';  // cross
    case 0xB0: case 0xB1: case 0xB2:
      return 'a';  // shade
    case 0xDB: case 0xDC: case 0xDD: case 0xDE: case 0xDF: case 0xFE:
      return '0';  // block
    case 0x04:
      return '`';  // diamond
    case 0x07: case 0xF9:
      return '~';  // bullet
    case 0xF8:
      return 'f';  // degree
    case 0xF1:
      return 'g';  // plus or minus
    case 0xF3:
      return 'y';  // less or equal
    case 0xF2:
      return 'z';  // greater or equal
    case 0xE3:
      return '{';  // pi
    case 0x9C:
      return '}';  // pound sign
    case 0x18: case 0x1E:
      return '-';  // arrow up
    case 0x19: case 0x1F:
      return '.';  // arrow down
    case 0x1A: case 0x10:
      return '+';  // arrow right
    case 0x1B: case 0x11:
      return ',';  // arrow left
    default:
      return 0;
  }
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
