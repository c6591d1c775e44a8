// Screen programs of the line editor, the prompts and the option screens, for
// the scripts tests/screens/editor-*, drafting-*, processing-*, report-* and
// errors-*.scr. Each option screen runs as its main menu item runs it (again
// and again until it is left) on settings given as NAME=VALUE arguments.
#include <cstdio>
#include <string>
#include <vector>

#include "frontend/drafting_options.h"
#include "frontend/line_editor.h"
#include "frontend/processing_options.h"
#include "frontend/prompts.h"
#include "frontend/report_options.h"
#include "shared/clause_format_presets.h"
#include "shared/control_panel.h"
#include "tests/support/screen_script.h"

namespace qiv::test {

namespace {

using frontend::kNormalAttribute;

// The screen as the front end leaves it for its menus: cleared in the title
// attribute, then the normal attribute.
void frontEndScreen(platform::Screen& screen) {
  screen.setAttribute(frontend::kTitleAttribute);
  screen.clearWindow();
  screen.setAttribute(kNormalAttribute);
}

// A text with the bytes outside printable ASCII as \xHH.
std::string shown(std::string_view text) {
  std::string out;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte <= 0x7E && c != '\\') {
      out.push_back(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    }
  }
  return out;
}

// Settings from the run line: preset=A..F, quote=N, definitions=N,
// max-clause=N, annexure1=TEXT, annexure2=TEXT (empty clears), width=N,
// length=N, errors-only=N, verbose=N, sequence=N, ignore1=C, ignore2=C
// ("none" clears), setup=HEX, reset=HEX. An unknown one is an error.
bool settingsFrom(const std::vector<std::string>& args, shared::ControlPanel& panel,
                  std::string& error) {
  for (const std::string& arg : args) {
    const std::size_t eq = arg.find('=');
    const std::string name = arg.substr(0, eq);
    const std::string value = eq == std::string::npos ? "" : arg.substr(eq + 1);
    const auto number = [&value] { return static_cast<std::int16_t>(std::stoi(value)); };
    const auto character = [&value]() -> std::int16_t {
      return value == "none" ? 0 : static_cast<std::int16_t>(value.empty() ? 0 : value[0]);
    };
    if (name == "preset" && value.size() == 1 &&
        shared::applyClauseFormatPreset(panel.clauseFormat, value[0])) {
    } else if (name == "quote") {
      panel.quoteType = number();
    } else if (name == "definitions") {
      panel.definitionSection = number();
    } else if (name == "max-clause") {
      panel.maxClauseNumber = number();
    } else if (name == "annexure1") {
      panel.annexureName1 = value;
    } else if (name == "annexure2") {
      panel.annexureName2 = value;
    } else if (name == "width") {
      panel.pageWidth = number();
    } else if (name == "length") {
      panel.pageLength = number();
    } else if (name == "errors-only") {
      panel.errorsOnly = number();
    } else if (name == "verbose") {
      panel.verboseReport = number();
    } else if (name == "sequence") {
      panel.reportSequenceErrors = number();
    } else if (name == "ignore1") {
      panel.ignoreChar1 = character();
    } else if (name == "ignore2") {
      panel.ignoreChar2 = character();
    } else if (name == "setup") {
      panel.printerSetup.assign(frontend::bytesFromHex(value));
    } else if (name == "reset") {
      panel.printerReset.assign(frontend::bytesFromHex(value));
    } else {
      error = "unknown setting " + arg;
      return false;
    }
  }
  return true;
}

// The records of the settings file that differ after the run.
std::string changedRecords(const shared::ControlPanel& before, const shared::ControlPanel& after) {
  const auto records = [](const shared::ControlPanel& panel) {
    std::vector<std::string> out;
    const std::string bytes = panel.encode();
    std::size_t at = bytes.find('$');
    while (at != std::string::npos) {
      std::size_t next = bytes.find('$', at + 1);
      // A printer sequence's data may hold '$': skip over its count of bytes.
      if (bytes[at + 1] == 'u' || bytes[at + 1] == 'v') {
        const auto count = static_cast<unsigned char>(bytes[at + 2]);
        next = bytes.find('$', at + 3 + count);
      }
      std::string record = bytes.substr(at, next == std::string::npos ? next : next - at);
      if (!record.empty() && record.back() == '\n') record.pop_back();
      out.push_back(record);
      at = next;
    }
    return out;
  };
  const std::vector<std::string> old = records(before);
  std::string text;
  for (const std::string& record : records(after)) {
    bool found = false;
    for (const std::string& o : old) found = found || o == record;
    if (!found) text += (text.empty() ? "" : " ") + shown(record);
  }
  return text.empty() ? "nothing changed" : text;
}

using Menu = bool (*)(platform::Console&, shared::ControlPanel&);

// An option screen as the main menu runs it.
ScreenProgram optionScreen(Menu menu) {
  return [menu](ScreenRun& run) -> std::string {
    shared::ControlPanel panel;
    std::string error;
    if (!settingsFrom(run.args, panel, error)) return error;
    const shared::ControlPanel before = panel;
    frontEndScreen(run.screen);
    while (menu(run.console, panel)) {
    }
    return "left; " + changedRecords(before, panel);
  };
}

// "editor MAX CURSOR [TEXT]" or "hex-editor ...": one edit at (12, 8) in the
// input attribute; '_' in TEXT stands for a blank.
template <typename Editor>
std::string editProgram(ScreenRun& run) {
  if (run.args.size() < 2) return "usage: editor MAX CURSOR [TEXT]";
  frontEndScreen(run.screen);
  std::string text = run.args.size() > 2 ? run.args[2] : "";
  for (char& c : text) c = c == '_' ? ' ' : c;
  run.screen.setAttribute(frontend::kInputAttribute);
  Editor editor(run.console, std::stoi(run.args[0]));
  const int result = editor.edit(8, 12, text, true, std::stoi(run.args[1]));
  run.screen.setAttribute(kNormalAttribute);
  return "result " + std::to_string(result) + " text '" + shown(text) + "'";
}

// "switch VALUE": a Y/N question about a switch that holds VALUE.
std::string switchProgram(ScreenRun& run) {
  if (run.args.size() != 1) return "usage: switch VALUE";
  frontEndScreen(run.screen);
  auto value = static_cast<std::int16_t>(std::stoi(run.args[0]));
  frontend::askSwitch(run.console, "Do you want a verbose report [Y/N] : ", value);
  return "value " + std::to_string(value);
}

// "number VALUE": the page width question, starting from VALUE.
std::string numberProgram(ScreenRun& run) {
  if (run.args.size() != 1) return "usage: number VALUE";
  frontEndScreen(run.screen);
  const std::int16_t value =
      frontend::askNumber(run.console, "Type the page width in characters",
                          static_cast<std::int16_t>(std::stoi(run.args[0])), true);
  return "value " + std::to_string(value);
}

// "menu-choice LOW HIGH": a menu of rows 9 to 13 and its prompt on row 17.
std::string menuChoiceProgram(ScreenRun& run) {
  if (run.args.size() != 2) return "usage: menu-choice LOW HIGH";
  frontEndScreen(run.screen);
  for (int row = 9; row <= 13; ++row)
    run.screen.writeAt(12, row, "item " + std::to_string(row - 8));
  const char key = frontend::menuChoice(run.console, 9, 17, run.args[0][0], run.args[1][0]);
  return "key " + shown(std::string(1, key));
}

}  // namespace

ScreenPrograms screenPrograms() {
  return {
      {"editor", editProgram<frontend::LineEditor>},
      {"hex-editor", editProgram<frontend::HexLineEditor>},
      {"switch", switchProgram},
      {"number", numberProgram},
      {"menu-choice", menuChoiceProgram},
      {"drafting", optionScreen(frontend::draftingStyleMenu)},
      {"processing", optionScreen(frontend::processingMenu)},
      {"report", optionScreen(frontend::reportOptionsMenu)},
      {"errors", optionScreen(frontend::errorDetectionQuestion)},
  };
}

}  // namespace qiv::test
