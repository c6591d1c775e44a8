// The six ready-made numbering styles A to F, and a few made-up formats, as
// test inputs for the clause number recogniser.
#pragma once

#include <initializer_list>

#include "shared/clause_format.h"
#include "shared/clause_format_presets.h"

namespace qiv::analysis::testing {

struct LevelLayout {
  shared::NumberingType type;
  char open;  // '\0' for none
  char close;
  int nullAllowed;
};

inline shared::ClauseFormat makeFormat(std::initializer_list<LevelLayout> levels) {
  shared::ClauseFormat format{};
  int i = 0;
  for (const LevelLayout& layout : levels) {
    shared::ClauseLevel& level = format[i++];
    level.numberingType = layout.type;
    level.openChar = static_cast<std::uint8_t>(layout.open);
    level.closeChar = static_cast<std::uint8_t>(layout.close);
    level.RNullAllowed = static_cast<std::int16_t>(layout.nullAllowed);
  }
  return format;
}

/// 'A' to 'F': the presets "1.1(a)(i)(A)(I)", "1.1.1.1.1.1", "1(a)(i)(A)(I)",
/// "A. 1.1(a)(1)(A)", "1.1(a)(1)(A)" and "1A.(1)(a1)(i)".
/// 'R': three Arabic levels without opening characters, for the search of a
/// heading's level among levels of the same type.
/// 'L': a) then (B), both allowed to end without their closing character.
inline shared::ClauseFormat clauseFormat(char name) {
  using T = shared::NumberingType;
  switch (name) {
    case 'A':
    case 'B':
    case 'C':
    case 'D':
    case 'E':
    case 'F': {
      shared::ClauseFormat format{};
      shared::applyClauseFormatPreset(format, name);
      return format;
    }
    case 'R':
      return makeFormat({{T::Arabic, 0, '.', 1}, {T::Arabic, 0, '.', 1}, {T::Arabic, 0, '.', 1}});
    case 'L':
      return makeFormat({{T::LowerAlpha, 0, ')', 1}, {T::UpperAlpha, '(', ')', 1}});
    default:
      return shared::ClauseFormat{};
  }
}

}  // namespace qiv::analysis::testing
