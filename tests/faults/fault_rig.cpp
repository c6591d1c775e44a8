// The fault rig and what the fault tests look at while a run goes on.
#include "tests/faults/fault_rig.h"

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "bench/backend_contract.h"
#include "tests/support/temp_folder.h"
#include "tools/document_maker.h"

namespace qiv::test {

namespace {

ProgramRig::Options interruptHeld() {
  ProgramRig::Options options;
  options.interruptHeld = true;
  return options;
}

}  // namespace

FaultRig::FaultRig() : ProgramRig(interruptHeld()) {}

long long fileOffsetIn(pid_t pid, const std::string& path) {
  const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
  DIR* dir = ::opendir(fds.c_str());
  if (dir == nullptr) return -1;
  long long offset = -1;
  while (const dirent* e = ::readdir(dir)) {
    if (e->d_name[0] == '.') continue;
    char target[4096];
    const std::string link = fds + "/" + e->d_name;
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
    if (n <= 0 || std::string(target, static_cast<std::size_t>(n)) != path) continue;
    const std::string info = readFile("/proc/" + std::to_string(pid) + "/fdinfo/" + e->d_name);
    if (info.rfind("pos:", 0) == 0) offset = std::atoll(info.c_str() + 4);
    break;
  }
  ::closedir(dir);
  return offset;
}

bool stopRun(pid_t pid) {
  if (::kill(pid, SIGSTOP) != 0) return false;
  siginfo_t info{};
  // WNOWAIT: an ended run is left for the rig to reap.
  if (::waitid(P_PID, static_cast<id_t>(pid), &info, WSTOPPED | WEXITED | WNOWAIT) != 0) {
    return false;
  }
  return info.si_code == CLD_STOPPED;
}

void continueRun(pid_t pid) { ::kill(pid, SIGCONT); }

namespace {

// All that process `pid` has read so far, from /proc/PID/io; -1 when it is
// gone.
long long bytesRead(pid_t pid) {
  const std::string io = readFile("/proc/" + std::to_string(pid) + "/io");
  const std::size_t at = io.find("rchar: ");
  return at == std::string::npos ? -1 : std::atoll(io.c_str() + at + 7);
}

// Where the run is, or an offset of -1 when it does not have the document
// open.
ReadingPlace placeOf(pid_t pid, const std::string& document, long long size) {
  ReadingPlace place;
  place.offset = fileOffsetIn(pid, document);
  if (place.offset < 0) return place;
  // Pass 2 has read the whole document once already; the settings file and
  // the program's own start read only a little besides.
  place.pass = bytesRead(pid) - place.offset > size / 2 ? 2 : 1;
  return place;
}

}  // namespace

bool stopWhenReading(pid_t pid, const std::string& document, long long size,
                     const std::function<bool(const ReadingPlace&)>& reached, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  bool opened = false;
  for (;;) {
    const ReadingPlace place = placeOf(pid, document, size);
    if (place.offset < 0) {
      if (opened || std::chrono::steady_clock::now() > deadline) return false;
    } else {
      opened = true;
      if (reached(place)) {
        if (!stopRun(pid)) return false;
        const ReadingPlace stopped = placeOf(pid, document, size);
        if (stopped.offset >= 0 && reached(stopped)) return true;
        continueRun(pid);
        return false;
      }
    }
    ::usleep(20);
  }
}

std::string completedStatus(const std::string& reportPath) {
  return reportPath + "\r\nProcessing completed.\r\r\n";
}

void writeContract(const std::string& folder, const std::string& name, double megabytes) {
  bench::ContractOptions options;
  options.textBytes = static_cast<std::uint64_t>(megabytes * (1 << 20));
  bench::ContractFacts facts;
  const std::string text = bench::makeContractText(options, facts);
  const tools::MadeDocument made =
      tools::makeDocument(text, tools::DocumentKind::Win2, tools::ParagraphMark::Cr);
  if (!made.ok()) throw std::runtime_error(made.error);
  writeFile(folder + "/" + name, made.bytes);
  bench::contractControlPanel(options, facts).save(folder + "/qiv$$$$$.pam");
}

}  // namespace qiv::test
