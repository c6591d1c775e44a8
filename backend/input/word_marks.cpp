// Stripping the marks that cling to a word, in the order the tokenizer takes
// them from each end.
#include "backend/input/word_marks.h"

namespace qiv::input {

namespace {

bool isTrailingPunctuation(char c) {
  return c == ',' || c == ';' || c == ':' || c == '?' || c == '!';
}
bool isOpenBracket(char c) { return c == '(' || c == '['; }
bool isCloseBracket(char c) { return c == ')' || c == ']'; }
// A hyphen, and the en and em dashes of the Windows character set.
bool isDash(char c) { return c == '-' || c == '\x96' || c == '\x97'; }

}  // namespace

StrippedWord stripMarks(std::string_view word, const QuoteMarks& quotes, bool modernRules) {
  const int n = static_cast<int>(word.size());
  StrippedWord out;

  // A word that begins and ends with a letter or a digit, as most do, has no
  // mark to strip: no step below would remove anything from it.
  if (hasNoMarks(word)) {
    out.raw = word;
    out.bracketedText = word;
    out.text = word;
    out.last = static_cast<std::int16_t>(n - 1);
    return out;
  }
  // A label in brackets ("(a)", "(iv)", "[2]"), as paragraphs are numbered:
  // the steps below take only the two brackets, as no quote mark is a letter
  // or a digit.
  if (n >= 3 && isOpenBracket(word.front()) && isCloseBracket(word.back()) &&
      hasNoMarks(word.substr(1, static_cast<std::size_t>(n - 2)))) {
    out.raw = word.substr(0, static_cast<std::size_t>(n - 1));
    out.bracketedText = word;
    out.text = word.substr(1, static_cast<std::size_t>(n - 2));
    out.start = 1;
    out.last = static_cast<std::int16_t>(n - 2);
    out.closeBrackets = 1;
    return out;
  }

  // `last` moves down as characters are removed from the end (raw ends
  // there), `start` moves up as they are removed from the front.
  int last = n - 1;
  int start = 0;
  const auto at = [&](int i) { return word[static_cast<std::size_t>(i)]; };
  const auto removeEnd = [&](auto matches) {
    if (last >= 0 && matches(at(last))) {
      --last;
      return true;
    }
    return false;
  };
  const auto removeFront = [&](auto matches) {
    if (start <= last && matches(at(start))) {
      ++start;
      return true;
    }
    return false;
  };
  const auto is = [](char want) { return [want](char c) { return c == want; }; };
  const auto from = [&](int first) {
    return first <= last ? word.substr(static_cast<std::size_t>(first),
                                       static_cast<std::size_t>(last + 1 - first))
                         : std::string_view();
  };

  // Modern drafting rules: one dash run on to a word is no part of it; a
  // word of dashes alone ("-", "--") keeps them.
  if (modernRules && last > 0 && isDash(at(last)) && !isDash(at(last - 1))) --last;

  out.semicolon = last >= 0 && at(last) == ';' ? 1 : 0;
  out.punctuation = removeEnd(isTrailingPunctuation) ? 1 : 0;

  // An index entry marker ".c." or ".i." and the ':'s after it.
  if (last >= 2 && at(0) == '.' && (at(1) == 'c' || at(1) == 'i') && at(2) == '.') {
    start = 3;
    while (start <= last && at(start) == ':') ++start;
  }
  out.bracketedText = from(start);

  int openQuotes = 0;
  removeFront(isOpenBracket);
  removeFront(isOpenBracket);
  for (int step = 0; step < 2; ++step) {
    if (removeFront(is(quotes.open))) ++openQuotes;
    if (quotes.pairedSingles && removeFront(is(quotes.close))) ++openQuotes;
  }
  removeFront(isOpenBracket);
  removeFront(isOpenBracket);

  out.fullStops = removeEnd(is('.')) ? 1 : 0;
  int closeBrackets = 0;
  int closeQuotes = 0;
  for (int i = 0; i < 2; ++i) closeBrackets += removeEnd(isCloseBracket) ? 1 : 0;
  for (int step = 0; step < 2; ++step) {
    if (removeEnd(is(quotes.close))) ++closeQuotes;
    if (quotes.pairedSingles && removeEnd(is(quotes.open))) ++closeQuotes;
  }
  for (int i = 0; i < 2; ++i) closeBrackets += removeEnd(isCloseBracket) ? 1 : 0;
  // Modern drafting rules: a full stop between the closing quote mark and a
  // bracket ("Term".) or inside the quote mark ("Term.") goes too.
  if (modernRules && out.fullStops == 0) {
    if (closeQuotes == 0 && last >= 1 && at(last) == '.' && at(last - 1) == quotes.close) {
      --last;
      out.fullStops = 1;
      if (removeEnd(is(quotes.close))) ++closeQuotes;
      if (quotes.pairedSingles && removeEnd(is(quotes.open))) ++closeQuotes;
    } else if (closeQuotes != 0 && removeEnd(is('.'))) {
      out.fullStops = 1;
    }
  }

  out.openQuotes = static_cast<std::int16_t>(openQuotes);
  out.closeQuotes = static_cast<std::int16_t>(closeQuotes);
  out.closeBrackets = static_cast<std::int16_t>(closeBrackets);
  out.start = static_cast<std::int16_t>(start);
  out.last = static_cast<std::int16_t>(last);
  out.raw = word.substr(0, static_cast<std::size_t>(last + 1));
  out.text = from(start);
  return out;
}

}  // namespace qiv::input
