// The browser's run: start-up, the command loop with its end mode, the keys it
// reads and the ways it ends.
#include "browser/browser.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "browser/command_key.h"
#include "browser/help_box.h"
#include "browser/pager.h"
#include "browser/report_reader.h"
#include "platform/files.h"
#include "platform/system.h"
#include "shared/run_ended.h"

namespace qiv::browser {

namespace {

constexpr std::string_view kStatusLead = "Qiv report file ";
constexpr std::string_view kStatusKeys = "  'Esc' or 'q' to quit. '?' for help.";
constexpr std::string_view kEllipsis = "...";

// The status line's text for `path`, at most one row long: a path too long
// for the row loses its beginning, so that the keys to leave stay in sight.
std::string statusText(std::string_view path) {
  const std::size_t room = platform::Screen::kColumns - kStatusLead.size() - kStatusKeys.size();
  std::string text(kStatusLead);
  if (path.size() <= room) {
    text += path;
  } else {
    text += kEllipsis;
    text += path.substr(path.size() - (room - kEllipsis.size()));
  }
  text += kStatusKeys;
  return text;
}

// One showing of the report, from its opening to the browser's end.
class Showing {
 public:
  Showing(platform::Console& console, platform::ReadableFile& file,
          const std::function<bool()>& frameDue)
      : console_(console),
        source_(file),
        reader_(source_),
        pager_(console.screen, reader_),
        frameDue_(frameDue) {}

  // The command loop; the exit status.
  int commandLoop();
  // The one key of an empty report; the exit status.
  int waitOnEmptyReport();

 private:
  // A command character, or nothing when Ctrl-C or Ctrl-Break ends the browser.
  std::optional<int> readCommandKey();
  // Carries out the command of `character`; an exit status when it ends the
  // browser.
  std::optional<int> carryOut(int character);
  bool stopFlash();

  platform::Console& console_;
  FileByteSource source_;
  ReportReader reader_;
  Pager pager_;
  const std::function<bool()>& frameDue_;
  bool broken_ = false;
};

std::optional<int> Showing::readCommandKey() {
  platform::Keyboard& keyboard = console_.keyboard;
  while (keyboard.keyWaiting()) keyboard.readKey();  // type-ahead is not kept
  console_.screen.setAttribute(kTextAttribute);
  if (platform::breakRequested()) return std::nullopt;
  const int character = commandCharacter(console_.readKey());
  if (character == kCtrlCCharacter || platform::breakRequested()) return std::nullopt;
  console_.screen.moveCursor(1, pager_.cursorRow());
  return character;
}

bool Showing::stopFlash() {
  if (platform::breakRequested()) {
    broken_ = true;
    return true;
  }
  if (frameDue_ && !frameDue_()) return false;
  console_.screen.present();
  if (!console_.keyboard.keyWaiting()) return false;
  // The key that stops the flash does nothing else; Ctrl-C still ends.
  if (commandCharacter(console_.keyboard.readKey()) == kCtrlCCharacter) broken_ = true;
  return true;
}

std::optional<int> Showing::carryOut(int character) {
  const Command command = commandFor(character);
  switch (command) {
    case Command::Quit: {
      platform::Screen& screen = console_.screen;
      screen.setWindow(1, 1, platform::Screen::kColumns, platform::Screen::kRows);
      screen.clearWindow();
      screen.present();
      return 0;
    }
    case Command::Nothing:
      return std::nullopt;
    case Command::Help: {
      if (platform::breakRequested()) return 1;
      const std::uint16_t key = showHelpBox(console_, pager_.cursorRow());
      if (commandCharacter(key) == kCtrlCCharacter || platform::breakRequested()) return 1;
      return std::nullopt;
    }
    case Command::Flash:
      pager_.flash([this] { return stopFlash(); });
      if (broken_) return 1;
      return std::nullopt;
    default:
      pager_.carryOut(command);
      return std::nullopt;
  }
}

int Showing::commandLoop() {
  pager_.showNextPage();
  for (;;) {
    std::optional<int> character = readCommandKey();
    if (!character) return 1;
    if (const std::optional<int> status = carryOut(*character)) return *status;
    // The end mode: the forward commands do nothing until a key with another
    // command has been carried out.
    while (pager_.atEnd()) {
      character = readCommandKey();
      if (!character) return 1;
      if (isForward(commandFor(*character))) continue;
      if (const std::optional<int> status = carryOut(*character)) return *status;
      break;
    }
  }
}

int Showing::waitOnEmptyReport() {
  console_.screen.moveCursor(1, 1);
  return readCommandKey() ? 0 : 1;
}

}  // namespace

Browser::Browser(platform::Console& console, std::string reportPath, BrowserSettings settings)
    : console_(console), reportPath_(std::move(reportPath)), settings_(std::move(settings)) {}

void Browser::drawStatusLine() {
  platform::Screen& screen = console_.screen;
  screen.setWindow(1, 1, platform::Screen::kColumns, platform::Screen::kRows);
  screen.setAttribute(kStatusAttribute);
  // The whole row as glyphs cut at its end: the advance past the last column
  // would scroll the screen, and the bytes of the path are shown, never obeyed.
  std::string row = statusText(reportPath_);
  row.resize(platform::Screen::kColumns, ' ');
  screen.moveCursor(1, platform::Screen::kRows);
  screen.writeGlyphs(row, platform::GlyphEdge::Cut);
  screen.moveCursor(1, platform::Screen::kRows);
}

int Browser::run() {
  platform::Screen& screen = console_.screen;
  drawStatusLine();
  screen.setWindow(1, 1, platform::Screen::kColumns, kTextRows);
  screen.setAutoAdvance(false);
  screen.setAttribute(kTextAttribute);
  screen.clearWindow();

  platform::ReadableFile file = platform::ReadableFile::open(reportPath_);
  if (!file.isOpen()) {
    shared::writeFinishStatus(kCannotOpen, shared::Finisher::Browser, settings_.statusFilePath);
    screen.clearWindow();
    return 0;
  }
  Showing showing(console_, file, settings_.frameDue);
  const std::optional<platform::FileStamp> stamp = file.stamp();
  if (stamp && stamp->size == 0) {
    const int status = showing.waitOnEmptyReport();
    if (status != 0) return status;
    file.close();
    screen.clearWindow();
    return 0;
  }
  return showing.commandLoop();
}

}  // namespace qiv::browser
