// The whole chain in a real terminal: the launcher `qiv` in a folder of a
// private tmux server at 80 x 25, driven by keys as a user would, from a shell
// script that notes the terminal's modes before and after and prints how the
// chain ended. Every end is checked to give the terminal back as it was:
// line modes, the alternate screen left, the cursor shown, the keypad in
// normal mode, no attribute left on. Screens are awaited with a deadline,
// never a fixed sleep; a failure shows the last screen seen.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/stub_lp.h"
#include "tests/support/temp_folder.h"

namespace qiv::test {
namespace {

using Clock = std::chrono::steady_clock;

bool underCi() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string(ci) == "true";
}

std::string findTmux() {
  for (const char* candidate : {"/usr/bin/tmux", "/usr/local/bin/tmux", "/bin/tmux"})
    if (::access(candidate, X_OK) == 0) return candidate;
  return {};
}

/// The process ids of the children of `pid` (empty when there are none).
std::vector<pid_t> childrenOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
  std::vector<pid_t> children;
  for (pid_t child; in >> child;) children.push_back(child);
  return children;
}

/// A tmux server of the test's own (its socket in the test's folder) with
/// one session, `qiv`, of 80 x 25.
class Tmux {
 public:
  Tmux(std::string tmux, std::string socket) : tmux_(std::move(tmux)), socket_(std::move(socket)) {}
  ~Tmux() { run({"kill-server"}); }
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  ProgramRun run(std::vector<std::string> args) const {
    args.insert(args.begin(), {"-S", socket_, "-f", "/dev/null"});
    return runProgram(tmux_, args, "/", "/usr/bin:/bin");
  }
  std::string screen() const { return run({"capture-pane", "-p", "-t", "qiv"}).out; }
  /// The screen with its attributes as escape sequences.
  std::string styledScreen() const { return run({"capture-pane", "-p", "-e", "-t", "qiv"}).out; }
  /// A tmux format variable of the pane, such as "#{alternate_on}".
  std::string pane(const std::string& format) const {
    std::string out = run({"display-message", "-p", "-t", "qiv", format}).out;
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  void keys(const std::vector<std::string>& keys) const {
    std::vector<std::string> args = {"send-keys", "-t", "qiv"};
    args.insert(args.end(), keys.begin(), keys.end());
    run(args);
  }
  /// Types `text` as literal characters.
  void type(const std::string& text) const { run({"send-keys", "-t", "qiv", "-l", text}); }
  void resize(int columns, int rows) const {
    run({"resize-window", "-t", "qiv", "-x", std::to_string(columns), "-y", std::to_string(rows)});
  }

  /// Waits until the screen shows `text`; the last screen seen goes into
  /// the failure message.
  ::testing::AssertionResult waitFor(const std::string& text, int seconds = 30) const {
    const auto until = Clock::now() + std::chrono::seconds(seconds);
    std::string shown;
    for (;;) {
      shown = screen();
      if (shown.find(text) != std::string::npos) return ::testing::AssertionSuccess();
      if (Clock::now() > until) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return ::testing::AssertionFailure()
           << "\"" << text << "\" not shown within " << seconds << " s; the screen:\n"
           << shown;
  }
  /// Waits until the screen no longer shows `text`.
  ::testing::AssertionResult waitForGone(const std::string& text, int seconds = 30) const {
    const auto until = Clock::now() + std::chrono::seconds(seconds);
    std::string shown;
    while ((shown = screen()).find(text) != std::string::npos) {
      if (Clock::now() > until)
        return ::testing::AssertionFailure()
               << "\"" << text << "\" still shown after " << seconds << " s; the screen:\n"
               << shown;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return ::testing::AssertionSuccess();
  }

 private:
  std::string tmux_;
  std::string socket_;
};

/// The last line of a report that holds text, without its line end.
std::string lastLine(const std::string& report) {
  std::string last;
  std::size_t start = 0;
  while (start < report.size()) {
    std::size_t end = report.find('\n', start);
    if (end == std::string::npos) end = report.size();
    std::string line = report.substr(start, end - start);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    const std::size_t text = line.find_first_not_of(' ');
    if (text != std::string::npos) last = line.substr(text);
    start = end + 1;
  }
  return last;
}

// Runs the launcher on the terminal between two notes of the terminal's
// modes, then says how the chain ended and stays, so the screen can be read.
// Ctrl-C is the chain's: this shell only carries on past it.
constexpr const char* kShell = R"(trap : INT
printf 'BEFORE-QIV\n'
before=$(stty -g)
"$@"
status=$?
after=$(stty -g)
if [ "$before" = "$after" ]; then modes=same; else modes=changed; fi
printf 'QIV-ENDED status=%s modes=%s\n' "$status" "$modes"
exec sleep 600
)";

// A document whose five clauses have six subclauses each and no paragraphs:
// with the preset 1.1(a)(i)(A)(I) the first pass doubts the format and asks.
std::string doubtfulDocumentText() {
  std::ostringstream text;
  for (int clause = 1; clause <= 5; ++clause) {
    text << clause << ".\tHEADING NUMBER " << clause << "\n\n";
    for (int sub = 1; sub <= 6; ++sub)
      text << clause << "." << sub << "\tThe text of clause " << clause << "." << sub
           << " says little.\n\n";
  }
  return text.str();
}

class ChainInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    tmuxPath_ = findTmux();
    if (tmuxPath_.empty()) {
      if (underCi()) FAIL() << "tmux is missing (scripts/install-deps installs it)";
      GTEST_SKIP() << "tmux is not installed, so the chain is not run in a terminal";
    }
    folder_ = work_.file("contracts");
    stubs_ = work_.file("stub");
    ASSERT_EQ(::mkdir(folder_.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(stubs_.c_str(), 0755), 0);
    writeScript(work_.file("around.sh"), std::string("#!/bin/sh\n") + kShell);
    tmux_ = std::make_unique<Tmux>(tmuxPath_, work_.file("tmux.sock"));
  }

  /// A new tmux server for the next case of a table.
  void freshServer(const std::string& name) {
    tmux_.reset();
    tmux_ = std::make_unique<Tmux>(tmuxPath_, work_.file(name + ".sock"));
  }

  /// Turns the text `source` into the document `name` in the folder.
  void makeDocument(const std::string& source, const std::string& name) {
    const ProgramRun made = runProgram(builtProgram("qivdoc"), {source, name}, folder_);
    ASSERT_EQ(made.exitStatus, 0) << made.err;
  }

  /// Starts `launcher` with `args` in the folder; `env` adds to the
  /// environment of the session (NAME=VALUE), or unsets (-uNAME, before any
  /// NAME=VALUE).
  void start(const std::string& launcher, const std::vector<std::string>& args = {},
             const std::vector<std::string>& env = {}) {
    std::vector<std::string> command = {"new-session", "-d", "-s", "qiv",   "-x", "80",
                                        "-y",          "25", "-c", folder_, "env"};
    command.insert(command.end(), env.begin(), env.end());
    command.push_back("PATH=" + stubs_ + ":/usr/bin:/bin");
    command.insert(command.end(), {"/bin/sh", work_.file("around.sh"), launcher});
    command.insert(command.end(), args.begin(), args.end());
    const ProgramRun started = tmux_->run(command);
    ASSERT_EQ(started.exitStatus, 0) << started.err;
  }

  /// The first start in an empty folder: the notice, then the drafting style
  /// menu with preset A chosen, and the main menu.
  void firstStart() {
    ASSERT_TRUE(tmux_->waitFor("There are no current control panel settings.  The"));
    tmux_->keys({"x"});
    ASSERT_TRUE(tmux_->waitFor("-DRAFTING STYLE OPTIONS-"));
    tmux_->keys({"5"});
    ASSERT_TRUE(tmux_->waitFor("A.  1.1(a)(i)(A)(I)"));
    tmux_->keys({"A"});
    ASSERT_TRUE(tmux_->waitFor(kMainMenu));
  }

  /// From the main menu: `document` selected with its proposed report,
  /// which replaces an existing one when `overwrite`.
  void selectDocument(const std::string& document, const std::string& report,
                      bool overwrite = false) {
    tmux_->keys({"1"});
    ASSERT_TRUE(tmux_->waitFor("Type the document name, then"));
    tmux_->type(document);
    tmux_->keys({"Enter"});
    ASSERT_TRUE(tmux_->waitFor("Output will be written to the file named below."));
    ASSERT_TRUE(tmux_->waitFor(report));
    tmux_->keys({"Enter"});
    if (overwrite) {
      ASSERT_TRUE(tmux_->waitFor("do you want to overwrite the existing file? [Y/N]"));
      tmux_->keys({"y"});
      ASSERT_TRUE(tmux_->waitFor("Tap any key to continue."));
      tmux_->keys({"x"});
    }
    ASSERT_TRUE(tmux_->waitFor("2.  Start Cross Referencing " + document));
  }

  /// Waits for the chain to end and checks that the terminal is as before:
  /// the exit status of the launcher is `status`. A terminal without an
  /// alternate screen (vt100) cannot show the user's screen again.
  void expectEndedAndRestored(int status, bool alternateScreen = true) {
    ASSERT_TRUE(tmux_->waitFor("QIV-ENDED", 30));
    const std::string screen = tmux_->screen();
    EXPECT_NE(screen.find("QIV-ENDED status=" + std::to_string(status) + " "), std::string::npos)
        << screen;
    EXPECT_NE(screen.find("modes=same"), std::string::npos) << "line modes not restored:\n"
                                                            << screen;
    // The user's own screen is back, with nothing of the programs on it.
    if (alternateScreen) {
      EXPECT_NE(screen.find("BEFORE-QIV"), std::string::npos) << screen;
      EXPECT_EQ(screen.find("Qiv, 2.2"), std::string::npos) << screen;
    }
    EXPECT_EQ(tmux_->pane("#{alternate_on}"), "0") << "the alternate screen was not left";
    EXPECT_EQ(tmux_->pane("#{cursor_flag}"), "1") << "the cursor is hidden";
    EXPECT_EQ(tmux_->pane("#{keypad_cursor_flag}#{keypad_flag}"), "00")
        << "the keypad is left in application mode";
    // No attribute or colour is left on: the line written after the chain is
    // plain.
    const std::string styled = tmux_->styledScreen();
    const std::size_t ended = styled.find("QIV-ENDED");
    ASSERT_NE(ended, std::string::npos);
    const std::size_t lineStart = styled.rfind('\n', ended);
    const std::size_t lineEnd = styled.find('\n', ended);
    const std::size_t from = lineStart == std::string::npos ? 0 : lineStart + 1;
    const std::string line = styled.substr(from, lineEnd - from);
    EXPECT_EQ(line.find('\x1b'), std::string::npos) << "attributes left on: " << line;
  }

  /// The program that the launcher runs now (the launcher's child).
  pid_t chainProgram() const {
    const pid_t shell = static_cast<pid_t>(std::stol(tmux_->pane("#{pane_pid}")));
    for (const pid_t launcher : childrenOf(shell))
      for (const pid_t program : childrenOf(launcher)) return program;
    return -1;
  }

  static constexpr const char* kMainMenu = "Press 'Esc' or 'q' to QUIT Qiv,";

  TempFolder work_;
  std::string tmuxPath_, folder_, stubs_;
  std::unique_ptr<Tmux> tmux_;
};

TEST_F(ChainInTmux, SelectRunPrintBrowseQuit) {
  StubLp lp(stubs_, StubLp::Behaviour::accept);
  makeDocument(std::string(QIV_SOURCE_DIR) + "/examples/supply-agreement.txt", "AGREEMENT.DOC");
  start(builtProgram("qiv"));
  Tmux& t = *tmux_;
  firstStart();
  selectDocument("AGREEMENT.DOC", "AGREEMENT.lst");

  t.keys({"2"});
  ASSERT_TRUE(t.waitFor("Processing completed. The Qiv Report is in AGREEMENT.lst."));
  ASSERT_TRUE(t.waitFor("-REPORT VIEWING-"));
  const std::string report = readFile(folder_ + "/AGREEMENT.lst");
  ASSERT_FALSE(report.empty());

  t.keys({"2"});
  ASSERT_TRUE(t.waitFor("Printing completed."));
  ASSERT_EQ(lp.runs(), 1);
  EXPECT_EQ(lp.arguments(1), (std::vector<std::string>{"-s", "-o", "raw"}));
  EXPECT_TRUE(lp.job(1) == report)
      << "the spooler got " << lp.job(1).size() << " of " << report.size() << " bytes";

  // The browser, and back to the main menu with nothing pending.
  t.keys({"1"});
  ASSERT_TRUE(t.waitFor("Qiv report file AGREEMENT.lst"));
  EXPECT_FALSE(fileExists(folder_ + "/qiv$$ret.pam"));
  t.keys({"PageDown"});
  ASSERT_TRUE(t.waitForGone("Qiv, 2.2 MSW"));
  t.keys({"End"});
  ASSERT_TRUE(t.waitFor(lastLine(report)));
  t.keys({"Home"});
  ASSERT_TRUE(t.waitFor("Qiv, 2.2 MSW"));
  t.keys({"?"});
  ASSERT_TRUE(t.waitFor("- Qiv BROWSER HELP -"));
  t.keys({"x"});
  t.keys({"q"});
  ASSERT_TRUE(t.waitFor(kMainMenu));
  EXPECT_EQ(t.screen().find("Processing completed."), std::string::npos);
  EXPECT_EQ(t.screen().find("AGREEMENT.DOC"), std::string::npos);

  // A terminal shrunk below 80 x 25 shows the size message, and the keys
  // typed at it are typed blind: the 'q' that would quit does nothing.
  // Enlarged, the menu comes back and takes keys as before.
  t.resize(70, 20);
  ASSERT_TRUE(t.waitFor("Qiv needs a terminal of at least 80 columns and 25 rows"));
  t.keys({"q"});
  t.resize(80, 25);
  ASSERT_TRUE(t.waitFor(kMainMenu));
  t.keys({"3"});
  ASSERT_TRUE(t.waitFor("-DRAFTING STYLE OPTIONS-"));
  t.keys({"Escape"});
  ASSERT_TRUE(t.waitFor(kMainMenu));

  t.keys({"Escape"});
  expectEndedAndRestored(0);
  EXPECT_TRUE(fileExists(folder_ + "/qiv$$$$$.pam"));
  EXPECT_FALSE(fileExists(folder_ + "/qiv$$ret.pam"));
}

// Ctrl-C in the back end's dialog ends the run, which hands back; Ctrl-C in
// the browser hands back too; the chain carries on each time, and a quit
// afterwards is a plain quit. Then Ctrl-C in a front-end editor ends the chain.
TEST_F(ChainInTmux, CtrlCInEachProgram) {
  writeFile(work_.file("doubtful.txt"), doubtfulDocumentText());
  makeDocument(work_.file("doubtful.txt"), "DOUBT.DOC");
  start(builtProgram("qiv"), {}, {"TERM=tmux-256color"});
  Tmux& t = *tmux_;
  firstStart();
  selectDocument("DOUBT.DOC", "DOUBT.lst");

  t.keys({"2"});
  ASSERT_TRUE(t.waitFor("Do you wish to halt Qv [Y/N]"));
  t.keys({"C-c"});
  ASSERT_TRUE(t.waitFor("User termination."));
  ASSERT_TRUE(t.waitFor("Tap any key to continue."));
  t.keys({"x"});
  ASSERT_TRUE(t.waitFor(kMainMenu));

  selectDocument("DOUBT.DOC", "DOUBT.lst", true);
  t.keys({"2"});
  ASSERT_TRUE(t.waitFor("Do you wish to halt Qv [Y/N]"));
  t.keys({"n"});
  ASSERT_TRUE(t.waitFor("Processing completed. The Qiv Report is in DOUBT.lst."));
  ASSERT_TRUE(t.waitFor("-REPORT VIEWING-"));
  t.keys({"1"});
  ASSERT_TRUE(t.waitFor("Qiv report file DOUBT.lst"));
  t.keys({"C-c"});
  ASSERT_TRUE(t.waitFor(kMainMenu));
  EXPECT_FALSE(fileExists(folder_ + "/qiv$$ret.pam"));

  t.keys({"1"});
  ASSERT_TRUE(t.waitFor("Type the document name, then"));
  t.type("HALF");
  t.keys({"C-c"});
  expectEndedAndRestored(130);
}

// Ctrl-Z under a shell with job control, at a wait of each program (the front
// end, the back end's dialog, the browser): the launcher stops with the
// program, the shell has the user's own screen back with sane modes, and fg
// draws the program's screen whole again, where it goes on taking keys.
TEST_F(ChainInTmux, CtrlZInEachProgramAndFg) {
  writeFile(work_.file("doubtful.txt"), doubtfulDocumentText());
  makeDocument(work_.file("doubtful.txt"), "DOUBT.DOC");
  const ProgramRun started =
      tmux_->run({"new-session", "-d", "-s", "qiv", "-x", "80", "-y", "25", "-c", folder_, "env",
                  "-u", "ENV", "PS1=$ ", "PATH=" + stubs_ + ":/usr/bin:/bin", "/bin/sh", "-i"});
  ASSERT_EQ(started.exitStatus, 0) << started.err;
  Tmux& t = *tmux_;
  ASSERT_TRUE(t.waitFor("$"));
  t.type("echo BEFORE-QIV; " + builtProgram("qiv"));
  t.keys({"Enter"});

  // `shown` is on the program's screen, `shellScreen` on the user's own.
  auto stopAndGoOn = [&t](const std::string& shown, const std::string& shellScreen) {
    t.keys({"C-z"});
    ASSERT_TRUE(t.waitFor("Stopped"));
    const std::string screen = t.screen();
    EXPECT_NE(screen.find(shellScreen), std::string::npos) << screen;
    EXPECT_EQ(screen.find(shown), std::string::npos) << screen;
    EXPECT_EQ(t.pane("#{alternate_on}"), "0") << "the alternate screen was not left";
    EXPECT_EQ(t.pane("#{cursor_flag}"), "1") << "the cursor is hidden";
    EXPECT_EQ(t.pane("#{keypad_cursor_flag}#{keypad_flag}"), "00");
    t.type("clear; echo SHELL-SCREEN; fg");
    t.keys({"Enter"});
    ASSERT_TRUE(t.waitFor(shown));
    EXPECT_EQ(t.screen().find("SHELL-SCREEN"), std::string::npos) << t.screen();
    EXPECT_EQ(t.pane("#{alternate_on}"), "1");
  };

  const std::string notice = "There are no current control panel settings.  The";
  ASSERT_TRUE(t.waitFor(notice));
  stopAndGoOn(notice, "BEFORE-QIV");
  t.keys({"x"});
  ASSERT_TRUE(t.waitFor("-DRAFTING STYLE OPTIONS-"));
  t.keys({"5"});
  ASSERT_TRUE(t.waitFor("A.  1.1(a)(i)(A)(I)"));
  t.keys({"A"});
  ASSERT_TRUE(t.waitFor(kMainMenu));
  selectDocument("DOUBT.DOC", "DOUBT.lst");

  t.keys({"2"});
  const std::string question = "Do you wish to halt Qv [Y/N]";
  ASSERT_TRUE(t.waitFor(question));
  stopAndGoOn(question, "SHELL-SCREEN");
  t.keys({"n"});
  ASSERT_TRUE(t.waitFor("-REPORT VIEWING-"));
  t.keys({"1"});
  const std::string status = "Qiv report file DOUBT.lst";
  ASSERT_TRUE(t.waitFor(status));
  stopAndGoOn(status, "SHELL-SCREEN");
  t.keys({"q"});
  ASSERT_TRUE(t.waitFor(kMainMenu));
  t.keys({"Escape"});
  ASSERT_TRUE(t.waitForGone(kMainMenu));
  EXPECT_EQ(t.pane("#{alternate_on}"), "0");
}

TEST_F(ChainInTmux, CtrlCAtTheFirstScreenEndsTheChain) {
  start(builtProgram("qiv"));
  ASSERT_TRUE(tmux_->waitFor("There are no current control panel settings.  The"));
  tmux_->keys({"C-c"});
  expectEndedAndRestored(130);
}

TEST_F(ChainInTmux, AfterACtrlCTheChainCarriesOnAndQuitsPlainly) {
  writeFile(work_.file("doubtful.txt"), doubtfulDocumentText());
  makeDocument(work_.file("doubtful.txt"), "DOUBT.DOC");
  start(builtProgram("qiv"));
  Tmux& t = *tmux_;
  firstStart();
  selectDocument("DOUBT.DOC", "DOUBT.lst");
  t.keys({"2"});
  ASSERT_TRUE(t.waitFor("Do you wish to halt Qv [Y/N]"));
  t.keys({"C-c"});
  ASSERT_TRUE(t.waitFor("User termination."));
  t.keys({"x"});
  ASSERT_TRUE(t.waitFor(kMainMenu));
  t.keys({"Escape"});
  expectEndedAndRestored(0);
}

// A sibling that cannot be found: the front end says so and stays; the back
// end, with no front end to hand back to, ends and its message is shown once
// the terminal is back.
TEST_F(ChainInTmux, AMissingSibling) {
  makeDocument(std::string(QIV_SOURCE_DIR) + "/examples/supply-agreement.txt", "AGREEMENT.DOC");
  const std::string noBackEnd = work_.file("no-back-end");
  makeProgramFolder(noBackEnd, {"qiv", "qivovl1", "qivovl3"}, {}, work_.file("unused"));
  start(noBackEnd + "/qiv");
  Tmux& t = *tmux_;
  firstStart();
  selectDocument("AGREEMENT.DOC", "AGREEMENT.lst");
  t.keys({"2"});
  ASSERT_TRUE(t.waitFor("** can't find Qivback executable **"));
  t.keys({"x"});
  ASSERT_TRUE(t.waitFor(kMainMenu));
  t.keys({"Escape"});
  expectEndedAndRestored(0);
}

TEST_F(ChainInTmux, NoFrontEndToHandBackTo) {
  makeDocument(std::string(QIV_SOURCE_DIR) + "/examples/supply-agreement.txt", "AGREEMENT.DOC");
  const std::string noFrontEnd = work_.file("no-front-end");
  makeProgramFolder(noFrontEnd, {"qiv", "qivovl2", "qivovl3"}, {}, work_.file("unused"));
  start(noFrontEnd + "/qiv", {"AGREEMENT.DOC", "AGREEMENT.lst"});
  expectEndedAndRestored(1);
  EXPECT_NE(tmux_->screen().find("Qivback -- can't find Qivfront executable"), std::string::npos)
      << tmux_->screen();
  // The status file stays for the next start of the front end.
  EXPECT_FALSE(readFile(folder_ + "/qiv$$ret.pam").empty());
}

// A program of the chain ended by a signal (the terminal window closed, a
// kill, a kill that cannot be caught) leaves the terminal as it was.
TEST_F(ChainInTmux, AProgramEndedByASignal) {
  struct Case {
    int signal;
    int status;
  };
  constexpr Case kCases[] = {{SIGTERM, 143}, {SIGHUP, 129}, {SIGKILL, 137}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(::strsignal(c.signal));
    freshServer("signal-" + std::to_string(c.signal));
    start(builtProgram("qiv"), {}, {"TERM=xterm-256color"});
    ASSERT_TRUE(tmux_->waitFor("There are no current control panel settings.  The"));
    const pid_t program = chainProgram();
    ASSERT_GT(program, 0);
    ASSERT_EQ(::kill(program, c.signal), 0);
    expectEndedAndRestored(c.status);
  }
}

// The chain on the terminal types a user of tmux, screen or an xterm-like
// terminal has, without colours too, in a UTF-8 locale and in the C locale:
// the menu's rule is a line (Unicode or the terminal's line drawing, which
// tmux shows as the same line), never question marks, and a typed name
// stands out from the menu text.
TEST_F(ChainInTmux, CommonTerminalTypesShowTheMenu) {
  struct Case {
    const char* term;
    const char* lang;
    const char* extra;
  };
  constexpr Case kCases[] = {
      {"TERM=screen", "LANG=C.UTF-8", "NO_COLOR="},
      {"TERM=tmux-256color", "LANG=C", "NO_COLOR="},
      {"TERM=xterm-256color", "LANG=C.UTF-8", "NO_COLOR="},
      {"TERM=vt100", "LANG=C", "NO_COLOR="},
      {"TERM=xterm-256color", "LANG=C", "NO_COLOR=1"},
  };
  int round = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.term << " " << c.lang << " " << c.extra);
    freshServer("type-" + std::to_string(++round));
    ::unlink((folder_ + "/qiv$$$$$.pam").c_str());
    start(builtProgram("qiv"), {}, {"-uLC_ALL", "-uLC_CTYPE", c.term, c.lang, c.extra});
    ASSERT_NO_FATAL_FAILURE(firstStart());
    // tmux keeps a cell of the terminal's line drawing as its letter in
    // the line-drawing set, which the capture with attributes marks with SO.
    const std::string menu = tmux_->screen();
    const std::string styledMenu = tmux_->styledScreen();
    const bool unicodeRule =
        menu.find("\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500") != std::string::npos;
    const bool lineDrawingRule = styledMenu.find("\x0eqqqqqqqq") != std::string::npos;
    EXPECT_TRUE(unicodeRule || lineDrawingRule) << styledMenu;
    EXPECT_EQ(menu.find("??"), std::string::npos) << menu;
    tmux_->keys({"1"});
    ASSERT_TRUE(tmux_->waitFor("Type the document name, then"));
    tmux_->type("TYPED");
    ASSERT_TRUE(tmux_->waitFor("TYPED"));
    // The typed text is drawn in other attributes than the prompt above it.
    const std::string styled = tmux_->styledScreen();
    const std::size_t typed = styled.find("TYPED");
    const std::size_t prompt = styled.find("Type the document name, then");
    ASSERT_NE(typed, std::string::npos);
    ASSERT_NE(prompt, std::string::npos);
    const auto styleBefore = [&styled](std::size_t at) {
      const std::size_t escape = styled.rfind('\x1b', at);
      return escape == std::string::npos ? std::string()
                                         : styled.substr(escape, styled.find('m', escape) - escape);
    };
    EXPECT_NE(styleBefore(typed), styleBefore(prompt)) << styled;
    tmux_->keys({"Escape"});
    ASSERT_TRUE(tmux_->waitFor("No file name entered."));
    tmux_->keys({"x"});
    ASSERT_TRUE(tmux_->waitFor(kMainMenu));
    tmux_->keys({"Escape"});
    expectEndedAndRestored(0, std::string(c.term) != "TERM=vt100");
  }
}

// A terminal that cannot show the screen: a message and an exit status that
// is not 0, and nothing drawn.
TEST_F(ChainInTmux, ATerminalThatCannotShowTheScreen) {
  struct Case {
    const char* env;
    const char* message;
  };
  constexpr Case kCases[] = {
      {"TERM=dumb", "qivovl1: Qiv cannot work with this terminal: \"dumb\" cannot place the"},
      {"-uTERM", "qivovl1: Qiv cannot work with this terminal: TERM is not set."},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.env);
    freshServer(c.env + 1);
    start(builtProgram("qiv"), {}, {c.env});
    ASSERT_TRUE(tmux_->waitFor("QIV-ENDED", 30));
    const std::string screen = tmux_->screen();
    EXPECT_NE(screen.find(c.message), std::string::npos) << screen;
    EXPECT_NE(screen.find("QIV-ENDED status=1 modes=same"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("Qiv, 2.2"), std::string::npos) << screen;
  }
}

}  // namespace
}  // namespace qiv::test
