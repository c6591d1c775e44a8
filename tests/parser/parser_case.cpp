// Settings from words, documents from texts, and one recorded parse.
#include "tests/parser/parser_case.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/parser/parser_rig.h"
#include "tests/parser/recording_handler.h"

namespace qiv::parsertest {

namespace {

// Splits at any white space, so a run of blanks counts as one gap, and an empty text gives no
// words: empty settings change nothing and an empty hidden list hides nothing.
std::vector<std::string> wordsOf(std::string_view text) {
  std::vector<std::string> words;
  std::istringstream in{std::string(text)};
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

}  // namespace

// Settings apply from left to right, so a repeated key keeps its last value. A failed ASSERT or
// FAIL returns from this function alone: the caller runs on with the settings applied up to that
// word.
void applySettings(shared::ControlPanel& panel, std::string_view settings) {
  for (const std::string& item : wordsOf(settings)) {
    const std::size_t eq = item.find('=');
    ASSERT_NE(eq, std::string::npos) << "setting without '=': " << item;
    const std::string key = item.substr(0, eq);
    // Only the first '=' splits. For "name2=" eq is 5 and eq + 1 equals the length 6, which substr
    // answers with an empty string; that is how a name is left empty.
    const std::string value = item.substr(eq + 1);
    // Converted only when a numeric key calls it, because stoi throws on a value such as the A of
    // "fmt=A".
    const auto number = [&] { return static_cast<std::int16_t>(std::stoi(value)); };
    if (key == "fmt") {
      ASSERT_TRUE(applyPreset(panel.clauseFormat, value)) << item;
    } else if (key == "name1") {
      panel.annexureName1 = value;
    } else if (key == "name2") {
      panel.annexureName2 = value;
    } else if (key == "max") {
      panel.maxClauseNumber = number();
    } else if (key == "def") {
      panel.definitionSection = number();
    } else if (key == "quote") {
      panel.quoteType = number();
    } else if (key == "verbose") {
      panel.verboseReport = number();
    } else if (key == "defwords") {
      panel.useDefiningWords = number();
    } else if (key == "and") {
      panel.useAndJoinedTerms = number();
    } else if (key == "single") {
      panel.ignoreSingleCharDefinitions = number();
    } else if (key == "uncap") {
      panel.ignoreUncapitalisedDefinitions = number();
    } else if (key == "ign1") {
      panel.ignoreChar1 = number();
    } else if (key == "ign2") {
      panel.ignoreChar2 = number();
    } else {
      FAIL() << "unknown setting " << item;
    }
  }
}

std::string normalisedLines(std::string_view expected) {
  std::string out;
  std::istringstream in{std::string(expected)};
  for (std::string line; std::getline(in, line);) {
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos) continue;
    const std::size_t last = line.find_last_not_of(" \t");
    // The separator goes before each line but the first, so the result has no "\n" at its end, as
    // in a recording.
    if (!out.empty()) out += "\n";
    out += line.substr(first, last - first + 1);
  }
  return out;
}

std::string recordedEvents(std::string_view text, std::string_view settings, int pass,
                           std::string_view hidden, tools::DocumentKind kind,
                           tools::ParagraphMark mark) {
  ParserRig rig;
  // Goes first so that an fmt in `settings` can replace it.
  applySettings(rig.panel, "fmt=A");
  applySettings(rig.panel, settings);
  const tools::MadeDocument document = tools::makeDocument(text, kind, mark);
  EXPECT_TRUE(document.ok()) << document.error;
  rig.open(document.bytes);
  // Pass 2 runs as in the back end: after pass 1 on another handler, a
  // restart and a reset, so that it starts from what pass 1 left behind.
  RecordingHandler firstPass(rig.context, false);
  RecordingHandler handler(rig.context, pass == 2);
  // Only this handler hides events; the lines of firstPass are never read.
  for (const std::string& name : wordsOf(hidden)) handler.hidden.insert(name);
  if (pass == 2) {
    firstPass.parse();
    rig.restart();
    handler.reset();
  }
  handler.parse();
  std::string out;
  for (const std::string& line : handler.lines) out += line + "\n";
  return out + handler.summary();
}

}  // namespace qiv::parsertest
