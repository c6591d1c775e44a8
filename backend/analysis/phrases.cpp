// The phrase recognisers over the window and the annexure names; the word
// lists they test words against are in word_lists.h.
#include "backend/analysis/phrases.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "backend/analysis/word_compare.h"
#include "backend/analysis/word_lists.h"

namespace qiv::analysis {

namespace {

std::string_view wordAt(const input::TokenWindow& window, int slot) {
  return window.slot(slot).text;
}

bool isLegislationWord(std::string_view word) {
  return word_lists::kLegislationWords.contains(word);
}

}  // namespace

bool isAllLetters(std::string_view word) {
  for (const char c : word) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  }
  return true;
}

bool isAnnexureWord(const shared::ControlPanel& panel, std::int16_t& annexureIndex,
                    std::string_view word, std::string_view nextWord) {
  annexureIndex = 0;
  // This runs for almost every word: a word of neither name's length is
  // neither name.
  if (word.size() != panel.annexureName1.size() && word.size() != panel.annexureName2.size()) {
    return false;
  }
  if (!panel.annexureName1.empty() && equalWords(word, panel.annexureName1.view())) {
    annexureIndex = 1;
  }
  if (!panel.annexureName2.empty() && equalWords(word, panel.annexureName2.view())) {
    annexureIndex = 2;
  }
  // 'Schedule attached' or 'Schedule of' mentions an annexure, it heads none.
  // (The link word list is asked only about the word after an annexure name:
  // this test runs for almost every word of the document.)
  if (annexureIndex != 0 && isLinkWord(nextWord)) annexureIndex = 0;
  return annexureIndex != 0;
}

int annexureWordKind(const shared::ControlPanel& panel, std::int16_t& annexureIndex,
                     std::string_view word, std::string_view nextWord) {
  if (isAnnexureWord(panel, annexureIndex, word, nextWord)) return 1;
  if (!word.empty() && word.back() == 's' &&
      isAnnexureWord(panel, annexureIndex, word.substr(0, word.size() - 1), nextWord)) {
    return 2;
  }
  return 0;
}

bool isQualifiedReference(const input::TokenWindow& window) {
  if (!equalWords(wordAt(window, 2), "of")) return false;
  const input::Token& third = window.slot(3);
  if (isClauseWord(third.text) && third.newlineAfter == 0) return true;
  const input::Token& fourth = window.slot(4);
  return equalWords(third.text, "this") && isClauseWord(fourth.text) && fourth.newlineAfter == 0;
}

bool isDefinitionCrossReference(const input::TokenWindow& window) {
  return equalWords(wordAt(window, 2), "of") && window.nextEndsLine() == 0 &&
         equalWords(wordAt(window, 3), "the") && equalWords(wordAt(window, 4), "definition") &&
         equalWords(wordAt(window, 5), "of");
}

bool isLegislationReference(const input::TokenWindow& window, int s) {
  constexpr int kSlots = input::TokenWindow::kSlots;
  if (s > kSlots) return false;
  if (s < 0) return false;  // no slot before the window: nothing can follow "of" there

  // A list such as '5, 6 and 7 of the Act': skip past its punctuated words.
  if (window.slot(s).punctuation != 0) {
    int n = s;
    for (int k = s; k <= 6; ++k) n += window.slot(k).punctuation != 0 ? 1 : 0;
    if (window.slot(7).newlineAfter == 0 && n > s) s = n + 1;
  }
  // An alternative such as '5 or clause 6 of ...'.
  if (equalWords(wordAt(window, s), "or") || equalWords(wordAt(window, s), "and")) {
    s += 2;
    if (isClauseWord(wordAt(window, s - 1))) s += 1;
  }
  int limit = 0;
  for (;;) {
    const std::string_view word = wordAt(window, s);
    if (!equalWords(word, "of") && !equalWords(word, "to")) return false;
    limit = 0;
    const std::string_view after = wordAt(window, s + 1);
    if (equalWords(after, "the")) limit = s + 7;
    if (equalWords(after, "that")) limit = s + 3;
    if (isClauseWord(after)) {
      s += 3;  // '5 of clause 7 of the Act'
      continue;
    }
    if (limit == 0) return false;
    s += 2;
    break;
  }
  for (; s < limit && s < kSlots; ++s) {
    const input::Token& token = window.slot(s);
    if (isLegislationWord(token.text)) return true;
    if (token.newlineAfter != 0) return false;
  }
  return false;
}

}  // namespace qiv::analysis
