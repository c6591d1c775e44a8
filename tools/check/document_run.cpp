// The back end's run for one document of `qiv check`.
#include "tools/check/document_run.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "backend/driver/back_end.h"
#include "platform/screen.h"
#include "shared/clause_format_presets.h"
#include "shared/control_panel.h"

namespace qiv::check {

namespace {

std::string withoutLineEnds(std::string text) {
  std::string out;
  for (char c : text) {
    if (c == '\r') continue;
    out += c == '\n' ? ' ' : c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

RunOutcome runDocument(const std::string& document, const std::string& report,
                       const std::string& settings) {
  platform::Screen screen;
  driver::BackEndSettings backEndSettings;
  backEndSettings.controlPanelPath = settings;
  // The run's tables are large: on the heap, as the back end's own main holds them.
  auto backEnd = std::make_unique<driver::BackEnd>(screen, nullptr, std::move(backEndSettings));
  const std::string status = driver::runToStatus(*backEnd, document, report);
  backEnd->report.close();
  if (status == report + "\nProcessing completed.\r\n") return {true, {}};
  return {false, withoutLineEnds(status)};
}

std::string prepareSettings(const std::string& source, char preset, const std::string& target,
                            RulesChoice rules, bool undefinedTerms) {
  shared::ControlPanel panel;
  if (rules != RulesChoice::AsSettings) panel.reservedN = rules == RulesChoice::Modern ? 1 : 0;
  if (undefinedTerms) panel.reservedO = 1;
  if (preset != 0) {
    if (!shared::applyClauseFormatPreset(panel.clauseFormat, preset)) {
      return std::string("no preset ") + preset;
    }
    return panel.save(target) == 1 ? "" : "can't write the settings to " + target;
  }
  // The runs read a copy, loaded here once: the file may change while the
  // documents are checked, and every document of one run gets the same
  // settings.
  std::error_code ec;
  if (!std::filesystem::exists(source, ec)) return "can't find control panel";
  std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) return "can't copy the settings: " + ec.message();
  // The back end ends its run at the loader's first message.
  std::string first;
  const int loaded = panel.load(
      [&](std::string_view message) {
        if (first.empty()) first = withoutLineEnds(std::string(message));
      },
      target);
  if (!first.empty()) return first;
  if (loaded != 1) return "Qiv control panel load failed";
  if (rules == RulesChoice::AsSettings && !undefinedTerms) return "";
  // A forced switch is one more record at the end of the copy: a later
  // record overwrites an earlier one, and the other records keep their bytes
  // (saving the loaded settings again would reset the listing switches).
  std::string records;
  if (rules != RulesChoice::AsSettings) {
    records += rules == RulesChoice::Modern ? "\n$n1\n" : "\n$n0\n";
  }
  if (undefinedTerms) records += "\n$o1\n";
  {
    std::FILE* file = std::fopen(target.c_str(), "ab");
    if (file == nullptr) return "can't write the settings to " + target;
    const bool written = std::fputs(records.c_str(), file) >= 0;
    if (std::fclose(file) != 0 || !written) return "can't write the settings to " + target;
  }
  shared::ControlPanel forced;
  if (forced.load([&](std::string_view) { first = "Qiv control panel load failed"; }, target) !=
          1 ||
      (rules != RulesChoice::AsSettings &&
       forced.modernRules() != (rules == RulesChoice::Modern)) ||
      (undefinedTerms && !forced.undefinedTermsReported())) {
    return "Qiv control panel load failed";
  }
  return first;
}

}  // namespace qiv::check
