// The rig of the fault tests: the real back end beside a stub front end, with
// Ctrl-C held back across each start as the front end holds it when it hands
// over; and what the tests look at while a run goes on.
#pragma once

#include <sys/types.h>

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

/// The status of a completed run with `reportPath`.
std::string completedStatus(const std::string& reportPath);

/// A generated contract of about `megabytes` MB in preset A, as a document,
/// and the control panel file it is checked with, written into `folder` as
/// `name` and "qiv$$$$$.pam".
void writeContract(const std::string& folder, const std::string& name, double megabytes);

}  // namespace qiv::test
