// How a document numbers its clauses: up to eight levels, each with a numbering
// type, an opening and a closing character.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace qiv::shared {

/// Codes 0 to 6, as stored in the control panel file by their letters.
enum class NumberingType : std::int16_t {
  Arabic = 0,        // '1': 12
  LowerAlpha = 1,    // 'a': b
  UpperAlpha = 2,    // 'A': B
  LowerRoman = 3,    // 'i': iv
  UpperRoman = 4,    // 'I': IV
  ArabicLetter = 5,  // 'Y': 12A, shown as "1A"
  LetterArabic = 6,  // 'Z': a1, shown as "a1"
};

/// The control panel file letter of a type ('1', 'a', 'A', 'i', 'I', 'Y', 'Z').
char numberingTypeLetter(NumberingType type);
/// The type of a file letter; false when the letter is none of the seven.
bool numberingTypeFromLetter(char letter, NumberingType& type);
/// How the type is shown to the user: "1", "a", "A", "i", "I", "1A", "a1".
const char* numberingTypeName(NumberingType type);

struct ClauseLevel {
  NumberingType numberingType = NumberingType::Arabic;
  std::uint8_t openChar = 0;      ///< written before the component; 0 = none
  std::uint8_t closeChar = 0;     ///< written after it; 0 = the level is not used
  std::int16_t RNullAllowed = 0;  ///< 1: the closing character may be missing at the end
};

inline constexpr int kClauseLevels = 8;

/// Level 0 is the top level. The first level whose closeChar is 0 ends the format.
struct ClauseFormat {
  std::array<ClauseLevel, kClauseLevels> levels{};

  ClauseLevel& operator[](int i) { return levels[static_cast<std::size_t>(i)]; }
  const ClauseLevel& operator[](int i) const { return levels[static_cast<std::size_t>(i)]; }
  /// The number of levels in use: those before the first closeChar of 0.
  int levelCount() const;
  /// The format as the user sees it, e.g. "1.1(a)(i)(A)(I)": each level's
  /// opening character, type name and closing character unless that is the
  /// opening character of the next level; "" for a format without levels.
  std::string describe() const;
};

}  // namespace qiv::shared
