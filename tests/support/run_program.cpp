// Running built programs from tests.
#include "tests/support/run_program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "tests/support/temp_folder.h"

// Starts programs with posix_spawn under a fixed environment, signal state and session, and
// collects how they end. A StartedProgram owns one child process: the constructor spawns it, and
// either wait() or the destructor reaps it, with pid_ telling which is still due. runProgram()
// wraps that in one blocking call, and makeProgramFolder() prepares folders of copied programs and
// recording stubs.
extern char** environ;

namespace qiv::test {

namespace {

// The test's environment without TERM, with PATH replaced.
std::vector<std::string> childEnvironment(const std::string& path) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view entry(*e);
    // The "=" makes the whole name match, so TERMINFO stays. The old PATH is dropped so that the
    // one added below is the only one.
    if (entry.rfind("TERM=", 0) == 0 || entry.rfind("PATH=", 0) == 0) continue;
    env.emplace_back(entry);
  }
  env.push_back("PATH=" + path);
  return env;
}

// The result points into the strings of `texts`, which must stay alive and unchanged until the
// spawn is done. The null at the end marks the end of the array, as exec expects.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (std::string& t : texts) out.push_back(t.data());
  out.push_back(nullptr);
  return out;
}

// An exit with 3 gives 3; a death by SIGKILL, signal 9, gives 137.
int exitStatusOf(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The spawn's attributes and file actions, released however the start ends.
struct SpawnSetup {
  posix_spawnattr_t attr;
  posix_spawn_file_actions_t actions;
  SpawnSetup() {
    posix_spawnattr_init(&attr);
    posix_spawn_file_actions_init(&actions);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
  }
  // A copy would destroy the same attributes twice.
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
};

}  // namespace

StartedProgram::StartedProgram(const std::string& program, const std::vector<std::string>& args,
                               const StartOptions& options) {
  SpawnSetup setup;
  // The signal mask and the default action of SIGINT are set in the child
  // before it runs the program; posix_spawn returns only once the program
  // runs, so the caller cannot signal the child any earlier.
  sigset_t mask;
  // An empty mask also unblocks signals that the test process itself has blocked, which the child
  // would otherwise inherit.
  sigemptyset(&mask);
  if (options.interruptHeld) sigaddset(&mask, SIGINT);
  sigset_t defaults;
  sigemptyset(&defaults);
  // A signal ignored by the parent stays ignored across exec, so both are put back to their
  // default action.
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigmask(&setup.attr, &mask);
  posix_spawnattr_setsigdefault(&setup.attr, &defaults);
  // The mask and the default set take effect only with their flags; the third flag gives the new
  // session.
  posix_spawnattr_setflags(&setup.attr,
                           POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
  // The output files are named as the caller sees them, before the change of
  // folder.
  const std::string out = options.outFile.empty() ? "/dev/null" : options.outFile;
  const std::string err = options.errFile.empty() ? "/dev/null" : options.errFile;
  posix_spawn_file_actions_addopen(&setup.actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&setup.actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&setup.actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addchdir_np(&setup.actions, options.folder.c_str());

  std::vector<std::string> argTexts;
  argTexts.push_back(program);
  argTexts.insert(argTexts.end(), args.begin(), args.end());
  std::vector<std::string> envTexts = childEnvironment(options.path);
  std::vector<char*> argv = pointers(argTexts);
  std::vector<char*> envp = pointers(envTexts);
  pid_t pid = -1;
  // The program is executed after the change of folder, so a relative path is looked up from
  // options.folder. posix_spawn returns the error number itself.
  const int error =
      ::posix_spawn(&pid, program.c_str(), &setup.actions, &setup.attr, argv.data(), envp.data());
  if (error != 0) {
    startError_ = "cannot start " + program + ": " + std::strerror(error);
    // pid_ stays -1 and status_ stays 127, which is what wait() then returns.
    return;
  }
  pid_ = pid;
}

StartedProgram::~StartedProgram() {
  // The test matters: kill with -1 would signal every process the user may reach.
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
}

int StartedProgram::wait(double seconds) {
  // A second call returns the stored status without waiting.
  if (pid_ <= 0) return status_;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  for (;;) {
    // Asked before the deadline is looked at, so a program that has already ended gives its real
    // status even with zero seconds. A program that replaces itself by exec keeps its process id,
    // so this waits for the successor too.
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      status_ = exitStatusOf(status);
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
      status_ = -2;
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  // Once reaped, the id may be reused by another process, so the destructor must not see it.
  pid_ = -1;
  return status_;
}

std::string builtProgram(const std::string& name) { return std::string(QIV_BIN_DIR) + "/" + name; }

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& folder, const std::string& path) {
  // The output is kept outside the program's folder, where it could be taken
  // for one of the program's files.
  const TempFolder capture;
  StartOptions options;
  options.folder = folder;
  options.path = path;
  options.outFile = capture.file("stdout");
  options.errFile = capture.file("stderr");
  StartedProgram started(program, args, options);
  ProgramRun run;
  run.exitStatus = started.wait(300);
  run.out = readFile(options.outFile);
  run.err = readFile(options.errFile) + started.startError();
  return run;
}

void makeProgramFolder(const std::string& dir, const std::vector<std::string>& names,
                       const std::vector<std::string>& stubs, const std::string& record) {
  std::filesystem::create_directories(dir);
  for (const std::string& name : names) {
    // Overwriting lets a name appear twice or the folder be made again.
    std::filesystem::copy_file(builtProgram(name), dir + "/" + name,
                               std::filesystem::copy_options::overwrite_existing);
  }
  for (const std::string& name : stubs) {
    // The braces send all the echoes through one append. Started with "a b" and "c", the stub
    // qivovl1 adds the lines "argv:qivovl1", "a b" and "c"; the quoted "$@" keeps "a b" together.
    writeScript(dir + "/" + name, "#!/bin/sh\n{ echo \"argv:" + name +
                                      "\"; for a in \"$@\"; do echo \"$a\"; done; } >> '" + record +
                                      "'\nexit 0\n");
  }
}

}  // namespace qiv::test
