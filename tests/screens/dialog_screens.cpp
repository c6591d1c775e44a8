// Screen programs of the back end's clause format dialog, for the scripts
// tests/screens/format-confirmation-*.scr.
#include <string>

#include "backend/analysis/format_confirmation.h"
#include "backend/driver/progress_window.h"
#include "shared/clause_format.h"
#include "shared/clause_format_presets.h"
#include "shared/run_ended.h"
#include "tests/support/screen_script.h"

namespace qiv::test {

namespace {

// "format-dialog PRESET": the dialog raised over the progress window of a
// first pass, for the clause format of preset PRESET ("none": no levels).
std::string formatDialog(ScreenRun& run) {
  shared::ClauseFormat format;
  if (run.args.size() != 1) return "usage: format-dialog PRESET";
  if (run.args[0] != "none" &&
      (run.args[0].size() != 1 || !shared::applyClauseFormatPreset(format, run.args[0][0]))) {
    return "no preset " + run.args[0];
  }
  driver::ProgressWindow progress(run.screen, [] { return 431'000; });
  progress.draw("CONTRACT.DOC");
  progress.showReferent("4.2.", 1);
  progress.showReference("3.1.");
  progress.showFreeMemory();
  try {
    analysis::confirmClauseFormatDialog(&run.console, format);
  } catch (const shared::RunEnded& ended) {
    return "the run ends: " + ended.status();
  }
  // What the progress window draws next lands in its own fields again.
  progress.showReferent("4.3.", 1);
  return "carried on";
}

}  // namespace

ScreenPrograms screenPrograms() { return {{"format-dialog", formatDialog}}; }

}  // namespace qiv::test
