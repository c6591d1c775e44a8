// The decision points of the modern drafting rules that need more than a
// look at the token window.
#include "backend/analysis/modern_rules.h"

#include <algorithm>
#include <cstdint>

#include "backend/analysis/phrases.h"
#include "backend/analysis/word_compare.h"

namespace qiv::analysis {

bool referenceWordOpensList(const input::TokenWindow& w, ClauseContext& context) {
  if (!context.panel.modernRules() || isClauseWord(w.currentText)) return true;
  // A probe of the next word that leaves the run's state as it was: building
  // a clause number clears the shared counter of top-level numbers past the
  // largest accepted, and reading one may raise it.
  const std::int16_t exceeded = context.maxClauseExceeded;
  ClauseNumber probe('2', context);
  const int read = probe.recognise(w.nextText, w.slot(3).text, w.nextEndsLine(), 0, 0);
  context.maxClauseExceeded = exceeded;
  return read > 0 && probe.firstMatchedLevel() == 0;
}

int clauseSequenceGap(const ClauseKey& a, const ClauseKey& b, const shared::ControlPanel& panel) {
  const int gap = compareClauseKeys(a, b, panel.clauseFormat);
  if (!panel.modernRules()) return gap;
  // A first clause numbered 0 has all its keys 0, as the key before the first
  // clause does: it follows nothing, so it duplicates nothing.
  const auto zero = [](const ClauseKey& key) {
    return std::all_of(key.begin(), key.end(), [](std::int16_t k) { return k == 0; });
  };
  if (gap == 0 && zero(b)) return 1;
  if (gap < 1) return gap;
  for (int i = 0; i < shared::kClauseLevels; ++i) {
    const int x = a[static_cast<std::size_t>(i)];
    const int y = b[static_cast<std::size_t>(i)];
    if (x == y) continue;
    // An ArabicLetter value is the number * 100 plus two points for the
    // first letter's place in the alphabet past 'A' - 1 (A = 54, B = 56).
    if (panel.clauseFormat[i].numberingType != shared::NumberingType::ArabicLetter) return gap;
    // Between two numbers only the numbers count (5 after 3D leaves out 4).
    if (x / 100 != y / 100) return x / 100 - y / 100;
    const int lx = x % 100;
    const int ly = y % 100;
    if (lx < 54) return gap;
    const int letters = ly == 0 ? (lx - 52) / 2 : (lx - ly) / 2;
    return letters < 1 ? 1 : letters;
  }
  return gap;
}

bool digitsRunIntoLetters(const shared::ControlPanel& panel, int level) {
  if (!panel.modernRules() || level < 0 || level + 1 >= panel.clauseFormat.levelCount()) {
    return false;
  }
  const shared::ClauseLevel& below = panel.clauseFormat[level + 1];
  return panel.clauseFormat[level].numberingType == shared::NumberingType::Arabic &&
         below.openChar == 0 &&
         (below.numberingType == shared::NumberingType::LowerAlpha ||
          below.numberingType == shared::NumberingType::UpperAlpha);
}

std::optional<ClauseNumber> inlineListItem(const input::TokenWindow& w,
                                           const ClauseNumber& clause) {
  ClauseContext& context = clause.context();
  const shared::ClauseFormat& format = context.panel.clauseFormat;
  const std::string_view word = w.currentBracketedText.view();
  if (!context.panel.modernRules() || word.empty() || clause.text.empty()) return std::nullopt;
  // Most words open with no level's opening character: nothing to read.
  bool opens = false;
  for (int i = clause.level + 1; i < format.levelCount() && !opens; ++i) {
    opens = format[i].openChar != 0 && static_cast<char>(format[i].openChar) == word[0];
  }
  if (!opens) return std::nullopt;
  const std::int16_t exceeded = context.maxClauseExceeded;
  ClauseNumber item('2', context);
  item.text = clause.text;
  item.key = clause.key;
  item.level = clause.level;
  item.previousLevel = clause.previousLevel;
  item.textLevel = clause.textLevel;
  const int read = item.recognise(word, w.nextText, w.endsParagraph, 0, 0);
  context.maxClauseExceeded = exceeded;
  const int at = item.firstMatchedLevel();
  if (read != 1 || at <= clause.level || static_cast<char>(format[at].openChar) != word[0]) {
    return std::nullopt;
  }
  return item;
}

ClauseKey subtreeEndKey(const ClauseKey& upper) {
  ClauseKey end = upper;
  int last = -1;
  for (int i = 0; i < shared::kClauseLevels; ++i) {
    if (upper[static_cast<std::size_t>(i)] != 0) last = i;
  }
  for (int i = last + 1; i < shared::kClauseLevels; ++i) {
    end[static_cast<std::size_t>(i)] = INT16_MAX;
  }
  return end;
}

namespace {

// The letters of a heading word between its brackets: "(i)" gives "i".
std::string_view headingLetters(std::string_view word) {
  while (!word.empty() && (word.front() == '(' || word.front() == '[')) word.remove_prefix(1);
  while (!word.empty() && (word.back() == ')' || word.back() == ']' || word.back() == '.')) {
    word.remove_suffix(1);
  }
  return word;
}

}  // namespace

bool letteringContinues(const input::TokenWindow& w) {
  const std::string_view current = headingLetters(w.slot(1).bracketedText);
  if (current.size() != 1) return true;
  for (int k = 2; k < input::TokenWindow::kSlots; ++k) {
    if (w.slot(k - 1).newlineAfter == 0 && w.slot(k).newlinesBefore == 0) continue;
    // The roman numeral after a one-letter numeral is that letter and an
    // "i" of its case: "(ii)" after "(i)", "(vi)" after "(v)".
    const std::string_view next = headingLetters(w.slot(k).bracketedText);
    const bool roman = isRomanNumeral(current) && next.size() == 2 && next[0] == current[0] &&
                       next[1] == (current[0] >= 'a' ? 'i' : 'I');
    return !roman;
  }
  return true;
}

bool romanLeftToLevelBelow(const shared::ControlPanel& panel, int level,
                           std::string_view component) {
  if (!panel.modernRules() || component.empty()) return false;
  const int below = level + 1;
  if (below >= panel.clauseFormat.levelCount()) return false;
  const shared::NumberingType type = panel.clauseFormat[below].numberingType;
  const bool lower = type == shared::NumberingType::LowerRoman;
  if (!lower && type != shared::NumberingType::UpperRoman) return false;
  for (const char c : component) {
    if (lower ? (c < 'a' || c > 'z') : (c < 'A' || c > 'Z')) return false;
  }
  return isRomanNumeral(component);
}

bool bannerHasTitle(const shared::ControlPanel& panel, const input::TokenWindow& w,
                    bool wordOpenedParagraph) {
  if (!panel.modernRules()) return false;
  return wordOpenedParagraph && !w.currentText.empty() && !isLinkWord(w.currentText);
}

bool quotationDefinedElsewhere(const shared::ControlPanel& panel, const input::TokenWindow& w) {
  return panel.modernRules() && equalWords(w.currentText, "defined") &&
         equalWords(w.previousText, "as");
}

bool definingWordDefines(const shared::ControlPanel& panel, const input::TokenWindow& w) {
  if (!panel.modernRules()) return isDefiningWord(w.currentText);
  // "are" defines a plural term as "is" a singular one.
  if (equalWords(w.currentText, "are")) return true;
  if (!isDefiningWord(w.currentText)) return false;
  if (quotationDefinedElsewhere(panel, w)) return false;
  const bool joins = equalWords(w.currentText, "or") || equalWords(w.currentText, "and");
  return !joins || w.slot(2).openQuotes != 0;
}

bool definitionExtends(const shared::ControlPanel& panel, const input::TokenWindow& w) {
  return panel.modernRules() &&
         (equalWords(w.currentText, "includes") || equalWords(w.currentText, "include"));
}

}  // namespace qiv::analysis
