// The counters and labels of .docx automatic numbering, on definitions made in
// code: each case a rule, its labels worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/modern/docx_numbering.h"
#include "tools/modern/list_label.h"

namespace qiv::tools::modern {
namespace {

// Checks how list definitions and a sequence of numbered paragraphs turn into labels, without any
// .docx around them. A test fills a NumberingDefinitions with abstract lists, the instances that
// refer to them and links from numbering styles, then feeds paragraphs in document order to one
// NumberingCounters. Because next() both counts and draws, each label depends on the steps before
// it, and the steps of a table cannot be reordered or run alone. The last test leaves the counters
// out and checks the number formats by themselves.
NumberingLevel level(const char* text, NumberFormat format = NumberFormat::Decimal,
                     long start = 1) {
  NumberingLevel l;
  l.defined = true;
  l.text = text;
  l.format = format;
  l.start = start;
  return l;
}

// Levels 1., 1.1, 1.1.1, (a), (i): a contract's usual list.
AbstractNumbering contractList() {
  // Levels 5 to 8 are left undefined on purpose; the refusal cases below rely on that. The array
  // counts from 0 and the placeholders from 1, so levels[3] shows its own number as %4.
  AbstractNumbering a;
  a.levels[0] = level("%1.");
  a.levels[1] = level("%1.%2");
  a.levels[2] = level("%1.%2.%3");
  a.levels[3] = level("(%4)", NumberFormat::LowerLetter);
  a.levels[4] = level("(%5)", NumberFormat::LowerRoman);
  return a;
}

// One numbered paragraph and the label it must get. Its level counts from 0.
struct Step {
  int numId;
  int level;
  const char* label;  // with the suffix
};

// Runs the steps through a single set of counters, as the paragraphs of one document would be, so
// that counts carry over from step to step, also between lists.
std::vector<std::string> labelsOf(const NumberingDefinitions& defs,
                                  const std::vector<Step>& steps) {
  NumberingCounters counters(defs);
  std::vector<std::string> out;
  for (const Step& s : steps) {
    const auto outcome = counters.next(s.numId, s.level, "");
    // EXPECT and not ASSERT, since the fatal form returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_EQ(outcome.error, "");
    // A missing label still adds an entry, so the result has one string per step and expectLabels
    // can compare the two by index.
    out.push_back(outcome.label ? outcome.label->withSuffix() : "<none>");
  }
  return out;
}

void expectLabels(const NumberingDefinitions& defs, const std::vector<Step>& steps) {
  const std::vector<std::string> got = labelsOf(defs, steps);
  // The trace counts paragraphs from 1, so "paragraph 4" is the fourth row of the table in the
  // test.
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("paragraph " + std::to_string(i + 1));
    EXPECT_EQ(got[i], steps[i].label);
  }
}

TEST(NumberingCounters, DeeperLevelsStartAgainUnderEachHigherOne) {
  NumberingDefinitions defs;
  defs.abstracts[0] = contractList();
  // The first value is the id of the abstract list, the second its overrides, here none.
  defs.instances[1] = {0, {}};
  // Returning to a level goes on with its count: (c) follows (b) although (i) and (ii) came
  // between. Moving to a higher level clears the deeper ones, so level 4 is (i) again after (c),
  // and level 3 is (a) again after 1.2.2.
  expectLabels(defs, {{1, 0, "1.\t"},
                      {1, 1, "1.1\t"},
                      {1, 1, "1.2\t"},
                      {1, 2, "1.2.1\t"},
                      {1, 3, "(a)\t"},
                      {1, 3, "(b)\t"},
                      {1, 4, "(i)\t"},
                      {1, 4, "(ii)\t"},
                      {1, 3, "(c)\t"},
                      {1, 4, "(i)\t"},
                      {1, 2, "1.2.2\t"},
                      {1, 3, "(a)\t"},
                      {1, 0, "2.\t"},
                      {1, 1, "2.1\t"},
                      {1, 0, "3.\t"}});
}

TEST(NumberingCounters, RestartRulesStartAndSuffix) {
  NumberingDefinitions defs;
  AbstractNumbering a = contractList();
  a.levels[0].start = 3;
  a.levels[0].suffix = LabelSuffix::Space;
  a.levels[1].restart = 0;  // never starts again
  a.levels[2].suffix = LabelSuffix::Nothing;
  a.levels[3].restart = 1;  // only after level 1, not after levels 2 and 3
  defs.abstracts[0] = a;
  defs.instances[1] = {0, {}};
  // Level 1 runs on across the new top number, so after 3.1 and 3.2 comes 4.3. Level 3 counts (a),
  // (b), (c) straight through 3.2 and 3.2.1 and returns to (a) only once level 0 has moved to 4.
  expectLabels(defs, {{1, 0, "3. "},
                      {1, 1, "3.1\t"},
                      {1, 3, "(a)\t"},
                      {1, 1, "3.2\t"},
                      {1, 3, "(b)\t"},
                      {1, 2, "3.2.1"},
                      {1, 3, "(c)\t"},
                      {1, 0, "4. "},
                      {1, 1, "4.3\t"},
                      {1, 3, "(a)\t"}});
}

TEST(NumberingCounters, FormatsAndLegalNumbering) {
  NumberingDefinitions defs;
  AbstractNumbering a;
  a.levels[0] = level("Article %1", NumberFormat::UpperRoman);
  a.levels[1] = level("Section %1.%2");
  a.levels[1].legal = true;  // the article's roman number drawn as 1, 2
  a.levels[2] = level("%3)", NumberFormat::UpperLetter);
  a.levels[3] = level("%4 part", NumberFormat::Ordinal);
  a.levels[4] = level("\xE2\x80\xA2", NumberFormat::Bullet);
  // The format None draws its own number as nothing, so "%1%6" leaves just the article number.
  // This level is not legal, so that number keeps its roman form, II.
  a.levels[5] = level("%1%6", NumberFormat::None);
  a.levels[6] = level("%7.", NumberFormat::DecimalZero);
  defs.abstracts[0] = a;
  defs.instances[1] = {0, {}};
  expectLabels(defs, {{1, 0, "Article I\t"},
                      {1, 1, "Section 1.1\t"},
                      {1, 0, "Article II\t"},
                      {1, 1, "Section 2.1\t"},
                      {1, 1, "Section 2.2\t"},
                      {1, 2, "A)\t"},
                      {1, 2, "B)\t"},
                      {1, 3, "1st part\t"},
                      {1, 3, "2nd part\t"},
                      {1, 4, "\xE2\x80\xA2\t"},
                      {1, 5, "II\t"},
                      {1, 6, "01.\t"}});
}

TEST(NumberingCounters, InstancesOfOneDefinitionShareCountersUntilAnOverride) {
  NumberingDefinitions defs;
  defs.abstracts[0] = contractList();
  defs.instances[1] = {0, {}};
  defs.instances[2] = {0, {}};  // continues list 1
  NumberingInstance restarted{0, {}};
  // Setting only the start keeps the text and format of the abstract level.
  restarted.overrides[0].start = 1;  // starts level 0 again, at 1
  defs.instances[3] = restarted;
  NumberingInstance fromFive{0, {}};
  // Only level 1 is overridden, so level 0 of list 4 goes on with the shared count and reads 4
  // after list 1's 3.
  fromFive.overrides[1].start = 5;
  defs.instances[4] = fromFive;
  expectLabels(defs, {{1, 0, "1.\t"},
                      {1, 1, "1.1\t"},
                      {2, 0, "2.\t"},
                      {2, 1, "2.1\t"},
                      {3, 0, "1.\t"},   // the override starts the list again
                      {3, 0, "2.\t"},   // only on the instance's first paragraph
                      {1, 0, "3.\t"},   // list 1 goes on with the shared counter
                      {4, 1, "3.5\t"},  // level 1 from its override
                      {4, 1, "3.6\t"},
                      {4, 0, "4.\t"},
                      {4, 1, "4.5\t"}});  // and again after a restart under level 0
}

TEST(NumberingCounters, OverrideReplacingALevelAndSkippedLevels) {
  NumberingDefinitions defs;
  defs.abstracts[0] = contractList();
  NumberingInstance own{0, {}};
  // This replaces the whole level for list 2 alone, but not its counter: "Clause A:" uses up
  // number 1, and list 1 goes on with 2.
  own.overrides[0].level = level("Clause %1:", NumberFormat::UpperLetter);
  defs.instances[1] = {0, {}};
  defs.instances[2] = own;
  // Showing a skipped level as 0 does not count it: after 2.0.1 the first real paragraph of level
  // 1 is still 2.1.
  expectLabels(defs, {{2, 0, "Clause A:\t"},
                      {1, 0, "2.\t"},     // list 1 keeps its own level text
                      {1, 2, "2.0.1\t"},  // a level skipped shows 0
                      {1, 1, "2.1\t"}});
}

TEST(NumberingCounters, LevelFromTheStyleAndNumberingSwitchedOff) {
  NumberingDefinitions defs;
  AbstractNumbering a = contractList();
  a.levels[0].style = "Heading1";
  a.levels[1].style = "Heading2";
  defs.abstracts[0] = a;
  defs.instances[1] = {0, {}};
  NumberingCounters counters(defs);
  // With no level given, the level whose style matches the paragraph's is taken: Heading1 gives
  // level 0 and Heading2 level 1.
  EXPECT_EQ(counters.next(1, std::nullopt, "Heading1").label->text, "1.");
  EXPECT_EQ(counters.next(1, std::nullopt, "Heading2").label->text, "1.1");
  EXPECT_EQ(counters.next(1, std::nullopt, "Other").label->text, "2.");  // level 0
  EXPECT_EQ(counters.next(1, 1, "Heading1").label->text, "2.1");         // a level given wins
  // List 0 is numbering switched off, which differs from an unknown list: neither has a label, but
  // only the unknown one is flagged as undefined. Neither is an error.
  const auto off = counters.next(0, 0, "Heading1");
  EXPECT_FALSE(off.label);
  EXPECT_FALSE(off.undefined);
  const auto unknown = counters.next(7, 0, "");
  EXPECT_FALSE(unknown.label);
  EXPECT_TRUE(unknown.undefined);
  EXPECT_EQ(unknown.error, "");
  EXPECT_EQ(counters.next(1, 0, "").label->text, "3.");  // numbering off counted nothing
}

TEST(NumberingCounters, StyleLinkedDefinitions) {
  NumberingDefinitions defs;
  defs.abstracts[0] = contractList();  // the list of the numbering style
  AbstractNumbering linked;
  linked.numStyleLink = "LegalList";
  defs.abstracts[1] = linked;
  defs.instances[5] = {0, {}};  // the numbering style's own list
  defs.instances[6] = {1, {}};  // a list drawn through the style
  defs.styleInstances["LegalList"] = 5;
  // List 6 leads through LegalList to list 5 and so to abstract 0. Both lists count there
  // together, so list 5 continues 1.1 with 1.2 and list 6 then moves on to 2.
  expectLabels(defs, {{6, 0, "1.\t"}, {6, 1, "1.1\t"}, {5, 1, "1.2\t"}, {6, 0, "2.\t"}});
}

TEST(NumberingCounters, DefinitionsThatCannotBeDrawnAreRefused) {
  NumberingDefinitions defs;
  AbstractNumbering a = contractList();
  // %7 stands for level 6, counted from 0, which is why the expected message names level 6.
  a.levels[2].text = "%1.%7";  // level 6 is not defined
  defs.abstracts[0] = a;
  AbstractNumbering self;
  self.numStyleLink = "Loop";
  defs.abstracts[1] = self;
  // A loop over two definitions: abstract 2 goes through B to list 4 and abstract 3, which goes
  // through A to list 3 and back to abstract 2. The message names definition 3 and style A, the
  // link that closes the loop, not the definition it began with.
  AbstractNumbering first, second;
  first.numStyleLink = "B";
  second.numStyleLink = "A";
  defs.abstracts[2] = first;
  defs.abstracts[3] = second;
  defs.instances[1] = {0, {}};
  defs.instances[2] = {1, {}};
  defs.instances[3] = {2, {}};
  defs.instances[4] = {3, {}};
  defs.instances[9] = {42, {}};
  defs.styleInstances["Loop"] = 2;
  defs.styleInstances["A"] = 3;
  defs.styleInstances["B"] = 4;
  const struct {
    int numId;
    int level;
    const char* error;
  } kCases[] = {
      {1, 12, "a paragraph of list 1 is at level 12, and levels run from 0 to 8"},
      {1, 7, "a paragraph of list 1 is at level 7, which is not defined"},
      {1, 2, "level 2 of list 1 shows the number of level 6, which is not defined"},
      {2, 0, "abstract list definition 1 refers to itself through numbering style 'Loop'"},
      {3, 0, "abstract list definition 3 refers to itself through numbering style 'A'"},
      {9, 0, "list 9 refers to abstract list definition 42, which does not exist"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.error);
    // New counters for each case keep a refused paragraph from influencing the next one.
    NumberingCounters counters(defs);
    const auto outcome = counters.next(c.numId, c.level, "");
    EXPECT_EQ(outcome.error, c.error);
    EXPECT_FALSE(outcome.label);
  }
}

// Letters repeat after z instead of forming pairs: 27 is "aa", and 54 = 2 * 26 + 2 is B written
// three times. Roman numerals cover 1 to 3999; 0 and 4000 fall back to digits, as 0 does for
// letters. Ordinals look at the last two digits, so 11, 12, 13 and 112 take "th" while 21 takes
// "st".
TEST(ListLabel, NumberFormats) {
  constexpr struct {
    long value;
    NumberFormat format;
    const char* text;
  } kCases[] = {
      {7, NumberFormat::Decimal, "7"},
      {7, NumberFormat::DecimalZero, "07"},
      {12, NumberFormat::DecimalZero, "12"},
      {1, NumberFormat::LowerLetter, "a"},
      {26, NumberFormat::LowerLetter, "z"},
      {27, NumberFormat::LowerLetter, "aa"},
      {54, NumberFormat::UpperLetter, "BBB"},
      {4, NumberFormat::LowerRoman, "iv"},
      {1994, NumberFormat::UpperRoman, "MCMXCIV"},
      {3999, NumberFormat::LowerRoman, "mmmcmxcix"},
      {4000, NumberFormat::UpperRoman, "4000"},
      {0, NumberFormat::LowerRoman, "0"},
      {0, NumberFormat::LowerLetter, "0"},
      {1, NumberFormat::Ordinal, "1st"},
      {2, NumberFormat::Ordinal, "2nd"},
      {3, NumberFormat::Ordinal, "3rd"},
      {11, NumberFormat::Ordinal, "11th"},
      {12, NumberFormat::Ordinal, "12th"},
      {13, NumberFormat::Ordinal, "13th"},
      {21, NumberFormat::Ordinal, "21st"},
      {112, NumberFormat::Ordinal, "112th"},
      {5, NumberFormat::None, ""},
      {5, NumberFormat::Bullet, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.value) + " -> " + c.text);
    EXPECT_EQ(formatNumber(c.value, c.format), c.text);
  }
  // The two file formats name number formats differently, .docx by words and .odt by a sample such
  // as "I". An unknown .docx word yields no value, so the caller can tell it from a known format.
  EXPECT_EQ(docxNumberFormat("lowerRoman"), NumberFormat::LowerRoman);
  EXPECT_EQ(docxNumberFormat("chicago"), std::nullopt);
  EXPECT_EQ(odtNumberFormat(""), NumberFormat::None);
  EXPECT_EQ(odtNumberFormat("I"), NumberFormat::UpperRoman);
}

}  // namespace
}  // namespace qiv::tools::modern
