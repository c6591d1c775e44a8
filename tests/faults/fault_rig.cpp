// The fault rig: background runs of the real back end beside a stub front end.
#include "tests/faults/fault_rig.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "bench/backend_contract.h"
#include "tests/support/run_program.h"
#include "tools/document_maker.h"

namespace qiv::test {

FaultRig::FaultRig()
    : bin_(root_.file("bin")), work_(root_.file("work")), record_(root_.file("record.txt")) {
  makeProgramFolder(bin_, {"qivovl2"}, {"qivovl1"}, record_);
  std::filesystem::create_directories(work_);
}

FaultRig::~FaultRig() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
}

pid_t FaultRig::start(const std::vector<std::string>& args) {
  const std::string program = bin_ + "/qivovl2";
  std::vector<std::string> copies = args;
  std::vector<char*> argv;
  std::string arg0 = program;
  argv.push_back(arg0.data());
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    if (::chdir(work_.c_str()) != 0) ::_exit(126);
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = ::open("/dev/null", O_WRONLY);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::setsid();  // no controlling terminal
    ::setenv("PATH", "/usr/bin:/bin", 1);
    ::unsetenv("TERM");
    // As the front end hands over: Ctrl-C held back until the back end has
    // installed its handler.
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGINT);
    ::sigprocmask(SIG_BLOCK, &held, nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  pid_ = pid;
  return pid;
}

RunEnd FaultRig::wait(double seconds) {
  RunEnd end;
  if (pid_ <= 0) return end;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) break;
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
      pid_ = -1;
      end.exitStatus = -2;
      return end;
    }
    ::usleep(500);
  }
  pid_ = -1;
  end.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return end;
}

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

RunEnd FaultRig::run(const std::vector<std::string>& args, double seconds) {
  start(args);
  return wait(seconds);
}

std::string FaultRig::status() const { return readFile(file("qiv$$ret.pam")); }
bool FaultRig::statusWritten() const { return fileExists(file("qiv$$ret.pam")); }

std::string FaultRig::takeHandOvers() {
  const std::string all = readFile(record_);
  const std::string fresh = all.size() > recordTaken_ ? all.substr(recordTaken_) : std::string();
  recordTaken_ = all.size();
  return fresh;
}

std::map<std::string, std::string> FaultRig::snapshot() const {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(work_)) {
    std::error_code e;
    if (entry.is_regular_file(e)) {
      files[entry.path().filename().string()] = readFile(entry.path().string());
    }
  }
  return files;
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
