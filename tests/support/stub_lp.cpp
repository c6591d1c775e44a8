// The stub print spooler: a shell script whose records tests read back.
#include "tests/support/stub_lp.h"

#include <signal.h>

#include <cerrno>
#include <sstream>

#include "tests/support/temp_folder.h"

namespace qiv::test {

namespace {

// Writes a shell script named lp whose runs leave numbered records in the stub's folder, and reads
// those records back. The constructor joins a common head, which counts the run and notes its
// process id, printer and arguments, to the ending that fits the behaviour. The accessors read the
// files afresh at each call, so a record not yet written comes back as an empty string, 0 or
// false.
std::string body(StubLp::Behaviour behaviour) {
  const std::string refuse = std::string("echo '") + StubLp::kRefusal + "' >&2; exit 1";
  switch (behaviour) {
    case StubLp::Behaviour::accept:
      // The "ended" mark is written only after cat has met the end of the input.
      return "cat > \"$d/job-$n\"\n: > \"$d/ended-$n\"\nexit 0\n";
    case StubLp::Behaviour::refuse:
      return "cat > \"$d/job-$n\"\n" + refuse + "\n";
    case StubLp::Behaviour::refuseFirst:
      return "cat > \"$d/job-$n\"\nif [ \"$n\" -eq 1 ]; then " + refuse + "; fi\nexit 0\n";
    case StubLp::Behaviour::quitEarly:
      return "exit 0\n";
    case StubLp::Behaviour::hang:
      return "sleep 1000 &\necho $! > \"$d/child-$n\"\nwait\n";
    case StubLp::Behaviour::hangAfterReading:
      return "cat > \"$d/job-$n\"\nsleep 1000 &\necho $! > \"$d/child-$n\"\nwait\n";
  }
  return {};
}

// A missing or empty file leaves the 0 in place.
int readNumber(const std::string& path) {
  std::istringstream in(readFile(path));
  int value = 0;
  in >> value;
  return value;
}

}  // namespace

// The folder is put between single quotes in the script, so its path must not contain one.
StubLp::StubLp(std::string folder, Behaviour behaviour) : folder_(std::move(folder)) {
  // The stub is found on the caller's PATH; its own tools are the system's,
  // whatever that PATH holds.
  const std::string head = "#!/bin/sh\nPATH=/usr/bin:/bin\nd='" + folder_ + "'\n";
  // The first run finds no "runs" file, takes 0 and becomes run 1.
  writeScript(folder_ + "/lp",
              head +
                  "n=$(( $(cat \"$d/runs\" 2>/dev/null || echo 0) + 1 ))\n"
                  "echo \"$n\" > \"$d/runs\"\n"
                  "echo $$ > \"$d/pid-$n\"\n"
                  "printf '%s' \"${PRINTER-}\" > \"$d/printer-$n\"\n"
                  ": > \"$d/args-$n\"\n"
                  "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$d/args-$n\"; done\n" +
                  body(behaviour));
}

std::string StubLp::file(const std::string& name, int n) const {
  return folder_ + "/" + name + "-" + std::to_string(n);
}

int StubLp::runs() const { return readNumber(folder_ + "/runs"); }

// The stub writes one argument a line, so an empty argument is kept, but one with a newline inside
// comes back as two.
std::vector<std::string> StubLp::arguments(int n) const {
  std::vector<std::string> args;
  std::istringstream in(readFile(file("args", n)));
  for (std::string line; std::getline(in, line);) args.push_back(line);
  return args;
}

std::string StubLp::job(int n) const { return readFile(file("job", n)); }
std::string StubLp::printer(int n) const { return readFile(file("printer", n)); }
int StubLp::pid(int n) const { return readNumber(file("pid", n)); }
int StubLp::childPid(int n) const { return readNumber(file("child", n)); }
bool StubLp::endedNormally(int n) const { return fileExists(file("ended", n)); }

bool processRunning(int pid) {
  // Signal 0 only asks whether the process exists, and EPERM means that it does but belongs to
  // someone else. Ids of 0 and below would address process groups.
  if (pid <= 0 || (::kill(pid, 0) != 0 && errno != EPERM)) return false;
  // A zombie has ended; whoever its parent is now reaps it in its own time.
  const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
  // The line reads like "12 (name) Z 1": the name may itself hold a ")", so the last one is
  // sought, and the state letter stands two places after it.
  const auto close = stat.rfind(')');
  return close == std::string::npos || close + 2 >= stat.size() || stat[close + 2] != 'Z';
}

}  // namespace qiv::test
