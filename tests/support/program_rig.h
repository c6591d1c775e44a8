// Test support: a built program run as the chain runs it, from a folder that
// holds it, any real siblings it needs and stub siblings that record how they
// were started, in a working folder of its own; in the background or to its
// end.
#pragma once

#include <sys/types.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace qiv::test {

/// What a stub front end records when the back end hands over to it.
inline constexpr const char* kFrontEndStarted = "argv:qivovl1\nQVfe5\n";

class ProgramRig {
 public:
  struct Options {
    std::string program = "qivovl2";               ///< the built program the runs start
    std::vector<std::string> siblings;             ///< other built programs beside it
    std::vector<std::string> stubs = {"qivovl1"};  ///< stub siblings beside it
    /// The working folder, made if need be and kept; empty: a folder inside
    /// the rig, removed with it.
    std::string work;
    /// SIGINT held back across each start, as the front end holds it when it
    /// hands over (see StartOptions::interruptHeld).
    bool interruptHeld = false;
  };

  /// The back end beside a stub front end.
  ProgramRig();
  explicit ProgramRig(Options options);
  ProgramRig(const ProgramRig&) = delete;
  ProgramRig& operator=(const ProgramRig&) = delete;

  /// The folder of the program and its siblings.
  const std::string& bin() const { return bin_; }
  /// The working folder: documents, settings, reports, the status file.
  const std::string& work() const { return work_; }
  /// `name` in the working folder.
  std::string file(std::string_view name) const;

  /// Starts the program with `args` in the working folder (see StartOptions:
  /// no terminal, standard input empty, PATH /usr/bin:/bin); returns its
  /// process id, or -1 when it could not start. A run still going is killed
  /// first.
  pid_t start(const std::vector<std::string>& args);
  /// Waits for the run started last, and for the sibling it became; one still
  /// going after `seconds` is killed (exit status -2). Its output is whatever
  /// the program and the sibling wrote.
  ProgramRun wait(double seconds = 60);
  /// Starts and waits.
  ProgramRun run(const std::vector<std::string>& args, double seconds = 60);
  /// The process id of the run going on, or -1.
  pid_t running() const { return started_ ? started_->pid() : -1; }

  /// The ReturnStatusFile in the working folder as it is on disk; empty when
  /// there is none.
  std::string status() const;
  bool statusWritten() const;
  /// Every line the stubs recorded, in the order they were started.
  std::string handOvers() const;
  /// The lines the stubs recorded since the last call.
  std::string takeHandOvers();
  /// Name and bytes of every regular file in the working folder.
  std::map<std::string, std::string> snapshot() const;

 private:
  Options options_;
  TempFolder root_;
  std::string bin_;
  std::string work_;
  std::string record_;
  std::size_t recordTaken_ = 0;
  std::unique_ptr<StartedProgram> started_;
};

}  // namespace qiv::test
