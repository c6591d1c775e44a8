// Terminal input to BIOS key codes: the tables that the terminal backend reads
// keys through, kept apart from the terminal so that they are tested alone.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace qiv::platform {

/// The BIOS code of a character read from the terminal (a byte, or a wide
/// character in a UTF-8 locale): printable ASCII as keys::printable, the
/// control bytes as Ctrl with the letter key (Ctrl-X 0x2D18), CR and LF as
/// Enter, DEL (0x7F) as Backspace, Esc, Tab; a character of the upper half of
/// the PC character set as that byte with scan code 0. 0 when no key gives it.
std::uint16_t biosCodeForCharacter(char32_t ch);

/// The BIOS code of Alt with the key of `ch` (the terminal sends Esc and then
/// the character): Alt-X 0x2D00, Alt-1 0x7800. 0 when there is none.
std::uint16_t biosCodeForAltCharacter(char32_t ch);

/// The BIOS code of a curses function-key code (KEY_UP, KEY_F(1), KEY_FIND,
/// ...). 0 when the PC keyboard has no such key.
std::uint16_t biosCodeForCursesKey(int key);

/// The BIOS code of an extended terminfo key by its capability name ("kLFT5"
/// is Ctrl-Left). 0 when the name is not one of those keys.
std::uint16_t biosCodeForKeyName(std::string_view name);

/// A byte sequence that common terminals send for a key that their terminfo
/// entry may not name (Ctrl-Left on a terminal described as "screen").
struct KeySequence {
  std::string_view bytes;
  std::uint16_t code;
};
/// Sequences to register when the terminal description does not define them,
/// so that such keys arrive as keys and never as a stray Esc.
std::span<const KeySequence> fallbackKeySequences();

}  // namespace qiv::platform
