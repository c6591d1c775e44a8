// The rig of the fault tests: the real back end beside a stub front end, with
// Ctrl-C held back across each start as the front end holds it when it hands
// over; and what the tests look at while a run goes on.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

#include "tests/support/program_rig.h"

namespace qiv::test {

/// qivovl2 beside a stub qivovl1 that records each hand-over, SIGINT held
/// back across each start.
class FaultRig : public ProgramRig {
 public:
  FaultRig();
};

/// The offset of the open file `path` in process `pid`: -1 while the process
/// does not have it open (or has become another program).
long long fileOffsetIn(pid_t pid, const std::string& path);

/// Stops process `pid` (SIGSTOP) and waits until it is stopped, so that a
/// test can look at it and act on it in a state that cannot change under
/// the test, however loaded the machine; false when it ended first (it is
/// then left for the rig to reap).
bool stopRun(pid_t pid);
/// Lets a run stopped by stopRun go on.
void continueRun(pid_t pid);

/// Where a run is in its reading of a document: pass 1 or 2, and the read
/// position of its open file.
struct ReadingPlace {
  int pass = 1;
  long long offset = -1;
};

/// Follows run `pid` as it reads `document` (of `size` bytes) and stops it
/// once `reached` holds for where it is, checked again while it is stopped.
/// True when the run is then stopped there; false, with the run going on,
/// when it had passed the place by the time it stopped, when it closed the
/// document first, or when it did not open it within `seconds`. The pass is
/// told from all that the process has read, which grows by the document's
/// size with each pass.
bool stopWhenReading(pid_t pid, const std::string& document, long long size,
                     const std::function<bool(const ReadingPlace&)>& reached, double seconds = 30);

/// The status of a completed run with `reportPath`.
std::string completedStatus(const std::string& reportPath);

/// A generated contract of about `megabytes` MB in preset A, as a document,
/// and the control panel file it is checked with, written into `folder` as
/// `name` and "qiv$$$$$.pam".
void writeContract(const std::string& folder, const std::string& name, double megabytes);

}  // namespace qiv::test
