// Test support: screen scripts. A script names the program to drive, then
// gives steps: keys to press, and the picture of the screen that must follow.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/screen.h"
#include "tests/support/screen_picture.h"

namespace qiv::test {

/// What a program under a script is given. The current folder is an empty
/// temporary folder for the run (`folder`), removed afterwards.
struct ScreenRun {
  platform::Screen& screen;
  platform::Console& console;
  const std::vector<std::string>& args;  ///< the words after the program's name
  std::string folder;
};

/// Drives the code under test on `run.console` until it ends; returns a short
/// text of the outcome (a status, an exit code), shown as "ended TEXT".
using ScreenProgram = std::function<std::string(ScreenRun& run)>;
using ScreenPrograms = std::map<std::string, ScreenProgram, std::less<>>;

/// One step: the keys pressed, and the picture that must follow them.
struct ScriptStep {
  int line = 0;      ///< of the step's first line, from 1
  std::string keys;  ///< the step line as written
  std::vector<std::vector<std::uint16_t>> presses;
  std::vector<std::string> expected;      ///< the picture's lines
  std::vector<std::size_t> pictureLines;  ///< where they are in the file
};

struct Script {
  std::vector<std::string> lines;  ///< the whole file
  std::string program;
  std::vector<std::string> args;
  std::vector<ScriptStep> steps;
};

/// Reads a script. Sets `error` ("line N: ...") when it is not one.
Script parseScript(std::string_view text, std::string& error);

struct ScriptOutcome {
  bool passed = false;
  /// What went wrong, with a diff for every step whose picture differs.
  std::string failures;
  /// Steps the program ended before: they cannot be checked or regenerated.
  int unreached = 0;
  /// The script with every reached step's picture taken from the program:
  /// the same parts as before, the whole picture for a step that had none.
  std::string regenerated;
};

/// Runs the script's program from `programs` under a PlayingKeyboard and
/// compares each step. `name` is used in messages (the file's path).
ScriptOutcome playScript(const Script& script, const ScreenPrograms& programs,
                         const std::string& name);

/// The programs of a runner: each runner defines it, and the runner's main
/// (screen_script_main.cpp) plays the scripts named on its command line.
ScreenPrograms screenPrograms();

}  // namespace qiv::test
