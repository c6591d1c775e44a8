// The browser's reading of a key: a BIOS key code becomes the character that
// chooses a command.
#pragma once

#include <cstdint>

namespace qiv::browser {

inline constexpr int kCtrlCCharacter = 3;
inline constexpr int kEnterCharacter = 10;

/// The command character of a BIOS key code. An extended key (character byte
/// 0) gives the digit of its numeric-keypad twin: Home '7', Up '8', Page Up
/// '9', End '1', Down '2', Page Down '3', any other extended key 0. Enter (13)
/// gives 10. Every other key gives its character byte unchanged, so a key of
/// the upper half of the PC character set (a typed e-acute or pound sign)
/// stays above 127 and chooses no command of its own: it never passes for
/// Ctrl-C or a movement key.
int commandCharacter(std::uint16_t biosCode);

}  // namespace qiv::browser
