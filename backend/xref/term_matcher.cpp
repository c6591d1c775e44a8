// Matching running words against the defined terms.
#include "backend/xref/term_matcher.h"

#include <algorithm>

#include "backend/analysis/word_compare.h"

namespace qiv::xref {

namespace {

std::string_view withoutTail(std::string_view term) {
  const std::size_t hash = term.find('#');
  return hash == std::string_view::npos ? term : term.substr(0, hash);
}

template <typename Visit>
void forEachWord(std::string_view text, Visit visit) {
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != ' ') ++i;
    if (i > start) visit(text.substr(start, i - start));
  }
}

bool sameLetters(std::string_view a, std::string_view b, bool caseSensitive) {
  return caseSensitive ? a == b : analysis::equalWords(a, b);
}

// True when a token ends its word in a way that a term cannot run across.
bool breaksTerm(const input::Token& token) {
  return token.fullStops != 0 || token.punctuation != 0 || token.closeQuotes != 0 ||
         token.closeBrackets != 0 || token.newlineAfter != 0;
}

}  // namespace

int TermMatcher::wordCount(std::string_view term) {
  int n = 0;
  forEachWord(withoutTail(term), [&](std::string_view) { ++n; });
  return n;
}

std::string_view TermMatcher::key(std::string_view word, std::string& buffer) const {
  if (caseSensitive_) return word;
  buffer.assign(word);
  for (char& c : buffer) c = analysis::foldAsciiLetter(c);
  return buffer;
}

std::size_t TermMatcher::Hash::operator()(std::string_view s) const {
  // FNV-1a over the bytes as they are compared.
  std::uint64_t h = 14695981039346656037ull;
  for (const char c : s) {
    h ^= static_cast<unsigned char>(fold ? analysis::foldAsciiLetter(c) : c);
    h *= 1099511628211ull;
  }
  return static_cast<std::size_t>(h);
}

bool TermMatcher::Equal::operator()(std::string_view a, std::string_view b) const {
  return fold ? analysis::equalWords(a, b) : a == b;
}

namespace {
std::uint64_t lengthBit(std::size_t length) {
  return std::uint64_t{1} << (length < 63 ? length : 63);
}
}  // namespace

void TermMatcher::build(NamedTable& definitions, bool caseSensitive, bool modernRules) {
  // The modern drafting rules look terms up ignoring case and then judge the
  // letter case themselves (draftersCase).
  caseSensitive_ = caseSensitive && !modernRules;
  modern_ = modernRules;
  terms_.clear();
  byFirstWord_ = decltype(byFirstWord_)(0, Hash{!caseSensitive_}, Equal{!caseSensitive_});
  firstWordLengths_.fill(0);
  definitions.forEachEntry([&](const ListingEntry& entry) {
    Term term;
    term.name = std::string(entry.name);
    term.entry = definitions.find(entry.name);
    std::string folded;
    forEachWord(withoutTail(entry.name),
                [&](std::string_view word) { term.words.emplace_back(key(word, folded)); });
    // The window shows the current word and eight after it.
    if (term.words.empty() || term.words.size() >= input::TokenWindow::kSlots) return;
    byFirstWord_[term.words.front()].push_back(terms_.size());
    firstWordLengths_[static_cast<unsigned char>(term.words.front()[0])] |=
        lengthBit(term.words.front().size());
    terms_.push_back(std::move(term));
  });
  for (auto& [first, list] : byFirstWord_) {
    std::stable_sort(list.begin(), list.end(), [&](std::size_t a, std::size_t b) {
      return terms_[a].words.size() > terms_[b].words.size();
    });
  }
  built_ = true;
}

namespace {
// Letter case aside, as folded term words are upper case.
bool endsWith(std::string_view word, std::string_view ending) {
  return word.size() > ending.size() &&
         analysis::equalWords(word.substr(word.size() - ending.size()), ending);
}
std::string_view cut(std::string_view word, std::size_t n) {
  return word.substr(0, word.size() - n);
}
}  // namespace

bool TermMatcher::draftersForm(std::string_view termWord, std::string_view word) const {
  const bool cs = caseSensitive_;
  // Possessive with the typographic apostrophe of the Windows set.
  if (endsWith(word, "\x92s") && sameLetters(termWord, cut(word, 2), cs)) return true;
  // Party, Parties.
  if (endsWith(word, "ies") && endsWith(termWord, "y") &&
      sameLetters(cut(termWord, 1), cut(word, 3), cs)) {
    return true;
  }
  if (endsWith(termWord, "ies") && endsWith(word, "y") &&
      sameLetters(cut(termWord, 3), cut(word, 1), cs)) {
    return true;
  }
  // Notices, Notice.
  return endsWith(termWord, "s") && !endsWith(termWord, "ss") &&
         sameLetters(cut(termWord, 1), word, cs);
}

namespace {
bool isUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool isLowerLetter(char c) { return c >= 'a' && c <= 'z'; }
}  // namespace

bool TermMatcher::draftersCase(std::string_view name, const input::TokenWindow& window,
                               int words) const {
  // A sentence starts at a paragraph's first word or after a full stop.
  const bool sentenceStart = window.beginsParagraph != 0 || window.slot(0).fullStops != 0;
  bool ok = true;
  int i = 0;
  forEachWord(withoutTail(name), [&](std::string_view termWord) {
    if (!ok || i >= words) return;
    const std::string_view word = window.slot(1 + i).text;
    // Written in capitals, as a heading is.
    bool capitals = false;
    bool lower = false;
    for (const char c : word) {
      capitals = capitals || isUpperLetter(c);
      lower = lower || isLowerLetter(c);
    }
    if (!(capitals && !lower)) {
      // Otherwise the letters the word shares with the term keep their case;
      // the first may be a capital at the start of a sentence.
      const std::size_t n = std::min(word.size(), termWord.size());
      for (std::size_t k = 0; k < n && ok; ++k) {
        if (analysis::foldAsciiLetter(word[k]) != analysis::foldAsciiLetter(termWord[k])) break;
        if (word[k] == termWord[k]) continue;
        ok = k == 0 && i == 0 && sentenceStart && isUpperLetter(word[k]);
      }
    }
    ++i;
  });
  return ok;
}

bool TermMatcher::wordMatches(const std::string& termWord, std::string_view word, bool last) const {
  if (sameLetters(termWord, word, caseSensitive_)) return true;
  if (!last) return false;
  if (modern_ && draftersForm(termWord, word)) return true;
  for (std::string_view ending : {std::string_view("'s"), std::string_view("s")}) {
    if (word.size() > ending.size() && word.substr(word.size() - ending.size()) == ending &&
        sameLetters(termWord, word.substr(0, word.size() - ending.size()), caseSensitive_)) {
      return true;
    }
  }
  return false;
}

TermMatcher::Match TermMatcher::search(const input::TokenWindow& window) const {
  const std::string_view first = window.slot(1).text;
  if (first.empty() || byFirstWord_.empty()) return {};
  const auto tryTerms = [&](std::string_view word, bool pluralFirst) -> Match {
    if (!mayStartTerm(word)) return {};
    const auto found = byFirstWord_.find(word);
    if (found == byFirstWord_.end()) return {};
    for (const std::size_t index : found->second) {
      const Term& term = terms_[index];
      const int words = static_cast<int>(term.words.size());
      if (pluralFirst && words != 1) continue;
      bool ok = true;
      for (int i = 0; i < words && ok; ++i) {
        const input::Token& token = window.slot(1 + i);
        if (i > 0 && (token.openQuotes != 0 || !wordMatches(term.words[static_cast<std::size_t>(i)],
                                                            token.text, i == words - 1))) {
          ok = false;
        }
        if (i < words - 1 && breaksTerm(token)) ok = false;
      }
      if (ok && modern_ && !draftersCase(term.name, window, words)) ok = false;
      if (ok) return {term.name, term.entry, words};
    }
    return {};
  };
  Match exact = tryTerms(first, false);
  if (exact.words != 0) return exact;
  if (modern_) {
    // A one-word term in another form: the term's own form is looked up.
    std::string form;
    if (endsWith(first, "\x92s")) {
      form.assign(cut(first, 2));
    } else if (endsWith(first, "ies")) {
      form.assign(cut(first, 3)).append("y");
    } else if (endsWith(first, "y")) {
      form.assign(cut(first, 1)).append("ies");
    } else if (!endsWith(first, "s")) {
      form.assign(first).append("s");
    }
    if (!form.empty()) {
      Match m = tryTerms(form, true);
      if (m.words != 0) return m;
    }
  }
  for (std::string_view ending : {std::string_view("'s"), std::string_view("s")}) {
    if (first.size() > ending.size() && first.substr(first.size() - ending.size()) == ending) {
      return tryTerms(first.substr(0, first.size() - ending.size()), true);
    }
  }
  return {};
}

}  // namespace qiv::xref
