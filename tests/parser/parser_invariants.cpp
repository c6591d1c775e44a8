// The rules every parse keeps, read off the recorded lines of both passes.
#include "tests/parser/parser_invariants.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/parser/parser_rig.h"
#include "tests/parser/recording_handler.h"

namespace qiv::parsertest {

namespace {

/// One recorded line taken apart: "word event(arguments)[quoted] state extra".
struct Line {
  // The three views point into the string given to split, so a Line is only good while that string
  // lives.
  std::string_view word;
  std::string_view event;  // the name alone: "takeReference", not "takeReference=1"
  std::string_view state;
  bool taken = false;  // takeReference=1
};

// Takes "3 takeReference=1(3.) RL" apart into word "3", event "takeReference", state "RL" and
// taken true. A line without a space does not throw: npos + 1 wraps to 0, so every field is then
// read from the start of the line.
Line split(std::string_view line) {
  Line out;
  const std::size_t space = line.find(' ');
  out.word = line.substr(0, space);
  const std::size_t nameEnd = line.find_first_of("([= ", space + 1);
  out.event = line.substr(space + 1, nameEnd - space - 1);
  // With position 0, rfind tests only the start of the event, so the same text later in the line
  // does not count as taken.
  out.taken = line.substr(space + 1).rfind("takeReference=1", 0) == 0;
  // The state is the last field, or the one before endOfReferences' " lower=".
  std::size_t last = line.rfind(' ');
  std::string_view state = line.substr(last + 1);
  if (state.rfind("lower=", 0) == 0) {
    // The search starts before the last space, so it finds the one ahead of the state: "3
    // endOfReferences PS lower=2" gives "PS".
    const std::size_t before = line.rfind(' ', last - 1);
    state = line.substr(before + 1, last - before - 1);
  }
  out.state = state;
  return out;
}

/// Where each event can be raised: the states it is raised in, space
/// separated. The running-text logic runs in Text, AfterQuote,
/// AfterNamingWord and ReferenceList (the other states set Text or
/// ReferenceList before they go on as running text).
struct RaisedIn {
  std::string_view event;
  std::string_view states;
  bool atParagraphStart;  // after the endOfReferences of the paragraph start
};

// An event without a row here, such as textWord, may come in any state. An empty list of states
// lets no named state through, so recording that event at all is a fault.
constexpr RaisedIn kRaisedIn[] = {
    {"nestedQuote", "Q", false},
    {"unmatchedClosingQuote", "T AQ NW RL", false},
    {"quoteTooLong", "Q", false},
    {"invalidReference", "", false},  // raised by the second-pass handler only
    {"paragraphEndInQuote", "Q", false},
    {"confirmClauseFormat", "PS", true},
    {"tableOfContentsFound", "PS", true},
    {"subclauseSuffix", "PS", false},
    {"lowerCaseDefinitionIgnored", "Q", false},
    {"annexureHeading", "PS AB", false},
    {"annexureReference", "T AQ NW RL AB AW AWs", false},
    {"newClause", "PS", true},
    {"takeReference", "RL RR", false},
    {"checkRange", "", false},  // raised by the second-pass handler only
    {"paragraphWithoutHeading", "PS", true},
    {"cancelRange", "RR", false},
    {"clearReferences", "RL QR", false},
};

// Compares whole names, so "AW" does not match inside "AWs". For "PS AB" it tries "PS", then "AB",
// and stops when `from` has passed the end.
bool listed(std::string_view states, std::string_view state) {
  std::size_t from = 0;
  while (from <= states.size()) {
    const std::size_t end = std::min(states.find(' ', from), states.size());
    if (states.substr(from, end - from) == state) return true;
    from = end + 1;
  }
  return false;
}

// Returns -1 when the summary has no part field; that can never equal the expected part, which is
// at least 1, so a missing field is reported too.
int partOf(std::string_view summary) {
  const std::size_t at = summary.find(" part=");
  if (at == std::string_view::npos) return -1;
  int n = 0;
  for (std::size_t k = at + 6; k < summary.size() && summary[k] >= '0' && summary[k] <= '9'; ++k) {
    n = n * 10 + (summary[k] - '0');
  }
  return n;
}

void checkPass(const std::vector<std::string>& lines, const std::string& summary, int pass,
               const shared::ControlPanel& panel, std::vector<std::string>& faults) {
  const auto fault = [&](const std::string& what, const std::string& line) {
    faults.push_back("pass " + std::to_string(pass) + ": " + what + ": " + line);
  };
  int formatChecks = 0;
  int headings = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line line = split(lines[i]);
    // The first line has an empty predecessor, so an event that needs one before it is a fault
    // there.
    const Line previous = i > 0 ? split(lines[i - 1]) : Line{};
    for (const RaisedIn& rule : kRaisedIn) {
      if (line.event != rule.event) continue;
      if (!listed(rule.states, line.state))
        fault("raised in a state that cannot raise it", lines[i]);
      // confirmClauseFormat may stand between endOfReferences and the heading event. As it has a
      // row with the same flag, its own predecessor is checked in turn, and the chain still leads
      // back to endOfReferences.
      if (rule.atParagraphStart &&
          (previous.word != line.word ||
           (previous.event != "endOfReferences" && previous.event != "confirmClauseFormat"))) {
        fault("not after the endOfReferences of its paragraph start", lines[i]);
      }
    }
    if (line.event == "subclauseSuffix" &&
        (previous.event != "newClause" || previous.word != line.word)) {
      fault("subclauseSuffix without the newClause of its heading", lines[i]);
    }
    // The count rises only on this event, and testing for exactly 2 reports the repeat once,
    // however many more follow.
    if (line.event == "confirmClauseFormat" && ++formatChecks == 2) {
      fault("confirmClauseFormat a second time", lines[i]);
    }
    if (line.event == "lowerCaseDefinitionIgnored" &&
        (panel.verboseReport == 0 || panel.ignoreUncapitalisedDefinitions == 0)) {
      fault("lowerCaseDefinitionIgnored with its switches off", lines[i]);
    }
    if (line.event == "annexureHeading") ++headings;
    if (pass == 1 && (line.taken || line.state == "QR" || line.state == "RR" ||
                      line.event == "cancelRange" || line.event == "clearReferences")) {
      fault("pass 1 took or dropped a reference", lines[i]);
    }
  }
  // Two annexure headings give part 3. The cap matches the number's own upper limit, so a document
  // with more headings than that is no fault.
  const int expectedPart = std::min(1 + headings, static_cast<int>(INT16_MAX));
  if (partOf(summary) != expectedPart) {
    fault("part number is not 1 plus the annexure headings (" + std::to_string(headings) + ")",
          summary);
  }
}

}  // namespace

RecordedPasses recordBothPasses(const std::string& documentBytes,
                                const shared::ControlPanel& panel) {
  ParserRig rig;
  rig.panel = panel;
  rig.open(documentBytes);
  RecordingHandler first(rig.context, false);
  RecordingHandler second(rig.context, true);
  first.parse();
  // Pass 1 has read the document to its end, so the rig goes back to the start first. The second
  // handler was built on the shared context before pass 1 ran, and is reset before it parses.
  rig.restart();
  second.reset();
  second.parse();
  // Filled by position: the members come in pairs of the same type, so a swapped order would still
  // compile.
  return {first.lines, second.lines, first.summary(), second.summary()};
}

std::vector<std::string> invariantFaults(const RecordedPasses& passes,
                                         const shared::ControlPanel& panel) {
  std::vector<std::string> faults;
  checkPass(passes.first, passes.firstSummary, 1, panel, faults);
  checkPass(passes.second, passes.secondSummary, 2, panel, faults);

  // Up to the first reference that pass 2 takes, its handler has answered as
  // pass 1's: the lines must be the same, that one's word and event included.
  const std::size_t n = std::min(passes.first.size(), passes.second.size());
  bool diverged = false;
  for (std::size_t i = 0; i < n && !diverged; ++i) {
    const Line second = split(passes.second[i]);
    if (second.taken) {
      // Only word and event are compared here: "3 takeReference=0 RL" against "3
      // takeReference=1(3.) RL" is the one difference allowed, since the answer itself is what
      // changes.
      if (split(passes.first[i]).word != second.word ||
          passes.first[i].find(" takeReference=0 ") == std::string::npos) {
        faults.push_back("the passes part before pass 2 takes a reference: " + passes.first[i] +
                         " | " + passes.second[i]);
      }
      // Set for the permitted parting as well: from here on the passes may rightly differ, so the
      // loop ends and the checks on length and summary are skipped.
      diverged = true;
    } else if (passes.first[i] != passes.second[i]) {
      faults.push_back("the passes part before pass 2 takes a reference: " + passes.first[i] +
                       " | " + passes.second[i]);
      diverged = true;
    }
  }
  // The loop compared only the shorter length, so one pass may still be the beginning of the
  // other. The summaries are compared only when the lengths agree.
  if (!diverged) {
    if (passes.first.size() != passes.second.size()) {
      faults.push_back("the passes differ in length without a reference taken");
    } else if (passes.firstSummary != passes.secondSummary) {
      faults.push_back("the passes end apart without a reference taken: " + passes.firstSummary +
                       " | " + passes.secondSummary);
    }
  }
  return faults;
}

}  // namespace qiv::parsertest
