// A whole back-end run in process on arbitrary documents under arbitrary
// settings: the settings block at the front of the input becomes the control
// panel file, the rest the document (fuzz/backend_run_input.h). Reader,
// tokenizer, parser, both pass handlers, the tables and the report writer all
// run; the report goes to a temporary file. Every run must end with a status
// the back end can give, and the same input run twice must give the same
// report and status; anything else aborts.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "backend/driver/back_end.h"
#include "fuzz/backend_run_input.h"
#include "platform/screen.h"
#include "tools/document_maker.h"

namespace {

using namespace qiv;

void check(bool ok, const char* what, const std::string& detail = {}) {
  if (!ok) {
    std::fprintf(stderr, "backend_run_fuzz: %s %s\n", what, detail.c_str());
    std::abort();
  }
}

void writeBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  check(static_cast<bool>(out), "cannot write", path);
}

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One folder for the whole fuzzing process: the document, the settings and
// the report.
const std::string& folder() {
  static const std::string path = [] {
    const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/qiv-run-fuzz-XXXXXX";
    check(::mkdtemp(pattern.data()) != nullptr, "cannot make a folder");
    return pattern;
  }();
  return path;
}

struct Outcome {
  std::string status;
  std::string report;
};

Outcome runOnce(const std::string& documentPath, const std::string& panelPath,
                const std::string& reportPath) {
  platform::Screen screen;
  driver::BackEndSettings settings;
  settings.controlPanelPath = panelPath;
  settings.freeMemory = [] { return 400000; };
  settings.dateText = [] { return std::string("09:30 AM, Monday 01 Jan '90\n"); };
  Outcome out;
  {
    driver::BackEnd backEnd(screen, nullptr, settings);
    out.status = driver::runToStatus(backEnd, documentPath, reportPath);
    backEnd.report.close();
  }
  out.report = readBytes(reportPath);
  return out;
}

// The statuses a run can end with: the success line, the fixed messages, and
// the ones that carry a path or come from the loader and the containers.
bool knownStatus(const std::string& s, const std::string& documentPath,
                 const std::string& reportPath) {
  if (s == reportPath + "\nProcessing completed.\r\n") return true;
  for (const char* fixed :
       {"Output file has same name as Input\r\n", "can't creat Qiv listing file\r\n",
        "can't write Qiv listing file\r\n", "Qiv control panel load failed\r\n",
        "Not a recognised MS Word document", "can't restart for pass 2", "User termination.",
        "can't find control panel\n", "unexpected EOF while looking for parameter banner\n"}) {
    if (s == fixed) return true;
  }
  if (s == "can't find " + documentPath + "\n" || s == documentPath + " is empty\n") return true;
  if (s.rfind(".pam - ", 0) == 0) return true;  // a record of the settings file
  if (s.rfind("(", 0) == 0) return true;        // a container error, "(%i) %s\n"
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::RunInput input = fuzz::decodeRunInput({reinterpret_cast<const char*>(data), size});
  const std::string documentPath = folder() + "/document.doc";
  const std::string panelPath = folder() + "/qiv.pam";
  const std::string reportPath = folder() + "/report.lst";

  std::string document = input.document;
  if (!input.raw) {
    tools::MadeDocument made = tools::makeDocument(input.document, input.kind, input.mark);
    if (!made.ok()) {
      made = tools::makeDocument(input.document, tools::DocumentKind::Win2, input.mark);
    }
    check(made.ok(), "cannot make a document", made.error);
    document = std::move(made.bytes);
  }
  writeBytes(documentPath, document);
  shared::ControlPanel panel = input.panel;
  ::unlink(panelPath.c_str());
  panel.save(panelPath);  // a format without levels writes no file: "can't find control panel"

  const Outcome first = runOnce(documentPath, panelPath, reportPath);
  check(knownStatus(first.status, documentPath, reportPath), "unexpected status:", first.status);
  const Outcome second = runOnce(documentPath, panelPath, reportPath);
  check(second.status == first.status, "a second run ended otherwise:", second.status);
  check(second.report == first.report, "a second run wrote another report");
  return 0;
}
