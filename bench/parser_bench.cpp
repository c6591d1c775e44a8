// Cost per word of the document parser: a generated contract of about 12 MB
// (headings at four levels, definitions, references, ranges, qualified
// references, annexures, a table of contents), both passes as the back end
// runs them, with handlers whose events do nothing but the second pass's
// reference test. Timed against the token window alone over the same
// document; runs alternate and the medians are compared as a ratio, so a busy
// machine slows both sides alike.
//
// parser_bench [megabytes] [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "backend/analysis/document_parser.h"
#include "tests/parser/parser_rig.h"
#include "tools/document_maker.h"

namespace {

using Clock = std::chrono::steady_clock;
using qiv::parsertest::ParserRig;

// A handler with empty events whose takeReference answers as the second
// pass's: pass 2 then walks the reference lists, ranges and qualifications.
class SecondPassLike : public qiv::analysis::DocumentParser {
 public:
  // The parser and references_ get the same context, so references are read from the document
  // being parsed.
  explicit SecondPassLike(qiv::analysis::ParserContext& context)
      : DocumentParser(context), references_(context) {}
  std::int16_t takeReference() override { return references_.take(); }

 private:
  qiv::parsertest::ReferenceReader references_;
};

// The same size always gives the same text, as the seed is fixed. The size is tested only between
// clauses, so the text ends on a whole clause and may run past bytes.
std::string generateContract(std::size_t bytes) {
  static const char* const kProse[] = {
      "the",          "Purchaser", "shall", "pay",     "to",     "Vendor", "within",     "thirty",
      "working",      "days",      "after", "any",     "notice", "given",  "pursuant",   "hereto",
      "provided",     "that",      "no",    "party",   "may",    "assign", "its",        "rights",
      "without",      "consent",   "of",    "other",   "which",  "must",   "not",        "be",
      "unreasonably", "withheld",  "or",    "delayed", "by",     "either", "Completion", "Price"};
  constexpr std::size_t kProseWords = sizeof kProse / sizeof kProse[0];
  std::mt19937 random(7);
  // Gives 0 to n - 1. n must not be 0; the calls here pass constants or clause, which is never
  // below 1.
  const auto pick = [&](std::size_t n) { return static_cast<int>(random() % n); };
  std::string text = "THIS AGREEMENT is made between the parties.\nTABLE OF CONTENTS\n";
  // The contents lines have no dot after the number ("3 Heading of clause"), while the real
  // headings do ("3. Heading").
  for (int i = 1; i <= 30; ++i) text += std::to_string(i) + " Heading of clause\n";
  // This long unnumbered sentence stands between the contents list and the clauses, whose numbers
  // begin again at 1.
  text +=
      "This agreement records the whole of the terms agreed between the parties and "
      "replaces every earlier arrangement made between them in any form whatever.\n";
  int clause = 1;
  int part = 1;
  while (text.size() < bytes) {
    text += std::to_string(clause) + ". Heading\n";
    // 2 to 6 subclauses, each with 1 to 3 sentences of 12 to 36 words before the reference.
    const int subclauses = 2 + pick(5);
    for (int sub = 1; sub <= subclauses; ++sub) {
      text += std::to_string(clause) + "." + std::to_string(sub) + "\t";
      // Only a clause numbered 1 holds definitions, which is why main sets definitionSection to 1.
      // The two must change together.
      if (clause == 1) text += "\"Term " + std::to_string(sub) + "\" means ";
      const int sentences = 1 + pick(3);
      for (int s = 0; s < sentences; ++s) {
        const int words = 12 + pick(25);
        for (int w = 0; w < words; ++w) {
          text += kProse[pick(kProseWords)];
          text += ' ';
        }
        // The target is never later than the current clause. Only the far end of a range can be:
        // with target 7 it is 8 to 10.
        const int target = 1 + pick(clause);
        // Cases 0 to 5 each take one sentence in eight. The values 6 and 7 fall to the default, so
        // a quarter of the sentences get no extra phrase.
        switch (pick(8)) {
          case 0:
            text += "in accordance with clause " + std::to_string(target) + ".1(a) ";
            break;
          case 1:
            text += "under clauses " + std::to_string(target) + " to " +
                    std::to_string(target + 1 + pick(3)) + " ";
            break;
          case 2:
            text += "as set out in paragraph (b) of clause " + std::to_string(target) + " ";
            break;
          case 3:
            text += "in the First Schedule hereto ";
            break;
          case 4:
            text += "(the \"Deposit\") ";
            break;
          case 5:
            // A numbered reference that does not point at a clause of this document.
            text += "under section 12 of the Corporations Act ";
            break;
          default:
            break;
        }
        text += "end.";
        text += s + 1 < sentences ? " " : "\n";
      }
      if (pick(3) == 0) {
        // pick runs again at every test, so the limit is drawn anew each time. (a) and (b) always
        // pass, (c) needs a draw of 1 or 2, (d) needs a 2, and (e) never passes, which gives 2 to
        // 4 items. Moving the draw out of the loop would change all the text after it.
        for (char letter = 'a'; letter < 'a' + 2 + pick(3); ++letter) {
          text += std::string("(") + letter + ")\tthe Vendor shall deliver the goods in time;\n";
        }
      }
    }
    ++clause;
    // Numbers run from 1 to 1499; on reaching 1500 a schedule banner is written and they start
    // again at 1. Clause 1 of each schedule therefore brings definitions again.
    if (clause % 1500 == 0) {
      text += "SCHEDULE " + std::to_string(part++) + "\n";
      clause = 1;
    }
  }
  return text;
}

// What the generated document gives the second pass, so that the figures can
// be read against the work done.
class Tally : public SecondPassLike {
 public:
  using SecondPassLike::SecondPassLike;
  long long headings = 0, taken = 0, definitions = 0, banners = 0, lists = 0;
  void newClause() override { ++headings; }
  std::int16_t takeReference() override {
    const std::int16_t r = SecondPassLike::takeReference();
    // Sums the answers themselves, so the total is a count of references only while each one taken
    // answers 1. The answer goes on to the parser unchanged, so counting does not alter its path.
    taken += r;
    return r;
  }
  void definitionFound() override { ++definitions; }
  void annexureHeading(std::string_view, std::int16_t) override { ++banners; }
  void endOfReferences() override { ++lists; }
};

struct Timing {
  // parserPasses fills in only this field; the word count comes from windowOnly.
  double seconds = 0;
  long long words = 0;
};

// Both passes of the token window alone.
Timing windowOnly(ParserRig& rig) {
  Timing t;
  const auto start = Clock::now();
  for (int pass = 0; pass < 2; ++pass) {
    // The rewind is inside the timed part here as well as in parserPasses, so it weighs on both
    // sides.
    rig.restart();
    while (rig.reader.window().advance() != 0) ++t.words;
  }
  t.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return t;
}

// Both passes of the parser, as the back end runs them.
Timing parserPasses(ParserRig& rig) {
  // Both parsers are built before the clock starts and share the rig's context. The first must
  // parse before the second, with a rewind before each.
  qiv::analysis::DocumentParser first(rig.context);
  SecondPassLike second(rig.context);
  Timing t;
  const auto start = Clock::now();
  rig.restart();
  first.parse();
  rig.restart();
  second.reset();
  second.parse();
  t.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return t;
}

// An even count gives the upper middle value, not a mean. v must not be empty; main raises runs to
// at least 1.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  // A count of binary megabytes: the default 12 becomes 12 << 20, or 12,582,912 bytes.
  const std::size_t megabytes = argc > 1 ? static_cast<std::size_t>(std::atoi(argv[1])) : 12;
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  const std::string text = generateContract(megabytes << 20);
  const qiv::tools::MadeDocument document = qiv::tools::makeDocument(
      text, qiv::tools::DocumentKind::Dos, qiv::tools::ParagraphMark::CrLf);
  if (!document.ok()) {
    std::fprintf(stderr, "%s\n", document.error.c_str());
    return 1;
  }
  ParserRig rig;
  qiv::parsertest::applyPreset(rig.panel.clauseFormat, "A");
  // Far above the highest clause number generated, 1499.
  rig.panel.maxClauseNumber = 30000;
  rig.panel.definitionSection = 1;
  rig.open(document.bytes);

  {
    // The events are counted in a run of their own, before the timed ones, so that the counters
    // add nothing to the figures.
    Tally tally(rig.context);
    rig.restart();
    tally.reset();
    tally.parse();
    std::printf(
        "pass 2 events: %lld headings, %lld references taken, %lld definitions, "
        "%lld annexure banners, %lld ends of references\n",
        tally.headings, tally.taken, tally.definitions, tally.banners, tally.lists);
  }
  std::vector<double> window, parser;
  long long words = 0;
  for (int run = 0; run < runs; ++run) {
    const Timing w = windowOnly(rig);
    const Timing p = parserPasses(rig);
    window.push_back(w.seconds);
    parser.push_back(p.seconds);
    // Every run reads the same document, so the last count serves for all. It covers both passes.
    words = w.words;
  }
  const double windowSeconds = median(window);
  const double parserSeconds = median(parser);
  // Nanoseconds per word for each second of run time. With 5,000,000 words this is 200, so a run
  // of 0.5 s costs 100 ns per word.
  const double perWord = 1e9 / static_cast<double>(words);
  std::printf("document: %zu bytes, %lld words per pass (both passes: %lld)\n", text.size(),
              words / 2, words);
  std::printf("token window alone, both passes: %.3f s, %.1f ns per word\n", windowSeconds,
              windowSeconds * perWord);
  std::printf("parser, both passes:             %.3f s, %.1f ns per word\n", parserSeconds,
              parserSeconds * perWord);
  // Takes the cost of moving the window away from the whole: 0.8 s against 0.5 s at 200 leaves 60
  // ns per word.
  std::printf("parser's own share:              %.1f ns per word\n",
              (parserSeconds - windowSeconds) * perWord);
  std::printf("ratio parser / window:           %.2f\n", parserSeconds / windowSeconds);
  return 0;
}
