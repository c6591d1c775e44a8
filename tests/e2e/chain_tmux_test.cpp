// The whole chain in a real terminal: the launcher `qiv` in an empty folder of
// a private tmux server at 80 x 25, driven by keys as a user would: the
// notice, a preset chosen, a document selected, a run that comes back with
// "Processing completed.", the report printed to a stub spooler, browsed, and
// the quit. Screens are awaited with a deadline, never a fixed sleep.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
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
  bool alive() const { return run({"has-session", "-t", "qiv"}).exitStatus == 0; }
  void keys(const std::vector<std::string>& keys) const {
    std::vector<std::string> args = {"send-keys", "-t", "qiv"};
    args.insert(args.end(), keys.begin(), keys.end());
    run(args);
  }
  /// Types `text` as literal characters.
  void type(const std::string& text) const { run({"send-keys", "-t", "qiv", "-l", text}); }

  /// Waits until the screen shows `text`; the last screen seen goes into
  /// the failure message.
  ::testing::AssertionResult waitFor(const std::string& text, int seconds = 60) const {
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
  ::testing::AssertionResult waitForGone(const std::string& text, int seconds = 60) const {
    const auto until = Clock::now() + std::chrono::seconds(seconds);
    while (screen().find(text) != std::string::npos) {
      if (Clock::now() > until)
        return ::testing::AssertionFailure()
               << "\"" << text << "\" still shown after " << seconds << " s";
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return ::testing::AssertionSuccess();
  }
  /// Waits until the session has ended.
  bool waitForEnd(int seconds = 30) const {
    const auto until = Clock::now() + std::chrono::seconds(seconds);
    while (alive()) {
      if (Clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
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

TEST(ChainInTmux, SelectRunPrintBrowseQuit) {
  const std::string tmux = findTmux();
  if (tmux.empty()) {
    if (underCi()) FAIL() << "tmux is missing (scripts/install-deps installs it)";
    GTEST_SKIP() << "tmux is not installed, so the chain is not run in a terminal";
  }
  TempFolder work;
  const std::string folder = work.file("contracts");
  const std::string stubs = work.file("stub");
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(stubs.c_str(), 0755), 0);
  StubLp lp(stubs, StubLp::Behaviour::accept);
  const ProgramRun made = runProgram(
      builtProgram("qivdoc"),
      {std::string(QIV_SOURCE_DIR) + "/examples/supply-agreement.txt", "AGREEMENT.DOC"}, folder);
  ASSERT_EQ(made.exitStatus, 0) << made.err;

  Tmux t(tmux, work.file("tmux.sock"));
  const ProgramRun started =
      t.run({"new-session", "-d", "-s", "qiv", "-x", "80", "-y", "25", "-c", folder, "env",
             "PATH=" + stubs + ":/usr/bin:/bin", builtProgram("qiv")});
  ASSERT_EQ(started.exitStatus, 0) << started.err;

  // No settings yet: the notice, then one choice of the drafting style menu.
  ASSERT_TRUE(t.waitFor("There are no current control panel settings.  The"));
  t.keys({"x"});
  ASSERT_TRUE(t.waitFor("-DRAFTING STYLE OPTIONS-"));
  t.keys({"5"});
  ASSERT_TRUE(t.waitFor("A.  1.1(a)(i)(A)(I)"));
  t.keys({"A"});
  ASSERT_TRUE(t.waitFor("Press 'Esc' or 'q' to QUIT Qiv,"));

  t.keys({"1"});
  ASSERT_TRUE(t.waitFor("Type the document name, then"));
  t.type("AGREEMENT.DOC");
  t.keys({"Enter"});
  ASSERT_TRUE(t.waitFor("Output will be written to the file named below."));
  EXPECT_TRUE(t.waitFor("AGREEMENT.lst"));
  t.keys({"Enter"});
  ASSERT_TRUE(t.waitFor("2.  Start Cross Referencing AGREEMENT.DOC"));

  t.keys({"2"});
  ASSERT_TRUE(t.waitFor("Processing completed. The Qiv Report is in AGREEMENT.lst."));
  ASSERT_TRUE(t.waitFor("-REPORT VIEWING-"));
  const std::string report = readFile(folder + "/AGREEMENT.lst");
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
  EXPECT_FALSE(fileExists(folder + "/qiv$$ret.pam"));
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
  ASSERT_TRUE(t.waitFor("Press 'Esc' or 'q' to QUIT Qiv,"));
  EXPECT_EQ(t.screen().find("Processing completed."), std::string::npos);
  EXPECT_EQ(t.screen().find("AGREEMENT.DOC"), std::string::npos);

  t.keys({"Escape"});
  EXPECT_TRUE(t.waitForEnd()) << t.screen();
  EXPECT_TRUE(fileExists(folder + "/qiv$$$$$.pam"));
  EXPECT_FALSE(fileExists(folder + "/qiv$$ret.pam"));
}

}  // namespace
}  // namespace qiv::test
