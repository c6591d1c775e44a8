// Test support: starting a built program in a folder with no terminal, in the
// background or to its end, with its output captured.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace qiv::test {

struct ProgramRun {
  int exitStatus = -1;  ///< the exit status, 128 + signal, 127 when it could not start,
                        ///< -2 when it was still running at the deadline and was killed
  std::string out;      ///< standard output
  std::string err;      ///< standard error
};

/// How a program is started: always in a new session with no controlling
/// terminal, standard input empty, TERM unset, SIGINT at its default action.
struct StartOptions {
  std::string folder = ".";            ///< its working folder
  std::string path = "/usr/bin:/bin";  ///< its PATH
  std::string outFile;                 ///< receives standard output; empty: discarded
  std::string errFile;                 ///< receives standard error; empty: discarded
  /// SIGINT blocked from the program's first instruction, as a program that
  /// hands over holds Ctrl-C back across the switch: one sent before the
  /// program unblocks it stays pending until then. The mask is set by the
  /// spawn itself, so no signal can arrive between the start and the block.
  bool interruptHeld = false;
};

/// A program started in the background. Not copyable; one still running when
/// the object goes is killed and reaped.
class StartedProgram {
 public:
  /// Starts `program` (a path) with `args` (argument 0 is added). When it
  /// cannot be started, `pid()` is -1 and `wait` gives 127.
  StartedProgram(const std::string& program, const std::vector<std::string>& args,
                 const StartOptions& options);
  ~StartedProgram();
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  /// The process id while it runs (or until it is waited for); -1 after.
  pid_t pid() const { return pid_; }
  /// Why it could not be started; empty when it was.
  const std::string& startError() const { return startError_; }
  /// Waits for the program (and whatever it replaced itself with) to end and
  /// gives its exit status as ProgramRun::exitStatus says; one still running
  /// after `seconds` is killed and gives -2.
  int wait(double seconds);

 private:
  pid_t pid_ = -1;
  int status_ = 127;
  std::string startError_;
};

/// Runs `program` with `args` (argument 0 is added) in the folder `folder`,
/// with PATH set to `path`, standard input empty, no terminal; a run still
/// going after five minutes is killed.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& folder, const std::string& path = "/usr/bin:/bin");

/// The path of a built program of the project.
std::string builtProgram(const std::string& name);

/// Makes a folder `dir` holding a copy of the built programs `names` and a
/// stub script for each name in `stubs` that appends its arguments, one per
/// line after a line "argv:NAME", to the file `record` (and exits 0).
void makeProgramFolder(const std::string& dir, const std::vector<std::string>& names,
                       const std::vector<std::string>& stubs, const std::string& record);

}  // namespace qiv::test
