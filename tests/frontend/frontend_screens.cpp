// Screen programs of the front end, for the scripts tests/screens/
// frontend-start-*, main-menu-*, select-* and viewing-*.scr: the whole front
// end from its start, in the run's folder, with the files the script asks for.
#include <fcntl.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/line_editor.h"
#include "platform/process.h"
#include "shared/clause_format_presets.h"
#include "shared/control_panel.h"
#include "shared/return_status.h"
#include "tests/support/scoped_env.h"
#include "tests/support/screen_script.h"
#include "tests/support/stub_lp.h"
#include "tests/support/temp_folder.h"

namespace qiv::test {

namespace {

constexpr const char* kUsage =
    "usage: front-end [panel PRESET] [success REPORT] [success-empty REPORT] "
    "[success-without-report REPORT] "
    "[status WORD...] [status-hex HEX] [document NAME] [file NAME] [folder NAME] [fifo NAME] "
    "[lp accept|refuse|refuse-first|hang] [siblings]";

/// Thrown by the hand-over hook where the real program would be replaced.
struct HandedOver {};

// The report a successful run leaves: a printer set-up line, text and a form
// feed, so that printing shows every byte goes through.
std::string sampleReport() {
  std::string report =
      "!Qv!\x1b"
      "E\r\n\r\nQiv, 2.2 MSW\r\n";
  for (int i = 1; i <= 40; ++i) report += " Clause " + std::to_string(i) + " is referred to\r\n";
  return report + "\f";
}

std::optional<StubLp::Behaviour> behaviourNamed(const std::string& name) {
  if (name == "accept") return StubLp::Behaviour::accept;
  if (name == "refuse") return StubLp::Behaviour::refuse;
  if (name == "refuse-first") return StubLp::Behaviour::refuseFirst;
  if (name == "hang") return StubLp::Behaviour::hang;
  return std::nullopt;
}

// "front-end FIXTURE...": the front end's run from its start, in a folder
// holding what the fixtures name. "panel P": a settings file with clause
// format preset P; "success R": a status file of a successful run into the
// report R, which is made ("success-empty R": made empty,
// "success-without-report R": not made); "status
// WORD...": a status file holding the words (to the next fixture) without a
// line end ("status-hex HEX": the bytes given in hexadecimal); "document N", "file N": a file;
// "folder N", "fifo N"; "lp B": a stub spooler on PATH (no lp at all
// otherwise); "siblings": the back end and the browser can be found, and a
// hand-over ends the run there.
std::string frontEnd(ScreenRun& run) {
  const std::vector<std::string>& a = run.args;
  const std::string dir = run.folder;
  std::string lpFolder = dir + "/no-lp";
  std::optional<StubLp> lp;
  platform::ProgramSearch search;
  bool siblings = false;
  ::mkdir(lpFolder.c_str(), 0755);
  for (std::size_t i = 0; i < a.size(); ++i) {
    const std::string& word = a[i];
    const bool hasValue = i + 1 < a.size();
    if (word == "siblings") {
      siblings = true;
      ::mkdir((dir + "/bin").c_str(), 0755);
      for (const char* name : {"qivovl2", "qivovl3"})
        writeScript(dir + "/bin/" + name, "#!/bin/sh\nexit 0\n");
      search.ownFolder = dir + "/bin";
    } else if (!hasValue) {
      return kUsage;
    } else if (word == "panel") {
      shared::ControlPanel panel;
      if (a[i + 1].size() != 1 || !shared::applyClauseFormatPreset(panel.clauseFormat, a[i + 1][0]))
        return "no preset " + a[i + 1];
      panel.save(dir + "/" + shared::kControlPanelFileName);
      ++i;
    } else if (word == "success") {
      writeFile(dir + "/" + a[i + 1], sampleReport());
      shared::writeReturnStatusFile(a[i + 1] + "\nProcessing completed.\r\n",
                                    dir + "/" + shared::kReturnStatusFileName);
      ++i;
    } else if (word == "success-empty") {
      writeFile(dir + "/" + a[i + 1], "");
      shared::writeReturnStatusFile(a[i + 1] + "\nProcessing completed.\r\n",
                                    dir + "/" + shared::kReturnStatusFileName);
      ++i;
    } else if (word == "success-without-report") {
      shared::writeReturnStatusFile(a[i + 1] + "\nProcessing completed.\r\n",
                                    dir + "/" + shared::kReturnStatusFileName);
      ++i;
    } else if (word == "status-hex") {
      std::string message;
      const std::string& hex = a[++i];
      for (std::size_t at = 0; at + 1 < hex.size(); at += 2)
        message.push_back(static_cast<char>(std::stoi(hex.substr(at, 2), nullptr, 16)));
      shared::writeReturnStatusFile(message, dir + "/" + shared::kReturnStatusFileName);
    } else if (word == "status") {
      std::string message;
      while (i + 1 < a.size() && a[i + 1] != "panel" && a[i + 1] != "document") {
        if (!message.empty()) message += ' ';
        message += a[++i];
      }
      shared::writeReturnStatusFile(message, dir + "/" + shared::kReturnStatusFileName);
    } else if (word == "document" || word == "file") {
      writeFile(dir + "/" + a[i + 1], "a document\r\n");
      ++i;
    } else if (word == "folder") {
      ::mkdir((dir + "/" + a[++i]).c_str(), 0755);
    } else if (word == "fifo") {
      ::mkfifo((dir + "/" + a[++i]).c_str(), 0644);
    } else if (word == "lp") {
      const auto behaviour = behaviourNamed(a[i + 1]);
      if (!behaviour) return kUsage;
      lpFolder = dir + "/lp";
      ::mkdir(lpFolder.c_str(), 0755);
      lp.emplace(lpFolder, *behaviour);
      ++i;
    } else {
      return kUsage;
    }
  }
  const std::string panelPath = dir + "/" + shared::kControlPanelFileName;
  const std::string statusPath = dir + "/" + shared::kReturnStatusFileName;
  // The settings file made above is dated long ago, so that a save shows as
  // a newer time even when it writes the same bytes.
  const timespec longAgo[2] = {{946684800, 0}, {946684800, 0}};
  ::utimensat(AT_FDCWD, panelPath.c_str(), longAgo, 0);
  const auto changed = [&panelPath] {
    struct stat st {};
    return ::stat(panelPath.c_str(), &st) == 0 && st.st_mtime != 946684800;
  };
  const bool hadPanel = fileExists(panelPath);

  // Only the stub spooler, if any, can be found: never the machine's own lp.
  ScopedEnv path("PATH", lpFolder);
  frontend::FrontEndSettings settings;
  settings.spooler.deadlineMilliseconds = 500;
  shared::HandOverHooks handOver;
  if (siblings) handOver.before = [] { throw HandedOver{}; };
  frontend::FrontEnd front(run.console, search, settings, handOver);

  std::string outcome;
  try {
    outcome = "quit with status " + std::to_string(front.run());
  } catch (const HandedOver&) {
    outcome = "handed over, document \"" + front.currentDocumentPath + "\" report \"" +
              front.currentReportPath + "\"";
  } catch (const frontend::FrontEndExit& exit) {
    outcome = "ended with status " + std::to_string(exit.status);
  }
  outcome += !fileExists(panelPath)   ? ", no settings file"
             : !hadPanel || changed() ? ", settings written"
                                      : ", settings unchanged";
  if (fileExists(statusPath)) outcome += ", status file kept";
  if (lp) {
    const std::string report = front.currentReportPath;
    const std::string bytes = report.empty() ? std::string() : readFile(dir + "/" + report);
    int whole = 0;
    for (int n = 1; n <= lp->runs(); ++n) whole += !bytes.empty() && lp->job(n) == bytes;
    outcome += ", lp ran " + std::to_string(lp->runs()) + " times, " + std::to_string(whole) +
               " with the whole report";
  }
  return outcome;
}

}  // namespace

ScreenPrograms screenPrograms() { return {{"front-end", frontEnd}}; }

}  // namespace qiv::test
