// Cost per word of the clause number recogniser and of the phrase
// recognisers, over the words of real contracts and over generated clause
// numbers. A word copy and a plain scan of a word list are measured in the
// same run, so the figures can be read as ratios on a noisy machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "backend/analysis/clause_number.h"
#include "backend/analysis/phrases.h"
#include "backend/input/token_window.h"
#include "shared/control_panel.h"

namespace {

using qiv::analysis::ClauseContext;
using qiv::analysis::ClauseNumber;

/// The words of the contracts in the corpus, cut at blanks, with the brackets,
/// quote marks and trailing punctuation taken off as the tokenizer does.
const std::vector<std::string>& corpusWords() {
  static const std::vector<std::string> words = [] {
    std::vector<std::string> out;
    for (const char* name :
         {"Apache-2.0.txt", "MPL-2.0.txt", "accordproject-supplyagreement.tem.md",
          "github-corporate-terms-of-service.md"}) {
      std::ifstream in(std::string(QIV_CORPUS_DIR) + "/legal/" + name);
      std::string w;
      while (in >> w) {
        while (!w.empty() && std::string_view(",;:?!.)]\"'").find(w.back()) != std::string::npos) {
          w.pop_back();
        }
        while (!w.empty() && (w.front() == '(' || w.front() == '[' || w.front() == '"')) {
          w.erase(0, 1);
        }
        if (!w.empty() && w.size() <= 70) out.push_back(w);
      }
    }
    if (out.empty()) {
      // No corpus on this machine: a made-up contract sentence.
      std::istringstream text(
          "Subject to clause 4.2 the Supplier shall deliver the Products described in Schedule 1 "
          "within 14 days of the date of this Agreement and as referred to in paragraphs 2.2(a) "
          "and 2.2(b) of the Corporations Act");
      for (std::string w; text >> w;) out.push_back(w);
    }
    return out;
  }();
  return words;
}

/// Paragraph-start words of a contract numbered 1.1(a)(i): mostly clause
/// numbers, some plain words.
const std::vector<std::string>& headingWords() {
  static const std::vector<std::string> words = [] {
    std::vector<std::string> out;
    const char* letters[] = {"(a)", "(b)", "(c)", "(d)", "(e)", "(f)", "(g)", "(h)", "(i)"};
    const char* romans[] = {"(i)", "(ii)", "(iii)", "(iv)"};
    for (int c = 1; c <= 30; ++c) {
      out.push_back(std::to_string(c) + ".");
      out.push_back("The");
      for (int s = 1; s <= 4; ++s) {
        out.push_back(std::to_string(c) + "." + std::to_string(s));
        for (const char* l : letters) out.push_back(l);
        for (const char* r : romans) out.push_back(r);
        out.push_back("Whereas");
      }
    }
    return out;
  }();
  return words;
}

qiv::shared::ClauseFormat presetA() {
  using T = qiv::shared::NumberingType;
  qiv::shared::ClauseFormat f{};
  const T types[] = {T::Arabic,     T::Arabic,     T::LowerAlpha,
                     T::LowerRoman, T::UpperAlpha, T::UpperRoman};
  for (int i = 0; i < 6; ++i) {
    f[i].numberingType = types[i];
    f[i].openChar = i == 0 ? 0 : (i == 1 ? '.' : '(');
    f[i].closeChar = i == 0 ? '.' : (i == 1 ? '(' : ')');
    f[i].RNullAllowed = i < 2 ? 1 : 0;
  }
  return f;
}

struct Recogniser {
  qiv::shared::ControlPanel panel;
  std::ostringstream report;
  ClauseContext context{panel, report};
  Recogniser() { panel.clauseFormat = presetA(); }
};

void BM_WordCopy(benchmark::State& state) {
  const auto& words = corpusWords();
  qiv::input::WordText text;
  std::size_t i = 0;
  for (auto _ : state) {
    text.assign(words[i]);
    benchmark::DoNotOptimize(text);
    if (++i == words.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WordCopy);

void BM_RecogniseHeadings(benchmark::State& state) {
  Recogniser r;
  ClauseNumber current('1', r.context);
  const auto& words = headingWords();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(current.recognise(words[i], "The", 0, 0, 0));
    if (++i == words.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecogniseHeadings);

/// Words offered as references in a contract numbered 1.1(a)(i), each read
/// from empty texts at level 0 as the second pass reads them: numbers of every
/// depth, ranges in one word, and words that are no reference.
void BM_RecogniseReferences(benchmark::State& state) {
  Recogniser r;
  ClauseNumber reader('2', r.context);
  const std::vector<std::string> words = {"4.2",      "12",      "20.3(a)", "(b)",   "17.1(e)(ii)",
                                          "6-9",      "3.1-3.4", "the",     "(iv)",  "25.",
                                          "Schedule", "10.2;",   "(a)-(c)", "7.3(b)"};
  std::size_t i = 0;
  for (auto _ : state) {
    reader.text.clear();
    reader.level = 0;
    reader.textLevel = 0;
    reader.key = {};
    benchmark::DoNotOptimize(reader.recognise(words[i], "of", 0, 0, 0));
    if (++i == words.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecogniseReferences);

void BM_RecogniseEveryCorpusWord(benchmark::State& state) {
  Recogniser r;
  ClauseNumber lower('2', r.context);
  const auto& words = corpusWords();
  std::size_t i = 0;
  for (auto _ : state) {
    const std::size_t next = i + 1 == words.size() ? 0 : i + 1;
    benchmark::DoNotOptimize(lower.recognise(words[i], words[next], 0, 0, 0));
    i = next;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecogniseEveryCorpusWord);

void BM_UnitWord(benchmark::State& state) {
  const auto& words = corpusWords();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(qiv::analysis::isUnitWord(words[i]));
    if (++i == words.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UnitWord);

void BM_LinkWord(benchmark::State& state) {
  const auto& words = corpusWords();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(qiv::analysis::isLinkWord(words[i]));
    if (++i == words.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LinkWord);

/// The same answer as isLinkWord by comparing the word with every entry.
bool scanLinkWords(std::string_view word) {
  static const char* const kWords[] = {
      "and",      "but",      "appended",  "applies", "applying", "are",     "as",   "at",
      "attached", "between",  "described", "details", "does",     "for",     "from", "hereto",
      "in",       "included", "is",        "less",    "lists",    "of",      "on",   "or",
      "referred", "sets",     "shall",     "such",    "the",      "thereto", "they", "that",
      "to",       "under",    "which",     "with"};
  for (const char* entry : kWords) {
    const std::string_view e(entry);
    if (e.size() == word.size() && std::equal(e.begin(), e.end(), word.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) ==
                 std::tolower(static_cast<unsigned char>(b));
        })) {
      return true;
    }
  }
  return false;
}

void BM_LinkWordByScan(benchmark::State& state) {
  const auto& words = corpusWords();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(scanLinkWords(words[i]));
    if (++i == words.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LinkWordByScan);

/// Every word list the parser may ask about one word of running text.
void BM_AllWordLists(benchmark::State& state) {
  const auto& words = corpusWords();
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string_view w = words[i];
    int n = qiv::analysis::isDefiningWord(w) + qiv::analysis::isReferenceWord(w) +
            qiv::analysis::isClauseWord(w) + qiv::analysis::isRangeWord(w) +
            qiv::analysis::isLinkWord(w) + qiv::analysis::isNamingWord(w) +
            qiv::analysis::isHeadingWord(w) + qiv::analysis::isAllLetters(w);
    benchmark::DoNotOptimize(n);
    if (++i == words.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AllWordLists);

void BM_AnnexureWordKind(benchmark::State& state) {
  const auto& words = corpusWords();
  qiv::shared::ControlPanel panel;
  std::int16_t index = 0;
  std::size_t i = 0;
  for (auto _ : state) {
    const std::size_t next = i + 1 == words.size() ? 0 : i + 1;
    benchmark::DoNotOptimize(qiv::analysis::annexureWordKind(panel, index, words[i], words[next]));
    i = next;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AnnexureWordKind);

/// The tests the parser makes of every word of running text (annexure word,
/// reference word, naming word): made outright (argument 0), only where the
/// first look at the word lets them through (argument 1), or there with the
/// lists holding the word found by one comparison (argument 2), as the parser
/// runs them.
void BM_RunningTextTests(benchmark::State& state) {
  using namespace qiv::analysis;
  const bool firstLook = state.range(0) != 0;
  const bool oneComparison = state.range(0) == 2;
  const auto& words = corpusWords();
  qiv::shared::ControlPanel panel;
  const WordFilter filter(panel);
  constexpr std::uint16_t kAll = 0xFFFF;
  std::int16_t index = 0;
  std::size_t i = 0;
  for (auto _ : state) {
    const std::size_t next = i + 1 == words.size() ? 0 : i + 1;
    const std::string_view w = words[i];
    const std::uint16_t may = firstLook ? filter.mayBe(w) : kAll;
    const int annexure =
        (may & kAnnexureName) != 0 ? annexureWordKind(panel, index, w, words[next]) : 0;
    int n = 0;
    if (oneComparison) {
      const std::uint16_t listed =
          (may & (kClauseWord | kPreposition | kNamingWord)) != 0 ? word_lists::listedAs(w) : 0;
      n = annexure + ((listed & (kClauseWord | kPreposition)) != 0) + ((listed & kNamingWord) != 0);
    } else {
      n = annexure + ((may & (kClauseWord | kPreposition)) != 0 && isReferenceWord(w)) +
          ((may & kNamingWord) != 0 && isNamingWord(w));
    }
    benchmark::DoNotOptimize(n);
    i = next;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RunningTextTests)->Arg(0)->Arg(1)->Arg(2);

/// The three window tests over windows laid along the corpus.
void BM_WindowTests(benchmark::State& state) {
  const auto& words = corpusWords();
  std::vector<qiv::input::TokenWindow> windows(std::min<std::size_t>(words.size(), 2000));
  for (std::size_t k = 0; k < windows.size(); ++k) {
    for (int s = 0; s < qiv::input::TokenWindow::kSlots; ++s) {
      windows[k].slot(s).text = words[(k + static_cast<std::size_t>(s)) % words.size()];
    }
  }
  std::size_t i = 0;
  for (auto _ : state) {
    const qiv::input::TokenWindow& window = windows[i];
    const int n = qiv::analysis::isQualifiedReference(window) +
                  qiv::analysis::isDefinitionCrossReference(window) +
                  qiv::analysis::isLegislationReference(window, 2);
    benchmark::DoNotOptimize(n);
    if (++i == windows.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WindowTests);

}  // namespace

BENCHMARK_MAIN();
