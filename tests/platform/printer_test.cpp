// The printer device against stub spoolers on PATH: the bytes and arguments a
// job delivers, refusals and the retry from the first byte, a missing, an early
// quitting and a hung spooler, and that no spooler process is left behind.
#include "platform/printer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "tests/support/scoped_env.h"
#include "tests/support/stub_lp.h"
#include "tests/support/temp_folder.h"

namespace qiv::platform {
namespace {

using test::StubLp;

using test::ScopedEnv;

/// Answers the device-error dialog from a list of choices and keeps what it
/// was shown.
struct ScriptedHook : DeviceErrorHook {
  std::vector<DeviceErrorChoice> answers;
  std::vector<std::string> details;
  DeviceErrorChoice deviceError(std::string_view detail) override {
    details.emplace_back(detail);
    if (answers.empty()) return DeviceErrorChoice::abandon;
    const DeviceErrorChoice next = answers.front();
    answers.erase(answers.begin());
    return next;
  }
};

/// A report-like job: every byte value, the printer marker line with ESC E,
/// a form feed, CR LF line ends; `size` bytes long.
std::string sampleJob(std::size_t size) {
  std::string job =
      "!Qv!\x1b"
      "E\r\n";
  for (int b = 0; b < 256; ++b) job += static_cast<char>(b);
  job += "\r\n\f";
  while (job.size() < size) job += "Clause " + std::to_string(job.size()) + " refers to 3.2\r\n";
  job.resize(size);
  return job;
}

/// Writes `job` in 512-byte blocks, as the front end does.
Printer::JobWriter blocksOf(const std::string& job, int* calls = nullptr) {
  return [&job, calls](PrintJob& out) {
    if (calls) ++*calls;
    for (std::size_t at = 0; at < job.size(); at += 512) {
      if (!out.write(std::string_view(job).substr(at, 512))) return false;
    }
    return true;
  };
}

/// True when this test process has no child left, zombies included.
bool noChildren() {
  int status = 0;
  return ::waitpid(-1, &status, WNOHANG) < 0 && errno == ECHILD;
}

/// Waits, up to a deadline, for a process that is not ours to be gone.
bool goneWithin(int pid, std::chrono::seconds deadline) {
  const auto until = std::chrono::steady_clock::now() + deadline;
  while (test::processRunning(pid)) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

class PrinterTest : public ::testing::Test {
 protected:
  test::TempFolder folder;
  ScopedEnv path{"PATH", folder.path() + ":/usr/bin:/bin"};
  ScriptedHook hook;
};

TEST_F(PrinterTest, JobReachesTheSpoolerUnchangedWithItsArgumentsAndSettings) {
  StubLp lp(folder.path(), StubLp::Behaviour::accept);
  ScopedEnv printer("PRINTER", "chambers-laser");
  Printer device(hook);
  // Larger than a pipe holds, so the writes have to wait for the spooler.
  const std::string job = sampleJob(200'000);
  EXPECT_EQ(device.print(blocksOf(job)), Printer::Outcome::completed);
  EXPECT_EQ(device.print(blocksOf(job)), Printer::Outcome::completed);
  ASSERT_EQ(lp.runs(), 2);
  for (int n = 1; n <= 2; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(lp.arguments(n), (std::vector<std::string>{"-s", "-o", "raw"}));
    EXPECT_EQ(lp.printer(n), "chambers-laser");
    EXPECT_TRUE(lp.job(n) == job) << "job " << n << " differs: " << lp.job(n).size() << " bytes";
    EXPECT_TRUE(lp.endedNormally(n));
  }
  EXPECT_TRUE(hook.details.empty());
  EXPECT_TRUE(noChildren());
}

TEST_F(PrinterTest, EmptyJobIsCompleted) {
  StubLp lp(folder.path(), StubLp::Behaviour::accept);
  Printer device(hook);
  EXPECT_EQ(device.print([](PrintJob&) { return true; }), Printer::Outcome::completed);
  EXPECT_EQ(lp.runs(), 1);
  EXPECT_EQ(lp.job(1), "");
}

TEST_F(PrinterTest, RefusalShowsTheSpoolersLineAndRetrySendsTheWholeJobAgain) {
  StubLp lp(folder.path(), StubLp::Behaviour::refuseFirst);
  hook.answers = {DeviceErrorChoice::retry};
  Printer device(hook);
  const std::string job = sampleJob(5000);
  int calls = 0;
  EXPECT_EQ(device.print(blocksOf(job, &calls)), Printer::Outcome::completed);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(hook.details, std::vector<std::string>{StubLp::kRefusal});
  ASSERT_EQ(lp.runs(), 2);
  EXPECT_TRUE(lp.job(1) == job);
  EXPECT_TRUE(lp.job(2) == job);
  EXPECT_TRUE(noChildren());
}

TEST_F(PrinterTest, RefusalUntilAbandoned) {
  StubLp lp(folder.path(), StubLp::Behaviour::refuse);
  hook.answers = {DeviceErrorChoice::retry, DeviceErrorChoice::retry, DeviceErrorChoice::abandon};
  Printer device(hook);
  const std::string job = sampleJob(3000);
  EXPECT_EQ(device.print(blocksOf(job)), Printer::Outcome::abandoned);
  EXPECT_EQ(lp.runs(), 3);
  EXPECT_EQ(hook.details.size(), 3u);
  EXPECT_TRUE(noChildren());
}

TEST_F(PrinterTest, MissingSpoolerIsADeviceError) {
  ScopedEnv nowhere("PATH", folder.path());  // an empty folder: no lp to start
  Printer device(hook);
  EXPECT_EQ(device.print(blocksOf(sampleJob(100))), Printer::Outcome::abandoned);
  ASSERT_EQ(hook.details.size(), 1u);
  EXPECT_EQ(hook.details[0], "lp: No such file or directory");
}

TEST_F(PrinterTest, SpoolerThatEndsWithoutReadingIsADeviceError) {
  // Whether the job fits in the pipe or not, bytes the spooler never read
  // mean the job was not taken, even though it ended with status 0.
  StubLp lp(folder.path(), StubLp::Behaviour::quitEarly);
  for (std::size_t size : {std::size_t{700}, std::size_t{300'000}}) {
    SCOPED_TRACE(size);
    ScriptedHook fresh;
    Printer device(fresh);
    EXPECT_EQ(device.print(blocksOf(sampleJob(size))), Printer::Outcome::abandoned);
    ASSERT_EQ(fresh.details.size(), 1u);
    EXPECT_EQ(fresh.details[0], "lp ended before it took the whole report");
  }
  EXPECT_TRUE(noChildren());
}

TEST_F(PrinterTest, HungSpoolerIsKilledAtTheDeadlineWithWhatItStarted) {
  struct Case {
    StubLp::Behaviour behaviour;
    std::size_t size;
    const char* detail;
  };
  const Case kCases[] = {
      // Never reads: the writes wait for room that never comes.
      {StubLp::Behaviour::hang, 300'000, "lp took no more of the report within 300 ms"},
      // Reads everything, then never ends.
      {StubLp::Behaviour::hangAfterReading, 2000, "lp did not finish within 300 ms"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.detail);
    test::TempFolder stubFolder;
    ScopedEnv stubPath("PATH", stubFolder.path() + ":/usr/bin:/bin");
    StubLp lp(stubFolder.path(), c.behaviour);
    ScriptedHook fresh;
    SpoolerCommand command;
    command.deadlineMilliseconds = 300;
    Printer device(fresh, command);
    EXPECT_EQ(device.print(blocksOf(sampleJob(c.size))), Printer::Outcome::abandoned);
    EXPECT_EQ(fresh.details, std::vector<std::string>{c.detail});
    EXPECT_TRUE(noChildren());
    EXPECT_FALSE(test::processRunning(lp.pid(1)));
    EXPECT_TRUE(goneWithin(lp.childPid(1), std::chrono::seconds(10)));
  }
}

TEST_F(PrinterTest, StoppedJobIsCancelledBeforeTheSpoolerSeesItsEnd) {
  // The writer gives up half-way: the spooler must never get an end of input,
  // or it would print half a report.
  StubLp lp(folder.path(), StubLp::Behaviour::accept);
  Printer device(hook);
  const std::string job = sampleJob(4096);
  const auto half = [&job](PrintJob& out) {
    out.write(std::string_view(job).substr(0, 2048));
    return false;
  };
  EXPECT_EQ(device.print(half), Printer::Outcome::stopped);
  EXPECT_TRUE(hook.details.empty());
  EXPECT_TRUE(noChildren());
  EXPECT_FALSE(lp.endedNormally(1));
  EXPECT_FALSE(test::processRunning(lp.pid(1)));
}

volatile sig_atomic_t interrupts = 0;
void countInterrupt(int) { interrupts = interrupts + 1; }

TEST_F(PrinterTest, CtrlCDuringAJobTakesEffectOnlyOnceTheJobIsWhole) {
  // Were Ctrl-C to end the program half-way, the spooler's input would close
  // as if the job were complete and half a report would print.
  StubLp lp(folder.path(), StubLp::Behaviour::accept);
  struct sigaction counting {};
  counting.sa_handler = countInterrupt;
  struct sigaction old {};
  ::sigaction(SIGINT, &counting, &old);
  interrupts = 0;
  const std::string job = sampleJob(100'000);
  int seenDuringJob = -1;
  {
    Printer device(hook);
    const auto interrupted = [&](PrintJob& out) {
      if (!out.write(std::string_view(job).substr(0, 50'000))) return false;
      ::kill(::getpid(), SIGINT);
      const bool rest = out.write(std::string_view(job).substr(50'000));
      seenDuringJob = interrupts;
      return rest;
    };
    EXPECT_EQ(device.print(interrupted), Printer::Outcome::completed);
  }
  const int seenAfter = interrupts;
  ::sigaction(SIGINT, &old, nullptr);
  EXPECT_EQ(seenDuringJob, 0);
  EXPECT_EQ(seenAfter, 1);
  EXPECT_TRUE(lp.job(1) == job);
}

}  // namespace
}  // namespace qiv::platform
