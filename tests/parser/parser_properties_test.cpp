// The parser over many generated contract-like documents and settings: both
// passes keep the rules that every parse keeps (parser_invariants.h), and give
// the same lines whatever the file kind and the paragraph mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tests/parser/parser_case.h"
#include "tests/parser/parser_invariants.h"
#include "tools/document_maker.h"

namespace qiv::parsertest {
namespace {

// Words that steer the parser, with plain words in between.
constexpr const char* kWords[] = {
    "1.",        "2.",        "3",           "4.",        "1.1",         "2.3",         "3.2(a)",
    "(a)",       "(b)",       "(i)",         "(ii)",      "(h)",         "12A",         "A.",
    "(1)",       "a1",        "41",          "10.00",     "3-5",         "4.1-4.3",     "clause",
    "clauses",   "section",   "Section",     "paragraph", "sub-clause",  "under",       "in",
    "at",        "of",        "the",         "this",      "to",          "through",     "-",
    "and",       "or",        "Act",         "Law",       "Regulations", "definition",  "Item",
    "Items",     "Page",      "Certificate", "Schedule",  "SCHEDULE",    "Schedules",   "Annexure",
    "ANNEXURES", "FIRST",     "attached",    "hereto",    "TABLE",       "OF",          "CONTENTS",
    "INDEX",     "Part",      "Article",     "means",     "includes",    "is",          "shall",
    "called",    "termed",    "designated",  "referred",  "am",          "days",        "may",
    "May",       "x",         "\"Term\"",    "\"Two",     "Words\"",     "(\"Price\")", "\"",
    "\"the",     "\"lower\"", "\"A\"",       "\"Land,",   "Vendor",      "Purchaser",   "pays",
    "goods",     "within",    "time",        "notice",    "party",       "it",          "here",
};

// Whole phrases of references, so that lists, ranges, qualifications and
// their ends come often.
constexpr const char* kPhrases[] = {
    "clause 3 of the Act",
    "section 2.1 of the Corporations Law",
    "paragraph (b) of clause 2",
    "(a) of this clause 3",
    "clauses 2 to 4",
    "clauses 2.1 through (c)",
    "clause 5 of the definition of Price",
    "under clause 3 Item",
    "clauses 1, 2 and 3 of that Act",
    "clause 4 or clause 5 of the Act",
    "sub-clause (c) of clause 3 of the Regulations",
    "in clause 7 -",
    "clauses 3 to\n",
    "paragraph (b) of\nSection 4 Text",
    "Schedules 1 and 2",
};
constexpr std::size_t kPhraseCount = sizeof kPhrases / sizeof kPhrases[0];

// Builds one document from the engine alone. The same engine goes on to settingsFor and to the
// next document, so one draw more or less here changes everything generated after it.
std::string generate(std::mt19937& random) {
  constexpr std::size_t kCount = sizeof kWords / sizeof kWords[0];
  std::string text = "Intro\n";
  // Some documents number every paragraph, enough for the heading counts to
  // doubt the clause format.
  const bool numbered = random() % 8 == 0;
  // The remainder starts at 0, hence the 1 added: 1 to 40 paragraphs when numbered, otherwise 1 to
  // 30.
  const int paragraphs = 1 + static_cast<int>(random() % (numbered ? 40 : 30));
  for (int p = 0; p < paragraphs; ++p) {
    // Gives "1.1 ", "1.2 " and so on, ahead of whatever the paragraph then holds, the overlong
    // quotation included.
    if (numbered) text += "1." + std::to_string(p + 1) + " ";
    if (random() % 25 == 0) {
      // A quotation too long to keep.
      text += "\"Opening";
      for (int w = 0; w < 30; ++w) text += " Lengthy" + std::to_string(w);
      // Half of these quotations are closed; the others run on to the end of the paragraph with
      // the quote still open.
      text += random() % 2 == 0 ? "\" ends.\n" : " ends.\n";
      continue;
    }
    const bool longParagraph = random() % 6 == 0;
    // One paragraph in six may have up to 40 pieces, the others at most 9. A piece can be a whole
    // phrase, so the count of words may be higher.
    const int words = 1 + static_cast<int>(random() % (longParagraph ? 40 : 9));
    for (int w = 0; w < words; ++w) {
      if (random() % 8 == 0) {
        // Some phrases hold a line break of their own, which splits the paragraph in the middle of
        // a reference.
        text += kPhrases[random() % kPhraseCount];
      } else {
        text += kWords[random() % kCount];
      }
      // Three draws in twelve put a mark directly behind the piece, without a space, so "clause"
      // becomes "clause," and reaches the parser as one word.
      switch (random() % 12) {
        case 0:
          text += ",";
          break;
        case 1:
          text += ".";
          break;
        case 2:
          text += ";";
          break;
        default:
          break;
      }
      text += random() % 15 == 0 ? "\t" : " ";
    }
    // One paragraph in five is followed by an empty one.
    text += random() % 5 == 0 ? "\n\n" : "\n";
  }
  return text;
}

// Writes the settings as the text that applySettings reads, so that a failing document can be
// shown with them and its case repeated by hand.
std::string settingsFor(std::mt19937& random) {
  static const char* const kPresets[] = {"A", "B", "C", "D", "E", "F"};
  std::string s = "fmt=" + std::string(kPresets[random() % 6]);
  s += " def=" + std::to_string(random() % 4);
  // Half the settings use 40; the others use 3 to 7, small enough for ordinary quotations to go
  // over it. The second draw is made only in that branch.
  s += " max=" + std::to_string(random() % 2 == 0 ? 40 : 3 + random() % 5);
  // The comparison yields 0 or 1, so the switch is on in three settings out of four.
  s += " defwords=" + std::to_string(random() % 4 != 0);
  s += " and=" + std::to_string(random() % 4 != 0);
  s += " single=" + std::to_string(random() % 2);
  s += " uncap=" + std::to_string(random() % 2);
  s += " verbose=" + std::to_string(random() % 2);
  if (random() % 4 == 0) s += " name1=";
  if (random() % 4 == 0) s += " name2=Part";
  return s;
}

// Each line keeps its own line break, so two recordings match only if they are also divided into
// lines at the same places.
std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

// How often each event and each state was seen, so that the generator is
// known to reach all of them.
void tally(std::map<std::string, int>& seen, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    const std::size_t first = line.find(' ');
    const std::size_t last = line.rfind(' ');
    std::string event = line.substr(first + 1, line.find_first_of("([= ", first + 1) - first - 1);
    // References taken get a key of their own, so "takeReference" counts only those refused and
    // the test can require both answers to occur.
    if (line.find("takeReference=1") != std::string::npos) event = "takeReference=1";
    ++seen[event];
    std::string state = line.substr(last + 1);
    // The same step back over " lower=" as in the checker: without it the count would go to "state
    // lower=..." and not to the state.
    if (state.rfind("lower=", 0) == 0) {
      const std::size_t before = line.rfind(' ', last - 1);
      state = line.substr(before + 1, last - before - 1);
    }
    // The prefix keeps states apart from events, as both are counted in one map.
    ++seen["state " + state];
  }
}

TEST(ParserProperties, GeneratedDocuments) {
  std::map<std::string, int> seen;
  // The seed is fixed and mt19937's sequence is set by the standard. The draws are reduced with %
  // and not with library distributions, whose results may vary, so every run sees the same
  // documents.
  std::mt19937 random(20240611);
  for (int i = 0; i < 3000; ++i) {
    const std::string text = generate(random);
    const std::string settings = settingsFor(random);
    // Prints the settings and the whole text with any failure in this round, which is enough to
    // reproduce it.
    SCOPED_TRACE("document " + std::to_string(i) + " [" + settings + "]\n" + text);
    // A new panel for each document, so no setting carries over from the one before.
    shared::ControlPanel panel;
    applySettings(panel, settings);
    const tools::MadeDocument dos =
        tools::makeDocument(text, tools::DocumentKind::Dos, tools::ParagraphMark::CrLf);
    const tools::MadeDocument win =
        tools::makeDocument(text, tools::DocumentKind::Win2, tools::ParagraphMark::Cr);
    ASSERT_TRUE(dos.ok() && win.ok());
    // The rules are checked on the Dos recording only. The other recording must equal it line for
    // line below, and so keeps them as well.
    const RecordedPasses passes = recordBothPasses(dos.bytes, panel);
    const std::vector<std::string> faults = invariantFaults(passes, panel);
    // The message is evaluated only when the assertion fails, so front() is never called on an
    // empty list.
    ASSERT_TRUE(faults.empty()) << faults.front();
    const RecordedPasses other = recordBothPasses(win.bytes, panel);
    ASSERT_EQ(joined(other.first), joined(passes.first));
    ASSERT_EQ(joined(other.second), joined(passes.second));
    ASSERT_EQ(other.firstSummary, passes.firstSummary);
    ASSERT_EQ(other.secondSummary, passes.secondSummary);
    tally(seen, passes.first);
    tally(seen, passes.second);
  }
  // Guards the generator: if a change to the words or the odds stops one of these from occurring,
  // the rules about it would pass without being tested. invalidReference and checkRange are absent
  // because the checker allows them in no state.
  for (const char* name : {"nestedQuote",
                           "unmatchedClosingQuote",
                           "quoteTooLong",
                           "paragraphEndInQuote",
                           "confirmClauseFormat",
                           "tableOfContentsFound",
                           "subclauseSuffix",
                           "lowerCaseDefinitionIgnored",
                           "definitionFound",
                           "annexureHeading",
                           "annexureReference",
                           "textWord",
                           "newClause",
                           "takeReference",
                           "takeReference=1",
                           "paragraphWithoutHeading",
                           "endOfReferences",
                           "cancelRange",
                           "clearReferences",
                           "state T",
                           "state Q",
                           "state AQ",
                           "state PS",
                           "state AB",
                           "state AW",
                           "state AWs",
                           "state RL",
                           "state NW",
                           "state QR",
                           "state RR"}) {
    // A name never counted is added with 0 by the lookup and fails here; EXPECT lets the loop go
    // on and report every missing name.
    EXPECT_GT(seen[name], 0) << name << " never seen";
  }
}

// The checker itself: a recording that keeps the rules, then the same with
// one fault planted, each of which the checker must name.
TEST(ParserInvariants, PlantedFaultsAreFound) {
  shared::ControlPanel panel;
  applySettings(panel, "fmt=A def=9");
  // Small, but it has what the plants need: a numbered heading, a range of clauses and a schedule
  // heading.
  const tools::MadeDocument document =
      tools::makeDocument("Intro\n3. Three\nSee clauses 3 to 5 here.\nSchedule 2\n1. One\n",
                          tools::DocumentKind::Dos, tools::ParagraphMark::CrLf);
  ASSERT_TRUE(document.ok());
  const RecordedPasses sound = recordBothPasses(document.bytes, panel);
  // Must hold before anything is planted, or a fault found later could not be put down to the
  // plant.
  ASSERT_EQ(invariantFaults(sound, panel), std::vector<std::string>{});

  struct Plant {
    const char* name;
    int pass;
    // The first line with this start is replaced whole, so the text must be long enough to pick
    // out the line meant.
    const char* find;     // the line to change, by its start
    const char* replace;  // what it becomes
    const char* fault;    // what the checker must say
  };
  // Each replacement still has the form of a recorded line, so that split reads it as usual. The
  // last one takes away a heading but leaves the summary alone: the expected part drops by one and
  // no longer matches.
  constexpr Plant kPlants[] = {
      {"a heading raised in running text", 1, "3 newClause(3.) PS", "3 newClause(3.) T",
       "raised in a state that cannot raise it"},
      {"a heading without its paragraph start", 1, "3 endOfReferences PS", "3 textWord(0) PS",
       "not after the endOfReferences of its paragraph start"},
      {"a reference taken in pass 1", 1, "3 takeReference=0 RL", "3 takeReference=1(3.) RL",
       "pass 1 took or dropped a reference"},
      {"a range in pass 1", 1, "to textWord(0) RL", "to textWord(0) RR",
       "pass 1 took or dropped a reference"},
      {"pass 2 parts from pass 1 before a reference is taken", 2, "See textWord(0) T",
       "See textWord(1) T", "the passes part before pass 2 takes a reference"},
      {"an annexure heading the part number does not show", 2, "2 annexureHeading",
       "2 textWord(1) AB", "part number is not 1 plus the annexure headings"},
  };
  for (const Plant& plant : kPlants) {
    SCOPED_TRACE(plant.name);
    // Every plant starts from a fresh copy, so faults do not add up from one to the next.
    RecordedPasses planted = sound;
    std::vector<std::string>& lines = plant.pass == 1 ? planted.first : planted.second;
    const auto at = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.rfind(plant.find, 0) == 0;
    });
    // Stops the test if the recording has no such line; the assignment below would otherwise write
    // through the end iterator.
    ASSERT_NE(at, lines.end());
    *at = plant.replace;
    const std::vector<std::string> faults = invariantFaults(planted, panel);
    // One plant can break several rules: a heading moved to state T in pass 1 also makes the
    // passes differ. It is enough that the expected text is among the faults.
    const bool named = std::any_of(faults.begin(), faults.end(), [&](const std::string& fault) {
      return fault.find(plant.fault) != std::string::npos;
    });
    EXPECT_TRUE(named) << (faults.empty() ? std::string("no fault") : faults.front());
  }
}

}  // namespace
}  // namespace qiv::parsertest
