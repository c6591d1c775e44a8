// The PC character set (code page 437): the glyph of every byte of a screen
// cell, for drawing the screen model on a terminal, and the way back for keys.
#pragma once

#include <cstdint>

namespace qiv::platform {

/// The Unicode character that shows the glyph of `byte`. The control bytes
/// 0x01 to 0x1F and 0x7F have their picture glyphs (0x01 U+263A, 0x0C U+2640);
/// byte 0 shows as a blank (U+0020).
char32_t cp437ToUnicode(std::uint8_t byte);

/// The byte of 0x80 to 0xFF whose glyph is `ch`, or -1 when none is (ASCII
/// and the control pictures are not looked up: they are not typed as such).
int unicodeToCp437High(char32_t ch);

/// How a glyph is drawn on a terminal without Unicode: a printable ASCII
/// character, or, when `lineDrawing` is set, the letter of the terminal's line
/// drawing set (the VT100 letters: 'q' horizontal line, 'x' vertical line,
/// 'l' 'k' 'm' 'j' corners, ...). Double and mixed box lines fall back to the
/// single ones; glyphs with no stand-in are '?'.
struct NarrowGlyph {
  char ch;
  bool lineDrawing;
  bool operator==(const NarrowGlyph&) const = default;
};
NarrowGlyph cp437ToNarrow(std::uint8_t byte);

}  // namespace qiv::platform
