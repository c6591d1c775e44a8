// The front end's screen conventions and its small prompt routines.
#pragma once

#include <cstdint>

#include "platform/console.h"

namespace qiv::frontend {

inline constexpr int kMenuColumn = 12;
inline constexpr int kTopRow = 7;
inline constexpr std::uint8_t kTitleAttribute = 0x1F;
inline constexpr std::uint8_t kNormalAttribute = 0x1E;
inline constexpr std::uint8_t kInputAttribute = 0x13;
inline constexpr std::uint8_t kWarningAttribute = 0x1C;

/// Writes "Tap any key to continue." blinking at the cursor, clears the rest of
/// the row, restores the normal attribute and waits for a key.
std::uint16_t tapAnyKey(platform::Console& console);
/// Moves to (column, row), then tapAnyKey.
std::uint16_t tapAnyKeyAt(platform::Console& console, int column, int row);
/// Clears `count` rows from `firstRow`, each from `column` to its end.
void clearRows(platform::Screen& screen, int column, int firstRow, int count);

}  // namespace qiv::frontend
