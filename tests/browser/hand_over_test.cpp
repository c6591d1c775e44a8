// The hand-over from the front end to the browser: a Ctrl-C pressed during
// the switch reaches the browser's own handler, so the browser still hands
// back to the front end.
#include "shared/hand_over.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace qiv::shared {
namespace {

// Hands over from a child process to the browser in `bin` on A.lst in `folder`,
// with a Ctrl-C as the switch is made (where the terminal is suspended); no
// terminal. The wait status of the child.
int handOverWithCtrlC(const std::string& bin, const std::string& folder) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
    if (::chdir(folder.c_str()) != 0) ::_exit(40);
    ::signal(SIGINT, SIG_DFL);
    ::setenv("PATH", "/nowhere", 1);  // only `bin` holds the programs
    handOverToBrowser(platform::ProgramSearch{bin, ""}, "A.lst",
                      {[] { ::raise(SIGINT); }, nullptr});
    ::_exit(41);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

TEST(HandOverToBrowser, CtrlCDuringTheSwitchEndsTheBrowserThroughItsHandBack) {
  test::TempFolder root;
  test::writeFile(root.file("A.lst"), "line 1\r\nline 2\r\n");
  const std::string record = root.file("record.txt");
  test::writeFile(record, "");

  // The browser ends with status 1 (without a terminal it would otherwise
  // leave at once with 0), here where it cannot find the front end ...
  test::makeProgramFolder(root.file("alone"), {"qivovl3"}, {}, record);
  int status = handOverWithCtrlC(root.file("alone"), root.path());
  ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;

  // ... and hands back to the front end where it can.
  test::makeProgramFolder(root.file("bin"), {"qivovl3"}, {"qivovl1"}, record);
  status = handOverWithCtrlC(root.file("bin"), root.path());
  ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;  // the stub's
  EXPECT_EQ(test::readFile(record), "argv:qivovl1\nQVfe5\n");
}

}  // namespace
}  // namespace qiv::shared
