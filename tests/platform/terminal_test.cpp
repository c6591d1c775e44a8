// The terminal backend: how attributes become terminal colours, the refusal of
// a small terminal, and a real ncurses terminal driven on a pseudo-terminal
// (drawing, hand-over, keys, resizing, hang-up, bell).
#include "platform/terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "platform/system.h"
#include "tests/platform/pty_session.h"

namespace qiv::platform {
namespace {

using test::PtySession;

std::string hex(std::uint16_t code) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%04X", code);
  return buf;
}

// Writes straight to the terminal: a mark in the output stream that tells the
// test where one step ends and the next begins.
void mark(const char* text) {
  const std::string s = std::string("@@") + text + "@@";
  if (::write(STDOUT_FILENO, s.data(), s.size()) < 0) ::_exit(3);
}

std::string between(const std::string& text, const std::string& from, const std::string& to) {
  const auto a = from.empty() ? 0 : text.find(from);
  if (a == std::string::npos) return "<no " + from + ">";
  const auto start = a + from.size();
  const auto b = to.empty() ? text.size() : text.find(to, start);
  if (b == std::string::npos) return "<no " + to + ">";
  return text.substr(start, b - start);
}

TEST(CellStyleTest, AttributesBecomeTerminalColours) {
  struct Case {
    std::uint8_t attr;
    int colours;
    CellStyle style;
  };
  constexpr Case kCases[] = {
      // 16 colours or more: bright foregrounds are colours 8 to 15.
      {0x1E, 256, {11, 4, false, false, false}},  // yellow on blue
      {0x1F, 16, {15, 4, false, false, false}},   // white on blue
      {0x13, 16, {6, 4, false, false, false}},    // cyan on blue
      {0x2F, 256, {15, 2, false, false, false}},  // white on green
      {0x1C, 16, {9, 4, false, false, false}},    // light red on blue
      {0x9E, 16, {11, 4, false, true, false}},    // blinking
      {0x07, 16, {7, 0, false, false, false}},
      {0x46, 16, {3, 1, false, false, false}},  // brown on red
      {0x35, 16, {5, 6, false, false, false}},  // magenta on cyan
      {0xF0, 16, {0, 7, false, true, false}},   // the blink bit is not a background
      // 8 colours: bold instead.
      {0x1E, 8, {3, 4, true, false, false}},
      {0x1C, 8, {1, 4, true, false, false}},
      {0x08, 8, {0, 0, true, false, false}},
      {0x13, 8, {6, 4, false, false, false}},
      // No colours: bold for bright; reverse on the light grounds and for the
      // coloured text on dark ones. Menu text, title, typed text, warning and
      // status bar of the programs differ from one another.
      {0x1E, 0, {-1, -1, true, false, false}},
      {0x1F, 0, {-1, -1, true, false, false}},
      {0x13, 0, {-1, -1, false, false, true}},
      {0x1C, 0, {-1, -1, true, false, true}},
      {0x2F, 0, {-1, -1, true, false, true}},
      {0x12, 0, {-1, -1, false, false, true}},
      {0x15, 0, {-1, -1, false, false, true}},
      {0x17, 0, {-1, -1, false, false, false}},
      {0x11, 0, {-1, -1, false, false, false}},
      {0x70, 0, {-1, -1, false, false, true}},
      {0x30, 0, {-1, -1, false, false, true}},
      {0x60, 0, {-1, -1, false, false, true}},
      {0x40, 0, {-1, -1, false, false, false}},
      {0x9E, 0, {-1, -1, true, true, false}},
      {0x07, 0, {-1, -1, false, false, false}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "attr 0x" << std::hex << int{c.attr} << std::dec << ", "
                                    << c.colours << " colours");
    EXPECT_EQ(styleForAttribute(c.attr, c.colours), c.style);
  }
}

TEST(TerminalTest, TheSizeMessageNamesTheTerminalsSize) {
  EXPECT_EQ(terminalTooSmallMessage(72, 20),
            "Qiv needs a terminal of at least 80 columns and 25 rows; this one has 72 x 20.");
}

TEST(TerminalTest, WithoutATerminalThereIsNoTerminalAndNoMessage) {
  const int saved = ::dup(STDIN_FILENO);
  const int null = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(saved, 0);
  ASSERT_GE(null, 0);
  ::dup2(null, STDIN_FILENO);
  std::string why = "stale";
  const auto terminal = Terminal::open(why);
  ::dup2(saved, STDIN_FILENO);
  ::close(saved);
  ::close(null);
  EXPECT_EQ(terminal, nullptr);
  EXPECT_EQ(why, "");
}

// Opens the terminal in the child and reports the refusal, if any.
int openAndReport(int fd) {
  std::string why;
  const auto terminal = Terminal::open(why);
  PtySession::report(fd, terminal ? "opened" : "refused: " + why);
  return 0;
}

TEST(TerminalPtyTest, ASmallTerminalIsRefusedBeforeAnythingIsSent) {
  struct Case {
    int columns, rows;
    const char* report;
  };
  constexpr Case kCases[] = {
      {72, 20,
       "refused: Qiv needs a terminal of at least 80 columns and 25 rows; this one has 72 x 20."},
      {80, 24,
       "refused: Qiv needs a terminal of at least 80 columns and 25 rows; this one has 80 x 24."},
      {79, 25,
       "refused: Qiv needs a terminal of at least 80 columns and 25 rows; this one has 79 x 25."},
      {80, 25, "opened"},
      {132, 50, "opened"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.columns << " x " << c.rows);
    PtySession session({c.columns, c.rows}, openAndReport);
    EXPECT_EQ(session.nextReport(), c.report);
    EXPECT_EQ(session.wait(), 0);
    if (std::string(c.report) != "opened") {
      EXPECT_EQ(session.output(), "");
    }
  }
}

// A terminal that cannot place the cursor, or one of no known type, is
// refused with a message that says why, and nothing is sent to it.
TEST(TerminalPtyTest, ATerminalThatCannotShowTheScreenIsRefused) {
  struct Case {
    const char* term;
    const char* report;
  };
  constexpr Case kCases[] = {
      {"", "refused: Qiv cannot work with this terminal: TERM is not set."},
      {"dumb", "refused: Qiv cannot work with this terminal: \"dumb\" cannot place the cursor."},
      {"no-such-terminal",
       "refused: Qiv cannot work with this terminal: its type \"no-such-terminal\" is not "
       "known."},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.term);
    PtySession session({80, 25, c.term}, openAndReport);
    EXPECT_EQ(session.nextReport(), c.report);
    EXPECT_EQ(session.wait(), 0);
    EXPECT_EQ(session.output(), "");
  }
}

// The screen that the drawing tests present: text in yellow on blue, a box
// and a form feed glyph.
void drawSample(Screen& screen) {
  screen.setAttribute(0x1E);
  screen.clearWindow();
  screen.writeAt(3, 2, "Hello");
  screen.writeAt(3, 4, "\xDA\xC4\xC4\xBF");
  screen.writeAt(3, 5, "\xB3\x0C\xFF\xB3");
  screen.writeAt(3, 6, "\xC0\xC4\xC4\xD9");
  screen.moveCursor(10, 7);
}

int drawSuspendAndEnd(int fd) {
  struct termios before {};
  ::tcgetattr(STDIN_FILENO, &before);
  {
    std::string why;
    auto terminal = Terminal::open(why);
    if (!terminal) return 2;
    Screen screen;
    screen.attach(terminal.get());
    drawSample(screen);
    screen.present();
    mark("shown");
    terminal->suspend();
    struct termios after {};
    ::tcgetattr(STDIN_FILENO, &after);
    PtySession::report(fd, after.c_lflag == before.c_lflag ? "modes back" : "modes changed");
    mark("suspended");
  }
  return 0;
}

TEST(TerminalPtyTest, TheFirstPresentPaintsWithoutClearingOrSwitchingScreens) {
  PtySession session({}, drawSuspendAndEnd);
  EXPECT_EQ(session.nextReport(), "modes back");
  ASSERT_EQ(session.wait(), 0);
  const std::string& out = session.output();
  // No alternate screen (xterm: smcup, rmcup), no window title pushed or
  // popped with them, no clear: the launcher owns the screen.
  EXPECT_EQ(out.find("\x1b[?1049"), std::string::npos);
  EXPECT_EQ(out.find("\x1b[22;0;0t"), std::string::npos);
  EXPECT_EQ(out.find("\x1b[23;0;0t"), std::string::npos);
  EXPECT_EQ(out.find("\x1b[2J"), std::string::npos);
  const std::string shown = between(out, "", "@@shown@@");
  EXPECT_NE(shown.find("Hello"), std::string::npos);
  EXPECT_NE(shown.find("\u250C\u2500\u2500\u2510"), std::string::npos);
  EXPECT_NE(shown.find("\u2502\u2640\u00A0\u2502"), std::string::npos);
  EXPECT_NE(shown.find("\x1b[33m"), std::string::npos);  // brown, made bright by bold on 8 colours
  EXPECT_NE(shown.find("\x1b[44m"), std::string::npos);  // blue ground
  // Ending a suspended terminal sends nothing more.
  EXPECT_EQ(between(out, "@@suspended@@", ""), "");
}

TEST(TerminalPtyTest, WithoutUnicodeBoxesUseTheLineDrawingSet) {
  PtySession session({80, 25, "xterm", ""}, drawSuspendAndEnd);
  ASSERT_EQ(session.wait(), 0);
  const std::string shown = between(session.output(), "", "@@shown@@");
  EXPECT_NE(shown.find("Hello"), std::string::npos);
  EXPECT_NE(shown.find("\x1b(0"), std::string::npos);  // xterm's line drawing set ...
  EXPECT_NE(shown.find("lqqk"), std::string::npos);    // ... with its corner and line letters
  EXPECT_EQ(shown.find('\xE2'), std::string::npos);    // no UTF-8
}

// Every common terminal type, in a UTF-8 locale and in the C locale, shows the
// sample: the text, and the box in Unicode or the terminal's own line drawing,
// never the question marks of a glyph it cannot show.
TEST(TerminalPtyTest, CommonTerminalsShowTheBoxInTheirOwnWay) {
  struct Case {
    const char* term;
    const char* lang;
    std::string_view topOfBox;
    // In the C locale: what switches the line-drawing set on and off.
    std::string_view lineDrawingOn, lineDrawingOff;
  };
  constexpr Case kCases[] = {
      {"xterm-256color", "C.UTF-8", "\u250C\u2500\u2500\u2510", "", ""},
      {"tmux-256color", "C.UTF-8", "\u250C\u2500\u2500\u2510", "", ""},
      {"screen", "C.UTF-8", "\u250C\u2500\u2500\u2510", "", ""},
      {"linux", "C.UTF-8", "\u250C\u2500\u2500\u2510", "", ""},
      {"vt100", "C.UTF-8", "\u250C\u2500\u2500\u2510", "", ""},
      // The C locale: the corner and line letters of the line-drawing set,
      // switched to by designating it (xterm) or shifting to it (the others).
      {"xterm-256color", "", "lqqk", "\x1b(0", "\x1b(B"},
      {"tmux-256color", "", "lqqk", "\x0e", "\x0f"},
      {"screen", "", "lqqk", "\x0e", "\x0f"},
      {"vt100", "", "lqqk", "\x0e", "\x0f"},
      {"linux", "", "lqqk", "\x0e", "\x0f"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.term << (c.lang[0] != '\0' ? " in UTF-8" : " in C"));
    PtySession session({80, 25, c.term, c.lang}, drawSuspendAndEnd);
    EXPECT_EQ(session.nextReport(), "modes back");
    ASSERT_EQ(session.wait(), 0);
    const std::string shown = between(session.output(), "", "@@shown@@");
    EXPECT_NE(shown.find("Hello"), std::string::npos);
    const std::size_t box = shown.find(c.topOfBox);
    ASSERT_NE(box, std::string::npos) << shown;
    EXPECT_EQ(shown.find("??"), std::string::npos) << shown;
    if (!c.lineDrawingOn.empty()) {
      const std::size_t on = shown.rfind(c.lineDrawingOn, box);
      const std::size_t off = shown.rfind(c.lineDrawingOff, box);
      ASSERT_NE(on, std::string::npos) << "no line drawing: " << shown;
      EXPECT_TRUE(off == std::string::npos || off < on) << "line drawing switched off: " << shown;
    }
  }
}

// Draws typed text, a warning and a status bar with NO_COLOR set.
int drawWithoutColour(int) {
  ::setenv("NO_COLOR", "1", 1);
  std::string why;
  auto terminal = Terminal::open(why);
  if (!terminal) return 2;
  Screen screen;
  screen.attach(terminal.get());
  screen.setAttribute(0x13);
  screen.writeAt(3, 2, "typed");
  screen.setAttribute(0x1C);
  screen.writeAt(3, 3, "warning");
  screen.setAttribute(0x2F);
  screen.writeAt(3, 4, "status");
  screen.present();
  mark("shown");
  return 0;
}

TEST(TerminalPtyTest, NoColourSetShowsAttributesWithoutColours) {
  PtySession session({80, 25, "xterm-256color"}, drawWithoutColour);
  ASSERT_EQ(session.wait(), 0);
  const std::string shown = between(session.output(), "", "@@shown@@");
  EXPECT_NE(shown.find("typed"), std::string::npos);
  // No colour is set: neither a foreground nor a background of any kind.
  for (const char* colour : {"\x1b[3", "\x1b[4", "\x1b[9", "\x1b[10", ";3", ";4"}) {
    SCOPED_TRACE(colour);
    for (std::size_t at = shown.find(colour); at != std::string::npos;
         at = shown.find(colour, at + 1)) {
      // "\x1b[4" may only begin a cursor or mode sequence such as "\x1b[4l".
      const std::size_t end = shown.find_first_of("ABCDEFGHJKLPSTXZhlmr", at + 2);
      ASSERT_NE(end, std::string::npos);
      EXPECT_NE(shown[end], 'm') << "a colour in " << shown.substr(at, end - at + 1);
    }
  }
  // Reverse video for the typed text; bold as well for the bright warning and
  // status bar (xterm sets them in one sequence).
  EXPECT_NE(shown.find("[0;7mtyped"), std::string::npos) << shown;
  EXPECT_NE(shown.find("[0;1;7mwarning"), std::string::npos) << shown;
  EXPECT_NE(shown.find("[0;1;7mstatus"), std::string::npos) << shown;
}

int presentSuspendResume(int) {
  std::string why;
  auto terminal = Terminal::open(why);
  if (!terminal) return 2;
  Screen screen;
  screen.attach(terminal.get());
  drawSample(screen);
  screen.present();
  screen.present();  // nothing changed: nothing to send
  mark("again");
  terminal->suspend();
  mark("suspended");
  terminal->resume();
  screen.present();
  mark("resumed");
  return 0;
}

TEST(TerminalPtyTest, AResumedTerminalIsRepaintedWhole) {
  PtySession session({}, presentSuspendResume);
  ASSERT_EQ(session.wait(), 0);
  const std::string& out = session.output();
  EXPECT_NE(between(out, "", "@@again@@").find("Hello"), std::string::npos);
  EXPECT_EQ(between(out, "@@again@@", "@@suspended@@").find("Hello"), std::string::npos);
  EXPECT_NE(between(out, "@@suspended@@", "@@resumed@@").find("Hello"), std::string::npos);
}

// Reads keys until told to stop: before each it reports "R", after it the
// key's code.
int echoKeys(int fd) {
  std::string why;
  auto terminal = Terminal::open(why);
  if (!terminal) return 2;
  installBreakHandler();
  clearBreak();
  Screen screen;
  screen.attach(terminal.get());
  screen.present();
  for (;;) {
    PtySession::report(fd, "R");
    const std::uint16_t key = terminal->readKey();
    PtySession::report(fd, hex(key));
    clearBreak();
    if (key == keys::printable('!')) return 0;
  }
}

struct KeyCase {
  const char* name;
  std::string_view bytes;
  std::uint16_t code;
};

// True once the program waits for a key with the suspend key read as a key.
bool suspendKeyOff(const PtySession& session) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (session.modes().c_cc[VSUSP] != _POSIX_VDISABLE) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

void expectKeys(const char* term, const KeyCase* cases, std::size_t count) {
  PtySession session({80, 25, term}, echoKeys);
  for (std::size_t i = 0; i < count; ++i) {
    const KeyCase& c = cases[i];
    SCOPED_TRACE(c.name);
    ASSERT_EQ(session.nextReport(), "R");
    if (!c.bytes.empty()) {
      // Into the wait first: a Ctrl-C that came before it would be the
      // caller's to see, not the wait's.
      ASSERT_TRUE(suspendKeyOff(session));
      session.send(c.bytes);
    }
    EXPECT_EQ(session.nextReport(), hex(c.code));
  }
  ASSERT_EQ(session.nextReport(), "R");
  session.send("!");
  EXPECT_EQ(session.nextReport(), hex(keys::printable('!')));
  EXPECT_EQ(session.wait(), 0);
}

TEST(TerminalPtyTest, KeysArriveAsBiosCodes) {
  // The sequences are those of xterm's terminal description in keypad mode.
  constexpr KeyCase kCases[] = {
      {"Enter", "\r", keys::kEnter},
      {"line feed", "\n", keys::kEnter},
      {"Backspace (DEL)", "\x7f", keys::kBackspace},
      {"Ctrl-H", "\x08", keys::kCtrlH},
      {"Tab", "\t", keys::kTab},
      {"Esc alone", "\x1b", keys::kEsc},
      {"Up", "\x1bOA", keys::kUp},
      {"Down", "\x1bOB", keys::kDown},
      {"Left", "\x1bOD", keys::kLeft},
      {"Right", "\x1bOC", keys::kRight},
      {"Home", "\x1bOH", keys::kHome},
      {"End", "\x1bOF", keys::kEnd},
      {"Page Up", "\x1b[5~", keys::kPageUp},
      {"Page Down", "\x1b[6~", keys::kPageDown},
      {"Insert", "\x1b[2~", keys::kInsert},
      {"Delete", "\x1b[3~", keys::kDelete},
      {"Ctrl-Left", "\x1b[1;5D", keys::kCtrlLeft},
      {"Ctrl-Right", "\x1b[1;5C", keys::kCtrlRight},
      {"Ctrl-Home", "\x1b[1;5H", keys::kCtrlHome},
      {"Ctrl-End", "\x1b[1;5F", keys::kCtrlEnd},
      {"F1", "\x1bOP", keys::kF1},
      {"F10", "\x1b[21~", 0x4400},
      {"Up in cursor mode", "\x1b[A", keys::kUp},
      {"letter", "x", 0x2D78},
      {"Ctrl-X", "\x18", 0x2D18},
      {"Ctrl-C", "\x03", keys::kCtrlC},
      {"Alt-X", "\x1bx", 0x2D00},
      {"e acute in UTF-8", "\xc3\xa9", 0x0082},
      // Keys the PC lacks: one key each with no character, and the key typed
      // after them (sent with them, empty bytes below) arrives apart.
      {"Alt-Left", "\x1b[1;3Dq", kForeignKey},
      {"the q after Alt-Left", "", 0x1071},
      {"an unknown sequence", "\x1b[99~q", kForeignKey},
      {"the q after the unknown sequence", "", 0x1071},
      {"an unknown SS3 sequence", "\x1bOzq", kForeignKey},
      {"the q after the SS3 sequence", "", 0x1071},
      {"the euro sign, outside the PC set", "\xe2\x82\xac", kForeignKey},
      {"a CJK character", "\xe4\xb8\xad", kForeignKey},
  };
  expectKeys("xterm", kCases, std::size(kCases));
}

TEST(TerminalPtyTest, CtrlArrowsWorkWhereTheDescriptionLacksThem) {
  // "screen" names no Ctrl-arrow keys, but terminals still send xterm's.
  constexpr KeyCase kCases[] = {
      {"Ctrl-Left", "\x1b[1;5D", keys::kCtrlLeft},
      {"Ctrl-Right", "\x1b[1;5C", keys::kCtrlRight},
      {"Ctrl-Home", "\x1b[1;5H", keys::kCtrlHome},
      {"Ctrl-End", "\x1b[1;5F", keys::kCtrlEnd},
      {"Home", "\x1b[1~", keys::kHome},
      {"End", "\x1b[4~", keys::kEnd},
      {"Esc alone", "\x1b", keys::kEsc},
  };
  expectKeys("screen", kCases, std::size(kCases));
}

int waitThenRead(int fd) {
  std::string why;
  auto terminal = Terminal::open(why);
  if (!terminal) return 2;
  for (int round = 0; round < 2; ++round) {
    PtySession::report(fd, terminal->keyWaiting() ? "early" : "R");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!terminal->keyWaiting() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    PtySession::report(fd, terminal->keyWaiting() ? "waiting" : "nothing");
    PtySession::report(fd, hex(terminal->readKey()));
    PtySession::report(fd, terminal->keyWaiting() ? "still waiting" : "idle");
  }
  return 0;
}

TEST(TerminalPtyTest, AKeyFoundWaitingIsKeptForTheNextRead) {
  PtySession session({}, waitThenRead);
  for (const auto& [bytes, code] : {std::pair{"a", "1E61"}, std::pair{"\x1bOA", "4800"}}) {
    SCOPED_TRACE(code);
    ASSERT_EQ(session.nextReport(), "R");
    session.send(bytes);
    EXPECT_EQ(session.nextReport(), "waiting");
    EXPECT_EQ(session.nextReport(), code);
    EXPECT_EQ(session.nextReport(), "idle");
  }
  EXPECT_EQ(session.wait(), 0);
}

int readAfterHangUp(int fd) {
  ::signal(SIGHUP, SIG_IGN);  // the reads, not the signal, must notice
  std::string why;
  auto terminal = Terminal::open(why);
  if (!terminal) return 2;
  PtySession::report(fd, "R");
  PtySession::report(fd, hex(terminal->readKey()));
  PtySession::report(fd, hex(terminal->readKey()));
  PtySession::report(fd, terminal->keyWaiting() ? "waiting" : "idle");
  return 0;
}

TEST(TerminalPtyTest, AClosedTerminalGivesEscAndNeverHangs) {
  PtySession session({}, readAfterHangUp);
  ASSERT_EQ(session.nextReport(), "R");
  session.hangUp();
  EXPECT_EQ(session.nextReport(), hex(keys::kEsc));
  EXPECT_EQ(session.nextReport(), hex(keys::kEsc));
  EXPECT_EQ(session.nextReport(), "idle");
  EXPECT_EQ(session.wait(), 0);
}

// The terminal opened on the child's terminal, with the sample shown on it.
struct ShownSample {
  std::unique_ptr<Terminal> terminal;
  Screen screen;
};

// Null when the terminal cannot be opened.
std::unique_ptr<ShownSample> showSample() {
  auto shown = std::make_unique<ShownSample>();
  std::string why;
  shown->terminal = Terminal::open(why);
  if (!shown->terminal) return nullptr;
  shown->screen.attach(shown->terminal.get());
  drawSample(shown->screen);
  shown->screen.present();
  return shown;
}

int presentThenRead(int fd) {
  const auto shown = showSample();
  if (!shown) return 2;
  PtySession::report(fd, "R");
  PtySession::report(fd, hex(shown->terminal->readKey()));
  return 0;
}

TEST(TerminalPtyTest, AResizeShowsTheSizeMessageOrRepaints) {
  PtySession session({}, presentThenRead);
  ASSERT_EQ(session.nextReport(), "R");
  ASSERT_TRUE(session.waitForOutput("Hello"));
  std::size_t from = session.output().size();
  session.resize(60, 20);
  EXPECT_TRUE(session.waitForOutput("60 x 20.", from));
  from = session.output().size();
  session.resize(100, 30);
  EXPECT_TRUE(session.waitForOutput("Hello", from));
  EXPECT_EQ(session.output().find("\x1b[?1049", from), std::string::npos);
  session.send("q");
  EXPECT_EQ(session.nextReport(), "1071");
  EXPECT_EQ(session.wait(), 0);
}

TEST(TerminalPtyTest, KeysTypedWhileTheSizeMessageShowsAreDropped) {
  PtySession session({}, presentThenRead);
  ASSERT_EQ(session.nextReport(), "R");
  ASSERT_TRUE(session.waitForOutput("Hello"));
  std::size_t from = session.output().size();
  session.resize(60, 20);
  ASSERT_TRUE(session.waitForOutput("60 x 20.", from));
  // Each key, an arrow's whole sequence included, is refused with the bell.
  for (const std::string_view key : {"q", "\x1bOB", "\r"}) {
    from = session.output().size();
    session.send(key);
    EXPECT_TRUE(session.waitForOutput("\a", from));
  }
  from = session.output().size();
  session.resize(80, 25);
  ASSERT_TRUE(session.waitForOutput("Hello", from));
  session.send("x");
  EXPECT_EQ(session.nextReport(), hex(keys::printable('x')));
  EXPECT_EQ(session.wait(), 0);
}

bool terminalIs(int columns, int rows) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    struct winsize size {};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col == columns &&
        size.ws_row == rows)
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// A program busy with work between its presents (a run in progress): it reads
// no key while the terminal is small, and only once it has grown again.
int presentThroughAShrink(int fd) {
  const auto shown = showSample();
  if (!shown) return 2;
  PtySession::report(fd, "R");
  if (!terminalIs(60, 20)) return 3;
  shown->screen.present();
  PtySession::report(fd, "small");
  if (!terminalIs(80, 25)) return 4;
  pollfd typed{STDIN_FILENO, POLLIN, 0};
  if (::poll(&typed, 1, 5000) != 1) return 5;  // the key typed blind has come
  shown->screen.present();
  PtySession::report(fd, "grown");
  PtySession::report(fd, hex(shown->terminal->readKey()));
  return 0;
}

TEST(TerminalPtyTest, KeysTypedBlindAreDroppedWhenTheTerminalGrowsAgain) {
  PtySession session({}, presentThroughAShrink);
  ASSERT_EQ(session.nextReport(), "R");
  session.resize(60, 20);
  ASSERT_EQ(session.nextReport(), "small");
  EXPECT_TRUE(session.waitForOutput("60 x 20."));
  session.send("q");
  session.resize(80, 25);
  ASSERT_EQ(session.nextReport(), "grown");
  session.send("x");
  EXPECT_EQ(session.nextReport(), hex(keys::printable('x')));
  EXPECT_EQ(session.wait(), 0);
}

// A shell with job control in miniature: it starts a launcher in a process
// group of its own, in the foreground, and the launcher starts a program
// that draws and reads keys. When the launcher stops, the shell notes the
// terminal's modes, takes the terminal back, then continues the group in the
// foreground again (fg).
int stopAndContinue(int fd) {
  ::signal(SIGTTOU, SIG_IGN);  // the shell takes the terminal back as shells do
  struct termios user {};
  ::tcgetattr(STDIN_FILENO, &user);
  const pid_t launcher = ::fork();
  if (launcher == 0) {
    ::setpgid(0, 0);
    ::signal(SIGTTOU, SIG_DFL);
    const pid_t program = ::fork();
    if (program == 0) {
      const auto shown = showSample();
      if (!shown) ::_exit(2);
      for (;;) {
        PtySession::report(fd, "R");
        const std::uint16_t key = shown->terminal->readKey();
        PtySession::report(fd, hex(key));
        if (key == keys::printable('!')) ::_exit(0);
      }
    }
    int status = 0;
    ::waitpid(program, &status, 0);
    ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 9);
  }
  ::setpgid(launcher, launcher);
  ::tcsetpgrp(STDIN_FILENO, launcher);
  int status = 0;
  if (::waitpid(launcher, &status, WUNTRACED) != launcher || !WIFSTOPPED(status)) return 3;
  ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
  struct termios stopped {};
  ::tcgetattr(STDIN_FILENO, &stopped);
  const bool same = stopped.c_lflag == user.c_lflag && stopped.c_iflag == user.c_iflag &&
                    stopped.c_oflag == user.c_oflag &&
                    std::memcmp(stopped.c_cc, user.c_cc, sizeof user.c_cc) == 0;
  PtySession::report(fd, same ? "stopped, user's modes" : "stopped, modes changed");
  mark("fg");
  ::tcsetpgrp(STDIN_FILENO, launcher);
  ::kill(-launcher, SIGCONT);
  if (::waitpid(launcher, &status, 0) != launcher) return 4;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 5;
}

TEST(TerminalPtyTest, TheSuspendKeyStopsTheGroupAndFgPaintsTheScreenAgain) {
  PtySession session({}, stopAndContinue);
  ASSERT_EQ(session.nextReport(), "R");
  ASSERT_TRUE(session.waitForOutput("Hello"));
  // A Ctrl-Z that comes while the program is busy, not yet waiting, raises
  // SIGTSTP as usual; this one comes during the wait.
  ASSERT_TRUE(suspendKeyOff(session));
  const std::size_t shown = session.output().size();
  session.send("\x1a");
  // The launcher stopped too: the shell saw it, after the program had left
  // the alternate screen and given the terminal back.
  ASSERT_EQ(session.nextReport(), "stopped, user's modes");
  ASSERT_TRUE(session.waitForOutput("@@fg@@", shown));
  const std::string leaving = between(session.output().substr(shown), "", "@@fg@@");
  EXPECT_NE(leaving.find("\x1b[?1049l"), std::string::npos);
  EXPECT_EQ(leaving.find("Hello"), std::string::npos);
  // Continued: the alternate screen again, cleared and painted whole, and
  // keys are read as before; the suspend key itself is no key.
  ASSERT_TRUE(session.waitForOutput("Hello", session.output().find("@@fg@@", shown)));
  const std::string back = between(session.output().substr(shown), "@@fg@@", "");
  EXPECT_NE(back.find("\x1b[?1049h"), std::string::npos);
  EXPECT_NE(back.find("\x1b[H\x1b[2J"), std::string::npos);
  session.send("x");
  EXPECT_EQ(session.nextReport(), hex(keys::printable('x')));
  ASSERT_EQ(session.nextReport(), "R");
  session.send("!");
  EXPECT_EQ(session.nextReport(), hex(keys::printable('!')));
  EXPECT_EQ(session.wait(), 0);
}

int ringBells(int fd) {
  std::string why;
  auto terminal = Terminal::open(why);
  if (!terminal) return 2;
  Screen screen;
  screen.attach(terminal.get());
  screen.present();
  mark("start");
  const auto start = std::chrono::steady_clock::now();
  terminal->tone(120, 90);
  terminal->tone(250, 90);
  const auto took = std::chrono::steady_clock::now() - start;
  mark("beeped");
  PtySession::report(fd, took >= std::chrono::milliseconds(180) ? "waited" : "too quick");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  terminal->tone(120, 0);
  mark("later");
  screen.bell();
  mark("bell");
  return 0;
}

TEST(TerminalPtyTest, TheTwoTonesOfAWarningRingOneBell) {
  PtySession session({}, ringBells);
  EXPECT_EQ(session.nextReport(), "waited");
  ASSERT_EQ(session.wait(), 0);
  const std::string& out = session.output();
  const auto bells = [](const std::string& s) { return std::count(s.begin(), s.end(), '\a'); };
  EXPECT_EQ(bells(between(out, "", "@@start@@")), 0);
  EXPECT_EQ(bells(between(out, "@@start@@", "@@beeped@@")), 1);
  EXPECT_EQ(bells(between(out, "@@beeped@@", "@@later@@")), 1);
  EXPECT_EQ(bells(between(out, "@@later@@", "@@bell@@")), 1);
}

int openDescriptors() {
  int open = 0;
  for (int d = 0; d < 256; ++d) open += ::fcntl(d, F_GETFD) != -1 ? 1 : 0;
  return open;
}

// Descriptors that a program started with exec would inherit.
int inheritedDescriptors() {
  int open = 0;
  for (int d = 0; d < 256; ++d) {
    const int flags = ::fcntl(d, F_GETFD);
    open += flags != -1 && (flags & FD_CLOEXEC) == 0 ? 1 : 0;
  }
  return open;
}

int restoreOnEnd(int fd) {
  struct termios before {};
  ::tcgetattr(STDIN_FILENO, &before);
  const int descriptors = openDescriptors();
  const int inherited = inheritedDescriptors();
  {
    std::string why;
    auto terminal = Terminal::open(why);
    if (!terminal) return 2;
    struct termios during {};
    ::tcgetattr(STDIN_FILENO, &during);
    PtySession::report(fd, (during.c_lflag & (ECHO | ICANON)) == 0 && (during.c_lflag & ISIG) != 0
                               ? "cbreak, no echo, signals on"
                               : "other modes");
    PtySession::report(fd, inheritedDescriptors() == inherited
                               ? "nothing more for the next program"
                               : "descriptors for the next program");
  }
  struct termios after {};
  ::tcgetattr(STDIN_FILENO, &after);
  PtySession::report(fd, after.c_lflag == before.c_lflag && after.c_iflag == before.c_iflag
                             ? "restored"
                             : "not restored");
  // The terminal's own descriptors do not outlive it.
  PtySession::report(
      fd, openDescriptors() == descriptors ? "no descriptor left" : "descriptors left open");
  return 0;
}

// A program ended by a signal while it holds the terminal: a second process on
// the same terminal opens it, draws, and is ended by `signal`; this one
// reports how it ended and whether the terminal's modes came back.
int endBySignal(int fd, int signal) {
  struct termios before {};
  if (::tcgetattr(STDIN_FILENO, &before) != 0) return 2;
  const pid_t child = ::fork();
  if (child < 0) return 2;
  if (child == 0) {
    struct rlimit noCore {};
    ::setrlimit(RLIMIT_CORE, &noCore);
    std::string why;
    auto terminal = Terminal::open(why);
    if (!terminal) ::_exit(2);
    Screen screen;
    screen.attach(terminal.get());
    drawSample(screen);
    screen.present();
    mark("drawn");
    ::raise(signal);
    ::_exit(0);  // not reached: the signal ends the program
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return 2;
  PtySession::report(fd, WIFSIGNALED(status) ? "ended by " + std::to_string(WTERMSIG(status))
                                             : "exit " + std::to_string(WEXITSTATUS(status)));
  struct termios after {};
  ::tcgetattr(STDIN_FILENO, &after);
  const bool same = after.c_lflag == before.c_lflag && after.c_iflag == before.c_iflag &&
                    after.c_oflag == before.c_oflag;
  PtySession::report(fd, same ? "modes back" : "modes changed");
  return 0;
}

TEST(TerminalPtyTest, AProgramEndedByASignalGivesTheTerminalBack) {
  for (const int signal : {SIGTERM, SIGHUP, SIGQUIT, SIGABRT}) {
    SCOPED_TRACE(::strsignal(signal));
    PtySession session({80, 25, "xterm"}, [signal](int fd) { return endBySignal(fd, signal); });
    EXPECT_EQ(session.nextReport(), "ended by " + std::to_string(signal));
    EXPECT_EQ(session.nextReport(), "modes back");
    ASSERT_EQ(session.wait(), 0);
    // After the drawing: attributes off, the cursor shown, the keypad in
    // normal mode (xterm's sgr0, cnorm and rmkx).
    const std::string after = between(session.output(), "@@drawn@@", "");
    EXPECT_NE(after.find("\x1b[m"), std::string::npos) << after;
    EXPECT_NE(after.find("\x1b[?25h"), std::string::npos) << after;
    EXPECT_NE(after.find("\x1b[?1l"), std::string::npos) << after;
  }
}

TEST(TerminalPtyTest, ModesAreSetForKeysAndRestoredAtTheEnd) {
  PtySession session({}, restoreOnEnd);
  EXPECT_EQ(session.nextReport(), "cbreak, no echo, signals on");
  EXPECT_EQ(session.nextReport(), "nothing more for the next program");
  EXPECT_EQ(session.nextReport(), "restored");
  EXPECT_EQ(session.nextReport(), "no descriptor left");
  EXPECT_EQ(session.wait(), 0);
}

}  // namespace
}  // namespace qiv::platform
