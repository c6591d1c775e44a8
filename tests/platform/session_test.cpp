// The session of a program: the terminal, screen and console held together,
// with and without a terminal, and the pause around a hand-over.
#include "platform/session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "tests/platform/pty_session.h"

namespace qiv::platform {
namespace {

using test::PtySession;

// A mark in the terminal's output stream between two steps of the child.
void mark(const char* text) {
  const std::string s = std::string("@@") + text + "@@";
  if (::write(STDOUT_FILENO, s.data(), s.size()) < 0) ::_exit(3);
}

std::string between(const std::string& text, const std::string& from, const std::string& to) {
  const auto a = text.find(from);
  if (a == std::string::npos) return "<no " + from + ">";
  const auto start = a + from.size();
  const auto b = to.empty() ? text.size() : text.find(to, start);
  if (b == std::string::npos) return "<no " + to + ">";
  return text.substr(start, b - start);
}

TEST(SessionTest, WithoutATerminalTheScreenIsAModelAndThereIsNoConsole) {
  // Standard input from /dev/null, as in a script.
  const int saved = ::dup(STDIN_FILENO);
  const int null = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(null, 0);
  ::dup2(null, STDIN_FILENO);
  {
    Session session;
    EXPECT_FALSE(session.hasTerminal());
    EXPECT_EQ(session.console(), nullptr);
    EXPECT_EQ(session.whyNoTerminal(), "");
    EXPECT_FALSE(session.screen().attached());
    session.screen().writeAt(3, 2, "kept");
    session.suspend();
    session.resume();
    EXPECT_FALSE(session.screen().attached());
    session.close();
    EXPECT_EQ(session.screen().textAt(3, 2, 4), "kept");
  }
  ::dup2(saved, STDIN_FILENO);
  ::close(saved);
  ::close(null);
}

bool sameModes(const termios& a) {
  termios now{};
  ::tcgetattr(STDIN_FILENO, &now);
  return now.c_lflag == a.c_lflag && now.c_iflag == a.c_iflag && now.c_oflag == a.c_oflag;
}

// Draws through the session, suspends it for a hand-over that fails, resumes
// and closes; reports the terminal modes at each step.
int handOverThatFails(int fd) {
  termios before{};
  ::tcgetattr(STDIN_FILENO, &before);
  Session session;
  if (session.console() == nullptr) return 2;
  PtySession::report(fd, sameModes(before) ? "taken: modes unchanged" : "taken: modes changed");
  Screen& screen = session.console()->screen;
  screen.writeAt(3, 2, "Hello");
  screen.present();
  mark("shown");
  session.suspend();
  PtySession::report(fd, sameModes(before) ? "suspended: modes back" : "suspended: modes changed");
  // Nothing reaches the terminal while the next program would own it.
  screen.writeAt(3, 4, "Hidden");
  screen.present();
  mark("suspended");
  session.resume();
  screen.present();
  mark("resumed");
  session.close();
  PtySession::report(fd, sameModes(before) ? "closed: modes back" : "closed: modes changed");
  PtySession::report(fd, session.console() == nullptr ? "no console" : "a console");
  return 0;
}

TEST(SessionPtyTest, TheHandOverPauseAndTheEnd) {
  PtySession session({}, handOverThatFails);
  EXPECT_EQ(session.nextReport(), "taken: modes changed");
  EXPECT_EQ(session.nextReport(), "suspended: modes back");
  EXPECT_EQ(session.nextReport(), "closed: modes back");
  EXPECT_EQ(session.nextReport(), "no console");
  ASSERT_EQ(session.wait(), 0);
  const std::string& out = session.output();
  EXPECT_NE(between(out, "", "@@shown@@").find("Hello"), std::string::npos);
  EXPECT_EQ(between(out, "@@shown@@", "@@suspended@@").find("Hidden"), std::string::npos);
  // Taken again, the screen is repainted whole, with what was drawn meanwhile.
  const std::string resumed = between(out, "@@suspended@@", "@@resumed@@");
  EXPECT_NE(resumed.find("Hello"), std::string::npos);
  EXPECT_NE(resumed.find("Hidden"), std::string::npos);
}

int reportTooSmall(int fd) {
  Session session;
  PtySession::report(fd, session.console() == nullptr ? session.whyNoTerminal() : "a console");
  return 0;
}

TEST(SessionPtyTest, ATerminalTooSmallGivesNoConsoleAndSaysWhy) {
  PtySession session({72, 20}, reportTooSmall);
  EXPECT_EQ(session.nextReport(),
            "Qiv needs a terminal of at least 80 columns and 25 rows; this one has 72 x 20.");
  EXPECT_EQ(session.wait(), 0);
}

}  // namespace
}  // namespace qiv::platform
