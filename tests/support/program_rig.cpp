// The program rig: runs of a built program beside its stub siblings.
#include "tests/support/program_rig.h"

#include <filesystem>
#include <utility>

#include "shared/return_status.h"

namespace qiv::test {

// Builds a program folder and a working folder, then drives one run at a time. start() puts the
// run in started_, killing any earlier one, and wait() collects its exit status and output and
// lets it go. The stubs append to one record file, which handOvers() reads whole and
// takeHandOvers() reads from a remembered offset.
ProgramRig::ProgramRig() : ProgramRig(Options{}) {}

ProgramRig::ProgramRig(Options options)
    : options_(std::move(options)),
      bin_(root_.file("bin")),
      work_(options_.work.empty() ? root_.file("work")
                                  : std::filesystem::absolute(options_.work).string()),
      record_(root_.file("record.txt")) {
  std::vector<std::string> programs = options_.siblings;
  programs.insert(programs.begin(), options_.program);
  makeProgramFolder(bin_, programs, options_.stubs, record_);
  std::filesystem::create_directories(work_);
}

std::string ProgramRig::file(std::string_view name) const {
  return work_ + "/" + std::string(name);
}

pid_t ProgramRig::start(const std::vector<std::string>& args) {
  // The earlier run must be gone before the new one truncates the same two output files.
  started_.reset();
  StartOptions start;
  start.folder = work_;
  // The output is kept outside the working folder, where it would show in
  // a snapshot.
  start.outFile = root_.file("stdout");
  start.errFile = root_.file("stderr");
  start.interruptHeld = options_.interruptHeld;
  started_ = std::make_unique<StartedProgram>(bin_ + "/" + options_.program, args, start);
  return started_->pid();
}

ProgramRun ProgramRig::wait(double seconds) {
  ProgramRun run;
  if (!started_) return run;
  run.exitStatus = started_->wait(seconds);
  run.out = readFile(root_.file("stdout"));
  // startError() is empty after a good start; it has to be read before the reset below destroys
  // its owner.
  run.err = readFile(root_.file("stderr")) + started_->startError();
  started_.reset();
  return run;
}

ProgramRun ProgramRig::run(const std::vector<std::string>& args, double seconds) {
  start(args);
  return wait(seconds);
}

std::string ProgramRig::status() const { return readFile(file(shared::kReturnStatusFileName)); }

bool ProgramRig::statusWritten() const { return fileExists(file(shared::kReturnStatusFileName)); }

std::string ProgramRig::handOvers() const { return readFile(record_); }

std::string ProgramRig::takeHandOvers() {
  const std::string all = readFile(record_);
  // With 20 bytes taken and 30 on record, the last 10 are returned.
  const std::string fresh = all.size() > recordTaken_ ? all.substr(recordTaken_) : std::string();
  recordTaken_ = all.size();
  return fresh;
}

std::map<std::string, std::string> ProgramRig::snapshot() const {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(work_)) {
    std::error_code e;
    if (entry.is_regular_file(e)) {
      files[entry.path().filename().string()] = readFile(entry.path().string());
    }
  }
  return files;
}

}  // namespace qiv::test
