// Test support: running a built program in a folder, with its output captured,
// and stub siblings that record how they were started.
#pragma once

#include <string>
#include <vector>

namespace qiv::test {

struct ProgramRun {
  int exitStatus = -1;  ///< the exit status, or 128 + signal
  std::string out;      ///< standard output
  std::string err;      ///< standard error
};

/// Runs `program` with `args` (argument 0 is added) in the folder `folder`,
/// with PATH set to `path`, standard input empty. No terminal.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& folder, const std::string& path = "/usr/bin:/bin");

/// The path of a built program of the project.
std::string builtProgram(const std::string& name);

/// Makes a folder `dir` holding a copy of the built programs `names` and a
/// stub script for each name in `stubs` that appends its arguments, one per
/// line after a line "argv:", to the file `record` (and exits 0).
void makeProgramFolder(const std::string& dir, const std::vector<std::string>& names,
                       const std::vector<std::string>& stubs, const std::string& record);

}  // namespace qiv::test
