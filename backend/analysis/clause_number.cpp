// Reading clause numbers out of words in the document's numbering style,
// ordering them, and the unit words that mark a number as a quantity or date.
#include "backend/analysis/clause_number.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <optional>

#include "backend/analysis/clause_chars.h"
#include "backend/analysis/modern_rules.h"

namespace qiv::analysis {

using shared::ClauseFormat;
using shared::ClauseLevel;
using shared::NumberingType;
using namespace clause_chars;

namespace {

constexpr int kKeyMax = INT16_MAX;  // a component value above this is no clause number
constexpr std::size_t kComponentTextMax = 9;
constexpr std::size_t kTextMax = 24;

/// Compares ignoring the case of the ASCII letters: <0, 0 or >0.
constexpr int compareFolded(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char x = lowerCase(a[i]);
    const char y = lowerCase(b[i]);
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

constexpr bool sameWord(std::string_view a, std::string_view b) {
  return a.size() == b.size() && compareFolded(a, b) == 0;
}

// Words after which a number is a quantity, a date or a period, not a clause.
constexpr std::array<std::string_view, 55> kUnitWordsListed = {
    "percent", "day",         "days",    "week",        "weeks",    "month",   "months",
    "year",    "years",       "seconds", "minute",      "minutes",  "hour",    "hours",
    "January", "February",    "March",   "April",       "May",      "June",    "July",
    "August",  "September",   "October", "November",    "December", "working", "business",
    "metres",  "centimetres", "cm",      "millimetres", "mm",       "feet",    "kilometres",
    "km",      "litres",      "gallons", "calendar",    "banking",  "square",  "kilogram",
    "kg",      "tons",        "tonnes",  "pounds",      "inches",   "watts",   "megawatts",
    "KVA",     "volts",       "amps",    "amperes",     "ohms",     "miles"};

// The unit words are looked up by their length and folded first letter: each
// pair has at most a few words, grouped together when the program is built.
constexpr std::size_t kUnitLongest = 15;
constexpr std::size_t kLetters = 26;
constexpr std::size_t unitBucket(std::size_t length, char first) {
  return length * kLetters + static_cast<std::size_t>(lowerCase(first) - 'a');
}
static_assert(std::all_of(kUnitWordsListed.begin(), kUnitWordsListed.end(), [](std::string_view w) {
  return !w.empty() && w.size() <= kUnitLongest && isLower(lowerCase(w[0]));
}));

// The words in the order of their buckets.
constexpr std::array<std::string_view, 55> kUnitWords = [] {
  std::array<std::string_view, 55> words = kUnitWordsListed;
  std::sort(words.begin(), words.end(), [](std::string_view a, std::string_view b) {
    return unitBucket(a.size(), a[0]) < unitBucket(b.size(), b[0]);
  });
  return words;
}();

// Where each bucket's words begin in kUnitWords; a bucket ends where the next
// one begins.
constexpr std::size_t kUnitBuckets = (kUnitLongest + 1) * kLetters;
constexpr std::array<std::uint8_t, kUnitBuckets + 1> kUnitBucketStart = [] {
  std::array<std::uint8_t, kUnitBuckets + 1> start{};
  for (const std::string_view w : kUnitWords) ++start[unitBucket(w.size(), w[0]) + 1];
  for (std::size_t i = 1; i < start.size(); ++i)
    start[i] = static_cast<std::uint8_t>(start[i] + start[i - 1]);
  return start;
}();

constexpr bool unitWordsDistinct() {
  for (std::size_t i = 0; i < kUnitWords.size(); ++i) {
    for (std::size_t j = i + 1; j < kUnitWords.size(); ++j) {
      if (sameWord(kUnitWords[i], kUnitWords[j])) return false;
    }
  }
  return true;
}
static_assert(unitWordsDistinct());

/// The word after a number that makes it a time of day ('10.00 am'). The forms
/// without the final '.' are what a word looks like once its trailing full stop
/// has been taken off.
bool isTimeWord(std::string_view word) {
  return sameWord(word, "am") || sameWord(word, "a.m.") || sameWord(word, "a.m") ||
         sameWord(word, "pm") || sameWord(word, "p.m.") || sameWord(word, "p.m");
}

/// The word after a top-level number that makes it part of a sum ('2 x 3').
bool isArithmeticWord(std::string_view word) {
  if (word.empty()) return false;
  const char c = lowerCase(word[0]);
  return c == 'x' || c == '/' || c == '+' || c == '-' || sameWord(word, "multiplied") ||
         sameWord(word, "divided");
}

/// A unit word other than exactly "may" (the verb, not the month).
bool isUnitWordButMay(std::string_view word) { return word != "may" && isUnitWord(word); }

/// A roman numeral (i, v, x and l only) whose letters are of the given case.
bool isRomanOfCase(std::string_view text, bool lower) {
  return isRomanNumeral(text) && (text.empty() || isRomanDigitOfCase(text[0], lower));
}

/// What a roman digit (in lower case) adds to the value after `previous`:
/// a digit after a smaller one counts as itself less twice the smaller one,
/// which was already added (iv = 1 + 3, xl = 10 + 30). Other characters add
/// nothing.
constexpr int romanDigitValue(char c, char previous) {
  switch (c) {
    case 'i':
      return 1;
    case 'v':
      return previous == 'i' ? 3 : 5;
    case 'x':
      return previous == 'i' ? 8 : 10;
    case 'l':
      return previous == 'x' ? 30 : 50;
    case 'c':
      return previous == 'x' ? 80 : 100;
    default:
      return 0;
  }
}

/// Adds a digit to a component's number, keeping it just above kKeyMax once it
/// no longer fits, so that arbitrarily long digit runs cannot overflow.
void addDigit(int& number, char digit) {
  number = number * 10 + (digit - '0');
  if (number > kKeyMax) number = kKeyMax + 1;
}

/// What one call of recognise reads: the word, the facts around it, and the
/// record and settings the rules consult. `key` is the record's own, as the
/// components read so far have left it. `kHeading`: the record is the
/// heading tracker's (mode '1'), known when the reader is compiled.
template <bool kHeading>
struct Reading {
  std::string_view word;
  std::string_view nextWord;
  int endsParagraph;
  int headingTabs;
  int lastHeadingTabs;
  char mode;
  const ClauseKey& key;
  const shared::ControlPanel& panel;
  ClauseContext& context;

  static constexpr bool headingMode() { return kHeading; }
  /// Whether the next word is a unit word other than "may"; looked up once
  /// for all the Arabic levels tried.
  bool nextIsUnit() const {
    if (nextUnit < 0) nextUnit = isUnitWordButMay(nextWord) ? 1 : 0;
    return nextUnit == 1;
  }
  mutable int nextUnit = -1;
};

/// Where the component tried at one level lies in the word: from `start` up
/// to `stop`, the first character that ends it.
struct Candidate {
  std::string_view word;
  std::size_t start;
  std::size_t stop;
  int level;
  char close;  // the level's closing character
  bool nullAllowed;

  /// Whether the character at `k`, which failed the type's test, is a stray
  /// terminator mark at the very end of the word; it and the character after
  /// it are then skipped. `passes` is the type's test for the character
  /// before the mark.
  template <typename Test>
  bool tolerated(std::size_t k, Test passes) const {
    return nullAllowed && isTerminator(word[k]) && k + 2 >= word.size() && k != start &&
           passes(word[k - 1]);
  }

  /// The characters from the start up to the closing character, or to the end
  /// of the word when it has none; they may run past `stop`.
  std::string_view uptoClose() const {
    const std::size_t closeAt = word.find(close, start);
    return word.substr(start, (closeAt == std::string_view::npos ? word.size() : closeAt) - start);
  }

  /// Whether the characters up to the closing character (uptoClose) are all
  /// roman digits of the given case; read in place.
  bool romanUptoClose(bool lower) const {
    for (std::size_t k = start; k < word.size() && word[k] != close; ++k) {
      if (!isRomanDigitOfCase(word[k], lower)) return false;
    }
    return true;
  }
};

/// A component that matched: the end of the characters that make its value,
/// the value, and the level it is taken at (the Arabic rule may move it
/// deeper than the level tried).
struct Component {
  std::size_t end;
  int value;
  int level;
};

// The readers of the seven numbering types: the component of a candidate, or
// no value when the level fails. Only the Arabic reading changes anything (it
// may raise the context's maxClauseExceeded).

template <bool kHeading>
std::optional<Component> readArabic(const Reading<kHeading>& reading, const Candidate& candidate,
                                    int count) {
  const shared::ControlPanel& panel = reading.panel;
  const ClauseFormat& format = panel.clauseFormat;
  const ClauseKey& key = reading.key;
  const std::string_view w = candidate.word;
  const int i = candidate.level;
  const bool headingMode = reading.headingMode();

  std::size_t end = candidate.start;
  int value = 0;
  for (; end < candidate.stop; ++end) {
    const char c = w[end];
    if (isDigit(c)) {
      addDigit(value, c);
    } else if (candidate.tolerated(end, isDigit)) {
      break;
    } else {
      return std::nullopt;
    }
  }
  if (value > kKeyMax) return std::nullopt;

  // Quantities, dates and sums.
  if (headingMode && reading.nextIsUnit()) return std::nullopt;
  if (!headingMode && count == 0 && reading.endsParagraph == 0 && reading.nextIsUnit()) {
    return std::nullopt;
  }
  if (headingMode && i == 0 && isArithmeticWord(reading.nextWord) && value != key[0] + 1) {
    return std::nullopt;
  }
  if (i == 0 && value > panel.maxClauseNumber) {
    std::int16_t& exceeded = reading.context.maxClauseExceeded;
    if (headingMode && value == key[0] + 1 && exceeded < INT16_MAX) ++exceeded;
    return std::nullopt;
  }
  if (i == 0) return Component{end, value, i};

  const bool sameTypeAbove = format[i - 1].numberingType == NumberingType::Arabic;
  int at = i;
  if (headingMode && count == 0) {
    // A heading under a level of the same type that is already in use is
    // read one level deeper, and deeper still while its value does not
    // follow the number held there; past the last level it is no match.
    if (sameTypeAbove && key[i] != 0) {
      const int levels = format.levelCount();
      at = i + 1;
      while (at < levels && value <= key[at]) ++at;
      if (at >= levels) return std::nullopt;
    }
  } else if (sameTypeAbove && key[i] != 0) {
    return std::nullopt;
  }
  return Component{end, value, at};
}

template <bool kHeading>
std::optional<Component> readAlpha(const Reading<kHeading>& reading, const Candidate& candidate,
                                   int count, bool lower) {
  const std::string_view w = candidate.word;
  const std::size_t p = candidate.start;
  const int i = candidate.level;

  std::size_t end = p;
  for (; end < candidate.stop; ++end) {
    const char c = w[end];
    if (lower ? isLower(c) : isUpper(c)) continue;
    // Only the lower-case type tolerates a trailing mark.
    if (lower && candidate.tolerated(end, isLower)) break;
    return std::nullopt;
  }
  const std::size_t letters = end - p;
  if (letters > static_cast<std::size_t>(std::max<int>(reading.panel.maxAlphaLength, 0))) {
    return std::nullopt;
  }
  int value = 0;
  if (letters == 1) {
    value = w[p];
  } else {
    // Two or more letters: their value as a base-36 number.
    for (std::size_t k = p; k < end && value <= kKeyMax; ++k) {
      value = value * 36 + (lowerCase(w[k]) - 'a' + 10);
    }
    if (value > kKeyMax) return std::nullopt;
  }

  const int held = reading.key[static_cast<std::size_t>(i)];
  const int d = held - value;
  // A roman-looking letter that does not follow on from the letter held at
  // this level is left to a roman level.
  if (d != 1 && d != -1 && count != i && !(reading.mode == '9' && held == 0) &&
      candidate.romanUptoClose(lower)) {
    return std::nullopt;
  }
  // A more deeply indented (i) after (h) is a roman sub-level.
  if (reading.headingMode() && d == -1 && reading.headingTabs > reading.lastHeadingTabs &&
      isRomanOfCase(w.substr(p, letters), lower)) {
    return std::nullopt;
  }
  return Component{end, value, i};
}

[[gnu::always_inline]] inline std::optional<Component> readRoman(const Candidate& candidate,
                                                                 bool lower) {
  // Every character up to the closing one must be a roman digit of the case;
  // the value is romanValue's, worked out in the same pass (it only grows, so
  // the reading may stop once it passes kKeyMax).
  const std::string_view w = candidate.word;
  int value = 0;
  char previous = '\0';
  for (std::size_t k = candidate.start; k < w.size() && w[k] != candidate.close; ++k) {
    const char c = w[k];
    if (!isRomanDigitOfCase(c, lower)) return std::nullopt;
    value += romanDigitValue(lowerCase(c), previous);
    if (value > kKeyMax) return std::nullopt;
    previous = lowerCase(c);
  }
  return Component{candidate.stop, value, candidate.level};
}

std::optional<Component> readArabicLetter(const Candidate& candidate) {
  const std::string_view w = candidate.word;
  std::size_t end = candidate.start;
  int number = 0;
  while (end < candidate.stop && isDigit(w[end])) addDigit(number, w[end++]);
  if (end == candidate.start || number > kKeyMax / 100) return std::nullopt;

  // The number * 100, then two points a letter: (code - 38) for the first,
  // (code - 63) for each one after it.
  int value = number * 100;
  bool first = true;
  for (; end < candidate.stop; ++end) {
    const char c = w[end];
    if (isUpper(c)) {
      value += (first ? c - 38 : c - 63) * 2;
      first = false;
      if (value > kKeyMax) break;
    } else if (candidate.tolerated(end, [](char c) { return isUpper(c) || isDigit(c); })) {
      break;
    } else {
      return std::nullopt;
    }
  }
  if (value > kKeyMax) return std::nullopt;
  return Component{end, value, candidate.level};
}

std::optional<Component> readLetterArabic(const Candidate& candidate) {
  const std::string_view w = candidate.word;
  std::size_t end = candidate.start;
  char letter = '\0';
  while (end < candidate.stop && isLower(w[end])) letter = w[end++];
  if (end == candidate.start) return std::nullopt;

  int number = 0;
  for (; end < candidate.stop; ++end) {
    const char c = w[end];
    if (isDigit(c)) {
      addDigit(number, c);
    } else if (candidate.tolerated(end, [](char c) { return isDigit(c) || isLower(c); })) {
      break;
    } else {
      return std::nullopt;
    }
  }
  // The last letter's place in the alphabet * 10, plus the number.
  const int value = (letter - 96) * 10 + number;
  if (number > kKeyMax || value > kKeyMax) return std::nullopt;
  return Component{end, value, candidate.level};
}

/// The component of `candidate` read by its level's numbering type.
template <bool kHeading>
std::optional<Component> readComponent(const Reading<kHeading>& reading, const Candidate& candidate,
                                       int count) {
  // The types tested in turn, the commonest first: direct branches, where a
  // jump through a table would be mispredicted whenever the type differs
  // from the last component's.
  const NumberingType type = reading.panel.clauseFormat[candidate.level].numberingType;
  if (type == NumberingType::Arabic) return readArabic(reading, candidate, count);
  if (type == NumberingType::LowerAlpha || type == NumberingType::UpperAlpha) {
    return readAlpha(reading, candidate, count, type == NumberingType::LowerAlpha);
  }
  if (type == NumberingType::LowerRoman || type == NumberingType::UpperRoman) {
    return readRoman(candidate, type == NumberingType::LowerRoman);
  }
  if (type == NumberingType::ArabicLetter) return readArabicLetter(candidate);
  if (type == NumberingType::LetterArabic) {
    if (romanLeftToLevelBelow(reading.panel, candidate.level, candidate.uptoClose())) {
      return std::nullopt;
    }
    return readLetterArabic(candidate);
  }
  // A type code outside the seven matches nothing.
  return std::nullopt;
}

/// Reads the component at the cursor into `record` at the first level where
/// it matches: 1, -1 when a range dash follows (modes other than '1'), 0 at
/// no level.
template <bool kHeading>
int matchComponent(ClauseNumber& record, const Reading<kHeading>& reading, std::size_t& cursor,
                   int count, const LevelBytes& bytes) {
  const ClauseFormat& format = reading.panel.clauseFormat;
  const std::string_view w = reading.word;
  const std::size_t size = w.size();
  const bool headingMode = reading.headingMode();
  if (cursor >= size) return 0;

  // Only the levels the byte at the cursor may start are tried, in order:
  // at every other level the component would fail at its first character.
  const unsigned tried = count > 0 ? bytes.later(w[cursor]) : bytes.first(w[cursor]);
  for (unsigned rest = tried; rest != 0; rest &= rest - 1) {
    const int i = std::countr_zero(rest);
    const unsigned bit = 1u << i;
    const ClauseLevel& lv = format[i];
    const char open = static_cast<char>(lv.openChar);
    const bool nullAllowed = lv.RNullAllowed != 0;

    // The opening character. After a component of this word, the previous
    // level's closing character may stand first; it leads up to this opening.
    std::size_t p = cursor;
    if (open != '\0') {
      if (w[p] != open && count > 0 && i > 0 &&
          w[p] == static_cast<char>(format[i - 1].closeChar)) {
        const std::size_t q = w.find(open, p);
        p = q == std::string_view::npos ? size : q;
      }
      if (p >= size || w[p] != open) continue;
      ++p;
    } else if (count > 0 && i > 0 && record.level == i - 1 &&
               w[p] == static_cast<char>(format[i - 1].closeChar) &&
               closeLeadsIntoLevel(reading.panel)) {
      ++p;
    }

    // Where the component stops, and whether that stop will do.
    std::size_t stop = p;
    while (stop < size && (bytes.stops(w[stop], headingMode) & bit) == 0) ++stop;
    if (stop == p) continue;
    if (stop == size && !nullAllowed) {
      // In a reference the letters of a level without an opening character
      // may follow the digits straight on ("2d"), with no closing character.
      const bool afterDigits = !headingMode && count > 0 && p == cursor && p > 0 &&
                               isDigit(w[p - 1]) && (bytes.afterDigits() & bit) != 0;
      if (!afterDigits) continue;
    }

    const std::optional<Component> component = readComponent(
        reading, Candidate{w, p, stop, i, static_cast<char>(lv.closeChar), nullAllowed}, count);
    if (!component) continue;

    // The match, at the level the component is taken at; the levels below
    // it are cleared.
    const int a = component->level;
    ClauseKey& key = record.key;
    key[static_cast<std::size_t>(a)] = static_cast<std::int16_t>(component->value);
    std::fill(key.begin() + a + 1, key.end(), std::int16_t{0});
    std::int16_t& matched = record.matched[static_cast<std::size_t>(a)];
    if (matched < INT16_MAX) ++matched;
    record.componentText.assign(w.substr(p, std::min(component->end - p, kComponentTextMax)));
    record.level = static_cast<std::int16_t>(component->level);
    cursor = stop;
    if (!headingMode) {
      if (cursor < size && w[cursor] == '-') return -1;
      if (cursor + 1 < size && w[cursor + 1] == '-') {
        ++cursor;
        return -1;
      }
    }
    return 1;
  }
  return 0;
}

}  // namespace

ClauseNumber::ClauseNumber(char mode, ClauseContext& context) : mode(mode), context_(&context) {
  // The unit words are sorted when the program is built, so mode '1' has no
  // table to sort here.
  context_->maxClauseExceeded = 0;
}

ClauseNumber::ClauseNumber(const ClauseNumber& other)
    : mode(other.mode),
      level(other.level),
      previousLevel(other.previousLevel),
      textLevel(other.textLevel),
      text(other.text),
      componentText(other.componentText),
      key(other.key),
      matched(other.matched),
      rangeContinuation(other.rangeContinuation),
      context_(other.context_) {
  context_->maxClauseExceeded = 0;
}

namespace {

/// The second half of appendComponent: `component` (a text or a whole
/// field) and a '.' put after the text, or the "too long" line.
template <typename Component>
[[gnu::always_inline]] inline void appendAfterCut(ClauseNumber& record,
                                                  const Component& component) {
  shared::FixedText<25>& text = record.text;
  if (text.size() + component.size() + 1 < kTextMax + 1) {
    text.append(component);
    if (text.back() != '.') text.push('.');
  } else {
    record.context().report << " *** " << text.view() << " - clause number too long\n";
  }
}

/// appendComponent() in line, for the reader's loop.
[[gnu::always_inline]] inline void appendOwnComponent(ClauseNumber& record) {
  record.cutTextToLevel();
  // Only text is written: componentText is appended from its own field.
  appendAfterCut(record, record.componentText);
}

/// readNumber's work, for headings or for references.
template <bool kHeading>
int readWith(ClauseNumber& record, const Reading<kHeading>& reading, const LevelBytes& bytes) {
  const std::string_view word = reading.word;
  int count = 0;
  int steps = 0;
  std::size_t cursor = 0;
  for (;;) {
    // Only closing characters and terminator marks left: the number is complete.
    if (bytes.onlyEnding(word, cursor, record.level)) break;

    ++steps;
    const int r = matchComponent(record, reading, cursor, count, bytes);
    if (r == 0) {
      count = 0;
      break;
    }
    ++count;
    appendOwnComponent(record);
    if (r == -1) {
      record.rangeContinuation = word.substr(cursor + 1);
      return -1;
    }
    if (cursor >= word.size()) break;
  }
  // A time of day such as '10.00 am'.
  if (steps == 2 && record.level == 1 && record.key[1] == 0 && isTimeWord(reading.nextWord)) {
    count = 0;
  }
  if (count > 0) record.previousLevel = record.level;
  return count;
}

}  // namespace

int ClauseNumber::readNumber(std::string_view word, std::string_view nextWord, int endsParagraph,
                             int headingTabs, int lastHeadingTabs, const LevelBytes& bytes) {
  // Headings and references are read by two copies of the reader, each with
  // the mode's tests settled when it is compiled: the two kinds of reading
  // come in turn, and one shared test of the mode would be mispredicted at
  // every change.
  if (mode == '1') {
    return readWith(*this,
                    Reading<true>{word, nextWord, endsParagraph, headingTabs, lastHeadingTabs, mode,
                                  key, context_->panel, *context_},
                    bytes);
  }
  return readWith(*this,
                  Reading<false>{word, nextWord, endsParagraph, headingTabs, lastHeadingTabs, mode,
                                 key, context_->panel, *context_},
                  bytes);
}

void ClauseNumber::appendComponent() { appendOwnComponent(*this); }

void ClauseNumber::appendComponent(std::string_view component) {
  cutTextToLevel();
  appendAfterCut(*this, component);
}

void ClauseNumber::cutTextToLevel() {
  if (level > textLevel) {
    textLevel = level;
  } else {
    if (level == 0) {
      text.clear();
    } else {
      // Cut the text back to the components above this level: right after the
      // '.' that ends the component at level - 1, counting from the end.
      const int target = textLevel - level + 2;
      const std::string_view held = text.view();
      int dots = 0;
      for (std::size_t k = held.size(); k-- > 1;) {
        if (held[k] == '.' && ++dots == target) {
          text.truncate(k + 1);
          break;
        }
      }
    }
    textLevel = level;
  }
}

namespace {

/// The gap between two values of one level, x above y, measured by the
/// level's numbering type; may come out 0 for letters past 'X' (12Y after 13).
int levelGap(int x, int y, NumberingType type) {
  switch (type) {
    case NumberingType::ArabicLetter: {
      // Number * 100 plus a letter part: a plain number has no letter part.
      const int rx = x % 100;
      const int ry = y % 100;
      if (rx == 0 && ry != 0) return x - y <= 100 ? 1 : (x - y) / 100;
      if (ry == 0 && rx >= 52) return rx - 52;
      if (rx == 0 || ry == 0) return (x - y) / 100;
      return x - y;
    }
    case NumberingType::LetterArabic: {
      // Letter * 10 plus a number: a plain letter has no number.
      const int rx = x % 10;
      const int ry = y % 10;
      if (rx == 0 && ry != 0) return 1;
      if (rx == 0 && ry == 0) return (x - y) / 10;
      return x - y;
    }
    default:
      return x - y;
  }
}

}  // namespace

int compareClauseKeys(const ClauseKey& a, const ClauseKey& b, const ClauseFormat& format) {
  const std::size_t i = firstDifferingLevel(a, b);
  if (i == a.size()) return 0;
  const int x = a[i];
  const int y = b[i];
  if (x < y) return -1;
  if (y == 0) return 1;
  // Different keys are never reported as equal: a gap that comes out below
  // 1 counts as the next one.
  return std::max(levelGap(x, y, format[static_cast<int>(i)].numberingType), 1);
}

int romanValue(std::string_view digits) {
  long long value = 0;
  char previous = '\0';
  for (const char raw : digits) {
    const char c = lowerCase(raw);
    value += romanDigitValue(c, previous);
    if (value > INT_MAX) return INT_MAX;
    previous = c;
  }
  return static_cast<int>(value);
}

bool isRomanNumeral(std::string_view text) {
  if (text.empty()) return true;
  const bool lower = isLower(text[0]);
  for (const char c : text) {
    if (!isRomanDigitOfCase(c, lower)) return false;
  }
  return true;
}

bool isUnitWord(std::string_view word) {
  if (word.empty() || word.size() > kUnitLongest || !isLower(lowerCase(word[0]))) return false;
  const std::size_t bucket = unitBucket(word.size(), word[0]);
  for (std::size_t i = kUnitBucketStart[bucket]; i < kUnitBucketStart[bucket + 1]; ++i) {
    if (sameWord(kUnitWords[i], word)) return true;
  }
  return false;
}

}  // namespace qiv::analysis
