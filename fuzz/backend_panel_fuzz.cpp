// The control panel loader on arbitrary file bytes, both ways the programs use
// it: the back end's, which ends at the first message, and the front end's,
// which drops each message and reads on. Every message must be one of the
// loader's, every field must stay within its width and range, and what the
// front end loaded must survive a save and a second load; anything else
// aborts.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "shared/control_panel.h"

namespace {

using qiv::shared::ControlPanel;

void check(bool ok, const char* what, std::string_view detail = {}) {
  if (!ok) {
    std::fprintf(stderr, "backend_panel_fuzz: %s %.*s\n", what, static_cast<int>(detail.size()),
                 detail.data());
    std::abort();
  }
}

const std::string& folder() {
  static const std::string path = [] {
    const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/qiv-panel-fuzz-XXXXXX";
    check(::mkdtemp(pattern.data()) != nullptr, "cannot make a folder");
    return pattern;
  }();
  return path;
}

bool loaderMessage(std::string_view m) {
  for (const char* known :
       {"can't find control panel\n", "unexpected EOF while looking for parameter banner\n",
        ".pam - unexpected EOF while reading clause format specifier\n",
        ".pam - invalid clause format specifier\n",
        ".pam - invalid level in clause format specifier\n",
        ".pam - level too high in clause format specifier\n",
        ".pam - invalid sub clause type specifier\n", ".pam - invalid RNullAllowed switch\n",
        ".pam - unexpected EOF while reading switch\n", ".pam - bad switch\n",
        ".pam - invalid Quote Type specifier\n", ".pam - unexpected EOF in hex sequence"}) {
    if (m == known) return true;
  }
  return false;
}

bool isSwitch(std::int16_t v) { return v == 0 || v == 1; }

void checkFields(const ControlPanel& p) {
  check(p.annexureName1.size() <= 29 && p.annexureName2.size() <= 29, "name too long");
  check(p.printerSetup.count <= 49 && p.printerReset.count <= 49, "printer sequence too long");
  check(p.quoteType >= 0 && p.quoteType <= 3, "quote type out of range");
  for (const std::int16_t s :
       {p.verboseReport, p.reservedE, p.reservedF, p.reportDefinitions, p.reportClauses,
        p.reportAnnexures, p.errorsOnly, p.reportSequenceErrors, p.reservedN, p.reservedO,
        p.reservedP, p.caseSensitiveNames, p.ignoreSingleCharDefinitions,
        p.ignoreUncapitalisedDefinitions}) {
    check(isSwitch(s), "switch holds neither 0 nor 1");
  }
  for (int i = 0; i < qiv::shared::kClauseLevels; ++i) {
    const auto type = static_cast<int>(p.clauseFormat[i].numberingType);
    check(type >= 0 && type <= 6, "numbering type out of range");
    check(isSwitch(p.clauseFormat[i].RNullAllowed), "RNullAllowed holds neither 0 nor 1");
  }
  check(p.ignoreChar1 >= -128 && p.ignoreChar1 <= 127 && p.ignoreChar2 >= -128 &&
            p.ignoreChar2 <= 127,
        "ignore character is not a byte");
}

// The fields the file carries, for the round trip. The listing switches are
// left out: saving sets them from errorsOnly.
std::string fileFields(const ControlPanel& p) {
  std::string s;
  for (const std::int16_t v :
       {p.maxClauseNumber, p.reservedE, p.reservedF, p.verboseReport, p.errorsOnly,
        p.reportSequenceErrors, p.reservedN, p.reservedO, p.reservedP, p.ignoreChar1, p.ignoreChar2,
        p.definitionSection, p.pageWidth, p.pageLength, p.caseSensitiveNames, p.quoteType,
        p.ignoreSingleCharDefinitions, p.ignoreUncapitalisedDefinitions}) {
    s += std::to_string(v) + ",";
  }
  s += p.annexureName1.str() + "|" + p.annexureName2.str() + "|";
  s.append(p.printerSetup.view());
  s += "|";
  s.append(p.printerReset.view());
  s += "|";
  const int levels = p.clauseFormat.levelCount();
  for (int i = 0; i < levels; ++i) {
    const auto& l = p.clauseFormat[i];
    s += std::to_string(static_cast<int>(l.numberingType)) + static_cast<char>(l.openChar) +
         static_cast<char>(l.closeChar) + std::to_string(l.RNullAllowed) + ";";
  }
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = folder() + "/qiv$$$$$.pam";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

  // The back end: the first message ends the run. Its routine throws; this
  // one keeps the first message instead, because a loader that is left by an
  // exception does not close its file, and the descriptors would run out
  // after a few thousand inputs (tests/faults covers that fault).
  {
    ControlPanel panel;
    std::string first;
    bool said = false;
    const int result = panel.load(
        [&](std::string_view m) {
          if (!said) first.assign(m);
          said = true;
        },
        path);
    if (said) check(loaderMessage(first), "unknown message:", first);
    check(said || result == 1, "the back end's loader returned 0 without a message");
  }

  // The front end: every message is dropped and reading goes on.
  ControlPanel panel;
  int messages = 0;
  const int result = panel.load(
      [&](std::string_view m) {
        check(loaderMessage(m), "unknown message:", m);
        ++messages;
      },
      path);
  check(result == 0 || result == 1, "load returned neither 0 nor 1");
  checkFields(panel);

  // What was loaded is saved and loaded again unchanged (a panel with no
  // clause format level cannot be saved).
  if (result == 1 && panel.clauseFormat.levelCount() > 0) {
    const std::string again = folder() + "/again.pam";
    ControlPanel saved = panel;
    check(saved.save(again) == 1, "cannot save");
    ControlPanel reloaded;
    int reloadMessages = 0;
    check(reloaded.load([&](std::string_view) { ++reloadMessages; }, again) == 1,
          "a saved file does not load");
    check(reloadMessages == 0, "a saved file loads with messages");
    check(fileFields(reloaded) == fileFields(saved),
          "a saved file loads otherwise:", fileFields(saved) + " / " + fileFields(reloaded));
  }
  return 0;
}
