// Working out, once per clause format, what each byte does at each level.
#include "backend/analysis/level_bytes.h"

#include "backend/analysis/clause_chars.h"
#include "backend/analysis/modern_rules.h"

namespace qiv::analysis {

using shared::ClauseFormat;
using shared::ClauseLevel;
using shared::NumberingType;
using namespace clause_chars;

namespace {

/// Whether `c` is a first character the level's numbering type accepts.
bool startsType(NumberingType type, char c) {
  switch (type) {
    case NumberingType::Arabic:
    case NumberingType::ArabicLetter:
      return isDigit(c);
    case NumberingType::LowerAlpha:
    case NumberingType::LetterArabic:
      return isLower(c);
    case NumberingType::UpperAlpha:
      return isUpper(c);
    case NumberingType::LowerRoman:
      return isRomanDigitOfCase(c, true);
    case NumberingType::UpperRoman:
      return isRomanDigitOfCase(c, false);
  }
  return false;
}

}  // namespace

void LevelBytes::build(const shared::ControlPanel& panel) {
  const ClauseFormat& format = panel.clauseFormat;
  format_ = format;
  modern_ = panel.modernRules();
  built_ = true;
  first_.fill(0);
  later_.fill(0);
  headingStops_.fill(0);
  referenceStops_.fill(0);
  closes_.fill(0);
  afterDigits_ = 0;
  levels_ = format.levelCount();
  const int levels = levels_;
  for (int i = 0; i < levels; ++i) {
    const ClauseLevel& lv = format[i];
    const auto bit = static_cast<std::uint8_t>(1u << i);

    // Starts. After a component of the word, the closing character of the
    // level above may lead into this one, whether it has an opening
    // character or (with the modern drafting rules) none.
    if (i > 0) later_[format[i - 1].closeChar] |= bit;
    if (lv.openChar != 0) {
      first_[lv.openChar] |= bit;
      later_[lv.openChar] |= bit;
    } else {
      for (int c = 0; c < 256; ++c) {
        if (startsType(lv.numberingType, static_cast<char>(c))) {
          first_[static_cast<std::size_t>(c)] |= bit;
          later_[static_cast<std::size_t>(c)] |= bit;
        }
      }
    }

    // Stops: the closing character (never 0 at a level in use) and the
    // opening characters of the next two levels.
    headingStops_[lv.closeChar] |= bit;
    for (const int below : {i + 1, i + 2}) {
      if (below < levels && format[below].openChar != 0) {
        headingStops_[format[below].openChar] |= bit;
      }
    }
    if (i > 0 && digitsRunIntoLetters(panel, i - 1)) afterDigits_ |= bit;
  }

  referenceStops_ = headingStops_;
  referenceStops_[static_cast<unsigned char>('-')] |= static_cast<std::uint8_t>((1u << levels) - 1);
  for (int i = 0; i < levels; ++i) {
    if (!digitsRunIntoLetters(panel, i)) continue;
    const bool lower = format[i + 1].numberingType == NumberingType::LowerAlpha;
    for (int c = 0; c < 256; ++c) {
      const char ch = static_cast<char>(c);
      if (lower ? isLower(ch) : isUpper(ch)) {
        referenceStops_[static_cast<std::size_t>(c)] |= static_cast<std::uint8_t>(1u << i);
      }
    }
  }

  // The closing characters of all eight levels, in use or not: a record's
  // level may be any of them.
  for (int i = 0; i < shared::kClauseLevels; ++i) {
    if (format[i].closeChar != 0)
      closes_[format[i].closeChar] |= static_cast<std::uint16_t>(1u << i);
  }
  for (int c = 0; c < 256; ++c) {
    if (isTerminator(static_cast<char>(c))) closes_[static_cast<std::size_t>(c)] |= kTerminator;
  }
}

}  // namespace qiv::analysis
