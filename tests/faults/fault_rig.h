// Test rig for runs of the real back end under faults: a folder with qivovl2
// and a stub qivovl1 that records each hand-over, a working folder, runs
// started in the background so that a test can act while they go on, and a
// record of every file so that a test can tell which ones a run changed.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace qiv::test {

/// How a background run ended.
struct RunEnd {
  int exitStatus = -1;  ///< the exit status, or 128 + signal
};

class FaultRig {
 public:
  FaultRig();
  FaultRig(const FaultRig&) = delete;
  FaultRig& operator=(const FaultRig&) = delete;
  ~FaultRig();

  /// The working folder: documents, settings, reports, the status file.
  const std::string& work() const { return work_; }
  std::string file(const std::string& name) const { return work_ + "/" + name; }

  /// Starts qivovl2 with `args` in the working folder, with no terminal and
  /// standard input empty; returns its process id.
  pid_t start(const std::vector<std::string>& args);
  /// Waits for the run started last (and the stub front end it became); a
  /// run still going after `seconds` is killed and reads as exit status -2.
  RunEnd wait(double seconds = 60);
  /// The process id of the run going on, or -1.
  pid_t running() const { return pid_; }
  /// Starts and waits.
  RunEnd run(const std::vector<std::string>& args, double seconds = 60);

  /// The ReturnStatusFile as it is on disk; empty when there is none.
  std::string status() const;
  bool statusWritten() const;
  /// The lines the stub front end recorded since the last call.
  std::string takeHandOvers();

  /// Name and bytes of every regular file in the working folder.
  std::map<std::string, std::string> snapshot() const;

 private:
  TempFolder root_;
  std::string bin_;
  std::string work_;
  std::string record_;
  std::size_t recordTaken_ = 0;
  pid_t pid_ = -1;
};

/// The offset of the open file `path` in process `pid`: -1 while the process
/// does not have it open (or has become another program).
long long fileOffsetIn(pid_t pid, const std::string& path);

/// What the stub front end records for one hand-over.
inline constexpr const char* kFrontEndStarted = "argv:qivovl1\nQVfe5\n";

/// The status of a completed run with `reportPath`.
std::string completedStatus(const std::string& reportPath);

/// A generated contract of about `megabytes` MB in preset A, as a document,
/// and the control panel file it is checked with, written into `folder` as
/// `name` and "qiv$$$$$.pam".
void writeContract(const std::string& folder, const std::string& name, double megabytes);

}  // namespace qiv::test
