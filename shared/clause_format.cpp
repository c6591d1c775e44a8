// Numbering type letters and the displayed form of a clause format.
#include "shared/clause_format.h"

namespace qiv::shared {

namespace {
// Indexed by the NumberingType value, as is kNames, so both must keep the enum's order and equal
// length: index 5 gives 'Y' and "1A".
constexpr char kLetters[] = {'1', 'a', 'A', 'i', 'I', 'Y', 'Z'};
constexpr const char* kNames[] = {"1", "a", "A", "i", "I", "1A", "a1"};
}  // namespace

char numberingTypeLetter(NumberingType type) {
  // A negative value becomes a huge index, so the one comparison below rejects it too.
  const auto i = static_cast<std::size_t>(type);
  return i < sizeof kLetters ? kLetters[i] : '?';
}

bool numberingTypeFromLetter(char letter, NumberingType& type) {
  for (std::size_t i = 0; i < sizeof kLetters; ++i) {
    if (kLetters[i] == letter) {
      // Written only on a match; an unknown letter leaves the caller's value as it was.
      type = static_cast<NumberingType>(i);
      return true;
    }
  }
  return false;
}

const char* numberingTypeName(NumberingType type) {
  const auto i = static_cast<std::size_t>(type);
  return i < sizeof kLetters ? kNames[i] : "?";
}

int ClauseFormat::levelCount() const {
  int n = 0;
  while (n < kClauseLevels && levels[static_cast<std::size_t>(n)].closeChar != 0) ++n;
  return n;
}

std::string ClauseFormat::describe() const {
  std::string text;
  const int n = levelCount();
  for (int i = 0; i < n; ++i) {
    const ClauseLevel& level = (*this)[i];
    if (level.openChar != 0) text.push_back(static_cast<char>(level.openChar));
    text += numberingTypeName(level.numberingType);
    // When '.' closes level 0 and opens level 1, only level 1 writes it: "1.1", not "1..1". The
    // bound is tested first because level 7 has no successor.
    const bool sharedWithNext = i + 1 < kClauseLevels && level.closeChar == (*this)[i + 1].openChar;
    if (!sharedWithNext) text.push_back(static_cast<char>(level.closeChar));
  }
  return text;
}

}  // namespace qiv::shared
