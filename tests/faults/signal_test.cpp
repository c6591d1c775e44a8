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

#include "tests/faults/fault_rig.h"
#include "tests/support/temp_folder.h"

namespace qiv::test {
namespace {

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

// The report passes 64 kB only once the listings are written, as the
// generated contract has no observations before them.
constexpr long long kListingBytes = 64 * 1024;

long long sizeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

class SigintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    writeContract(rig.work(), "CONTRACT.DOC", 1.5);
    size = sizeOf(document());
  }

  std::string document() const { return rig.file("CONTRACT.DOC"); }

  // Waits until the run has opened the document.
  bool waitForOpen(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (fileOffsetIn(pid, document()) < 0) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      ::usleep(100);
    }
    return true;
  }

  // The report of a whole run.
  std::string fullReport() {
    EXPECT_EQ(rig.run({"CONTRACT.DOC", "CONTRACT.lst"}).exitStatus, 0);
    EXPECT_EQ(rig.status(), completedStatus("CONTRACT.lst"));
    EXPECT_EQ(rig.takeHandOvers(), kFrontEndStarted);
    return readFile(rig.file("CONTRACT.lst"));
  }

  FaultRig rig;
  long long size = 0;
};

TEST_F(SigintTest, AtRandomMomentsOfBothPassesTheRunEndsWithUserTermination) {
  const std::string full = fullReport();
  std::mt19937 random(std::random_device{}());
  // Places spread over the whole of both passes: 0 to 1 is pass 1, 1 to 1.8
  // the first four fifths of pass 2. The run is stopped there, so that the
  // signal arrives in the place seen, however loaded the machine.
  std::uniform_real_distribution<double> spread(0, 1.8);
  int duringPasses = 0;
  for (int i = 0; i < 10; ++i) {
    const double where = spread(random);
    const int pass = where < 1 ? 1 : 2;
    const auto offset = static_cast<long long>((where - (pass - 1)) * static_cast<double>(size));
    SCOPED_TRACE("signal in pass " + std::to_string(pass) + " at byte " + std::to_string(offset));
    ::unlink(rig.file("qiv$$ret.pam").c_str());
    const pid_t pid = rig.start({"CONTRACT.DOC", "CONTRACT.lst"});
    const bool stopped = stopWhenReading(pid, document(), size, [&](const ReadingPlace& place) {
      return place.pass > pass || (place.pass == pass && place.offset >= offset);
    });
    // A run seen past its passes, already writing its listings, is let go:
    // that case has its own test below.
    const bool inPasses = stopped && sizeOf(rig.file("CONTRACT.lst")) < kListingBytes;
    if (inPasses) {
      ASSERT_EQ(::kill(pid, SIGINT), 0);
    }
    if (stopped) continueRun(pid);
    EXPECT_EQ(rig.wait().exitStatus, 0);  // the stub front end's: the hand-over happened
    EXPECT_EQ(rig.takeHandOvers(), kFrontEndStarted);
    EXPECT_TRUE(keepsTheStartOf(readFile(rig.file("CONTRACT.lst")), full));
    if (!inPasses) continue;
    ++duringPasses;
    EXPECT_EQ(rig.status(), "User termination.");
  }
  EXPECT_GT(duringPasses, 5);
}

TEST_F(SigintTest, WhileTheListingsAreWrittenTheRunEndsWithUserTermination) {
  const std::string full = fullReport();
  // The run is stopped once its listings have begun; one that a loaded
  // machine lets finish before it is stopped is run again.
  bool caught = false;
  for (int attempt = 0; attempt < 5 && !caught; ++attempt) {
    ::unlink(rig.file("qiv$$ret.pam").c_str());
    const pid_t pid = rig.start({"CONTRACT.DOC", "CONTRACT.lst"});
    ASSERT_TRUE(waitForOpen(pid)) << "the run did not open the document";
    for (;;) {
      const bool open = fileOffsetIn(pid, document()) >= 0;
      if (sizeOf(rig.file("CONTRACT.lst")) >= kListingBytes) break;
      ASSERT_TRUE(open) << "the run ended before its listings";
      ::usleep(200);
    }
    // Stopped with no status written, the run has not ended yet.
    caught = stopRun(pid) && !rig.statusWritten();
    if (caught) {
      ASSERT_EQ(::kill(pid, SIGINT), 0);
    }
    continueRun(pid);
    EXPECT_EQ(rig.wait().exitStatus, 0);
    EXPECT_EQ(rig.takeHandOvers(), kFrontEndStarted);
  }
  ASSERT_TRUE(caught) << "no run was seen writing its listings";
  const std::string report = readFile(rig.file("CONTRACT.lst"));
  EXPECT_TRUE(keepsTheStartOf(report, full));
  EXPECT_EQ(rig.status(), "User termination.");
  EXPECT_LT(report.size(), full.size());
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
