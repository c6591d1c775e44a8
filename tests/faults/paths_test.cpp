// Reports and documents that are not ordinary files: a full device, folders,
// a FIFO, devices. Each run ends at once with its status, hands over to the
// front end and changes no file but its report and the status file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tests/faults/fault_rig.h"
#include "tests/support/temp_folder.h"
#include "tools/document_maker.h"

namespace qiv::test {
namespace {

constexpr const char* kPanel = "$a010.N\n$a11.(N\n$a2a()0\n";
constexpr const char* kText =
    "AGREEMENT\r1. DEFINITIONS\r1.1 None here.\r2. TERMS\r"
    "2.1 The terms of clause 1.1 apply.\r3. END\r3.1 The end.\r";

std::string dosDocument(std::string_view text) {
  return tools::makeDocument(text, tools::DocumentKind::Dos, tools::ParagraphMark::Cr).bytes;
}

class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    writeFile(rig.file("qiv$$$$$.pam"), kPanel);
    writeFile(rig.file("DEED.DOC"), dosDocument(kText));
    ASSERT_EQ(::mkdir(rig.file("FOLDER").c_str(), 0755), 0);
    ASSERT_EQ(::mkfifo(rig.file("FIFO").c_str(), 0644), 0);
  }
  FaultRig rig;
};

TEST_F(PathsTest, ReportsThatCannotBeWritten) {
  struct Case {
    const char* report;
    const char* status;
  };
  const Case kCases[] = {
      {"/dev/full", "can't write Qiv listing file\r\r\n"},
      {"FOLDER", "can't creat Qiv listing file\r\r\n"},
      {"NO-SUCH-FOLDER/DEED.lst", "can't creat Qiv listing file\r\r\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.report);
    ::unlink(rig.file("qiv$$ret.pam").c_str());
    const auto before = rig.snapshot();
    EXPECT_EQ(rig.run({"DEED.DOC", c.report}, 20).exitStatus, 0);
    EXPECT_EQ(rig.status(), c.status);
    EXPECT_EQ(rig.takeHandOvers(), kFrontEndStarted);
    auto after = rig.snapshot();
    after.erase("qiv$$ret.pam");
    EXPECT_EQ(after, before);
  }
}

TEST_F(PathsTest, DocumentsThatAreNoFilesAreRefusedWithoutWaiting) {
  for (const std::string document : {"FOLDER", "FIFO", "/dev/null", "/dev/zero", "/dev/tty"}) {
    SCOPED_TRACE(document);
    ::unlink(rig.file("qiv$$ret.pam").c_str());
    ::unlink(rig.file("OUT.lst").c_str());
    const auto before = rig.snapshot();
    // A run that blocked on the FIFO or a device would be killed here.
    EXPECT_EQ(rig.run({document, "OUT.lst"}, 20).exitStatus, 0);
    EXPECT_EQ(rig.status(), "can't find " + document + "\r\n");
    EXPECT_EQ(rig.takeHandOvers(), kFrontEndStarted);
    auto after = rig.snapshot();
    // The report keeps the header written before the document was opened.
    const std::string report = after["OUT.lst"];
    EXPECT_NE(report.find("Qiv, 2.2 MSW"), std::string::npos);
    EXPECT_EQ(report.find("Start, free memory"), std::string::npos);
    after.erase("qiv$$ret.pam");
    after.erase("OUT.lst");
    EXPECT_EQ(after, before);
  }
}

TEST_F(PathsTest, ACompleteRunHereWritesAFullReport) {
  // The same folder and settings give a complete run, so the refusals above
  // are the paths' doing.
  EXPECT_EQ(rig.run({"DEED.DOC", "DEED.lst"}, 20).exitStatus, 0);
  EXPECT_EQ(rig.status(), completedStatus("DEED.lst"));
  EXPECT_NE(readFile(rig.file("DEED.lst")).find("Clause '1.1.' has 1 reference: 2.1."),
            std::string::npos);
}

}  // namespace
}  // namespace qiv::test
