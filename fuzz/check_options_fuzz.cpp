// The command line of `qiv check` and its plan on any argument vector. Input:
// the arguments, each ended by a NUL byte (the last one need not be). The
// parsed options, written out again in one canonical form, must parse to the
// same options; the name list read from the input must split and join back.
// When every document and the report folder are relative names inside the
// working folder, the documents are planned there, among fixtures that hold
// a document, a folder, a report, a file that is no report, a folder and a
// FIFO in a report's place: the plan must give each document its report,
// refuse what it must, give no two checked documents one report, and change
// no file.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/interactive_support.h"
#include "tools/check/check_options.h"
#include "tools/check/check_plan.h"

namespace {

namespace fs = std::filesystem;
using namespace qiv::check;
using qiv::fuzz::require;

constexpr const char* kTarget = "check_options_fuzz";

void writeFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

const fs::path& folder() {
  static const fs::path path = [] {
    const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/qiv-check-fuzz-XXXXXX";
    require(::mkdtemp(pattern.data()) != nullptr, kTarget, "cannot make a folder");
    const fs::path p = pattern;
    fs::create_directories(p / "sub");
    fs::create_directories(p / "dir.lst");
    fs::create_directories(p / "out");
    writeFile(p / "a.doc", "a document\r\n");
    writeFile(p / "b.txt", "1. Clause\r\n");
    writeFile(p / "sub/a.doc", "another document\r\n");
    writeFile(p / "report.lst", "\r\nQiv, 2.2 MSW\r\nreport\r\n");
    writeFile(p / "out/a.lst", "");
    writeFile(p / "other.lst", "not a report\n");
    require(::mkfifo((p / "fifo.lst").c_str(), 0600) == 0, kTarget, "cannot make a FIFO");
    return p;
  }();
  return path;
}

// What is in the folder: each name with its size (folders and FIFOs as -1).
std::map<std::string, std::intmax_t> listing() {
  std::map<std::string, std::intmax_t> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder())) {
    names[entry.path().string()] =
        entry.is_regular_file() ? static_cast<std::intmax_t>(entry.file_size()) : -1;
  }
  return names;
}

bool sameOptions(const CheckOptions& a, const CheckOptions& b) {
  return a.settings == b.settings && a.preset == b.preset && a.outDir == b.outDir &&
         a.jobs == b.jobs && a.list == b.list && a.help == b.help && a.version == b.version &&
         a.inputs == b.inputs;
}

// The options in one canonical form: every value after '=', then "--" and
// the documents.
std::vector<std::string> canonical(const CheckOptions& o) {
  std::vector<std::string> args;
  if (!o.settings.empty()) args.push_back("--settings=" + o.settings);
  if (o.preset != 0) args.push_back(std::string("--preset=") + o.preset);
  if (!o.outDir.empty()) args.push_back("--out=" + o.outDir);
  if (o.jobs != 0) args.push_back("-j" + std::to_string(o.jobs));
  if (o.list) args.push_back("--list");
  if (o.help) args.push_back("--help");
  if (o.version) args.push_back("--version");
  args.push_back("--");
  args.insert(args.end(), o.inputs.begin(), o.inputs.end());
  return args;
}

// A name that stays inside the working folder: relative, with no ".." step
// and no "-" (the names read from standard input).
bool confined(const std::string& name) {
  if (name.empty() || name == "-" || name[0] == '/') return false;
  for (const auto& part : fs::path(name)) {
    if (part == "..") return false;
  }
  return true;
}

void checkPlan(const CheckOptions& options) {
  if (options.inputs.size() > 12) return;
  if (!options.outDir.empty() && !confined(options.outDir)) return;
  for (const std::string& input : options.inputs) {
    if (!confined(input)) return;
  }
  const auto before = listing();
  const std::vector<PlannedDocument> plan = planDocuments(options.inputs, options.outDir);
  require(listing() == before, kTarget, "planning changed the folder");
  require(plan.size() == options.inputs.size(), kTarget, "a plan of another length");
  std::set<std::string> reports;
  for (std::size_t i = 0; i < plan.size(); ++i) {
    const PlannedDocument& p = plan[i];
    require(p.document == options.inputs[i], kTarget, "the documents are out of order");
    const fs::path report = p.report;
    require(report.filename() == reportFileName(p.document), kTarget, "a report of another name");
    require(std::string_view(p.report).ends_with(".lst"), kTarget, "a report without .lst");
    if (!options.outDir.empty()) {
      require(report == fs::path(options.outDir) / reportFileName(p.document), kTarget,
              "a report outside the --out folder");
    }
    if (!p.refusal.empty()) {
      require(!p.convert, kTarget, "a refused document is to be converted");
      continue;
    }
    std::error_code ec;
    require(!fs::is_directory(p.document, ec), kTarget, "a folder is checked");
    if (fs::exists(p.report, ec)) {
      require(fs::is_regular_file(p.report, ec), kTarget, "a report that is no regular file");
      require(looksLikeReport(p.report), kTarget, "a file that is no report is overwritten");
    }
    const std::string place = fs::weakly_canonical(fs::absolute(p.report), ec).string();
    require(reports.insert(ec ? p.report : place).second, kTarget,
            "two documents get the same report");
    if (fs::exists(p.document, ec)) {
      require(!fs::equivalent(p.document, p.report, ec), kTarget, "a report that is its document");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const qiv::fuzz::InFolder inFolder(folder().string());
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> args;
  for (std::size_t from = 0; from < input.size();) {
    std::size_t end = input.find('\0', from);
    if (end == std::string::npos) end = input.size();
    args.push_back(input.substr(from, end - from));
    from = end + 1;
  }

  const ParsedOptions parsed = parseCheckOptions(args);
  require(parsed.options.has_value() == parsed.error.empty(), kTarget,
          "options with an error, or an error without its text");
  if (parsed.options) {
    const CheckOptions& o = *parsed.options;
    require(o.preset == 0 || (o.preset >= 'A' && o.preset <= 'F'), kTarget,
            "a preset other than A to F");
    require(o.jobs >= 0, kTarget, "a negative number of jobs");
    require(o.settings.empty() || o.preset == 0, kTarget, "both settings and a preset");
    require(!o.inputs.empty() || o.help || o.version, kTarget, "no document and nothing else");
    const ParsedOptions again = parseCheckOptions(canonical(o));
    require(again.options.has_value() && sameOptions(*again.options, o), kTarget,
            "the options written out parse otherwise");
    checkPlan(o);
  }

  // The names of a list, one a line: none empty, none holding an LF, and
  // joined with CR LF they split into themselves (a name may end in a CR of
  // its own).
  const std::vector<std::string> names = splitFileList(input);
  std::string joined;
  for (const std::string& name : names) {
    require(!name.empty() && name.find('\n') == std::string::npos, kTarget,
            "a name of the list is empty or holds its line end");
    joined += name + "\r\n";
  }
  require(splitFileList(joined) == names, kTarget, "the list joined splits otherwise");
  return 0;
}
