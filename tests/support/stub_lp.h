// Test support: a stub print spooler `lp` that keeps the arguments, the
// PRINTER setting and the bytes of every job it is given, and can be told to
// refuse, to stop reading early or to hang.
#pragma once

#include <string>
#include <vector>

namespace qiv::test {

class StubLp {
 public:
  enum class Behaviour {
    accept,           ///< reads the whole job, exits 0 (marks that it got there)
    refuse,           ///< reads the whole job, says "lp: Error - No default destination.", exits 1
    refuseFirst,      ///< refuses its first job as `refuse` does, accepts the later ones
    quitEarly,        ///< exits 0 without reading anything
    hang,             ///< never reads and never ends (its sleep is a child of its own)
    hangAfterReading  ///< reads the whole job, then never ends
  };
  static constexpr const char* kRefusal = "lp: Error - No default destination.";

  /// Writes the script `folder`/lp; it records into `folder` too.
  StubLp(std::string folder, Behaviour behaviour);

  const std::string& folder() const { return folder_; }
  /// How many times the stub was started.
  int runs() const;
  /// The arguments of run `n` (counted from 1), argument 0 left out.
  std::vector<std::string> arguments(int n) const;
  /// What run `n` read on its standard input.
  std::string job(int n) const;
  /// The PRINTER value that run `n` saw ("" when unset).
  std::string printer(int n) const;
  /// The process ids of run `n` and of the sleep it started (0 when none).
  int pid(int n) const;
  int childPid(int n) const;
  /// True when run `n` of an accepting stub read to the end of its input and
  /// ended by itself.
  bool endedNormally(int n) const;

 private:
  std::string file(const std::string& name, int n) const;
  std::string folder_;
};

/// True while a process of that id runs (a zombie has ended and does not
/// count; tests see their own zombies with waitpid).
bool processRunning(int pid);

}  // namespace qiv::test
