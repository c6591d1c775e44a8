// A document that changes under a run: removed or replaced by another file
// while pass 1 reads it (the open file still holds the bytes the run began
// with, so the run completes as on the document unchanged), or cut short in
// place, during pass 1 or pass 2 (pass 2 could not see the bytes pass 1
// saw, so the run ends with "can't restart for pass 2").
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "tests/faults/fault_rig.h"
#include "tests/support/temp_folder.h"

namespace qiv::test {
namespace {

// The report without the lines that differ from run to run.
std::string stable(const std::string& report) {
  std::string out;
  std::size_t at = 0;
  for (std::size_t end; (end = report.find("\r\n", at)) != std::string::npos; at = end + 2) {
    const std::string line = report.substr(at, end - at);
    if (line.find("free memory: ") != std::string::npos) continue;
    if (line.rfind("Qiv, 2.2   ", 0) == 0) continue;
    out += line + "\n";
  }
  return out;
}

class DocumentChangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    writeContract(rig.work(), "CONTRACT.DOC", 2);
    document = rig.file("CONTRACT.DOC");
    size = static_cast<long long>(readFile(document).size());
  }

  // Starts a run and stops it once its pass 1 has read past `fraction` of
  // the document. A run that a loaded machine lets through pass 1 unseen is
  // run again; false when no run was caught.
  bool startAndStopInPass1(double fraction) {
    for (int attempt = 0; attempt < 5; ++attempt) {
      const pid_t pid = rig.start({"CONTRACT.DOC", "CONTRACT.lst"});
      if (stopWhenReading(pid, document, size, [&](const ReadingPlace& place) {
            return place.pass == 1 && place.offset >= static_cast<long long>(size * fraction) &&
                   place.offset < size;
          })) {
        return true;
      }
      rig.wait();
      rig.takeHandOvers();
    }
    return false;
  }

  FaultRig rig;
  std::string document;
  long long size = 0;
};

TEST_F(DocumentChangeTest, RemovedOrReplacedDuringPass1TheRunCompletesOnTheBytesItOpened) {
  ASSERT_EQ(rig.run({"CONTRACT.DOC", "CONTRACT.lst"}).exitStatus, 0);
  ASSERT_EQ(rig.status(), completedStatus("CONTRACT.lst"));
  const std::string expected = stable(readFile(rig.file("CONTRACT.lst")));
  const std::string bytes = readFile(document);
  rig.takeHandOvers();

  for (const bool replace : {false, true}) {
    SCOPED_TRACE(replace ? "replaced" : "removed");
    writeFile(document, bytes);
    ASSERT_TRUE(startAndStopInPass1(0.2));
    if (replace) {
      writeFile(rig.file("OTHER.DOC"), bytes.substr(0, bytes.size() / 3));
      ASSERT_EQ(std::rename(rig.file("OTHER.DOC").c_str(), document.c_str()), 0);
    } else {
      ASSERT_EQ(::unlink(document.c_str()), 0);
    }
    continueRun(rig.running());
    EXPECT_EQ(rig.wait().exitStatus, 0);
    EXPECT_EQ(rig.status(), completedStatus("CONTRACT.lst"));
    EXPECT_EQ(rig.takeHandOvers(), kFrontEndStarted);
    EXPECT_EQ(stable(readFile(rig.file("CONTRACT.lst"))), expected);
  }
}

TEST_F(DocumentChangeTest, CutShortDuringPass1TheRunCannotRestart) {
  const std::string panel = readFile(rig.file("qiv$$$$$.pam"));
  ASSERT_TRUE(startAndStopInPass1(0.3));
  ASSERT_EQ(::truncate(document.c_str(), size / 2), 0);
  continueRun(rig.running());
  EXPECT_EQ(rig.wait().exitStatus, 0);
  EXPECT_EQ(rig.status(), "can't restart for pass 2");
  EXPECT_EQ(rig.takeHandOvers(), kFrontEndStarted);
  // The report keeps what pass 1 wrote, up to its end.
  const std::string report = readFile(rig.file("CONTRACT.lst"));
  EXPECT_NE(report.find("Observations and Errors Report."), std::string::npos);
  EXPECT_NE(report.find("End of First Pass, free memory: "), std::string::npos);
  EXPECT_EQ(report.find("End of Second Pass"), std::string::npos);
  EXPECT_EQ(readFile(rig.file("qiv$$$$$.pam")), panel);
}

TEST_F(DocumentChangeTest, CutShortDuringPass2TheRunEndsWithoutACompletedReport) {
  const std::string panel = readFile(rig.file("qiv$$$$$.pam"));
  // Pass 2 is caught in its first half; a run that a loaded machine lets
  // through that half unseen is run again.
  bool caught = false;
  for (int attempt = 0; attempt < 5 && !caught; ++attempt) {
    const pid_t pid = rig.start({"CONTRACT.DOC", "CONTRACT.lst"});
    caught = stopWhenReading(pid, document, size, [&](const ReadingPlace& place) {
      return place.pass == 2 && place.offset < size / 2;
    });
    if (!caught) {
      rig.wait();
      rig.takeHandOvers();
    }
  }
  ASSERT_TRUE(caught) << "no run was seen in the first half of its pass 2";
  ASSERT_EQ(::truncate(document.c_str(), size / 2), 0);
  continueRun(rig.running());
  EXPECT_EQ(rig.wait().exitStatus, 0);
  EXPECT_EQ(rig.status(), "can't restart for pass 2");
  EXPECT_EQ(rig.takeHandOvers(), kFrontEndStarted);
  const std::string report = readFile(rig.file("CONTRACT.lst"));
  EXPECT_NE(report.find("End of First Pass, free memory: "), std::string::npos);
  EXPECT_EQ(report.find("End of Second Pass"), std::string::npos);
  EXPECT_EQ(readFile(rig.file("qiv$$$$$.pam")), panel);
}

}  // namespace
}  // namespace qiv::test
