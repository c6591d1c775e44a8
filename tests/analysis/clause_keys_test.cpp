// Ordering clause keys, roman values and the unit-word table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "backend/analysis/clause_number.h"
#include "tests/analysis/clause_formats.h"

namespace qiv::analysis {
namespace {

using testing::clauseFormat;

TEST(CompareClauseKeysTest, Table) {
  struct Case {
    char format;
    ClauseKey a;
    ClauseKey b;
    int result;
  };
  // 12 = 1200, 12A = 1254, 12B = 1256, 13 = 1300 in an ArabicLetter level;
  // b = 20, b1 = 21, b2 = 22, c = 30 in a LetterArabic level.
  constexpr Case kCases[] = {
      {'A', {3, 3}, {3, 2}, 1},
      {'A', {3, 5}, {3, 2}, 3},
      {'A', {3, 1}, {3}, 1},
      {'A', {3}, {3}, 0},
      {'A', {2, 9}, {3, 1}, -1},
      {'A', {3}, {3, 1}, -1},
      {'A', {4}, {3, 9}, 1},
      {'A', {9}, {3, 9}, 6},
      {'A', {3, 2, 'c'}, {3, 2, 'a'}, 2},
      {'A', {3, 2, 'a'}, {3, 2, 'c'}, -1},
      {'A', {3, 2, 'a', 1}, {3, 2, 'a'}, 1},
      {'A', {3, 2, 'a', 0, 0, 0, 0, 2}, {3, 2, 'a', 0, 0, 0, 0, 1}, 1},
      {'A', {3}, {}, 1},
      {'A', {}, {}, 0},
      {'B', {1, 1, 2}, {1, 1, 1}, 1},
      {'F', {1254}, {1200}, 2},    // 12A after 12
      {'F', {1300}, {1254}, 1},    // 13 after 12A
      {'F', {1300}, {1200}, 1},    // 13 after 12
      {'F', {1500}, {1200}, 3},    // 15 after 12
      {'F', {1256}, {1254}, 2},    // 12B after 12A
      {'F', {1256}, {1200}, 4},    // 12B after 12
      {'F', {1400}, {1254}, 1},    // 14 after 12A: 146 / 100
      {'F', {1500}, {1254}, 2},    // 15 after 12A
      {'F', {1254}, {1100}, 2},    // 12A after 11: the letter part alone counts
      {'F', {1354}, {1254}, 100},  // 13A after 12A
      {'F', {1200}, {1254}, -1},   // 12 after 12A
      {'F', {1302}, {1300}, 1},    // 12Y after 13: the gap rule gives 0, yet they differ
      {'F', {1304}, {1300}, 1},    // 12Z after 13
      {'F', {1302}, {1200}, 1},    // 12Y after 12
      {'F', {1200, 200}, {1200, 100}, 1},
      {'F', {1200, 100}, {1200}, 1},
      {'F', {1200, 100, 22}, {1200, 100, 21}, 1},  // b2 after b1
      {'F', {1200, 100, 30}, {1200, 100, 22}, 1},  // c after b2
      {'F', {1200, 100, 30}, {1200, 100, 20}, 1},  // c after b
      {'F', {1200, 100, 40}, {1200, 100, 20}, 2},  // d after b
      {'F', {1200, 100, 21}, {1200, 100, 20}, 1},  // b1 after b
      {'F', {1200, 100, 21}, {1200, 100, 13}, 8},  // b1 after a3
      {'F', {1200, 100, 11}, {1200, 100, 0}, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message()
                 << "format " << c.format << ": " << c.a[0] << "," << c.a[1] << "," << c.a[2]
                 << " against " << c.b[0] << "," << c.b[1] << "," << c.b[2]);
    EXPECT_EQ(compareClauseKeys(c.a, c.b, clauseFormat(c.format)), c.result);
  }
}

TEST(CompareClauseKeysTest, OrderIsTheKeyOrder) {
  // Whatever the gap rules, -1 means "before" exactly when the first
  // differing value is smaller, and 0 only for equal keys.
  const shared::ClauseFormat format = clauseFormat('F');
  const std::int16_t values[] = {0, 1, 11, 20, 22, 30, 100, 1200, 1254, 1256, 1300, 1302, 1304};
  for (const std::int16_t x : values) {
    for (const std::int16_t y : values) {
      const ClauseKey a{1200, x};
      const ClauseKey b{1200, y};
      const int r = compareClauseKeys(a, b, format);
      SCOPED_TRACE(::testing::Message() << x << " against " << y);
      if (x < y) {
        EXPECT_EQ(r, -1);
      } else if (x == y) {
        EXPECT_EQ(r, 0);
      } else {
        EXPECT_GT(r, 0);
      }
    }
  }
}

// The order without the format is the sign of the comparison with it, for
// keys differing at the first, a middle and the last level, whatever type each
// level has.
TEST(CompareClauseKeysTest, OrderAloneIsTheSignOfTheComparison) {
  const ClauseKey keys[] = {{},
                            {1},
                            {3},
                            {3, 1},
                            {3, 2},
                            {3, 2, 'a'},
                            {3, 2, 'c'},
                            {3, 2, 'a', 0, 0, 0, 0, 1},
                            {3, 2, 'a', 0, 0, 0, 0, 2},
                            {1200},
                            {1254},
                            {1300, 100, 21},
                            {1300, 100, 30},
                            {9, 9, 9, 9, 9, 9, 9, 9}};
  for (const char name : {'A', 'B', 'F'}) {
    const shared::ClauseFormat format = clauseFormat(name);
    for (const ClauseKey& a : keys) {
      for (const ClauseKey& b : keys) {
        const int r = compareClauseKeys(a, b, format);
        SCOPED_TRACE(::testing::Message()
                     << "format " << name << ": " << a[0] << "," << a[1] << "," << a[2]
                     << " against " << b[0] << "," << b[1] << "," << b[2]);
        EXPECT_EQ(orderClauseKeys(a, b), (r > 0) - (r < 0));
      }
    }
  }
}

// The first differing level decides at every level, whatever the levels
// after it hold, with values of any sign and with values that differ only in
// their high byte.
TEST(CompareClauseKeysTest, FirstDifferingLevelDecidesAtEveryLevel) {
  struct Case {
    std::int16_t lower;
    std::int16_t higher;
  };
  constexpr Case kCases[] = {{1, 2}, {256, 512}, {-3, -2}, {-1, 1}, {255, 256}, {0x7F00, 0x7FFF}};
  const shared::ClauseFormat format = clauseFormat('A');
  for (int level = 0; level < shared::kClauseLevels; ++level) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(::testing::Message()
                   << "level " << level << ": " << c.lower << " against " << c.higher);
      ClauseKey a{};
      a.fill(7);
      ClauseKey b = a;
      a[static_cast<std::size_t>(level)] = c.lower;
      b[static_cast<std::size_t>(level)] = c.higher;
      // Later levels pull the other way: they must not count.
      for (int later = level + 1; later < shared::kClauseLevels; ++later) {
        a[static_cast<std::size_t>(later)] = 9;
        b[static_cast<std::size_t>(later)] = 1;
      }
      EXPECT_EQ(firstDifferingLevel(a, b), static_cast<std::size_t>(level));
      EXPECT_EQ(orderClauseKeys(a, b), -1);
      EXPECT_EQ(orderClauseKeys(b, a), 1);
      EXPECT_EQ(compareClauseKeys(a, b, format), -1);
      EXPECT_EQ(compareClauseKeys(b, a, format), c.higher - c.lower);
      EXPECT_EQ(firstDifferingLevel(a, a), static_cast<std::size_t>(shared::kClauseLevels));
      EXPECT_EQ(orderClauseKeys(b, b), 0);
    }
  }
}

TEST(RomanTest, Values) {
  struct Case {
    const char* digits;
    int value;
  };
  constexpr Case kCases[] = {
      {"", 0},      {"i", 1},   {"ii", 2},  {"iii", 3},  {"iv", 4},    {"v", 5},
      {"vi", 6},    {"ix", 9},  {"x", 10},  {"xiv", 14}, {"xix", 19},  {"xl", 40},
      {"l", 50},    {"xc", 90}, {"c", 100}, {"IV", 4},   {"XLIV", 44}, {"XLIX", 49},
      {"lxxx", 80}, {"il", 51}, {"iV", 4},  {"ic", 101},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.digits);
    EXPECT_EQ(romanValue(c.digits), c.value);
  }
  EXPECT_EQ(romanValue(std::string(100000, 'c')), 10000000);
}

TEST(RomanTest, Numerals) {
  struct Case {
    const char* text;
    bool roman;
  };
  constexpr Case kCases[] = {
      {"", true},   {"i", true},   {"iv", true},   {"xlvi", true}, {"IV", true},
      {"L", true},  {"iV", false}, {"Iv", false},  {"c", false},   {"ic", false},
      {"a", false}, {"i.", false}, {"mix", false}, {"1", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(isRomanNumeral(c.text), c.roman);
  }
}

constexpr const char* kUnitWords[] = {
    "percent", "day",         "days",    "week",        "weeks",    "month",   "months",
    "year",    "years",       "seconds", "minute",      "minutes",  "hour",    "hours",
    "January", "February",    "March",   "April",       "May",      "June",    "July",
    "August",  "September",   "October", "November",    "December", "working", "business",
    "metres",  "centimetres", "cm",      "millimetres", "mm",       "feet",    "kilometres",
    "km",      "litres",      "gallons", "calendar",    "banking",  "square",  "kilogram",
    "kg",      "tons",        "tonnes",  "pounds",      "inches",   "watts",   "megawatts",
    "KVA",     "volts",       "amps",    "amperes",     "ohms",     "miles"};
static_assert(sizeof kUnitWords / sizeof kUnitWords[0] == 55);

std::string withCase(std::string word, int (*change)(int)) {
  std::transform(word.begin(), word.end(), word.begin(),
                 [change](unsigned char c) { return static_cast<char>(change(c)); });
  return word;
}

TEST(UnitWordTest, EveryWordInAnyCase) {
  for (const char* word : kUnitWords) {
    SCOPED_TRACE(word);
    EXPECT_TRUE(isUnitWord(word));
    EXPECT_TRUE(isUnitWord(withCase(word, ::toupper)));
    EXPECT_TRUE(isUnitWord(withCase(word, ::tolower)));
  }
  EXPECT_TRUE(isUnitWord("amperes"));
  EXPECT_TRUE(isUnitWord("AMPS"));
  EXPECT_TRUE(isUnitWord("kva"));
  EXPECT_TRUE(isUnitWord("mAy"));
}

TEST(UnitWordTest, AgreesWithAScanOfTheList) {
  // Every word of the list with a letter added, taken away or changed, words
  // around the ends of the table, and first characters just outside the
  // letters or past ASCII.
  std::vector<std::string> probes = {"",
                                     "a",
                                     "ampere",
                                     "zzz",
                                     "~",
                                     "0",
                                     "Mays",
                                     "da",
                                     "dayss",
                                     "percents",
                                     "kmh",
                                     "amp",
                                     "squares",
                                     "ohm",
                                     "mile",
                                     "@ay",
                                     "[ay",
                                     "`ay",
                                     "{ay",
                                     "!ay",
                                     "Zm",
                                     "\xe4ys",
                                     "\xff"
                                     "eet"};
  for (const char* word : kUnitWords) {
    const std::string w = word;
    probes.push_back(w + "s");
    probes.push_back(w.substr(1));
    probes.push_back(w.substr(0, w.size() - 1));
    std::string changed = w;
    changed[changed.size() / 2] = '_';
    probes.push_back(changed);
  }
  for (const std::string& probe : probes) {
    bool listed = false;
    for (const char* word : kUnitWords) {
      listed = listed || withCase(word, ::tolower) == withCase(probe, ::tolower);
    }
    SCOPED_TRACE(probe);
    EXPECT_EQ(isUnitWord(probe), listed);
  }
}

}  // namespace
}  // namespace qiv::analysis
