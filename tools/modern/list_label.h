// Number formats of automatic list numbering: a counter value drawn as the
// word processor draws it (1, 01, a, A, i, I, 1st, nothing, a bullet).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qiv::tools::modern {

enum class NumberFormat {
  Decimal,      ///< 1, 2, 3
  DecimalZero,  ///< 01 .. 09, 10
  LowerLetter,  ///< a .. z, then aa .. zz, aaa: the letter repeated
  UpperLetter,  ///< A .. Z, AA ..
  LowerRoman,   ///< i, ii, iv
  UpperRoman,   ///< I, II, IV
  Ordinal,      ///< 1st, 2nd, 3rd, 4th, 11th, 21st
  None,         ///< nothing
  Bullet,       ///< nothing: the level's text is the bullet itself
};

/// The format named by a .docx numFmt value ("decimal", "lowerLetter", ...);
/// nullopt for a name this reader does not draw (the caller uses decimal).
std::optional<NumberFormat> docxNumberFormat(std::string_view name);

/// The format named by an .odt num-format value ("1", "a", "A", "i", "I",
/// "" for none); nullopt for other values.
std::optional<NumberFormat> odtNumberFormat(std::string_view name);

/// `value` drawn in `format`. Letters and roman numerals have no drawing for
/// values below 1, nor roman numerals above 3999: those are drawn in decimal.
std::string formatNumber(long value, NumberFormat format);

}  // namespace qiv::tools::modern
