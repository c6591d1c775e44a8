// Ctrl-C (SIGINT) during a run of the real back end: the run ends with "User
// termination.", the report keeps what was written until then, and the
// front end is started all the same.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "tests/faults/fault_rig.h"
#include "tests/support/temp_folder.h"

namespace qiv::test {
namespace {

using Clock = std::chrono::steady_clock;

// The lines of a report up to its last complete line, without the lines that
// differ from run to run (free-memory figures, the dates of page headers).
std::vector<std::string> stableLines(const std::string& report) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t end; (end = report.find("\r\n", at)) != std::string::npos; at = end + 2) {
    const std::string line = report.substr(at, end - at);
    if (line.find("free memory: ") != std::string::npos) continue;
    if (line.rfind("Qiv, 2.2   ", 0) == 0) continue;  // a page header's version line, with the date
    lines.push_back(line);
  }
  return lines;
}

// True when `partial` holds the first lines of `full`.
::testing::AssertionResult keepsTheStartOf(const std::string& partial, const std::string& full) {
  const std::vector<std::string> a = stableLines(partial);
  const std::vector<std::string> b = stableLines(full);
  if (a.size() > b.size()) return ::testing::AssertionFailure() << "the cut report is longer";
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) {
      return ::testing::AssertionFailure()
             << "line " << i << " is '" << a[i] << "', not '" << b[i] << "'";
    }
  }
  return ::testing::AssertionSuccess();
}

// The report of a run, and when (from the start) the document was opened and
// the listings began: the report passes 64 kB only once they are written, as
// the generated contract has no observations before them.
struct Calibration {
  std::string report;
  double opened = 0;
  double listings = 0;
  double total = 0;
};

constexpr long long kListingBytes = 64 * 1024;

long long sizeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

class SigintTest : public ::testing::Test {
 protected:
  void SetUp() override { writeContract(rig.work(), "CONTRACT.DOC", 1.5); }

  std::string document() const { return rig.file("CONTRACT.DOC"); }

  // Waits until the run has opened the document: from then on the Ctrl-C
  // action is installed.
  bool waitForOpen(pid_t pid) {
    for (int i = 0; i < 20000; ++i) {
      if (fileOffsetIn(pid, document()) >= 0) return true;
      ::usleep(100);
    }
    return false;
  }

  Calibration calibrate() {
    Calibration c;
    const auto start = Clock::now();
    const pid_t pid = rig.start({"CONTRACT.DOC", "CONTRACT.lst"});
    EXPECT_TRUE(waitForOpen(pid));
    c.opened = std::chrono::duration<double>(Clock::now() - start).count();
    while (sizeOf(rig.file("CONTRACT.lst")) < kListingBytes && fileOffsetIn(pid, document()) >= 0) {
      ::usleep(200);
    }
    c.listings = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_EQ(rig.wait().exitStatus, 0);
    c.total = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_EQ(rig.status(), completedStatus("CONTRACT.lst"));
    EXPECT_EQ(rig.takeHandOvers(), kFrontEndStarted);
    c.report = readFile(rig.file("CONTRACT.lst"));
    return c;
  }

  FaultRig rig;
};

TEST_F(SigintTest, AtRandomMomentsOfBothPassesTheRunEndsWithUserTermination) {
  const Calibration c = calibrate();
  ASSERT_GT(c.listings, c.opened);
  std::mt19937 random(std::random_device{}());
  // Moments between the opening of the document and the start of the
  // listings, spread over the whole of both passes.
  std::uniform_real_distribution<double> delay(0, (c.listings - c.opened) * 0.8);
  int duringPasses = 0;
  for (int i = 0; i < 10; ++i) {
    const double wait = delay(random);
    SCOPED_TRACE("signal " + std::to_string(wait) + " s after the document was opened");
    ::unlink(rig.file("qiv$$ret.pam").c_str());
    const pid_t pid = rig.start({"CONTRACT.DOC", "CONTRACT.lst"});
    ASSERT_TRUE(waitForOpen(pid));
    std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    // A run slower than the measured one may be writing its listings
    // already: that case has its own test below.
    const bool inListings = sizeOf(rig.file("CONTRACT.lst")) >= kListingBytes;
    ASSERT_EQ(::kill(pid, SIGINT), 0);
    EXPECT_EQ(rig.wait().exitStatus, 0);  // the stub front end's: the hand-over happened
    EXPECT_EQ(rig.takeHandOvers(), kFrontEndStarted);
    EXPECT_TRUE(keepsTheStartOf(readFile(rig.file("CONTRACT.lst")), c.report));
    if (inListings) continue;
    ++duringPasses;
    EXPECT_EQ(rig.status(), "User termination.");
  }
  EXPECT_GT(duringPasses, 5);
}

TEST_F(SigintTest, WhileTheListingsAreWrittenTheRunEndsWithUserTermination) {
  const Calibration c = calibrate();
  const pid_t pid = rig.start({"CONTRACT.DOC", "CONTRACT.lst"});
  ASSERT_TRUE(waitForOpen(pid));
  while (sizeOf(rig.file("CONTRACT.lst")) < kListingBytes) {
    ASSERT_GE(fileOffsetIn(pid, document()), 0) << "the run ended before its listings";
    ::usleep(200);
  }
  ASSERT_EQ(::kill(pid, SIGINT), 0);
  EXPECT_EQ(rig.wait().exitStatus, 0);
  EXPECT_EQ(rig.takeHandOvers(), kFrontEndStarted);
  const std::string report = readFile(rig.file("CONTRACT.lst"));
  EXPECT_TRUE(keepsTheStartOf(report, c.report));
  EXPECT_EQ(rig.status(), "User termination.");
  EXPECT_LT(report.size(), c.report.size());
}

TEST_F(SigintTest, RightAfterTheStartTheRunEndsWithUserTermination) {
  // Ctrl-C pressed as the front end hands over: the signal arrives before the
  // run has got far, even before the back end's main (the rig holds it back
  // across the switch as the front end does).
  rig.start({"CONTRACT.DOC", "CONTRACT.lst"});
  ::usleep(500);
  ASSERT_EQ(::kill(rig.running(), SIGINT), 0);
  const ProgramRun end = rig.wait();
  EXPECT_EQ(end.exitStatus, 0);
  EXPECT_EQ(rig.status(), "User termination.");
  EXPECT_EQ(rig.takeHandOvers(), kFrontEndStarted);
}

}  // namespace
}  // namespace qiv::test
