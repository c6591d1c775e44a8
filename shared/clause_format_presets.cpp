// The levels of the clause numbering presets.
#include "shared/clause_format_presets.h"

#include <array>

namespace qiv::shared {

namespace {

using T = NumberingType;

// Keeps the clause numbering presets in a constant table and copies a chosen one into the caller's
// clause format. Both public functions go through find, which turns the letter into a table row or
// null, so neither indexes the table with an unchecked letter. A row with fewer than six levels
// leaves its last array slots value-initialised, and its level count keeps them from being copied.
struct Preset {
  const char* menuLine;
  int levels;
  std::array<ClauseLevel, 6> level;
};

// Rows stand in letter order because find indexes by letter; moving one changes what its letter
// selects.
constexpr Preset kPresets[kPresetCount] = {
    {"A.  1.1(a)(i)(A)(I)",
     6,
     {{{T::Arabic, 0, '.', 1},
       {T::Arabic, '.', '(', 1},
       {T::LowerAlpha, '(', ')', 0},
       {T::LowerRoman, '(', ')', 0},
       {T::UpperAlpha, '(', ')', 0},
       {T::UpperRoman, '(', ')', 0}}}},
    {"B.  1.1.1.1.1.1",
     6,
     {{{T::Arabic, 0, '.', 1},
       {T::Arabic, '.', '.', 1},
       {T::Arabic, '.', '.', 1},
       {T::Arabic, '.', '.', 1},
       {T::Arabic, '.', '.', 1},
       {T::Arabic, '.', '.', 1}}}},
    {"C.  1(a)(i)(A)(I)",
     5,
     {{{T::Arabic, 0, '.', 1},
       {T::LowerAlpha, '(', ')', 0},
       {T::LowerRoman, '(', ')', 0},
       {T::UpperAlpha, '(', ')', 0},
       {T::UpperRoman, '(', ')', 0}}}},
    {"D.  A. 1.1(a)(1)(A)",
     6,
     {{{T::UpperAlpha, 0, '.', 0},
       {T::Arabic, 0, '.', 1},
       {T::Arabic, '.', '(', 1},
       {T::LowerAlpha, '(', ')', 0},
       {T::Arabic, '(', ')', 0},
       {T::UpperAlpha, '(', ')', 0}}}},
    {"E.  1.1(a)(1)(A)",
     5,
     {{{T::Arabic, 0, '.', 1},
       {T::Arabic, '.', '(', 1},
       {T::LowerAlpha, '(', ')', 0},
       {T::Arabic, '(', ')', 0},
       {T::UpperAlpha, '(', ')', 0}}}},
    {"F.  1A.(1)(a1)(i)",
     4,
     {{{T::ArabicLetter, 0, '.', 1},
       {T::ArabicLetter, '(', ')', 0},
       {T::LetterArabic, '(', ')', 0},
       {T::LowerRoman, '(', ')', 0}}}},
};

// The range check follows the case change, so 'c' becomes 'C' and gives row 2.
const Preset* find(char preset) {
  if (preset >= 'a' && preset <= 'f') preset = static_cast<char>(preset - 'a' + 'A');
  if (preset < 'A' || preset > 'F') return nullptr;
  return &kPresets[preset - 'A'];
}

}  // namespace

const char* presetMenuLine(char preset) {
  const Preset* p = find(preset);
  return p != nullptr ? p->menuLine : nullptr;
}

// With 'F', entries 0 to 3 are overwritten and entry 4 is cleared. A six-level preset clears entry
// 6, so the format needs at least seven entries.
bool applyClauseFormatPreset(ClauseFormat& format, char preset) {
  const Preset* p = find(preset);
  if (p == nullptr) return false;
  for (int i = 0; i < p->levels; ++i) format[i] = p->level[static_cast<std::size_t>(i)];
  format[p->levels] = ClauseLevel{};
  return true;
}

}  // namespace qiv::shared
