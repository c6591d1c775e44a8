// The main of a screen-script runner: plays the scripts named on the command
// line against the runner's programs; with --regenerate, rewrites their
// pictures from what the programs show.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/screen_script.h"

namespace {

bool readWhole(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  text = bytes.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Dates and texts as on every machine: the time zone and the locale fixed.
  setenv("TZ", "UTC", 1);
  tzset();
  std::setlocale(LC_ALL, "C");

  bool regenerate = false;
  int scripts = 0, failed = 0;
  const qiv::test::ScreenPrograms programs = qiv::test::screenPrograms();
  for (int a = 1; a < argc; ++a) {
    const std::string arg = argv[a];
    if (arg == "--regenerate") {
      regenerate = true;
      continue;
    }
    ++scripts;
    std::string text, error;
    if (!readWhole(arg, text)) {
      std::printf("%s: cannot be read\n", arg.c_str());
      ++failed;
      continue;
    }
    const qiv::test::Script script = qiv::test::parseScript(text, error);
    if (!error.empty()) {
      std::printf("%s: %s\n", arg.c_str(), error.c_str());
      ++failed;
      continue;
    }
    const qiv::test::ScriptOutcome outcome = qiv::test::playScript(script, programs, arg);
    if (regenerate) {
      if (outcome.regenerated != text) {
        std::ofstream(arg, std::ios::binary | std::ios::trunc) << outcome.regenerated;
        std::printf("%s: rewritten\n", arg.c_str());
      }
      // Steps the program never reached cannot be regenerated.
      if (outcome.unreached > 0) {
        std::fputs(outcome.failures.c_str(), stdout);
        ++failed;
      }
      continue;
    }
    if (!outcome.passed) {
      std::fputs(outcome.failures.c_str(), stdout);
      ++failed;
    }
  }
  if (scripts == 0) {
    std::printf("usage: %s [--regenerate] SCRIPT.scr...\n", argv[0]);
    return 2;
  }
  if (failed > 0 && !regenerate) {
    std::printf(
        "If the new screens are right: cmake --build BUILD --target screens-regenerate, then "
        "review the diff of tests/screens before committing it.\n");
  }
  return failed == 0 ? 0 : 1;
}
