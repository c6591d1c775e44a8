// The six ready-made clause numbering schemes A to F that the user picks from.
#pragma once

#include "shared/clause_format.h"

namespace qiv::shared {

inline constexpr int kPresetCount = 6;

/// The menu line of preset 'A' to 'F' ("A.  1.1(a)(i)(A)(I)"); null for any
/// other letter.
const char* presetMenuLine(char preset);

/// Overwrites the first levels of `format` with the preset's levels and clears
/// the level after them, which ends the format; the levels behind that one stay
/// as they were. Upper or lower case letters; false (nothing changed) for any
/// other character.
bool applyClauseFormatPreset(ClauseFormat& format, char preset);

}  // namespace qiv::shared
