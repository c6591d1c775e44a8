// The browser's help box: drawn over the text area, then taken away again.
#pragma once

#include <cstdint>

#include "platform/console.h"

namespace qiv::browser {

inline constexpr std::uint8_t kHelpAttribute = 0x2F;

/// Saves the cells of columns 15 to 69, rows 9 to 20, draws the box of the
/// browser's keys there in white on green, waits for a key and returns it
/// (consumed); then puts back the text attribute and the saved cells and
/// moves the cursor to (1, `cursorRow`) of the window.
std::uint16_t showHelpBox(platform::Console& console, int cursorRow);

}  // namespace qiv::browser
