// The observations on defined terms and annexures, and the report section that
// shows them after the listings.
#include "backend/xref/term_observations.h"

#include <algorithm>
#include <array>
#include <set>
#include <sstream>

#include "backend/analysis/word_compare.h"
#include "backend/xref/pass_context.h"

namespace qiv::xref {

namespace {

using analysis::equalWords;
using analysis::foldAsciiLetter;

// Entry i holds the word for i + 1, and kOrdinals runs in step with it: numberWordValue walks both
// with one index, so the two arrays must keep the same length and order.
constexpr std::array<std::string_view, 20> kCardinals = {
    "ONE",     "TWO",     "THREE",     "FOUR",     "FIVE",     "SIX",      "SEVEN",
    "EIGHT",   "NINE",    "TEN",       "ELEVEN",   "TWELVE",   "THIRTEEN", "FOURTEEN",
    "FIFTEEN", "SIXTEEN", "SEVENTEEN", "EIGHTEEN", "NINETEEN", "TWENTY"};
constexpr std::array<std::string_view, 20> kOrdinals = {
    "FIRST",     "SECOND",    "THIRD",       "FOURTH",     "FIFTH",      "SIXTH",      "SEVENTH",
    "EIGHTH",    "NINTH",     "TENTH",       "ELEVENTH",   "TWELFTH",    "THIRTEENTH", "FOURTEENTH",
    "FIFTEENTH", "SIXTEENTH", "SEVENTEENTH", "EIGHTEENTH", "NINETEENTH", "TWENTIETH"};

// The number a cardinal or ordinal word up to twenty stands for, 0 otherwise.
int numberWordValue(std::string_view name) {
  // "Third" matches kOrdinals[2] and gives 3. The value is never 0 for a match, which leaves 0
  // free to mean "no number word".
  for (std::size_t i = 0; i < kCardinals.size(); ++i) {
    if (equalWords(name, kCardinals[i]) || equalWords(name, kOrdinals[i])) {
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

// The value of a Roman numeral of I, V and X in its usual form (I to XXXIX),
// 0 otherwise.
int romanNumber(std::string_view name) {
  // The index of each numeral is its value. The empty string at 0 lets a name of tens alone match:
  // "XX" leaves nothing after its tens and gives 20.
  static constexpr std::array<std::string_view, 10> kOnes = {"",  "I",  "II",  "III",  "IV",
                                                             "V", "VI", "VII", "VIII", "IX"};
  // At most three X are taken, so "XXXX" leaves "X", which is not among the ones, and gives 0.
  // "XIV" counts one ten, leaves "IV" at index 4 and gives 14.
  std::size_t tens = 0;
  while (tens < name.size() && tens < 3 && foldAsciiLetter(name[tens]) == 'X') ++tens;
  const std::string_view rest = name.substr(tens);
  for (std::size_t ones = 0; ones < kOnes.size(); ++ones) {
    if (equalWords(rest, kOnes[ones])) {
      const int value = static_cast<int>(tens * 10 + ones);
      return value;
    }
  }
  return 0;
}

// The annexure word and the name of an entry name: "Schedule" and "3".
std::pair<std::string_view, std::string_view> splitEntryName(std::string_view entryName) {
  // Only the first blank splits, so any later blank stays in the name. Without a blank the name is
  // empty, which annexureNumber reads as 0. Both parts are views into `entryName` and live no
  // longer than its text.
  const std::size_t blank = entryName.find(' ');
  if (blank == std::string_view::npos) return {entryName, {}};
  return {entryName.substr(0, blank), entryName.substr(blank + 1)};
}

// A referrer that is itself a defined term is quoted, so that its name stands apart from the words
// around it; other referrers are written bare.
void writeReferrer(std::ostream& out, const Referrer& referrer) {
  if (referrer.kind == ReferentKind::Definition) {
    out << "'" << referrer.text << "'";
  } else {
    out << referrer.text;
  }
  writePartSuffix(out, referrer.partNumber);
}

void writePlace(std::ostream& out, const DefinitionPlace& place) {
  out << "'" << place.term << "' at " << place.clause;
  writePartSuffix(out, place.partNumber);
}

// Zero takes the plural form, as in "0 unused terms".
std::string counted(std::int64_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// The strongly connected groups of terms under "uses", each of two terms or
// more, among the terms given and the uses between them only (Tarjan's
// method, with a stack of its own in place of recursion).
class LinkedGroups {
 public:
  // Keeps a reference to `uses`, which must outlive this object and stay unchanged while `of`
  // runs, since the frames hold iterators into its sets. An index of -1 marks a term not yet
  // entered.
  explicit LinkedGroups(const std::vector<std::set<std::size_t>>& uses)
      : uses_(uses),
        index_(uses.size(), -1),
        low_(uses.size(), 0),
        member_(uses.size(), false),
        onStack_(uses.size(), false) {}

  // May be called again with other terms: the marks are cleared at the end of each call. The terms
  // inside a group come in the order they leave the stack, not sorted.
  std::vector<std::vector<std::size_t>> of(const std::vector<std::size_t>& terms) {
    std::vector<std::vector<std::size_t>> groups;
    if (terms.size() < 2) return groups;
    for (const std::size_t t : terms) member_[t] = true;
    long counter = 0;
    std::vector<std::size_t> stack;
    struct Frame {
      std::size_t term;
      std::set<std::size_t>::const_iterator next;
    };
    std::vector<Frame> frames;
    // Gives the term its visiting number and puts it on both stacks: `stack` holds terms whose
    // group is still open, `frames` the path being walked and how far each term's uses have been
    // read.
    const auto enter = [&](std::size_t t) {
      index_[t] = low_[t] = counter++;
      stack.push_back(t);
      onStack_[t] = true;
      frames.push_back(Frame{t, uses_[t].begin()});
    };
    for (const std::size_t root : terms) {
      if (index_[root] != -1) continue;
      enter(root);
      while (!frames.empty()) {
        Frame& f = frames.back();
        // `u` is a copy and the iterator below moves on before `enter` is called, because `enter`
        // pushes to `frames` and may move its storage, after which `f` must not be touched.
        const std::size_t u = f.term;
        if (f.next != uses_[u].end()) {
          const std::size_t w = *f.next++;
          if (!member_[w]) continue;
          if (index_[w] == -1) {
            enter(w);
          } else if (onStack_[w]) {
            // Only a term still on the stack can share a group with `u`; one already taken off
            // belongs to a closed group and must not lower the number.
            low_[u] = std::min(low_[u], index_[w]);
          }
          continue;
        }
        // Stands for the return from a recursive call: the finished term hands its lowest
        // reachable number to the term that entered it.
        frames.pop_back();
        if (!frames.empty()) {
          const std::size_t parent = frames.back().term;
          low_[parent] = std::min(low_[parent], low_[u]);
        }
        // When the numbers are equal, `u` was the first of its group entered, and the group is all
        // of the stack from `u` up. With 0 using 1 and 1 using 0, term 1 gets low 0 and is passed
        // over; at term 0 both come off as one group.
        if (low_[u] != index_[u]) continue;
        std::vector<std::size_t> group;
        std::size_t w = 0;
        do {
          w = stack.back();
          stack.pop_back();
          onStack_[w] = false;
          group.push_back(w);
        } while (w != u);
        if (group.size() >= 2) groups.push_back(std::move(group));
      }
    }
    // Only the entries of the given terms are reset, so a call on a small group does not pay for
    // the whole table. onStack_ is already false everywhere, and low_ is set afresh on entry.
    for (const std::size_t t : terms) {
      member_[t] = false;
      index_[t] = -1;
    }
    return groups;
  }

 private:
  const std::vector<std::set<std::size_t>>& uses_;
  std::vector<long> index_;
  std::vector<long> low_;
  std::vector<bool> member_;
  std::vector<bool> onStack_;
};

}  // namespace

int annexureNumber(std::string_view name) {
  // all_of holds for an empty range, so without this test an empty name would pass as digits.
  if (name.empty()) return 0;
  if (std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    int value = 0;
    for (const char c : name) {
      // The cap keeps the next multiplication inside an int however many digits follow: the
      // largest value reached before the cut is 1000009. Every number from 100000 up therefore
      // reads as 100000.
      value = std::min(value * 10 + (c - '0'), 100000);
    }
    return value;
  }
  const int word = numberWordValue(name);
  return word != 0 ? word : romanNumber(name);
}

bool looksLikeAnnexureName(std::string_view name) {
  if (annexureNumber(name) != 0) return true;
  const auto isLetter = [](char c) {
    return foldAsciiLetter(c) >= 'A' && foldAsciiLetter(c) <= 'Z';
  };
  // "I", "V" and "X" have already passed above as Roman numerals; this admits the remaining single
  // letters.
  if (name.size() == 1) return isLetter(name[0]);
  // The first character must be a digit, because annexureNumber also reads words: "Tens" less its
  // last letter is "Ten", which would otherwise pass as a number with a letter after it.
  return name.size() >= 2 && isLetter(name.back()) &&
         annexureNumber(name.substr(0, name.size() - 1)) != 0 && name[0] >= '0' && name[0] <= '9';
}

bool sameAnnexure(std::string_view a, std::string_view b, bool caseSensitive) {
  // Names without a number, such as "Schedule A", can only match here; the steps below compare by
  // number.
  if (compareNames(a, b, caseSensitive) == 0) return true;
  const auto [wordA, nameA] = splitEntryName(a);
  const auto [wordB, nameB] = splitEntryName(b);
  if (compareNames(wordA, wordB, caseSensitive) != 0) return false;
  const int numberA = annexureNumber(nameA);
  // The test against 0 matters: "Schedule A" and "Schedule B" both read as 0 and would otherwise
  // count as the same annexure. "Schedule 3" and "Schedule III" both read as 3 and match.
  return numberA != 0 && numberA == annexureNumber(nameB);
}

std::vector<std::vector<std::string>> circularDefinitions(NamedTable& definitions,
                                                          std::size_t limit, bool* searchedAll) {
  std::vector<std::string> names;
  std::map<const NamedEntry*, std::size_t> indexOf;
  definitions.forEachEntry([&](const ListingEntry& entry) {
    // Terms are numbered in table order, and later steps rely on it: the smallest index in a cycle
    // is its first term in the table. Keying by entry address leaves the matching of spellings to
    // the table's own `find`.
    indexOf.emplace(definitions.find(entry.name), names.size());
    names.emplace_back(entry.name);
  });
  // uses[u] holds every term that the definition of u uses.
  std::vector<std::set<std::size_t>> uses(names.size());
  definitions.forEachEntry([&](const ListingEntry& entry) {
    // The table lists under each term who uses it; the relation is turned round here, from user to
    // used.
    const std::size_t used = indexOf.at(definitions.find(entry.name));
    entry.references.forEachRecord([&](const Reference& reference) {
      if (reference.kind != ReferentKind::Definition) return;
      const NamedEntry* user = definitions.find(reference.text);
      const auto found = indexOf.find(user);
      // A term that uses itself is left out, so every cycle found has at least two terms. Repeated
      // uses of one term fall together in the set.
      if (user == nullptr || found == indexOf.end() || found->second == used) return;
      uses[found->second].insert(used);
    });
  });

  // Each cycle is found once, from its first term in table order, through
  // terms after that one only, inside the strongly connected group of terms
  // that holds it: the group is searched from its first term, which is then
  // set aside, and the rest split into groups again. The walks keep their own
  // stacks, so that a long chain of terms needs no deep recursion.
  std::vector<std::vector<std::size_t>> found;
  LinkedGroups groups(uses);
  std::vector<bool> inGroup(names.size(), false);
  std::vector<bool> onChain(names.size(), false);
  struct Step {
    std::size_t term;
    std::set<std::size_t>::const_iterator next;
  };
  std::vector<Step> chain;
  // A bound on the search for tables of many interlinked terms.
  long long steps = 0;
  constexpr long long kMaxSteps = 1000000;
  bool all = true;
  std::vector<std::size_t> everyTerm(names.size());
  for (std::size_t i = 0; i < everyTerm.size(); ++i) everyTerm[i] = i;
  std::vector<std::vector<std::size_t>> work = groups.of(everyTerm);
  // With 0 and 1 using each other, and 1 and 2 too, the group {0, 1, 2} is searched from 0 and
  // gives the cycle 0, 1. Then 0 is set aside, {1, 2} is still linked, and its search from 1 gives
  // 1, 2.
  while (all && !work.empty()) {
    std::vector<std::size_t> group = std::move(work.back());
    work.pop_back();
    const std::size_t start = *std::min_element(group.begin(), group.end());
    for (const std::size_t t : group) inGroup[t] = true;
    chain.assign(1, Step{start, uses[start].begin()});
    onChain[start] = true;
    while (!chain.empty()) {
      if (++steps > kMaxSteps) {
        all = false;
        break;
      }
      Step& top = chain.back();
      if (top.next == uses[top.term].end()) {
        // Once off the chain the term may be entered again by another route, which is how
        // different cycles through the same terms are found. It also lets the number of walks grow
        // steeply, hence the bound on steps.
        onChain[top.term] = false;
        chain.pop_back();
        continue;
      }
      const std::size_t next = *top.next++;
      // Tested before onChain, since `start` is on the chain too and would be skipped as already
      // visited.
      if (next == start) {
        // The limit is checked only when a further cycle turns up, so a table with exactly `limit`
        // cycles still counts as fully searched.
        if (found.size() >= limit) {
          all = false;
          break;
        }
        std::vector<std::size_t> cycle;
        for (const Step& step : chain) cycle.push_back(step.term);
        found.push_back(std::move(cycle));
      } else if (inGroup[next] && !onChain[next]) {
        onChain[next] = true;
        chain.push_back(Step{next, uses[next].begin()});
      }
    }
    for (const Step& step : chain) onChain[step.term] = false;
    for (const std::size_t t : group) inGroup[t] = false;
    group.erase(std::find(group.begin(), group.end(), start));
    // Without `start` the rest may fall into several groups or none; terms no longer in any cycle
    // drop out here and are not walked again.
    for (std::vector<std::size_t>& rest : groups.of(group)) work.push_back(std::move(rest));
  }
  // Groups are taken from the back of `work`, so cycles are found out of order; comparing their
  // index lists puts them in table order.
  std::sort(found.begin(), found.end());
  std::vector<std::vector<std::string>> cycles;
  for (const std::vector<std::size_t>& cycle : found) {
    std::vector<std::string> chainNames;
    for (const std::size_t t : cycle) chainNames.push_back(names[t]);
    cycles.push_back(std::move(chainNames));
  }
  if (searchedAll != nullptr) *searchedAll = all;
  return cycles;
}

std::string TermObservations::key(std::string_view term) const {
  std::string k(term);
  // With case ignored, "Party" and "PARTY" share one key and so one first place.
  if (!caseSensitive()) std::transform(k.begin(), k.end(), k.begin(), foldAsciiLetter);
  return k;
}

void TermObservations::definitionMet(std::string_view term, std::string_view clause, int partNumber,
                                     bool alreadyRecorded) {
  DefinitionPlace place{std::string(term),
                        clause.empty() ? std::string(kNoClauseText) : std::string(clause),
                        static_cast<std::int16_t>(partNumber)};
  // `place` is copied, not moved, because it may still be needed as the second place below.
  // emplace leaves an existing first place alone, so a third definition is also paired with the
  // first, not with the second.
  const auto [first, added] = firstPlaces_.emplace(key(term), place);
  // A name the table had before this collector saw it has no first place to
  // show; it is noted from its second definition here on.
  if (alreadyRecorded && !added) repeated_.push_back({first->second, std::move(place)});
}

void TermObservations::annexureNotFound(std::string_view entryName, std::string_view name,
                                        const Referrer& referrer) {
  if (!looksLikeAnnexureName(name)) return;
  // A number written as a word ("the Third Schedule") is shown by its number,
  // as the annexures listing names a banner: both references to a missing
  // Schedule 3 then read alike. Digits, Roman numerals and letters stay as
  // the document writes them.
  const int word = numberWordValue(name);
  // "Schedule Third" becomes "Schedule 3".
  const std::string shown =
      word == 0 ? std::string(entryName)
                : std::string(splitEntryName(entryName).first) + " " + std::to_string(word);
  missing_.push_back({shown, referrer});
}

std::vector<MissingAnnexureReference> TermObservations::missingAnnexures(
    NamedTable& annexures) const {
  std::vector<std::string> present;
  annexures.forEachEntry([&](const ListingEntry& entry) { present.emplace_back(entry.name); });
  std::vector<MissingAnnexureReference> kept;
  for (const MissingAnnexureReference& reference : missing_) {
    // sameAnnexure rather than plain equality, so that a reference to "Schedule III" is dropped
    // when the table has "Schedule 3". References that stay are not merged: each one gets its own
    // line and adds to the count.
    const bool answered = std::any_of(present.begin(), present.end(), [&](const std::string& p) {
      return sameAnnexure(p, reference.name, caseSensitive());
    });
    if (!answered) kept.push_back(reference);
  }
  return kept;
}

TermObservations::Findings TermObservations::find(NamedTable& definitions,
                                                  NamedTable& annexures) const {
  Findings f;
  f.missing = missingAnnexures(annexures);
  f.cycles = circularDefinitions(definitions, kCycleLimit, &f.searchedAll);
  f.undefined = undefinedTerms(definitions);
  return f;
}

// Takes the findings ready made, so that `write` searches for cycles once and its count line
// agrees with the lines below it.
ObservationCounts TermObservations::countsOf(const Findings& findings, NamedTable& definitions,
                                             NamedTable& annexures) const {
  ObservationCounts c;
  c.definedTwice = static_cast<std::int64_t>(repeated_.size());
  c.missingAnnexures = static_cast<std::int64_t>(findings.missing.size());
  definitions.forEachEntry([&](const ListingEntry& entry) {
    // One recorded reference of whatever kind is enough to take a term off this count.
    if (entry.references.empty()) ++c.unusedTerms;
  });
  annexures.forEachEntry([&](const ListingEntry& entry) {
    if (entry.references.empty()) ++c.unreferencedAnnexures;
  });
  c.circularDefinitions = static_cast<std::int64_t>(findings.cycles.size());
  c.undefinedTerms = static_cast<std::int64_t>(findings.undefined.size());
  return c;
}

ObservationCounts TermObservations::counts(NamedTable& definitions, NamedTable& annexures) const {
  return countsOf(find(definitions, annexures), definitions, annexures);
}

std::vector<TermCandidate> TermObservations::undefinedTerms(NamedTable& definitions) const {
  if (!panel_.undefinedTermsReported()) return {};
  return candidates_.candidates(definitions);
}

void TermObservations::write(std::ostream& out, NamedTable& definitions,
                             NamedTable& annexures) const {
  // A width below 1 is raised to 1; each phrase of the count line then stands on its own line.
  const int width = std::max<int>(panel_.pageWidth, 1);
  out << "\n";

  const Findings findings = find(definitions, annexures);
  const ObservationCounts c = countsOf(findings, definitions, annexures);
  std::vector<std::string> phrases = {
      counted(c.definedTwice, "term defined twice", "terms defined twice"),
      counted(c.missingAnnexures, "reference to a missing annexure",
              "references to missing annexures"),
      counted(c.unusedTerms, "unused term", "unused terms"),
      counted(c.unreferencedAnnexures, "unreferenced annexure", "unreferenced annexures"),
      counted(c.circularDefinitions, "circular definition", "circular definitions")};
  if (panel_.undefinedTermsReported()) {
    phrases.push_back(counted(c.undefinedTerms, "capitalised term never defined",
                              "capitalised terms never defined"));
  }
  // The count line, broken before a phrase that would pass the page width.
  std::string line = " ";
  for (std::size_t i = 0; i < phrases.size(); ++i) {
    const std::string piece = phrases[i] + (i + 1 < phrases.size() ? "," : ".");
    // A size above 1 means the line holds a phrase besides its leading blank, so a phrase wider
    // than the page is written whole and no blank line comes before it. The added 1 is the blank
    // between phrases: 22 characters and a piece of 34 need a width of 57.
    if (line.size() > 1 && static_cast<int>(line.size() + 1 + piece.size()) > width) {
      out << line << "\n";
      line = " ";
    }
    if (line.size() > 1) line += ' ';
    line += piece;
  }
  out << line << "\n";

  if (!repeated_.empty()) out << "\n";
  for (const RepeatedDefinition& r : repeated_) {
    out << " *** Defined twice: ";
    writePlace(out, r.first);
    out << ", and ";
    writePlace(out, r.again);
    out << "\n";
  }
  if (!findings.missing.empty()) out << "\n";
  for (const MissingAnnexureReference& m : findings.missing) {
    out << " *** ";
    writeReferrer(out, m.referrer);
    out << " contains a reference to a non-existent annexure - " << m.name << "\n";
  }
  if (!findings.cycles.empty()) out << "\n";
  for (const std::vector<std::string>& cycle : findings.cycles) {
    // The chain runs on to further lines, indented, where it would pass the
    // page width.
    std::string chainLine = " *** Circular definition: '" + cycle.front() + "'";
    // Runs one past the last term, and the remainder brings it back to the first, closing the
    // circle: 'A' uses 'B' uses 'A'.
    for (std::size_t i = 1; i <= cycle.size(); ++i) {
      const std::string piece = " uses '" + cycle[i % cycle.size()] + "'";
      if (static_cast<int>(chainLine.size() + piece.size()) > width) {
        out << chainLine << "\n";
        chainLine = "     ";
      }
      chainLine += piece;
    }
    out << chainLine << "\n";
  }
  // The search may end at the cycle limit or at the step bound, so the number shown is the count
  // actually found, not kCycleLimit.
  if (!findings.searchedAll) {
    out << " *** (Only the first " << findings.cycles.size()
        << " circular definitions are shown.)\n";
  }
  if (!findings.undefined.empty()) out << "\n";
  for (const TermCandidate& term : findings.undefined) {
    // The uses go on to an indented line where they would pass the page width.
    const std::string head = " *** Never defined: '" + term.name + "',";
    // Built apart from the output because its length must be known before choosing whether it
    // stays on the line of the name.
    std::ostringstream uses;
    uses << " used " << term.uses << " times, first at ";
    writeReferrer(uses, term.firstUse);
    out << head;
    if (static_cast<int>(head.size() + uses.str().size()) > width) out << "\n    ";
    out << uses.str() << "\n";
  }
  // Does not depend on the list above having lines: the limit applies to phrases collected, and
  // the note appears even when none of them is reported.
  if (panel_.undefinedTermsReported() && candidates_.full()) {
    out << " *** (Only the first " << TermCandidates::kMaxPhrases
        << " capitalised phrases were collected.)\n";
  }
  out << "\n";
}

}  // namespace qiv::xref
