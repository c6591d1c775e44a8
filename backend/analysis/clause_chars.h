// The classes of the characters clause numbers are made of: ASCII digits and
// letters, roman digits, and the marks that may end a number.
#pragma once

namespace qiv::analysis::clause_chars {

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool isLower(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr char lowerCase(char c) { return isUpper(c) ? static_cast<char>(c + 32) : c; }

/// The marks that may end a clause number: '.', ',', ';', ':', ')', ']'.
constexpr bool isTerminator(char c) {
  return c == '.' || c == ',' || c == ';' || c == ':' || c == ')' || c == ']';
}

/// i, v, x or l of the given case.
constexpr bool isRomanDigitOfCase(char c, bool lower) {
  return lower ? (c == 'i' || c == 'v' || c == 'x' || c == 'l')
               : (c == 'I' || c == 'V' || c == 'X' || c == 'L');
}

}  // namespace qiv::analysis::clause_chars
