// Runs of capitalised words that look like defined terms the document never
// defines.
#include "backend/xref/term_candidates.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include "backend/analysis/word_compare.h"
#include "backend/analysis/word_lists.h"

namespace qiv::xref {

namespace {

using analysis::word_lists::Entry;
using analysis::word_lists::WordList;

// Words that make a run a name of something other than a term: months, days,
// legislation, parts of a document, bodies and places, and persons' titles.
constexpr auto kExcludedList = std::to_array<Entry>({
    // months and days
    {"January"},
    {"February"},
    {"March"},
    {"April"},
    {"May"},
    {"June"},
    {"July"},
    {"August"},
    {"September"},
    {"October"},
    {"November"},
    {"December"},
    {"Monday"},
    {"Tuesday"},
    {"Wednesday"},
    {"Thursday"},
    {"Friday"},
    {"Saturday"},
    {"Sunday"},
    // legislation
    {"Act"},
    {"Acts"},
    {"Regulation"},
    {"Regulations"},
    {"Rules"},
    {"Code"},
    {"Directive"},
    {"Ordinance"},
    {"Statute"},
    {"Statutes"},
    {"Order"},
    {"Bill"},
    {"Treaty"},
    {"Convention"},
    {"Constitution"},
    {"Decree"},
    // parts of a document
    {"Clause"},
    {"Clauses"},
    {"Section"},
    {"Sections"},
    {"Article"},
    {"Articles"},
    {"Schedule"},
    {"Schedules"},
    {"Annexure"},
    {"Annex"},
    {"Appendix"},
    {"Exhibit"},
    {"Part"},
    {"Parts"},
    {"Chapter"},
    {"Paragraph"},
    {"Paragraphs"},
    {"Subsection"},
    {"Recital"},
    {"Recitals"},
    {"Version"},
    // bodies and places
    {"Court"},
    {"Courts"},
    {"Tribunal"},
    {"Kingdom"},
    {"Union"},
    {"States"},
    {"Republic"},
    {"Commission"},
    {"Commissioner"},
    {"Council"},
    {"Parliament"},
    {"Government"},
    {"Ministry"},
    {"Minister"},
    {"Secretary"},
    {"Department"},
    {"Office"},
    {"Bureau"},
    {"University"},
    {"Institute"},
    {"Foundation"},
    {"Corporation"},
    {"Inc"},
    {"Ltd"},
    {"Limited"},
    {"Plc"},
    {"Street"},
    {"Road"},
    {"Avenue"},
    {"County"},
    {"Province"},
    {"City"},
    {"Officer"},
    {"England"},
    {"Wales"},
    {"Scotland"},
    {"Ireland"},
    {"Britain"},
    {"Europe"},
    {"European"},
    {"America"},
    {"Australia"},
    {"Zealand"},
    {"York"},
    {"Floor"},
    {"Suite"},
    // names of licences and of the documents they are
    {"License"},
    {"Licence"},
    // persons' titles
    {"Mr"},
    {"Mrs"},
    {"Ms"},
    {"Dr"},
    {"Sir"},
    {"Lord"},
    {"Lady"},
    {"Dame"},
    {"Majesty"},
    {"Highness"},
    {"Professor"},
});
constexpr WordList<kExcludedList.size()> kExcludedWords(kExcludedList);
static_assert(kExcludedWords.wellFormed());

// Capitalised words that open a phrase without being part of a term.
constexpr auto kOpeningList = std::to_array<Entry>({
    {"The"},   {"This"}, {"That"}, {"These"}, {"Those"}, {"Any"},   {"Each"},
    {"Every"}, {"All"},  {"Such"}, {"No"},    {"Its"},   {"Their"}, {"Our"},
    {"Your"},  {"His"},  {"Her"},  {"A"},     {"An"},    {"I"},
});
constexpr WordList<kOpeningList.size()> kOpeningWords(kOpeningList);
static_assert(kOpeningWords.wellFormed());

bool isLower(char c) { return c >= 'a' && c <= 'z'; }
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }

// A capital letter, then lower-case letters, hyphens and apostrophes; a
// capital only right after a hyphen or an apostrophe ("Non-Disclosure"). A
// capital inside a word makes a brand or a product name ("GitHub").
bool isCapitalisedWord(std::string_view word) {
  if (word.size() < 2 || !isUpper(word[0]) || word.back() == '-') return false;
  for (std::size_t i = 1; i < word.size(); ++i) {
    const char c = word[i];
    const bool joined = word[i - 1] == '-' || word[i - 1] == '\'';
    if (!isLower(c) && c != '-' && c != '\'' && !(joined && isUpper(c))) return false;
  }
  return isLower(word[1]);
}

// Words that join runs of capitalised words into one longer name ("Research
// and Invention Agency", "Secretary of State").
bool isJoiningWord(std::string_view word) {
  return word == "and" || word == "of" || word == "for" || word == "&";
}

bool hasLowerCase(std::string_view word) { return std::any_of(word.begin(), word.end(), isLower); }

// The last character of the word as written that is no quote mark or bracket.
char lastMark(std::string_view raw) {
  for (std::size_t i = raw.size(); i > 0; --i) {
    const char c = raw[i - 1];
    if (c != '"' && c != '\'' && c != ')' && c != ']') return c;
  }
  return 0;
}

bool opensBracket(const input::Token& token) {
  const std::string_view b = token.bracketedText;
  return !b.empty() && (b[0] == '(' || b[0] == '[');
}

// A mark after the word ends the phrase it is in.
bool endsPhrase(const input::Token& token) {
  return token.punctuation != 0 || token.fullStops != 0 || token.closeQuotes != 0 ||
         token.closeBrackets != 0;
}

bool endsParagraphAfter(const input::TokenWindow& w, int slot) {
  return w.slot(slot).newlineAfter != 0 || w.slot(slot + 1).newlinesBefore != 0 ||
         w.slot(slot + 1).atEnd != 0;
}

std::string folded(std::string_view name) {
  std::string f(name);
  std::transform(f.begin(), f.end(), f.begin(), analysis::word_lists::lowerCase);
  return f;
}

}  // namespace

bool TermCandidates::isRunWord(std::string_view word) {
  return isCapitalisedWord(word) && !kOpeningWords.contains(word);
}

void TermCandidates::noteQuotation(const input::TokenWindow& w) {
  // The words up to the one that closes the quotation, when the window holds
  // it: a quoted phrase is one the document defines or names.
  std::string phrase;
  for (int slot = 1; slot < input::TokenWindow::kSlots; ++slot) {
    const input::Token& t = w.slot(slot);
    if (slot > 1 && (t.openQuotes != 0 || t.newlinesBefore != 0)) return;
    if (slot > 1) phrase += ' ';
    phrase += t.text;
    if (t.closeQuotes != 0) {
      keep(quoted_, folded(phrase));
      return;
    }
    if (endsParagraphAfter(w, slot)) return;
  }
}

bool TermCandidates::joinedName(const input::TokenWindow& w, int words, bool noteFirst) {
  // A joining word and more capitalised words after the run, or a
  // capitalised word in brackets: a longer name ("Research and Invention
  // Agency", "Contributions (Intermediaries) Regulations"), none of whose
  // words start a run.
  const input::Token& after = w.slot(words + 1);
  if (endsPhrase(w.slot(words)) || endsParagraphAfter(w, words)) return false;
  if (opensBracket(after) && after.openQuotes == 0 && !after.text.empty() &&
      isUpper(after.text[0])) {
    if (noteFirst) noteLongerName(w, 1);
    return true;
  }
  if (isJoiningWord(after.text) && !endsPhrase(after) && words + 2 < input::TokenWindow::kSlots &&
      isRunWord(w.slot(words + 2).text) && w.slot(words + 2).openQuotes == 0) {
    if (noteFirst) noteLongerName(w, 1);
    countedThrough_ = w.slot(words + 1 + noteLongerName(w, words + 2)).byteCount;
    return true;
  }
  return false;
}

int TermCandidates::noteLongerName(const input::TokenWindow& w, int first) {
  const int words = runFrom(w, first);
  std::string phrase;
  for (int i = first; i < first + words; ++i) {
    if (i > first) phrase += ' ';
    phrase += w.slot(i).text;
  }
  keep(insideNames_, folded(phrase));
  return words;
}

void TermCandidates::keep(std::set<std::string>& table, std::string phrase) {
  if (table.size() < kMaxPhrases) {
    table.insert(std::move(phrase));
  } else if (table.count(phrase) == 0) {
    full_ = true;
  }
}

bool TermCandidates::excludedWord(std::string_view word) const {
  if (kExcludedWords.contains(word)) return true;
  const auto annexureWord = [&](std::string_view name) {
    if (name.empty()) return false;
    return analysis::equalWords(word, name) ||
           (word.size() == name.size() + 1 && isLower(word.back()) && word.back() == 's' &&
            analysis::equalWords(word.substr(0, name.size()), name));
  };
  return annexureWord(panel_.annexureName1.view()) || annexureWord(panel_.annexureName2.view());
}

int TermCandidates::runAt(const input::TokenWindow& w, WordPosition position) const {
  const input::Token& previous = w.slot(0);
  const input::Token& current = w.slot(1);
  if (position.inContents || current.openQuotes != 0 || current.closeQuotes != 0 ||
      !isRunWord(current.text)) {
    return 0;
  }
  // A sentence start: the paragraph's first word, or after a word that ends a
  // sentence or has no lower-case letter (a clause number, capitals).
  if (w.beginsParagraph != 0 || previous.fullStops != 0 || previous.text.empty() ||
      !hasLowerCase(previous.text)) {
    return 0;
  }
  const char mark = lastMark(previous.raw);
  if (mark == ':' || mark == '?' || mark == '!') return 0;

  return runFrom(w, 1);
}

int TermCandidates::runFrom(const input::TokenWindow& w, int first) {
  int last = first;
  bool ended = endsPhrase(w.slot(first)) || endsParagraphAfter(w, first);
  while (!ended && last < input::TokenWindow::kSlots - 1) {
    const input::Token& next = w.slot(last + 1);
    if (!isRunWord(next.text) || next.openQuotes != 0 || next.closeQuotes != 0 ||
        opensBracket(next) || next.newlinesBefore != 0) {
      break;
    }
    ++last;
    ended = endsPhrase(next) || endsParagraphAfter(w, last);
  }
  return last - first + 1;
}

void TermCandidates::wordRead(const input::TokenWindow& w, WordPosition position,
                              const std::function<Referrer()>& where) {
  if (w.slot(1).openQuotes != 0) noteQuotation(w);
  if (w.slot(1).byteCount <= countedThrough_) return;
  // A run in brackets after an abbreviation spells it out, as "HLR (Home
  // Location Register)": the document says there what it stands for.
  const std::string_view before = w.slot(0).text;
  if (opensBracket(w.slot(1)) && before.size() >= 2 &&
      std::all_of(before.begin(), before.end(), isUpper) && isRunWord(w.slot(1).text)) {
    noteLongerName(w, 1);
  }
  // After a capitalised word in the same phrase: inside a run whose first
  // word was not counted (a sentence start), or after a brand or a word in
  // capitals ("GitHub", "GNU"), which make the run part of a longer name.
  const input::Token& previous = w.slot(0);
  const std::string_view previousWord = previous.text;
  if (!previousWord.empty() && isUpper(previousWord[0]) && !endsPhrase(previous) &&
      !endsParagraphAfter(w, 0) && w.slot(1).openQuotes == 0 && !opensBracket(w.slot(1))) {
    if (isRunWord(w.slot(1).text)) {
      const bool brand = !isCapitalisedWord(previousWord) && !kOpeningWords.contains(previousWord);
      if (brand) noteLongerName(w, 1);
      joinedName(w, runFrom(w, 1), brand);
    }
    return;
  }
  const int words = runAt(w, position);
  if (words == 0) return;
  countedThrough_ = w.slot(words).byteCount;
  if (joinedName(w, words, true)) return;
  if (words < 2 || words > kMaxRunWords) return;

  // A heading: a short paragraph that ends within the window without a full
  // stop.
  for (int slot = words; slot < input::TokenWindow::kSlots; ++slot) {
    if (!endsParagraphAfter(w, slot)) continue;
    if (position.wordsBefore + slot <= kMaxHeadingWords && w.slot(slot).fullStops == 0) return;
    break;
  }

  std::string name;
  for (int i = 1; i <= words; ++i) {
    const std::string_view word = w.slot(i).text;
    if (excludedWord(word)) return;
    if (i > 1) name += ' ';
    name += word;
  }
  // The possessive is the same term.
  if (name.size() > 2 && name.compare(name.size() - 2, 2, "'s") == 0) name.resize(name.size() - 2);

  auto run = runs_.find(name);
  if (run == runs_.end()) {
    if (runs_.size() >= kMaxPhrases) {
      full_ = true;
      return;
    }
    // The name is the key: the entry's own is filled in by candidates().
    run = runs_.emplace(std::move(name), TermCandidate{{}, 0, where()}).first;
  }
  ++run->second.uses;
}

std::vector<TermCandidate> TermCandidates::candidates(NamedTable& definitions) const {
  // Defined names in one letter case: a run is defined whatever the case of
  // its definition.
  std::set<std::string> defined;
  definitions.forEachEntry([&](const ListingEntry& entry) { defined.insert(folded(entry.name)); });
  defined.insert(quoted_.begin(), quoted_.end());
  defined.insert(insideNames_.begin(), insideNames_.end());
  // The name, its plural and its singular ("Repository", "Repositories").
  const auto isDefined = [&](const std::string& name) {
    const std::string f = folded(name);
    const auto has = [&](const std::string& n) { return defined.count(n) != 0; };
    const auto endsWith = [&](std::string_view tail) {
      return f.size() > tail.size() && f.compare(f.size() - tail.size(), tail.size(), tail) == 0;
    };
    if (has(f) || has(f + "s") || has(f + "es")) return true;
    if (endsWith("y") && has(f.substr(0, f.size() - 1) + "ies")) return true;
    if (endsWith("ies") && has(f.substr(0, f.size() - 3) + "y")) return true;
    if (endsWith("es") && has(f.substr(0, f.size() - 2))) return true;
    return endsWith("s") && has(f.substr(0, f.size() - 1));
  };
  std::vector<TermCandidate> found;
  for (const auto& [name, run] : runs_) {
    if (run.uses >= 2 && !isDefined(name)) {
      found.push_back(run);
      found.back().name = name;
    }
  }
  return found;
}

}  // namespace qiv::xref
