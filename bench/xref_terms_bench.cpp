// The cost per word of finding defined terms: a whole back-end run over a
// document of about a million words with 20 defined terms, and over one with
// 2,000, the same body otherwise. Each run is timed in the same process,
// alternating, and the figure is the ratio of the costs per word. Exit status 1
// when the many-term document costs more than twice as much per word.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "backend/driver/back_end.h"
#include "platform/screen.h"
#include "shared/clause_format_presets.h"
#include "shared/control_panel.h"
#include "tools/document_maker.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string termName(int i) {
  // Two-word terms, with a one-word prefix term every tenth: the matcher has
  // both kinds to try.
  char buf[48];
  // The %04d pads every number to four digits, so with up to 9,999 terms the names of each kind
  // keep one length: item 10 is "Asset0010", item 11 "Asset0011 Value". The two documents then
  // differ in the number of terms, not in their length.
  std::snprintf(buf, sizeof buf, i % 10 == 0 ? "Asset%04d" : "Asset%04d Value", i);
  return buf;
}

struct Document {
  std::string text;
  long words = 0;
};

// Needs at least one term, since the body draws term numbers modulo `terms`. The same arguments
// give the same text, because the generator is seeded here and used nowhere else.
Document makeContract(int terms, int bodyParagraphs, unsigned seed) {
  static const char* const kFiller[] = {"the",    "Seller", "shall", "deliver", "to",    "Buyer",
                                        "within", "days",   "of",    "each",    "order", "and",
                                        "pay",    "for",    "all",   "costs",   "under", "this"};
  std::mt19937 random(seed);
  Document doc;
  auto add = [&](const std::string& line) {
    doc.text += line;
    doc.text += '\n';
    // Words are counted as spaces plus one, which holds while the words of a line stand one space
    // apart: "1. DEFINITIONS" has one space and counts two.
    for (char c : line) doc.words += c == ' ';
    ++doc.words;
  };
  add("ASSET PURCHASE AGREEMENT");
  add("1. DEFINITIONS");
  for (int i = 0; i < terms; ++i) {
    std::string line = "\"";
    line.append(termName(i)).append("\" means the asset listed as item ");
    line.append(std::to_string(i + 1)).append(" of the register;");
    add(line);
  }
  add("2. SALE");
  for (int p = 1; p <= bodyParagraphs; ++p) {
    std::string line = "2." + std::to_string(p);
    for (int w = 0; w < 48; ++w) {
      // True at w = 5, 21 and 37, so a paragraph has three term uses among 45 filler words. Both
      // branches draw exactly one random number, which keeps the filler words the same for any
      // number of terms.
      if (w % 16 == 5) {
        line += ' ';
        line += termName(static_cast<int>(random() % static_cast<unsigned>(terms)));
      } else {
        line += " ";
        line += kFiller[random() % (sizeof kFiller / sizeof kFiller[0])];
      }
    }
    add(line + ".");
  }
  return doc;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  using namespace qiv;
  constexpr int kParagraphs = 20000;  // about a million words
  const std::string folder = "/tmp/qiv-terms-bench";
  // The folder has to exist before the panel and the documents are written into it.
  std::system(("mkdir -p " + folder).c_str());
  shared::ControlPanel panel;
  shared::applyClauseFormatPreset(panel.clauseFormat, 'A');
  panel.maxClauseNumber = 40;
  const std::string panelPath = folder + "/qiv$$$$$.pam";
  panel.save(panelPath);

  struct Case {
    int terms;
    std::string path;
    long words;
  };
  std::vector<Case> cases;
  // The order matters: the ratio at the end takes cases[0] as the 20-term document and cases[1] as
  // the 2,000-term one.
  for (int terms : {20, 2000}) {
    const Document doc = makeContract(terms, kParagraphs, 7);
    const std::string path = folder + "/terms" + std::to_string(terms) + ".doc";
    const tools::MadeDocument made =
        tools::makeDocument(doc.text, tools::DocumentKind::Win2, tools::ParagraphMark::Cr);
    std::FILE* out = std::fopen(path.c_str(), "wb");
    // A failed open is caught before fwrite can use the null pointer. Status 2 keeps a failed
    // set-up or run apart from a missed target, which gives 1.
    if (!made.ok() || out == nullptr ||
        std::fwrite(made.bytes.data(), 1, made.bytes.size(), out) != made.bytes.size()) {
      std::fprintf(stderr, "cannot write %s %s\n", path.c_str(), made.error.c_str());
      return 2;
    }
    std::fclose(out);
    cases.push_back({terms, path, doc.words});
  }

  std::vector<std::vector<double>> perWord(cases.size());
  for (int round = 0; round < 3; ++round) {
    for (std::size_t c = 0; c < cases.size(); ++c) {
      // Screen, settings and back end are built anew for each run and before the clock starts, so
      // their construction is not timed.
      platform::Screen screen;
      driver::BackEndSettings settings;
      settings.controlPanelPath = panelPath;
      settings.freeMemory = [] { return 0; };
      settings.dateText = [] { return std::string("12:00 AM, Monday 01 Jan '26\n"); };
      driver::BackEnd backEnd(screen, nullptr, settings);
      const auto start = Clock::now();
      const std::string status = driver::runToStatus(backEnd, cases[c].path, folder + "/out.lst");
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      // A run that stopped early would look fast, so a time counts only when the status reports
      // completion.
      if (status.find("Processing completed.") == std::string::npos) {
        std::fprintf(stderr, "run failed: %s\n", status.c_str());
        return 2;
      }
      // Nanoseconds per word: 0.5 s for 1,000,000 words gives 500. Dividing by the document's own
      // word count allows for the longer definitions clause, about 23,800 words with 2,000 terms
      // against 238 with 20.
      perWord[c].push_back(seconds / static_cast<double>(cases[c].words) * 1e9);
    }
  }
  for (std::size_t c = 0; c < cases.size(); ++c) {
    std::printf("%5d terms, %ld words: %.1f ns a word (median of 3 whole runs)\n", cases[c].terms,
                cases[c].words, median(perWord[c]));
  }
  const double ratio = median(perWord[1]) / median(perWord[0]);
  std::printf("cost per word, 2000 terms against 20: %.2f (target at most 2)\n", ratio);
  return ratio <= 2.0 ? 0 : 1;
}
