// Running built programs from tests.
#include "tests/support/run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/temp_folder.h"

extern char** environ;

namespace qiv::test {

std::string builtProgram(const std::string& name) { return std::string(QIV_BIN_DIR) + "/" + name; }

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& folder, const std::string& path) {
  ProgramRun run;
  const std::string outFile = folder + "/.stdout";
  const std::string errFile = folder + "/.stderr";
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    // No terminal: a new session has no controlling terminal.
    ::setsid();
    ::setenv("PATH", path.c_str(), 1);
    ::unsetenv("TERM");
    std::vector<char*> argv;
    std::string arg0 = program;
    argv.push_back(arg0.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = readFile(outFile);
  run.err = readFile(errFile);
  std::filesystem::remove(outFile);
  std::filesystem::remove(errFile);
  return run;
}

void makeProgramFolder(const std::string& dir, const std::vector<std::string>& names,
                       const std::vector<std::string>& stubs, const std::string& record) {
  std::filesystem::create_directories(dir);
  for (const std::string& name : names) {
    std::filesystem::copy_file(builtProgram(name), dir + "/" + name,
                               std::filesystem::copy_options::overwrite_existing);
  }
  for (const std::string& name : stubs) {
    writeScript(dir + "/" + name, "#!/bin/sh\n{ echo \"argv:" + name +
                                      "\"; for a in \"$@\"; do echo \"$a\"; done; } >> '" + record +
                                      "'\nexit 0\n");
  }
}

}  // namespace qiv::test
