// Golden reports: every tests/golden/NAME.txt is turned into a document, run
// through the built back end in a folder of its own, and its report compared
// with tests/golden/NAME.lst after masking the free-memory figures and the
// date of the page headers. With QIV_GOLDEN_REGENERATE=1 in the environment
// the reports are written to the .lst files instead (the golden-regenerate
// target); review the diff before committing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "shared/launch_markers.h"
#include "tests/golden/golden_case.h"
#include "tests/golden/report_mask.h"
#include "tests/support/program_rig.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_diff.h"
#include "tools/document_maker.h"

namespace qiv::test {
namespace {

std::string goldenDir() { return QIV_GOLDEN_DIR; }

std::vector<std::string> goldenNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(goldenDir())) {
    const std::string stem = entry.path().stem().string();
    if (entry.path().extension() == ".txt" && stem != "CMakeLists") names.push_back(stem);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool regenerating() {
  const char* value = std::getenv("QIV_GOLDEN_REGENERATE");
  return value != nullptr && std::string(value) == "1";
}

// What the run of one case produced.
struct CaseRun {
  ProgramRun program;
  std::string report;  // masked
  std::string status;  // the ReturnStatusFile's bytes
  std::string record;  // the stub front end's record of its arguments
};

CaseRun runCase(const GoldenCase& golden) {
  ProgramRig rig;
  const tools::MadeDocument document = tools::makeDocument(golden.text, golden.kind, golden.mark);
  EXPECT_TRUE(document.ok()) << document.error;
  writeFile(rig.file(golden.documentName), document.bytes);
  shared::ControlPanel panel = golden.panel;
  EXPECT_EQ(panel.save(rig.file(shared::kControlPanelFileName)), 1);

  CaseRun run;
  const std::string reportName = golden.name + ".lst";
  run.program = rig.run({golden.documentName, reportName});
  run.report = maskReport(readFile(rig.file(reportName)), golden.panel.pageWidth);
  run.status = rig.status();
  run.record = rig.handOvers();
  return run;
}

class GoldenReport : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenReport, Matches) {
  const std::string& name = GetParam();
  GoldenCase golden;
  std::string error;
  ASSERT_TRUE(parseGoldenCase(name, readFile(goldenDir() + "/" + name + ".txt"), golden, error))
      << error;
  const std::string expectedPath = goldenDir() + "/" + name + ".lst";

  if (regenerating()) {
    if (!golden.knownFailure.empty()) {
      GTEST_SKIP() << "not regenerated: the expected report holds what the rules give ("
                   << golden.knownFailure << ")";
    }
    const CaseRun run = runCase(golden);
    writeFile(expectedPath, run.report);
    GTEST_SKIP() << "regenerated " << expectedPath;
  }

  ASSERT_TRUE(fileExists(expectedPath)) << "no expected report " << expectedPath;
  if (!golden.knownFailure.empty()) GTEST_SKIP() << "known failure: " << golden.knownFailure;

  const CaseRun run = runCase(golden);
  EXPECT_TRUE(sameText(readFile(expectedPath), run.report));
  // The run ended normally and handed over to the front end (whose stub's
  // exit status is the process's, the back end having replaced itself).
  EXPECT_EQ(run.program.err, "");
  EXPECT_EQ(run.status, name + ".lst\r\nProcessing completed.\r\r\n");
  EXPECT_EQ(run.record, std::string("argv:qivovl1\n") + shared::kFrontEndMarker + "\n");
}

INSTANTIATE_TEST_SUITE_P(Golden, GoldenReport, ::testing::ValuesIn(goldenNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string id = info.param;
                           for (char& c : id) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return id;
                         });

}  // namespace
}  // namespace qiv::test
