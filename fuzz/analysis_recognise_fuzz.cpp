// Random clause formats, records and words through the clause number
// recogniser, and random windows through the phrase recognisers. Besides the
// sanitizers' checks, a broken invariant of the results aborts.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "backend/analysis/clause_number.h"
#include "backend/analysis/phrases.h"
#include "backend/input/token_window.h"
#include "shared/control_panel.h"

namespace {

using qiv::analysis::ClauseContext;
using qiv::analysis::ClauseKey;
using qiv::analysis::ClauseNumber;

// Aborting is what makes libFuzzer report the input as a crash; the message on stderr tells which
// rule was broken.
void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "analysis_recognise_fuzz: %s\n", what);
    std::abort();
  }
}

// `choices` must not be empty, since size() - 1 would then wrap round to the largest size_t.
char pick(FuzzedDataProvider& data, const char* choices) {
  const std::string_view c(choices);
  return c[data.ConsumeIntegralInRange<std::size_t>(0, c.size() - 1)];
}

/// A character for a format: mostly the ones formats use, sometimes any byte.
std::uint8_t formatChar(FuzzedDataProvider& data) {
  if (data.ConsumeBool()) return static_cast<std::uint8_t>(pick(data, ".()[]-,:0 "));
  return data.ConsumeIntegral<std::uint8_t>();
}

/// A word: mostly made of the characters clause numbers are made of.
std::string word(FuzzedDataProvider& data) {
  // Up to 80 characters, well past the 24 that a record's text may hold, so that cutting is
  // exercised too.
  const std::size_t length = data.ConsumeIntegralInRange<std::size_t>(0, 80);
  std::string w;
  const bool raw = data.ConsumeBool();
  // Once the input is used up the provider returns the lowest value of each range, so without the
  // second test the rest of the word would be padded with the first choice, '0'.
  for (std::size_t i = 0; i < length && data.remaining_bytes() > 0; ++i) {
    w += raw ? data.ConsumeIntegral<char>() : pick(data, "0123456789.()-,;:]aAbBiIvVxXlLcCzZ");
  }
  return w;
}

// Checks a record against the result of the recognise call that filled it. A result of 0 means no
// number, -1 a range whose upper end is still to be read, and a positive one may not exceed the
// word's length. `levels` is the format's level count; when it is 0, any result but 0 fails on the
// level check.
void checkRecord(const ClauseNumber& r, int result, std::string_view w, int levels) {
  check(r.text.size() <= 24, "text past 24 characters");
  check(r.componentText.size() <= 9, "componentText past 9 characters");
  check(result >= -1 && result <= static_cast<int>(w.size()), "result out of range");
  if (result != 0) {
    check(r.level >= 0 && r.level < levels, "level outside the format");
    check(r.matchedLevelCount() >= 1, "a number without a matched level");
    for (int i = 0; i < qiv::shared::kClauseLevels; ++i) {
      // Levels that were not matched are left out, because the record starts with random keys that
      // may be negative.
      if (r.matched[static_cast<std::size_t>(i)] != 0) {
        check(r.key[static_cast<std::size_t>(i)] >= 0, "negative key at a matched level");
      }
    }
    // A number at level 0 that follows one at level 2 must leave 0 at level 1 and deeper, or parts
    // of the earlier number would count in comparisons.
    for (int i = r.level + 1; i < qiv::shared::kClauseLevels; ++i) {
      check(r.key[static_cast<std::size_t>(i)] == 0, "key below the level not cleared");
    }
  }
  if (result == -1) {
    // rangeContinuation has to be a view into the word itself, so addresses are compared and not
    // just characters. For "2.1-2.4" it starts at offset 4 and is 3 long, ending at 7 with the
    // word. Since it starts after the first character, reading rest[-1] below stays inside the
    // word.
    const char* begin = w.data();
    const char* rest = r.rangeContinuation.data();
    check(rest > begin && rest + r.rangeContinuation.size() == begin + w.size(),
          "rangeContinuation outside the word");
    check(rest[-1] == '-', "rangeContinuation not after a dash");
  } else if (!w.empty()) {  // an empty word leaves the record alone
    check(r.rangeContinuation.empty(), "rangeContinuation without a range");
  }
}

}  // namespace

// Builds a random clause format, runs a series of words through one record with checks after each,
// then tries appendComponent, the phrase recognisers and annexureWordKind. Every choice is drawn
// from the input in a fixed order, so the same bytes repeat the same run; adding or moving a draw
// changes what saved inputs mean.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  qiv::shared::ControlPanel panel;
  // Zero is included so that a format without any filled level is tried as well.
  const int levels = data.ConsumeIntegralInRange<int>(0, 8);
  for (int i = 0; i < levels; ++i) {
    qiv::shared::ClauseLevel& level = panel.clauseFormat[i];
    level.numberingType =
        static_cast<qiv::shared::NumberingType>(data.ConsumeIntegralInRange<int>(0, 7));
    level.openChar = data.ConsumeBool() ? 0 : formatChar(data);
    level.closeChar = formatChar(data);
    level.RNullAllowed = data.ConsumeIntegralInRange<std::int16_t>(0, 1);
  }
  // The full 16-bit range, so zero and negative limits reach the recogniser too.
  panel.maxClauseNumber = data.ConsumeIntegral<std::int16_t>();
  panel.maxAlphaLength = data.ConsumeIntegralInRange<std::int16_t>(-1, 12);
  panel.annexureName1 = word(data);
  panel.annexureName2 = word(data);
  panel.reservedN = data.ConsumeBool() ? 1 : 0;  // the modern drafting rules

  // Receives whatever the recogniser reports; the text is not examined.
  std::ostringstream report;
  ClauseContext context{panel, report};
  ClauseNumber record(pick(data, "1239"), context);
  // The record starts from an arbitrary state, not a cleared one, so that recognise is tested on
  // keys it did not produce itself.
  for (std::int16_t& k : record.key) k = data.ConsumeIntegral<std::int16_t>();
  record.level = data.ConsumeIntegralInRange<std::int16_t>(0, 7);
  record.textLevel = data.ConsumeIntegralInRange<std::int16_t>(0, 7);
  record.text = word(data);
  // Results are checked against the count the format itself gives, not against `levels`.
  const int formatLevels = panel.clauseFormat.levelCount();

  // A run of words into the one record, as a document's headings or a list of
  // references; each range's upper end is read into a copy.
  const int words = data.ConsumeIntegralInRange<int>(1, 6);
  for (int n = 0; n < words && data.remaining_bytes() > 0; ++n) {
    // Has to stay alive through the checks below, because rangeContinuation points into it.
    const std::string w = word(data);
    const std::string next =
        data.ConsumeBool() ? word(data) : std::string(pick(data, "xX/+-amMpPdD"), 1);
    const int endsParagraph = data.ConsumeIntegralInRange<int>(0, 1);
    const int tabs = data.ConsumeIntegralInRange<int>(0, 3);
    const int lastTabs = data.ConsumeIntegralInRange<int>(0, 3);
    // A copy, because recognise changes the key in place and the old one is needed for the
    // ordering checks.
    const ClauseKey before = record.key;
    const int result = record.recognise(w, next, endsParagraph, tabs, lastTabs);
    checkRecord(record, result, w, formatLevels);
    check(qiv::analysis::compareClauseKeys(record.key, record.key, panel.clauseFormat) == 0,
          "a key differs from itself");
    // Compared both ways round to test that the order is consistent. The results need not mirror
    // each other: the smaller key gives -1, the larger any value from 1 up. So -1 with 2 passes,
    // while -1 with -1 fails.
    const int c = qiv::analysis::compareClauseKeys(record.key, before, panel.clauseFormat);
    const int d = qiv::analysis::compareClauseKeys(before, record.key, panel.clauseFormat);
    if (record.key == before) {
      check(c == 0 && d == 0, "equal keys compare unequal");
    } else {
      check((c == -1 && d >= 1) || (d == -1 && c >= 1), "different keys not ordered");
    }
    if (result == -1) {
      // The upper end is read into a copy, so that the next word still follows on from the lower
      // end.
      ClauseNumber upper(record);
      // At most 25 characters, one more than a record's text can hold, in a string of its own that
      // outlives the call and its checks.
      const std::string rest(record.rangeContinuation.substr(0, 25));
      // `upper` is passed by reference, so checkRecord sees it as recognise left it, although both
      // stand in the same argument list.
      checkRecord(upper, upper.recognise(rest, next, endsParagraph, 0, 0), rest, formatLevels);
    }
  }

  // A component from another record's text, as references are completed.
  record.level = data.ConsumeIntegralInRange<std::int16_t>(0, 7);
  // The word may be far longer than the space left in the text, and the level was just set at
  // random; the result still has to keep to 24 characters.
  record.appendComponent(word(data));
  check(record.text.size() <= 24, "appended text past 24 characters");

  // The phrase recognisers over a random window.
  qiv::input::TokenWindow window;
  for (int i = 0; i < qiv::input::TokenWindow::kSlots; ++i) {
    qiv::input::Token& token = window.slot(i);
    // The string built here is a temporary that ends with the statement, so the token's text is
    // taken from ownCopy. About half the slots get a fixed word, since random characters would
    // hardly ever spell "clause" or "definition".
    token.text = token.ownCopy(
        data.ConsumeBool()
            ? word(data)
            : std::string(data.PickValueInArray({"of", "the", "that", "this", "clause", "or", "and",
                                                 "to", "Act", "definition", "5"})));
    token.punctuation = data.ConsumeIntegralInRange<std::int16_t>(0, 1);
    token.newlineAfter = data.ConsumeIntegralInRange<std::int16_t>(0, 1);
  }
  (void)qiv::analysis::isQualifiedReference(window);
  (void)qiv::analysis::isDefinitionCrossReference(window);
  (void)qiv::analysis::isLegislationReference(window, data.ConsumeIntegralInRange<int>(-3, 13));
  (void)qiv::analysis::isLegislationReference(window, data.ConsumeIntegral<int>());
  const std::string a = word(data);
  const std::string b = word(data);
  std::int16_t index = 0;
  const int kind = qiv::analysis::annexureWordKind(panel, index, a, b);
  check(kind >= 0 && kind <= 2 && index >= 0 && index <= 2, "annexure kind or index out of range");
  // Zero in one must mean zero in the other: either no annexure word was found, or both the kind
  // and the index are 1 or 2.
  check((kind == 0) == (index == 0), "annexure kind and index disagree");
  return 0;
}
