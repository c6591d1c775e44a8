// Finding and starting a sibling program: its own folder, then PATH, never the
// current folder; and what happens around the switch.
#include "platform/process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "tests/support/temp_folder.h"

namespace qiv::platform {
namespace {

using test::readFile;
using test::TempFolder;
using test::writeFile;
using test::writeScript;

// Each test puts copies only into some of these folders, so the path that find returns shows which
// folder won and which were passed over.
class ProgramSearchTest : public testing::Test {
 protected:
  // Empty folders a, b, c, own and cwd in a temporary folder.
  void SetUp() override {
    for (const char* name : {"a", "b", "c", "own", "cwd"}) ::mkdir(folder.file(name).c_str(), 0755);
  }
  std::string dir(const char* name) const { return folder.file(name); }
  void program(const char* dirName, const char* name = "qivovl1") const {
    writeScript(dir(dirName) + "/" + name, "#!/bin/sh\nexit 0\n");
  }
  TempFolder folder;
};

TEST_F(ProgramSearchTest, OwnFolderComesBeforePath) {
  program("own");
  program("a");
  EXPECT_EQ((ProgramSearch{dir("own"), dir("a")}.find("qivovl1")), dir("own") + "/qivovl1");
  // Without a copy in its own folder the program is taken from PATH.
  EXPECT_EQ((ProgramSearch{dir("b"), dir("a")}.find("qivovl1")), dir("a") + "/qivovl1");
  EXPECT_EQ((ProgramSearch{"", dir("a")}.find("qivovl1")), dir("a") + "/qivovl1");
}

TEST_F(ProgramSearchTest, PathFoldersAreSearchedInOrder) {
  program("b");
  program("c");
  const std::string path = dir("a") + ":" + dir("b") + ":" + dir("c");
  EXPECT_EQ((ProgramSearch{"", path}.find("qivovl1")), dir("b") + "/qivovl1");
  EXPECT_EQ((ProgramSearch{"", dir("c") + ":" + dir("b")}.find("qivovl1")), dir("c") + "/qivovl1");
}

TEST_F(ProgramSearchTest, TheCurrentFolderIsNeverSearched) {
  // This copy is the bait: a lookup that resolved an empty or relative entry against the current
  // folder would return a path instead of an empty string.
  program("cwd");
  program("c");
  char saved[PATH_MAX];
  ASSERT_NE(::getcwd(saved, sizeof saved), nullptr);
  ASSERT_EQ(::chdir(dir("cwd").c_str()), 0);
  struct Case {
    const char* name;
    std::string path;
  };
  // Folders a and b hold no copy, so they can't cause a hit. From inside cwd, ../cwd leads back to
  // the bait.
  const Case kCases[] = {
      {"empty PATH", ""},
      {"empty entry first", ":" + dir("a")},
      {"empty entry in the middle", dir("a") + "::" + dir("b")},
      {"empty entry last", dir("a") + ":"},
      {"dot", "."},
      {"relative folder", "../cwd"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ((ProgramSearch{"", c.path}.find("qivovl1")), "");
    // A real folder after such entries is still found.
    EXPECT_EQ((ProgramSearch{"", c.path + ":" + dir("c")}.find("qivovl1")), dir("c") + "/qivovl1");
  }
  // The current folder belongs to the whole process, so later tests would otherwise start inside a
  // temporary folder.
  ASSERT_EQ(::chdir(saved), 0);
}

// Folders usually carry the execute bit as search permission, so checking that bit alone would
// accept the folder in a. Without b in PATH no candidate is left and the result is empty.
TEST_F(ProgramSearchTest, NonExecutablesAndFoldersOfThatNameAreSkipped) {
  writeFile(dir("own") + "/qivovl1", "#!/bin/sh\n");  // not executable
  ::mkdir((dir("a") + "/qivovl1").c_str(), 0755);     // a folder
  program("b");
  EXPECT_EQ((ProgramSearch{dir("own"), dir("a") + ":" + dir("b")}.find("qivovl1")),
            dir("b") + "/qivovl1");
  EXPECT_EQ((ProgramSearch{dir("own"), dir("a")}.find("qivovl1")), "");
}

// The file x exists in a, and a joined with ../a/x would lead to it, so the empty results come
// from the form of the name, not from a missing file.
TEST_F(ProgramSearchTest, NamesWithAFolderAreRefused) {
  program("a");
  program("a", "x");
  EXPECT_EQ((ProgramSearch{dir("a"), dir("a")}.find("../a/x")), "");
  EXPECT_EQ((ProgramSearch{dir("a"), dir("a")}.find(dir("a") + "/x")), "");
  EXPECT_EQ((ProgramSearch{dir("a"), dir("a")}.find("")), "");
}

TEST(ProgramSearchEnvironmentTest, OwnFolderIsTheRunningProgramsFolder) {
  char exe[PATH_MAX];
  // readlink adds no terminating null, so the string is built from the returned length.
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  ASSERT_GT(n, 0);
  std::string self(exe, static_cast<std::size_t>(n));
  const ProgramSearch search = ProgramSearch::fromEnvironment("ignored");
  EXPECT_EQ(search.ownFolder, self.substr(0, self.rfind('/')));
  const char* path = std::getenv("PATH");
  EXPECT_EQ(search.path, path != nullptr ? path : "");
}

// Runs executeProgram in a child process, which records in `log` which of the
// hooks ran; returns the child's exit status.
int runExecute(const ProgramSearch& search, const std::string& name, const std::string& log) {
  // A successful switch does not return, so it has to happen in a child or the test program itself
  // would be replaced. Status 42 means that executeProgram came back, -1 that the child did not
  // exit normally.
  const pid_t pid = ::fork();
  if (pid == 0) {
    executeProgram(
        search, name, {name, "first arg", "QVfe5"},
        [&log] { writeFile(log, readFile(log) + "before\n"); },
        [&log] { writeFile(log, readFile(log) + "after failure\n"); });
    ::_exit(42);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ExecuteProgramTest, ReplacesTheProgramWithItsArguments) {
  TempFolder folder;
  const std::string log = folder.file("log");
  // The first of the three list elements is the program's own name, which "$@" leaves out, so the
  // log gets two arg lines. Status 7 is the script's own, distinct from 42.
  writeScript(folder.file("qivovl2"),
              "#!/bin/sh\nfor a in \"$@\"; do echo \"arg:$a\" >> " + log + "; done\nexit 7\n");
  EXPECT_EQ(runExecute({folder.path(), ""}, "qivovl2", log), 7);
  EXPECT_EQ(readFile(log), "before\narg:first arg\narg:QVfe5\n");
}

TEST(ExecuteProgramTest, AMissingProgramRunsNeitherHook) {
  TempFolder folder;
  const std::string log = folder.file("log");
  EXPECT_EQ(runExecute({folder.path(), ""}, "qivovl3", log), 42);
  EXPECT_EQ(readFile(log), "");
}

// The file is executable, so the search accepts it and the first hook runs before the system
// refuses the format. The literal is split after \x7f because the E would otherwise be read as
// another hex digit; 12 is that byte plus 11 of text.
TEST(ExecuteProgramTest, AFailedSwitchRunsTheFailureHook) {
  TempFolder folder;
  const std::string log = folder.file("log");
  // Executable, but no format the system can start.
  writeFile(folder.file("qivovl1"), std::string("\x7f"
                                                "ELF garbage",
                                                12));
  ::chmod(folder.file("qivovl1").c_str(), 0755);
  EXPECT_EQ(runExecute({folder.path(), ""}, "qivovl1", log), 42);
  EXPECT_EQ(readFile(log), "before\nafter failure\n");
}

}  // namespace
}  // namespace qiv::platform
