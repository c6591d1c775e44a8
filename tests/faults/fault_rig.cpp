// The fault rig and what the fault tests look at while a run goes on.
#include "tests/faults/fault_rig.h"

#include <dirent.h>
#include <unistd.h>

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
