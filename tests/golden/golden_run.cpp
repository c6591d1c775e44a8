// golden_run: runs the built back end on one golden case, or on any document
// with a golden case's settings, and prints the report: for writing and
// reviewing a case, and for trying real documents with chosen settings.
//
//   golden_run CASE.txt                  the case's own text
//   golden_run CASE.txt --text FILE      FILE's text, wrapped as the case says
//   golden_run CASE.txt --document FILE  FILE as it is (a word-processor file)
//   --raw                                the report unmasked
//   --folder DIR                         run in DIR (made if need be) and keep
//                                        its files, instead of a temporary one
//
// The report goes to standard output, the status file's text to standard
// error. Exit status 0 when the run ended with "Processing completed.".
#include <filesystem>
#include <iostream>
#include <string>

#include "tests/golden/golden_case.h"
#include "tests/golden/report_mask.h"
#include "tests/support/program_rig.h"
#include "tests/support/temp_folder.h"
#include "tools/document_maker.h"

namespace {
constexpr const char* kUsage =
    "usage: golden_run CASE.txt [--text FILE | --document FILE] [--raw] [--folder DIR]\n";
}  // namespace

int main(int argc, char** argv) {
  using namespace qiv;
  std::string casePath, textPath, documentPath, keptFolder;
  bool raw = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--text" && i + 1 < argc) {
      textPath = argv[++i];
    } else if (arg == "--document" && i + 1 < argc) {
      documentPath = argv[++i];
    } else if (arg == "--folder" && i + 1 < argc) {
      keptFolder = argv[++i];
    } else if (arg == "--raw") {
      raw = true;
    } else if (casePath.empty()) {
      casePath = arg;
    } else {
      std::cerr << kUsage;
      return 2;
    }
  }
  if (casePath.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  test::GoldenCase golden;
  std::string error;
  const std::string name = std::filesystem::path(casePath).stem().string();
  if (!test::parseGoldenCase(name, test::readFile(casePath), golden, error)) {
    std::cerr << error << "\n";
    return 2;
  }

  test::ProgramRig::Options options;
  options.work = keptFolder;
  test::ProgramRig rig(options);
  std::string bytes;
  if (!documentPath.empty()) {
    bytes = test::readFile(documentPath);
  } else {
    const std::string text = textPath.empty() ? golden.text : test::readFile(textPath);
    const tools::MadeDocument made = tools::makeDocument(text, golden.kind, golden.mark);
    if (!made.ok()) {
      std::cerr << made.error << "\n";
      return 2;
    }
    bytes = made.bytes;
  }
  test::writeFile(rig.file(golden.documentName), bytes);
  shared::ControlPanel panel = golden.panel;
  if (panel.save(rig.file(shared::kControlPanelFileName)) != 1) {
    std::cerr << "cannot write the control panel file\n";
    return 2;
  }
  const std::string reportName = golden.name + ".lst";
  const test::ProgramRun run = rig.run({golden.documentName, reportName});
  const std::string report = test::readFile(rig.file(reportName));
  std::cout << (raw ? report : test::maskReport(report, golden.panel.pageWidth));
  const std::string status = rig.status();
  std::cerr << status << run.err;
  return status == reportName + "\r\nProcessing completed.\r\r\n" ? 0 : 1;
}
