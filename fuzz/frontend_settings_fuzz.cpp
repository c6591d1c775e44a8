// The front end on a settings file of any bytes and any keys: the file is
// loaded as the front end loads it, the main menu and every option screen are
// driven on the screen model by keys from the input, and the settings are
// saved and loaded back. Input: two bytes (low first) giving the length of
// the settings file in their low 14 bits and the status of a last run in the
// top two (see below), the file's bytes, then the keys (see interactive_support.h).
// Aborts when a field holds what it cannot, when anything is drawn left of column 8
// outside the rows that may use it, when the program does not end
// on Esc, or when a saved file loads with a message or other settings.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "frontend/front_end.h"
#include "frontend/line_editor.h"
#include "fuzz/interactive_support.h"
#include "platform/console.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "shared/control_panel.h"

namespace {

using qiv::fuzz::require;
using qiv::shared::ControlPanel;

constexpr const char* kTarget = "frontend_settings_fuzz";

// The temporary folder the front end runs in, made once; a readable document
// and one with a report lie in it for the document selection.
const std::string& folder() {
  static const std::string path = [] {
    const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/qiv-frontend-fuzz-XXXXXX";
    require(::mkdtemp(pattern.data()) != nullptr, kTarget, "cannot make a folder");
    std::ofstream(pattern + "/A.DOC") << "a document\r\n";
    std::ofstream(pattern + "/B.DOC") << "a document with a report\r\n";
    std::ofstream(pattern + "/B.lst") << "\r\nQiv, 2.2 MSW\r\n";
    return pattern;
  }();
  return path;
}

void writeFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool isSwitch(std::int16_t v) { return v == 0 || v == 1; }

// Every field within its width and range.
void checkFields(const ControlPanel& p) {
  require(p.annexureName1.size() <= 29 && p.annexureName2.size() <= 29, kTarget,
          "annexure name too long");
  require(p.printerSetup.count <= 49 && p.printerReset.count <= 49, kTarget,
          "printer sequence too long");
  require(p.quoteType >= 0 && p.quoteType <= 3, kTarget, "quote type out of range");
  for (const std::int16_t s :
       {p.verboseReport, p.reservedE, p.reservedF, p.reportDefinitions, p.reportClauses,
        p.reportAnnexures, p.errorsOnly, p.reportSequenceErrors, p.reservedN, p.reservedO,
        p.reservedP, p.caseSensitiveNames, p.ignoreSingleCharDefinitions,
        p.ignoreUncapitalisedDefinitions}) {
    require(isSwitch(s), kTarget, "a switch holds neither 0 nor 1");
  }
  for (int i = 0; i < qiv::shared::kClauseLevels; ++i) {
    const auto type = static_cast<int>(p.clauseFormat[i].numberingType);
    require(type >= 0 && type <= 6, kTarget, "numbering type out of range");
    require(isSwitch(p.clauseFormat[i].RNullAllowed), kTarget, "RNullAllowed not 0 or 1");
  }
  require(p.ignoreChar1 >= -128 && p.ignoreChar1 <= 127 && p.ignoreChar2 >= -128 &&
              p.ignoreChar2 <= 127,
          kTarget, "ignore character is not a byte");
}

// Saves `panel` and loads the file back as the back end does, where any
// message would end the run: the same settings must come back (an emptied
// second annexure word stays empty, blanks before a word are dropped). A panel without a clause
// format level is not saved at all.
void checkRoundTrip(ControlPanel panel) {
  const std::string path = folder() + "/again.pam";
  const int saved = panel.save(path);
  if (panel.clauseFormat.levelCount() == 0) {
    require(saved == -1, kTarget, "a panel without a clause format was saved");
    return;
  }
  require(saved == 1, kTarget, "cannot save");
  ControlPanel reloaded;
  int messages = 0;
  require(reloaded.load([&](std::string_view) { ++messages; }, path) == 1, kTarget,
          "a saved file does not load");
  require(messages == 0, kTarget, "a saved file loads with messages");
  // The menu keeps the blanks typed before an annexure word; the loader
  // skips them.
  for (qiv::shared::FixedText<30>* name : {&panel.annexureName1, &panel.annexureName2}) {
    const std::string text = name->str();
    name->assign(text.substr(std::min(text.find_first_not_of(' '), text.size())));
  }
  if (reloaded.encode() != panel.encode()) {
    std::fprintf(stderr, "saved:\n%s\nloaded:\n%s\n", panel.encode().c_str(),
                 reloaded.encode().c_str());
    require(false, kTarget, "a saved file loads otherwise");
  }
}

// Left of column 8 (where the notice of a missing settings file begins;
// menus begin at column 12) nothing is drawn but the printer sequence lines
// (rows 15 and 16): a text that ran past its field and wrapped would show
// there.
// The two messages of the document selection that name a file are written
// as console output at column 22 and may run onto the next row, which the
// main menu clears when it comes back.
void checkMargin(const qiv::platform::Screen& screen) {
  const bool cantFind = screen.textAt(22, 8, 11) == "can't find ";
  const bool exists = screen.textAt(22, 20, 5) == "File ";
  for (int row = 1; row <= qiv::platform::Screen::kRows; ++row) {
    if (row == 15 || row == 16) continue;
    if ((row == 9 && cantFind) || (row == 21 && exists)) continue;
    if (screen.textAt(1, row, 7) != std::string(7, ' ')) {
      std::fprintf(stderr, "row %d: %s\n", row, screen.rowText(row).c_str());
      require(false, kTarget, "something is drawn left of column 8");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // The top two bits of the length leave a status of the last run: both a
  // success, with the report viewing menu (browsing, and printing through a
  // spooler that refuses every job), bit 14 alone a failure. Both are asked
  // for, so that the slow print jobs come in a few inputs only.
  const unsigned head = data[0] | data[1] << 8;
  const std::size_t fileSize = std::min<std::size_t>(head & 0x3FFF, size - 2);
  const std::string_view file = input.substr(2, fileSize);
  const std::string_view keys = input.substr(2 + fileSize);

  const qiv::fuzz::InFolder inFolder(folder());
  const std::string panelPath = folder() + "/qiv$$$$$.pam";
  writeFile(panelPath, file);
  const std::string statusPath = folder() + "/qiv$$ret.pam";
  ::unlink(statusPath.c_str());
  if ((head & 0xC000) == 0xC000) {
    writeFile(statusPath, "B.lst\r\nProcessing completed.\r\n");
  } else if (head & 0x4000) {
    writeFile(statusPath, "B.lst\r\ncan't find B.DOC\r\n");
  }

  // The first load as the front end makes it, with its messages counted: a
  // file that loads without any must survive a save unchanged.
  {
    ControlPanel first;
    int messages = 0;
    const int loaded = first.load([&](std::string_view) { ++messages; }, panelPath);
    checkFields(first);
    if (loaded == 1 && messages == 0) checkRoundTrip(first);
  }

  qiv::platform::Screen screen;
  qiv::fuzz::FuzzKeyboard keyboard(qiv::fuzz::keysFromBytes(keys),
                                   [&screen] { checkMargin(screen); });
  qiv::fuzz::SilentSpeaker speaker;
  qiv::platform::Console console{screen, keyboard, speaker};
  const qiv::platform::ProgramSearch nowhere;
  qiv::frontend::FrontEndSettings settings;
  settings.controlPanelPath = panelPath;
  settings.returnStatusPath = statusPath;
  settings.spooler.arguments = {"/bin/false"};
  qiv::frontend::FrontEnd frontEnd(console, nowhere, settings);
  try {
    require(frontEnd.run() == 0, kTarget, "the front end ended with a status");
  } catch (const qiv::frontend::FrontEndExit&) {
    require(false, kTarget, "the front end ended on a line editor error");
  }
  checkFields(frontEnd.controlPanel);
  checkRoundTrip(frontEnd.controlPanel);
  return 0;
}
