// Drawing counter values in the list number formats.
#include "tools/modern/list_label.h"

#include <utility>

namespace qiv::tools::modern {

namespace {

// Maps format names from .docx and .odt to one shared set of formats and draws counter values in
// them. The helpers for letters and roman numerals expect values that formatNumber has already
// checked, since it alone handles the ranges they cannot draw. Unknown names are reported as
// nullopt, leaving the choice of a substitute to the caller.
std::string roman(long value, bool upper) {
  static constexpr std::pair<int, const char*> kDigits[] = {
      {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
      {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
  std::string out;
  // The amounts must stay in descending order, with the subtractive pairs among them. 1994 takes
  // m, cm, xc and iv, giving "mcmxciv".
  for (const auto& [amount, digits] : kDigits) {
    while (value >= amount) {
      out += digits;
      value -= amount;
    }
  }
  if (upper) {
    for (char& c : out) c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// Needs a value of at least 1. For 28, (28 - 1) % 26 is 1, the letter b, and 27 / 26 + 1 is 2,
// which gives "bb".
std::string letters(long value, bool upper) {
  // 27 is "aa", 53 is "aaa": the letter of (value - 1) mod 26, repeated.
  const char letter = static_cast<char>((upper ? 'A' : 'a') + (value - 1) % 26);
  const long times = (value - 1) / 26 + 1;
  // A counter that ran away would otherwise make a label of any length.
  return std::string(static_cast<std::size_t>(times > 64 ? 64 : times), letter);
}

std::string ordinal(long value) {
  // The sign is dropped for choosing the suffix only; the number is printed with it.
  const long lastTwo = (value < 0 ? -value : value) % 100;
  const long last = lastTwo % 10;
  const char* suffix = "th";
  // 11, 12 and 13 keep "th" whatever their last digit: 111 gives "111th", but 121 gives "121st".
  if (lastTwo < 11 || lastTwo > 13) {
    if (last == 1) suffix = "st";
    if (last == 2) suffix = "nd";
    if (last == 3) suffix = "rd";
  }
  return std::to_string(value) + suffix;
}

}  // namespace

// The match is exact, including case. For nullopt, readLevel falls back to decimal.
std::optional<NumberFormat> docxNumberFormat(std::string_view name) {
  static constexpr std::pair<std::string_view, NumberFormat> kNames[] = {
      {"decimal", NumberFormat::Decimal},         {"decimalZero", NumberFormat::DecimalZero},
      {"lowerLetter", NumberFormat::LowerLetter}, {"upperLetter", NumberFormat::UpperLetter},
      {"lowerRoman", NumberFormat::LowerRoman},   {"upperRoman", NumberFormat::UpperRoman},
      {"ordinal", NumberFormat::Ordinal},         {"none", NumberFormat::None},
      {"bullet", NumberFormat::Bullet},
  };
  for (const auto& [n, format] : kNames) {
    if (n == name) return format;
  }
  return std::nullopt;
}

std::optional<NumberFormat> odtNumberFormat(std::string_view name) {
  // An empty name is a valid value meaning no number, not an unknown format.
  if (name.empty()) return NumberFormat::None;
  if (name == "1") return NumberFormat::Decimal;
  if (name == "a") return NumberFormat::LowerLetter;
  if (name == "A") return NumberFormat::UpperLetter;
  if (name == "i") return NumberFormat::LowerRoman;
  if (name == "I") return NumberFormat::UpperRoman;
  return std::nullopt;
}

std::string formatNumber(long value, NumberFormat format) {
  switch (format) {
    case NumberFormat::None:
    case NumberFormat::Bullet:
      return "";
    case NumberFormat::DecimalZero: {
      std::string digits = std::to_string(value);
      // Only 0 to 9 are padded: 7 gives "07", while 10 and -7 stay as they are.
      if (value >= 0 && value < 10) digits.insert(digits.begin(), '0');
      return digits;
    }
    case NumberFormat::LowerLetter:
    case NumberFormat::UpperLetter:
      // Leaving the switch by break leads to the decimal return at the end, so 0 in a letter
      // format is drawn as "0".
      if (value < 1) break;
      return letters(value, format == NumberFormat::UpperLetter);
    case NumberFormat::LowerRoman:
    case NumberFormat::UpperRoman:
      if (value < 1 || value > 3999) break;
      return roman(value, format == NumberFormat::UpperRoman);
    case NumberFormat::Ordinal:
      return ordinal(value);
    case NumberFormat::Decimal:
      break;
  }
  return std::to_string(value);
}

}  // namespace qiv::tools::modern
