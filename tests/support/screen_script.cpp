// Reading, playing, checking and regenerating screen scripts.
#include "tests/support/screen_script.h"

#include <filesystem>
#include <optional>
#include <sstream>

#include "platform/system.h"
#include "tests/support/key_names.h"
#include "tests/support/screen_keyboard.h"
#include "tests/support/screen_picture.h"
#include "tests/support/temp_folder.h"

namespace qiv::test {

namespace {

// Plays screen scripts: reads the text into steps, runs the named program against them, and
// rebuilds the script with the pictures the program really showed. Parsing keeps the whole file as
// lines and notes for each step where its picture lies, because the rebuilt text replaces pictures
// in place. The presses of all steps are queued before the program starts; it runs once, and only
// afterwards are the frames kept by the keyboard matched to the steps. A failing step does not
// stop the comparison, so one run reports each failing step.
std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

// Splits at runs of whitespace and knows no quoting, so a program argument in a script cannot hold
// a space.
std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> result;
  std::istringstream in{std::string(text)};
  for (std::string word; in >> word;) result.push_back(word);
  return result;
}

// The word must fill the line or be followed by a space: "keys" matches "keys" and "keys x", but
// not "keysx".
bool isWord(std::string_view line, std::string_view word) {
  return line.substr(0, word.size()) == word &&
         (line.size() == word.size() || line[word.size()] == ' ');
}

}  // namespace

Script parseScript(std::string_view text, std::string& error) {
  Script script;
  script.lines = splitLines(text);
  for (std::size_t i = 0; i < script.lines.size(); ++i) {
    const std::string& line = script.lines[i];
    const std::string where = "line " + std::to_string(i + 1) + ": ";
    // Skipped lines stay in `script.lines`, so a regenerated script still has its comments and
    // blank lines.
    if (line.empty() || line[0] == '#') continue;
    if (isWord(line, "run")) {
      if (!script.program.empty()) {
        error = where + "a second \"run\"";
        return script;
      }
      script.args = words(line.substr(3));
      if (script.args.empty()) {
        error = where + "\"run\" names no program";
        return script;
      }
      script.program = script.args.front();
      script.args.erase(script.args.begin());
    } else if (isWord(line, "keys") || isWord(line, "typeahead")) {
      if (script.program.empty()) {
        error = where + "a step before the \"run\" line";
        return script;
      }
      const bool together = isWord(line, "typeahead");
      std::string why;
      // 9 and 4 are the lengths of "typeahead" and "keys"; the rest of the line is the key list.
      const auto keys = keysFromLine(std::string_view(line).substr(together ? 9 : 4), why);
      if (!keys) {
        error = where + why;
        return script;
      }
      if (together && keys->empty()) {
        error = where + "\"typeahead\" without keys";
        return script;
      }
      ScriptStep step;
      step.line = static_cast<int>(i + 1);
      step.keys = line;
      // Two keys after "keys" make two presses of one key each; after "typeahead" they make a
      // single press holding both. playScript finds a step's frame by counting presses, not keys.
      if (together) {
        step.presses.push_back(*keys);
      } else {
        for (const std::uint16_t key : *keys) step.presses.push_back({key});
      }
      script.steps.push_back(std::move(step));
    } else if (isPictureLine(line)) {
      if (script.steps.empty()) {
        error = where + "a picture before the first step";
        return script;
      }
      script.steps.back().expected.push_back(line);
      // An index from 0 into `script.lines`, whereas `step.line` counts from 1.
      script.steps.back().pictureLines.push_back(i);
    } else {
      error = where + "neither a step, a picture nor a comment: " + line;
      return script;
    }
  }
  if (script.program.empty()) {
    error = "no \"run\" line";
  } else if (script.steps.empty()) {
    error = "no steps";
  }
  // A picture can only be checked once all its lines are collected, hence this second pass. It
  // stops at the first error, and since `error` is never cleared here, the caller must pass it in
  // empty.
  for (const ScriptStep& step : script.steps) {
    if (!error.empty()) break;
    std::string why;
    partsOfPicture(step.expected, why);
    if (!why.empty()) error = "line " + std::to_string(step.line) + ": " + why;
  }
  return script;
}

ScriptOutcome playScript(const Script& script, const ScreenPrograms& programs,
                         const std::string& name) {
  ScriptOutcome outcome;
  const auto found = programs.find(script.program);
  if (found == programs.end()) {
    std::string known;
    for (const auto& [programName, program] : programs) known += " " + programName;
    outcome.failures =
        name + ": no program \"" + script.program + "\" (this runner has:" + known + ")\n";
    return outcome;
  }

  // The screen and speaker come before the keyboard that refers to them, and all three live
  // outside the block below because their contents are read after the run.
  platform::Screen screen;
  RecordingSpeaker speaker;
  PlayingKeyboard keyboard(screen, speaker);
  platform::Console console{screen, keyboard, speaker};
  for (const ScriptStep& step : script.steps)
    for (const auto& press : step.presses) keyboard.press(press);

  // The program runs in a folder of its own, as the current folder.
  std::optional<std::string> ended;
  {
    // The block ends only after the old current folder is restored, so the temporary folder is no
    // longer the current one when its destructor removes it.
    TempFolder folder;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    ScreenRun run{screen, console, script.args, folder.path()};
    platform::clearBreak();
    try {
      // A return or a foreign exception sets `ended`. ScriptFinished leaves it empty, and then the
      // final screen is matched to no step.
      ended = found->second(run);
    } catch (const ScriptFinished&) {
    } catch (const std::exception& e) {
      ended = std::string("exception: ") + e.what();
    } catch (...) {
      ended = "an exception that is no std::exception";
    }
    platform::clearBreak();
    std::filesystem::current_path(before);
  }
  if (ended) {
    const std::vector<std::uint16_t> unread = keyboard.unread();
    // Leftover keys become part of the outcome text, so they show in the "ended" line and make a
    // picture without them differ.
    if (!unread.empty()) {
      *ended += " (keys unread:";
      for (const std::uint16_t key : unread) *ended += " " + keyName(key);
      *ended += ")";
    }
  }
  const Frame last = takeFrame(screen, speaker.tones);

  // Each step's frame: the wait after its last press, or the end.
  std::vector<std::optional<std::vector<std::string>>> actual;
  // A running total over the steps, used as an index into the frames: steps of two presses and one
  // press look at frames 2 and 3, and a step without presses sees the same frame as the step
  // before it.
  std::size_t pressed = 0;
  const Frame* previous = nullptr;
  outcome.passed = true;
  for (const ScriptStep& step : script.steps) {
    pressed += step.presses.size();
    const Frame* frame = nullptr;
    std::string endedText;
    // With no later wait recorded, the final screen counts only for a step whose total equals the
    // presses delivered. If the program ended after press 3, a step ending at press 3 gets that
    // screen and one ending at press 4 is unreached.
    if (pressed < keyboard.frames().size()) {
      frame = &keyboard.frames()[pressed];
    } else if (ended && pressed == keyboard.delivered()) {
      frame = &last;
      endedText = *ended;
    }
    const std::string where = name + ":" + std::to_string(step.line) + ": \"" + step.keys + "\"";
    if (frame == nullptr) {
      outcome.passed = false;
      ++outcome.unreached;
      outcome.failures += where + ": the program ended before this step (" +
                          (ended ? "ended " + *ended : "no end") + ")\n";
      // An empty entry keeps `actual` parallel to `script.steps`.
      actual.emplace_back();
      continue;
    }
    std::string error;
    PictureParts parts = partsOfPicture(step.expected, error);
    // A step with no picture at all asserts nothing: it fails, and
    // regenerating gives it the whole picture.
    const bool empty = step.expected.empty();
    if (empty) parts = PictureParts::whole();
    const std::vector<std::string> shown = picture(*frame, parts, previous, endedText);
    // Set after the picture is made, so each step's sounds count from the last reached step; the
    // first one gets them all.
    previous = frame;
    actual.push_back(shown);
    if (empty) {
      outcome.passed = false;
      outcome.failures += where + ": the step has no picture; regenerate to fill it in\n";
    } else if (shown != step.expected) {
      outcome.passed = false;
      outcome.failures += where + ": the screen differs (- expected, + actual)\n" +
                          pictureDiff(step.expected, shown);
    }
  }

  // The regenerated file: each reached step's picture replaced where it was
  // (right after the step line when it had none).
  std::vector<bool> dropped(script.lines.size(), false);
  std::vector<std::vector<std::string>> insertAfter(script.lines.size());
  for (std::size_t s = 0; s < script.steps.size(); ++s) {
    const ScriptStep& step = script.steps[s];
    if (!actual[s]) continue;
    for (const std::size_t line : step.pictureLines) dropped[line] = true;
    const std::size_t at = step.pictureLines.empty() ? static_cast<std::size_t>(step.line - 1)
                                                     : step.pictureLines.front() - 1;
    insertAfter[at] = *actual[s];
  }
  // An unreached step dropped nothing and keeps its old picture. Each line is written with "\n",
  // so CR LF ends become LF.
  for (std::size_t i = 0; i < script.lines.size(); ++i) {
    if (!dropped[i]) outcome.regenerated += script.lines[i] + "\n";
    for (const std::string& line : insertAfter[i]) outcome.regenerated += line + "\n";
  }
  return outcome;
}

}  // namespace qiv::test
