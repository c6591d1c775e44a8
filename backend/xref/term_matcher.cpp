// Matching running words against the defined terms.
#include "backend/xref/term_matcher.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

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

// The order of a term word and a document's word: byte by byte as unsigned
// values, as std::string_view orders them, with the document's word folded as
// the term words are when matching ignores case.
int compareWithTermWord(std::string_view termWord, std::string_view word, bool caseSensitive) {
  if (caseSensitive) return termWord.compare(word);
  const std::size_t n = std::min(termWord.size(), word.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto t = static_cast<unsigned char>(termWord[i]);
    const auto w = static_cast<unsigned char>(analysis::foldAsciiLetter(word[i]));
    if (t != w) return t < w ? -1 : 1;
  }
  return termWord.size() == word.size() ? 0 : (termWord.size() < word.size() ? -1 : 1);
}

// The first eight bytes of a word (all of a shorter one, the rest zero) as
// one number, folded when `fold` asks as term words are when matching ignores
// case: groups whose first words share a bucket are told apart by it in one
// comparison, and only words longer than eight bytes compare the rest.
std::uint64_t headOf(std::string_view word, bool fold) {
  std::uint64_t head = 0;
  std::memcpy(&head, word.data(), std::min<std::size_t>(word.size(), 8));
  if (!fold) return head;
  // Each byte a to z loses its 0x20 bit (foldAsciiLetter, eight bytes at a
  // time): the low seven bits of each byte plus 0x80 - 'a' carry into its top
  // bit from 'a' up, plus 0x80 - 'z' - 1 from past 'z'; bytes with their own
  // top bit set are no letter. No sum carries into the next byte.
  constexpr std::uint64_t kBytes = 0x0101010101010101u;
  const std::uint64_t low7 = head & (0x7f * kBytes);
  const std::uint64_t fromA = low7 + (0x80 - 'a') * kBytes;
  const std::uint64_t pastZ = low7 + (0x80 - 'z' - 1) * kBytes;
  const std::uint64_t lower = fromA & ~pastZ & ~head & (0x80 * kBytes);
  return head - (lower >> 2);
}

// True when the document's `word` reads as `termWord`, a word as terms_
// holds it (folded already when matching ignores case).
bool sameLetters(std::string_view termWord, std::string_view word, bool caseSensitive) {
  return termWord.size() == word.size() && compareWithTermWord(termWord, word, caseSensitive) == 0;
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

int TermMatcher::compareWithGroup(const Group& group, std::uint64_t head,
                                  std::string_view word) const {
  if (group.head != head) return group.head < head ? -1 : 1;
  if (group.firstWord.size() != word.size()) return group.firstWord.size() < word.size() ? -1 : 1;
  if (word.size() <= 8) return 0;
  return compareWithTermWord(group.firstWord.substr(8), word.substr(8), caseSensitive_);
}

const TermMatcher::Group* TermMatcher::findGroup(std::string_view word) const {
  if (word.empty()) return nullptr;
  const std::size_t i = bucketOf(word);
  // Mostly no group or one; a document whose terms share their first look
  // is searched by halves.
  std::uint32_t low = bucket_[i];
  std::uint32_t high = bucket_[i + 1];
  if (low == high) return nullptr;
  const std::uint64_t head = headOf(word, !caseSensitive_);
  while (low < high) {
    const std::uint32_t middle = low + (high - low) / 2;
    const int c = compareWithGroup(groups_[middle], head, word);
    if (c == 0) return &groups_[middle];
    if (c < 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return nullptr;
}

void TermMatcher::build(NamedTable& definitions, bool caseSensitive, bool modernRules) {
  // The modern drafting rules look terms up ignoring case and then judge the
  // letter case themselves (draftersCase).
  caseSensitive_ = caseSensitive && !modernRules;
  modern_ = modernRules;
  terms_.clear();
  // The terms of each first word, in the table's order. Term words are
  // folded already when matching ignores case, so equal first words are
  // equal strings.
  std::vector<std::vector<std::uint32_t>> byFirstWord;
  std::unordered_map<std::string, std::size_t> groupOf;
  definitions.forEachEntry([&](const ListingEntry& entry) {
    Term term;
    term.name = std::string(entry.name);
    term.entry = definitions.find(entry.name);
    std::string folded;
    forEachWord(withoutTail(entry.name),
                [&](std::string_view word) { term.words.emplace_back(key(word, folded)); });
    // The window shows the current word and eight after it.
    if (term.words.empty() || term.words.size() >= input::TokenWindow::kSlots) return;
    const auto [found, added] = groupOf.try_emplace(term.words.front(), byFirstWord.size());
    if (added) byFirstWord.emplace_back();
    byFirstWord[found->second].push_back(static_cast<std::uint32_t>(terms_.size()));
    terms_.push_back(std::move(term));
  });
  // The groups in the order of their buckets, counted into place, and in
  // each bucket in the order of their first words.
  bucket_.fill(0);
  for (const std::vector<std::uint32_t>& list : byFirstWord) {
    ++bucket_[bucketOf(terms_[list.front()].words.front()) + 1];
  }
  for (std::size_t i = 1; i < bucket_.size(); ++i) bucket_[i] += bucket_[i - 1];
  std::array<std::uint32_t, analysis::word_lists::kLengthAndFirstIndexes> next{};
  std::copy(bucket_.begin(), bucket_.end() - 1, next.begin());
  groups_.assign(byFirstWord.size(), Group{});
  order_.clear();
  for (std::vector<std::uint32_t>& list : byFirstWord) {
    std::stable_sort(list.begin(), list.end(), [&](std::uint32_t a, std::uint32_t b) {
      return terms_[a].words.size() > terms_[b].words.size();
    });
    const std::string& first = terms_[list.front()].words.front();
    groups_[next[bucketOf(first)]++] = {first, headOf(first, false),
                                        static_cast<std::uint32_t>(order_.size()),
                                        static_cast<std::uint32_t>(list.size())};
    order_.insert(order_.end(), list.begin(), list.end());
  }
  for (std::size_t i = 0; i + 1 < bucket_.size(); ++i) {
    std::sort(groups_.begin() + bucket_[i], groups_.begin() + bucket_[i + 1],
              [&](const Group& a, const Group& b) {
                return compareWithGroup(a, b.head, b.firstWord) < 0;
              });
  }
  mayStart_.fill(0);
  const auto mayStartAs = [&](std::size_t length, char first, char last) {
    if (length >= 1) mayStart_[analysis::word_lists::filterPlace(length, first, last)] = 1;
  };

  for (const Group& group : groups_) {
    const std::string_view word = group.firstWord;
    const std::size_t length = word.size();
    mayStartAs(length, word[0], word.back());
    // The group is longest first: a one-word term comes last.
    if (terms_[order_[group.begin + group.count - 1]].words.size() != 1) continue;
    // "Orders" and "Buyer's"; with the modern rules also "Parties" for "Party"
    // and "Party\x92s" (all with a final s), "Authority" for "Authorities",
    // "Notice" for "Notices".
    mayStartAs(length + 1, word[0], 's');
    mayStartAs(length + 2, word[0], 's');
    if (modern_ && length >= 2) {
      mayStartAs(length - 2, word[0], 'y');
      mayStartAs(length - 1, word[0], word[length - 2]);
    }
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
  if (first.empty() || terms_.empty()) return {};
  const auto tryTerms = [&](std::string_view word, bool pluralFirst) -> Match {
    const Group* group = findGroup(word);
    if (group == nullptr) return {};
    for (std::uint32_t k = group->begin; k < group->begin + group->count; ++k) {
      const Term& term = terms_[order_[k]];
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
