// The ncursesw terminal backend: the screen model drawn with the glyphs of the
// PC character set in the DOS colours, keys read as BIOS codes, the bell.
#include "platform/terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "platform/key_map.h"
#include "platform/system.h"

#define NCURSES_NOMACROS
#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace qiv::platform {

namespace {

constexpr int kCells = Screen::kColumns * Screen::kRows;
// Esc alone must answer at once; the bytes of a key's sequence arrive together.
constexpr int kEscapeDelayMs = 25;
// Key codes given to the fallback sequences, far above the codes that ncurses
// gives to the extended keys of a terminal description.
constexpr int kOwnKeyBase = KEY_MAX + 0x400;
constexpr auto kBellGap = std::chrono::milliseconds(250);
// A read that keeps failing on a readable terminal is a terminal gone.
constexpr int kMaxFailedReads = 64;
// Key waits are cut into slices so that a change of the terminal's size that
// slipped in between two reads is still seen at once.
constexpr int kWaitSliceMs = 200;

// Empties a capability string in place. ncurses keeps the loaded description
// in its own memory and emits enter/exit ca-mode from it at every endwin and
// resume; emptied, they send nothing.
void emptyCapability(const char* name) {
  char* value = tigetstr(name);
  if (value != nullptr && value != reinterpret_cast<char*>(-1)) value[0] = '\0';
}

// A string capability of the terminal as it is sent: without the padding
// marks ("$<5>") of the description. Empty when the terminal has none.
std::string capabilityAsSent(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  std::string sent(value);
  for (auto at = sent.find("$<"); at != std::string::npos; at = sent.find("$<", at)) {
    const auto end = sent.find('>', at);
    if (end == std::string::npos) break;
    sent.erase(at, end - at + 1);
  }
  return sent;
}

void writeAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
}

// Runs `work` with the descriptor `fd` pointing at a memory file and returns
// what was written to it meanwhile; nothing reaches the terminal.
template <typename Work>
std::string catchOutput(int fd, Work work) {
  const int keep = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  const int sink = ::memfd_create("qiv-startup", MFD_CLOEXEC);
  if (keep < 0 || sink < 0 || ::dup3(sink, fd, O_CLOEXEC) < 0) {
    if (keep >= 0) ::close(keep);
    if (sink >= 0) ::close(sink);
    return {};
  }
  work();
  ::dup3(keep, fd, O_CLOEXEC);
  ::close(keep);

  std::string caught;
  char buf[4096];
  ::lseek(sink, 0, SEEK_SET);
  for (ssize_t n; (n = ::read(sink, buf, sizeof buf)) > 0;)
    caught.append(buf, static_cast<std::size_t>(n));
  ::close(sink);
  return caught;
}

// ncurses queues its start-up output during newterm, the switch to the
// alternate screen among it. The launcher owns that switch for the whole chain
// of programs: a second switch here would clear the screen or push a window
// title that nobody pops. So the queue is caught in a memory file, the switch
// is cut out and the rest goes to the terminal.
void sendStartUpWithoutCaMode(int fd) {
  // delay_output writes ncurses' queue to fd, then the memory file.
  std::string queued = catchOutput(fd, [] { delay_output(0); });

  const std::string sent = capabilityAsSent("smcup");
  const auto at = sent.empty() ? std::string::npos : queued.find(sent);
  if (at != std::string::npos) queued.erase(at, sent.size());
  writeAll(fd, queued);
}

bool localeIsUtf8() {
  const char* codeset = ::nl_langinfo(CODESET);
  return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

}  // namespace

std::string terminalTooSmallMessage(int columns, int rows) {
  return "Qiv needs a terminal of at least 80 columns and 25 rows; this one has " +
         std::to_string(columns) + " x " + std::to_string(rows) + ".";
}

CellStyle styleForAttribute(std::uint8_t attr, int colours) {
  static constexpr int kTerminalColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  const bool bright = (fg & 0x08) != 0;
  CellStyle style;
  style.blink = (attr & 0x80) != 0;
  if (colours >= 16) {
    style.foreground = kTerminalColour[fg & 7] + (bright ? 8 : 0);
    style.background = kTerminalColour[bg];
  } else if (colours >= 8) {
    style.foreground = kTerminalColour[fg & 7];
    style.background = kTerminalColour[bg];
    style.bold = bright;
  } else {
    // The coloured foregrounds (green, cyan, red, magenta) on a dark ground
    // are the typed text and the warnings: reversed, as the light grounds of
    // the status bars are, so that they stand out from the plain text.
    const int hue = fg & 7;
    const bool lightGround = bg == 2 || bg == 3 || bg == 6 || bg == 7;
    style.bold = bright;
    style.reverse = lightGround || (hue >= 2 && hue <= 5);
  }
  return style;
}

struct Terminal::State {
  SCREEN* screen = nullptr;
  std::FILE* out = nullptr;  // our own descriptors of the terminal, closed on exec
  std::FILE* in = nullptr;
  bool unicode = false;
  int colours = 0;
  std::array<short, 16 * 8> pairs{};
  int nextPair = 1;
  std::array<Cell, kCells> shown{};  // what the terminal shows (or would, when too small)
  int cursorColumn = 1, cursorRow = 1;
  bool fullRepaint = true;
  bool tooSmall = false;
  bool suspended = false;
  bool gone = false;
  int failedReads = 0;
  std::optional<std::uint16_t> pending;
  // The suspend key (Ctrl-Z) is read as a key while the program waits for
  // one, and raises no signal then: -1 when the shell has no job control.
  int suspendChar = -1;
  struct termios busyModes {};  // the program's modes: the key raises SIGTSTP
  struct termios waitModes {};  // the same without the suspend key
  std::string leaveCaMode, enterCaMode;
  std::optional<std::chrono::steady_clock::time_point> lastBell;
  std::vector<std::uint16_t> ownKeys;  // BIOS codes of the fallback sequences
};

Terminal::Terminal(std::unique_ptr<State> state) : state_(std::move(state)) {}

std::unique_ptr<Terminal> Terminal::open(std::string& why) {
  why.clear();
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) return nullptr;

  // Refuse a small terminal before anything is sent to it.
  struct winsize size {};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0 &&
      (size.ws_col < Screen::kColumns || size.ws_row < Screen::kRows)) {
    why = terminalTooSmallMessage(size.ws_col, size.ws_row);
    return nullptr;
  }

  // Only the character type, for the glyphs and the keys typed: dates and
  // numbers stay in the C locale.
  const std::string oldCtype = std::setlocale(LC_CTYPE, nullptr);
  std::setlocale(LC_CTYPE, "");

  auto state = std::make_unique<State>();
  const int outFd = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
  const int inFd = ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0);
  state->out = outFd >= 0 ? ::fdopen(outFd, "w") : nullptr;
  state->in = inFd >= 0 ? ::fdopen(inFd, "r") : nullptr;
  // Undoes what was taken so far when the terminal cannot be used.
  auto giveUp = [&state, &oldCtype, outFd, inFd] {
    forgetTerminalOnEndSignals();
    if (state->out != nullptr) {
      std::fclose(state->out);
    } else if (outFd >= 0) {
      ::close(outFd);
    }
    if (state->in != nullptr) {
      std::fclose(state->in);
    } else if (inFd >= 0) {
      ::close(inFd);
    }
    std::setlocale(LC_CTYPE, oldCtype.c_str());
  };
  if (state->out == nullptr || state->in == nullptr) {
    giveUp();
    why = "Qiv cannot open the terminal.";
    return nullptr;
  }

  const char* type = std::getenv("TERM");
  const std::string typeName = type != nullptr ? type : "";
  const std::string unusable = "Qiv cannot work with this terminal: ";
  // Without a type there is nothing for ncurses to look up: refused before
  // it is asked, since a failed look-up keeps memory it never gives back.
  if (typeName.empty()) {
    giveUp();
    why = unusable + "TERM is not set.";
    return nullptr;
  }
  use_extended_names(TRUE);
  // The user's modes, given back by the end signals (SIGTERM, SIGHUP, a
  // crash) as by a normal end. Armed before newterm, so that ncurses leaves
  // those signals to these handlers.
  struct termios userModes {};
  const bool haveModes = ::tcgetattr(inFd, &userModes) == 0;
  if (haveModes) restoreTerminalOnEndSignals(inFd, outFd, userModes, {});
  // Asked before ncurses puts its own handler there.
  const bool jobControl = stopSignalAtDefault();
  state->screen = newterm(nullptr, state->out, state->in);
  if (state->screen == nullptr) {
    giveUp();
    why = unusable + "its type \"" + typeName + "\" is not known.";
    return nullptr;
  }
  // A terminal that cannot place the cursor (dumb) cannot show the screen:
  // a message, and not a byte of what ncurses queued for it.
  const char* placeCursor = tigetstr("cup");
  if (placeCursor == nullptr || placeCursor == reinterpret_cast<char*>(-1) ||
      placeCursor[0] == '\0') {
    catchOutput(outFd, [] { endwin(); });
    delscreen(state->screen);
    giveUp();
    why = unusable + "\"" + typeName + "\" cannot place the cursor.";
    return nullptr;
  }
  sendStartUpWithoutCaMode(outFd);
  // The launcher's switch to the alternate screen, kept for the suspend key:
  // the shell gets the user's own screen while the program is stopped.
  state->enterCaMode = capabilityAsSent("smcup");
  state->leaveCaMode = capabilityAsSent("rmcup");
  emptyCapability("smcup");
  emptyCapability("rmcup");

  const int rows = getmaxy(stdscr);
  const int columns = getmaxx(stdscr);
  if (rows < Screen::kRows || columns < Screen::kColumns) {
    endwin();
    delscreen(state->screen);
    giveUp();
    why = terminalTooSmallMessage(columns, rows);
    return nullptr;
  }

  cbreak();  // ISIG stays on: Ctrl-C raises SIGINT
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  set_escdelay(kEscapeDelayMs);
  typeahead(-1);  // always finish a present, even with keys typed ahead
  curs_set(1);
  struct termios programModes {};
  if (jobControl && ::tcgetattr(inFd, &programModes) == 0 && (programModes.c_lflag & ISIG) != 0 &&
      programModes.c_cc[VSUSP] != _POSIX_VDISABLE) {
    state->suspendChar = programModes.c_cc[VSUSP];
    state->busyModes = programModes;
    state->waitModes = programModes;
    state->waitModes.c_cc[VSUSP] = _POSIX_VDISABLE;
  }
  state->unicode = localeIsUtf8();
  // NO_COLOR set and not empty: the user wants no colours, whatever the
  // terminal can do; the attributes fall back to bold, reverse and blink.
  const char* noColour = std::getenv("NO_COLOR");
  const bool colourWanted = noColour == nullptr || noColour[0] == '\0';
  if (colourWanted && has_colors() && start_color() == OK) {
    state->colours = COLORS;
    // With default colours in pair 0, endwin leaves the bottom row alone
    // instead of clearing it, so a hand-over does not blank that row.
    use_default_colors();
  }

  if (haveModes) {
    // Attributes off, cursor shown, keypad back in normal mode.
    std::string reset;
    for (const char* name : {"sgr0", "cnorm", "rmkx"}) reset += capabilityAsSent(name);
    restoreTerminalOnEndSignals(inFd, outFd, userModes, reset);
  }

  const auto sequences = fallbackKeySequences();
  for (std::size_t i = 0; i < sequences.size(); ++i) {
    const std::string bytes(sequences[i].bytes);
    if (key_defined(bytes.c_str()) == 0)
      define_key(bytes.c_str(), kOwnKeyBase + static_cast<int>(i));
    state->ownKeys.push_back(sequences[i].code);
  }

  // The first present paints every cell over whatever the previous program of
  // the chain left, without clearing first, so the hand-over does not flash.
  clearok(curscr, FALSE);
  clearok(newscr, FALSE);
  clearok(stdscr, FALSE);
  return std::unique_ptr<Terminal>(new Terminal(std::move(state)));
}

Terminal::~Terminal() {
  if (!state_) return;
  State& s = *state_;
  if (!s.suspended) {
    wattrset(stdscr, A_NORMAL);
    curs_set(1);
    endwin();
  }
  forgetTerminalOnEndSignals();
  delscreen(s.screen);
  std::fclose(s.out);
  std::fclose(s.in);
}

short Terminal::pairFor(int foreground, int background) {
  State& s = *state_;
  const int index = foreground * 8 + background;
  if (index < 0 || index >= static_cast<int>(s.pairs.size())) return 0;
  if (s.pairs[index] == 0) {
    // Out of pairs: the terminal's default colours.
    if (s.nextPair >= COLOR_PAIRS) return 0;
    init_pair(static_cast<short>(s.nextPair), static_cast<short>(foreground),
              static_cast<short>(background));
    s.pairs[index] = static_cast<short>(s.nextPair++);
  }
  return s.pairs[index];
}

void Terminal::paintCell(int column, int row, const Cell& cell) {
  State& s = *state_;
  const CellStyle style = styleForAttribute(cell.attr, s.colours);
  attr_t attrs = A_NORMAL;
  if (style.bold) attrs |= A_BOLD;
  if (style.blink) attrs |= A_BLINK;
  if (style.reverse) attrs |= A_REVERSE;
  const short pair = style.foreground >= 0 ? pairFor(style.foreground, style.background) : 0;
  if (s.unicode) {
    wchar_t glyph[2] = {static_cast<wchar_t>(cp437ToUnicode(cell.ch)), L'\0'};
    if (::wcwidth(glyph[0]) != 1) glyph[0] = L'?';
    cchar_t cc;
    setcchar(&cc, glyph, attrs, pair, nullptr);
    mvwadd_wch(stdscr, row - 1, column - 1, &cc);
  } else {
    const NarrowGlyph glyph = cp437ToNarrow(cell.ch);
    const chtype ch =
        glyph.lineDrawing ? NCURSES_ACS(glyph.ch) : static_cast<unsigned char>(glyph.ch);
    mvwaddch(stdscr, row - 1, column - 1, ch | attrs | static_cast<chtype>(COLOR_PAIR(pair)));
  }
}

void Terminal::paintAll() {
  State& s = *state_;
  for (int r = 1; r <= Screen::kRows; ++r)
    for (int c = 1; c <= Screen::kColumns; ++c)
      paintCell(c, r, s.shown[(r - 1) * Screen::kColumns + (c - 1)]);
  // Every cell of the terminal is sent again, whatever it shows now.
  redrawwin(stdscr);
  s.fullRepaint = false;
}

void Terminal::present(const Screen& screen) {
  State& s = *state_;
  if (s.suspended) resume();
  // A program that reads no keys for a while (a run in progress) still shows
  // the size message, and knows that keys typed meanwhile were typed blind.
  followSize();
  const bool all = s.fullRepaint;
  for (int r = 1; r <= Screen::kRows; ++r) {
    for (int c = 1; c <= Screen::kColumns; ++c) {
      const Cell& cell = screen.cell(c, r);
      Cell& shown = s.shown[(r - 1) * Screen::kColumns + (c - 1)];
      if (!all && cell == shown) continue;
      shown = cell;
      if (!s.tooSmall) paintCell(c, r, cell);
    }
  }
  s.cursorColumn = screen.windowLeft() + screen.cursorColumn() - 1;
  s.cursorRow = screen.windowTop() + screen.cursorRow() - 1;
  if (s.tooSmall) return;  // the size message stays until the terminal grows
  if (all) {
    redrawwin(stdscr);
    s.fullRepaint = false;
  }
  wmove(stdscr, s.cursorRow - 1, s.cursorColumn - 1);
  wrefresh(stdscr);
}

void Terminal::handleResize() {
  State& s = *state_;
  const int rows = getmaxy(stdscr);
  const int columns = getmaxx(stdscr);
  if (rows < Screen::kRows || columns < Screen::kColumns) {
    s.tooSmall = true;
    wattrset(stdscr, A_NORMAL);
    werase(stdscr);
    // The message in whole words, as many rows as it takes.
    const std::string message = terminalTooSmallMessage(columns, rows);
    int row = 0;
    std::string line;
    std::size_t start = 0;
    while (start < message.size()) {
      std::size_t end = message.find(' ', start);
      if (end == std::string::npos) end = message.size();
      const std::string word = message.substr(start, end - start);
      if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > columns) {
        mvwaddnstr(stdscr, row++, 0, line.c_str(), columns);
        line.clear();
      }
      line += (line.empty() ? "" : " ") + word;
      start = end + 1;
    }
    if (row < rows) mvwaddnstr(stdscr, row, 0, line.c_str(), columns);
    wrefresh(stdscr);
    return;
  }
  // Keys typed while the size message was shown were typed blind: they are
  // dropped, so none of them acts on a screen its typist never saw.
  if (s.tooSmall) flushinp();
  s.tooSmall = false;
  werase(stdscr);
  paintAll();
  wmove(stdscr, s.cursorRow - 1, s.cursorColumn - 1);
  wrefresh(stdscr);
}

void Terminal::stopForShell() {
  State& s = *state_;
  // endwin puts the cursor on the bottom row, the attributes off, the keypad
  // in normal mode and the user's modes back; then the user's own screen.
  suspend();
  const int out = ::fileno(s.out);
  writeAll(out, s.leaveCaMode);
  // The launcher stops with this program, after the screen has been left, so
  // that the shell's message about the stop goes on the user's screen.
  stopWithProcessGroup();
  writeAll(out, s.enterCaMode);
  resume();
  // What the terminal shows is not known: cleared, then painted whole.
  clearok(curscr, TRUE);
  if (!followSize()) handleResize();
}

void Terminal::bell() {
  State& s = *state_;
  if (!s.suspended) beep();
  s.lastBell = std::chrono::steady_clock::now();
}

void Terminal::tone(int, int milliseconds) {
  const State& s = *state_;
  if (!s.lastBell || std::chrono::steady_clock::now() - *s.lastBell >= kBellGap) bell();
  if (milliseconds > 0) napms(milliseconds);
}

void Terminal::suspend() {
  State& s = *state_;
  if (s.suspended) return;
  std::fflush(stdout);
  endwin();  // ca-mode strings are empty: the screen stays as it is
  s.suspended = true;
}

void Terminal::resume() {
  State& s = *state_;
  if (!s.suspended) return;
  reset_prog_mode();
  s.suspended = false;
  s.fullRepaint = true;
}

std::uint16_t Terminal::codeForCursesKey(int key) const {
  if (const std::uint16_t code = biosCodeForCursesKey(key)) return code;
  const State& s = *state_;
  if (key >= kOwnKeyBase && key < kOwnKeyBase + static_cast<int>(s.ownKeys.size())) {
    return s.ownKeys[static_cast<std::size_t>(key - kOwnKeyBase)];
  }
  const char* name = keyname(key);
  return name != nullptr ? biosCodeForKeyName(name) : 0;
}

bool Terminal::inputGone() {
  State& s = *state_;
  pollfd p{::fileno(s.in), POLLIN, 0};
  const int r = ::poll(&p, 1, 0);
  if (r < 0) return errno != EINTR;
  if (r == 0) return false;  // nothing there: the wait timed out
  if ((p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return true;
  // Readable, yet the read failed: once in a while a byte sequence that is
  // no character, but not for ever.
  return ++s.failedReads > kMaxFailedReads;
}

bool Terminal::followSize() {
  State& s = *state_;
  struct winsize size {};
  if (::ioctl(::fileno(s.out), TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0)
    return false;
  if (size.ws_row == getmaxy(stdscr) && size.ws_col == getmaxx(stdscr)) return false;
  resizeterm(size.ws_row, size.ws_col);
  handleResize();
  return true;
}

bool Terminal::swallowSequence(int introducer) {
  wtimeout(stdscr, kEscapeDelayMs);
  wint_t ch = 0;
  if (introducer == 'O') return wget_wch(stdscr, &ch) != ERR;
  // A control sequence: parameter and intermediate bytes, then a final byte.
  bool any = false;
  for (;;) {
    const int got = wget_wch(stdscr, &ch);
    if (got == ERR) return any;
    any = true;
    if (got == KEY_CODE_YES) return true;
    if (ch >= 0x40 && ch <= 0x7E) return true;
    if (ch < 0x20 || ch > 0x3F) return true;
  }
}

std::uint16_t Terminal::afterEscape() {
  // Whatever came with the Esc arrived with it: ncurses has already waited the
  // escape delay for a known key's sequence.
  wtimeout(stdscr, 0);
  wint_t next = 0;
  const int got = wget_wch(stdscr, &next);
  if (got == ERR) return keys::kEsc;
  if (got == KEY_CODE_YES) {
    if (next == KEY_RESIZE) {
      handleResize();
      return keys::kEsc;
    }
    return kForeignKey;  // Alt with a function key: not a key of the PC keyboard
  }
  if (next == 0x1B) {
    unget_wch(0x1B);
    return keys::kEsc;
  }
  if ((next == '[' || next == 'O') && swallowSequence(static_cast<int>(next))) {
    return kForeignKey;  // the sequence of a key that the terminal description does not name
  }
  const std::uint16_t alt = biosCodeForAltCharacter(next);
  return alt != 0 ? alt : kForeignKey;
}

std::uint16_t Terminal::nextKey(bool wait, bool& got) {
  State& s = *state_;
  got = false;
  const bool breakBefore = breakRequested();
  // While the program waits, the suspend key arrives as a key: the stop is
  // made here, with the screen left first. While it is busy (a run), the key
  // raises SIGTSTP as usual.
  const bool suspendKey = wait && s.suspendChar >= 0;
  const int in = ::fileno(s.in);
  if (suspendKey) ::tcsetattr(in, TCSANOW, &s.waitModes);
  struct BusyAgain {
    bool on;
    int in;
    const struct termios& modes;
    ~BusyAgain() {
      if (on) ::tcsetattr(in, TCSANOW, &modes);
    }
  } busyAgain{suspendKey, in, s.busyModes};
  for (;;) {
    // A change of size that came between two reads has raised no key.
    if (followSize()) continue;
    wtimeout(stdscr, wait ? kWaitSliceMs : 0);
    wint_t ch = 0;
    errno = 0;
    const int result = wget_wch(stdscr, &ch);
    if (result == ERR) {
      if (wait && !breakBefore && breakRequested()) {
        got = true;
        return keys::kCtrlC;
      }
      if (errno != EINTR && inputGone()) {
        s.gone = true;
        if (!wait) return 0;
        got = true;
        return keys::kEsc;
      }
      if (!wait) return 0;
      continue;
    }
    s.failedReads = 0;
    if (suspendKey && result != KEY_CODE_YES && static_cast<int>(ch) == s.suspendChar) {
      stopForShell();
      ::tcsetattr(in, TCSANOW, &s.waitModes);
      continue;
    }
    const bool blind = s.tooSmall;
    std::uint16_t code = 0;
    if (result == KEY_CODE_YES) {
      if (ch == KEY_RESIZE) {
        handleResize();
        continue;
      }
      code = codeForCursesKey(static_cast<int>(ch));
    } else if (ch == 0x1B) {
      code = afterEscape();
    } else {
      code = biosCodeForCharacter(static_cast<char32_t>(ch));
    }
    if (blind) {
      // The screen is hidden behind the size message: the key, read whole
      // with the rest of its sequence, is dropped, and the bell says so.
      beep();
      continue;
    }
    got = true;
    return code != 0 ? code : kForeignKey;
  }
}

std::uint16_t Terminal::readKey() {
  State& s = *state_;
  if (s.pending) {
    const std::uint16_t key = *s.pending;
    s.pending.reset();
    return key;
  }
  if (s.gone) return keys::kEsc;
  if (s.suspended) resume();
  bool got = false;
  return nextKey(true, got);
}

bool Terminal::keyWaiting() {
  State& s = *state_;
  if (s.pending) return true;
  if (s.gone || s.suspended) return false;
  bool got = false;
  const std::uint16_t key = nextKey(false, got);
  if (got) s.pending = key;
  return got;
}

}  // namespace qiv::platform
