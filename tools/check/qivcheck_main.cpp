// qivcheck (`qiv check`): cross-references documents from scripts and CI, each
// in a process of its own, with no terminal and no status file.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/process.h"
#include "platform/system.h"
#include "shared/control_panel.h"
#include "tools/check/check_options.h"
#include "tools/check/check_plan.h"
#include "tools/check/document_run.h"
#include "tools/check/report_summary.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace qiv;

constexpr int kStopped = 130;  // the shell's status for an end by Ctrl-C

// What became of one document.
struct Result {
  bool checked = false;
  std::string message;  // why it was not checked
  check::ReportSummary summary;
};

void onStop(int) { platform::requestBreak(); }

// Ctrl-C ends the run through the back end's flag; termination and hang-up
// are turned into the same flag, so that the private folder is removed.
void installStopHandlers() {
  platform::installBreakHandler();
  struct sigaction action {};
  action.sa_handler = onStop;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGHUP, &action, nullptr);
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string firstLine(const std::string& text) {
  const std::string line = text.substr(0, text.find('\n'));
  return line.empty() ? text : line;
}

// Runs qivdoc INPUT OUTPUT with nothing on standard input and its messages in
// `messages`; its exit status, or -1 when it did not run to its end.
int convertDocument(const std::string& qivdoc, const std::string& input, const std::string& output,
                    const std::string& messages) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, messages.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<std::string> args = {"qivdoc", input, output};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, qivdoc.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return -1;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
    if (platform::breakRequested()) ::kill(pid, SIGTERM);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The work of one child process: convert when need be, then the back end's
// run; the outcome goes to `folder`/result. Exit status 0 when the run
// completed.
int checkInChild(const check::PlannedDocument& doc, const std::string& folder,
                 const std::string& settings, const std::string& qivdoc) {
  const std::string result = folder + "/result";
  std::string document = doc.document;
  std::string report = folder + "/" + check::reportFileName(doc.document);
  if (doc.convert) {
    if (qivdoc.empty()) {
      writeAll(result, "can't find qivdoc to convert it");
      return 2;
    }
    // The converted document keeps the document's file name, and the run is
    // made beside it, so that the report names the document as the user does.
    const std::string name = fs::path(doc.document).filename().string();
    std::error_code ec;
    const std::string input = fs::absolute(doc.document, ec).string();
    const int converted = convertDocument(qivdoc, input, folder + "/" + name, folder + "/qivdoc");
    if (converted != 0) {
      const std::string said = firstLine(readAll(folder + "/qivdoc"));
      writeAll(result, said.empty() ? "qivdoc could not convert it" : said);
      return 2;
    }
    fs::current_path(folder, ec);
    if (ec) {
      writeAll(result, "can't use the private folder " + folder);
      return 2;
    }
    document = name;
    report = check::reportFileName(doc.document);
  }
  const check::RunOutcome outcome = check::runDocument(document, report, settings);
  writeAll(result, outcome.message);
  return outcome.completed ? 0 : 2;
}

// Takes a finished child's outcome: the report summarised and put in its place.
Result collect(const check::PlannedDocument& doc, const std::string& folder, int waitStatus) {
  Result r;
  const bool completed = WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == 0;
  if (!completed) {
    r.message = readAll(folder + "/result");
    if (r.message.empty()) r.message = "the check ended without an answer";
    return r;
  }
  const std::string bytes = readAll(folder + "/" + check::reportFileName(doc.document));
  if (!platform::replaceFile(doc.report, bytes)) {
    r.message = "can't creat Qiv listing file " + doc.report;
    return r;
  }
  r.checked = true;
  r.summary = check::summariseReport(bytes);
  return r;
}

void print(const check::PlannedDocument& doc, const Result& r, bool list) {
  if (!r.checked) {
    std::cout << doc.document << ": not checked" << std::endl;
    std::cerr << "qiv check: " << doc.document << ": " << r.message << std::endl;
    return;
  }
  if (list) {
    for (const check::Observation& o : r.summary.observations) {
      std::cout << doc.document << ": " << o.line << '\n';
    }
  }
  std::cout << doc.document << ": " << check::describeCounts(r.summary) << "; report " << doc.report
            << std::endl;
}

// A private folder for the run's copies: settings, conversions, reports.
std::optional<std::string> makePrivateFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern =
      std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/qiv-check.XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) return std::nullopt;
  return pattern;
}

// True when a file can be made in `dir`, which is made when missing.
bool canWriteInto(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir, ec)) return false;
  return ::access(dir.c_str(), W_OK | X_OK) == 0;
}

struct Running {
  pid_t pid;
  std::size_t index;
};

int run(const check::CheckOptions& options, const std::vector<std::string>& documents,
        const std::string& root, const platform::ProgramSearch& search) {
  const std::string settings = root + "/" + shared::kControlPanelFileName;
  const std::string settingsSource =
      options.settings.empty() ? shared::kControlPanelFileName : options.settings;
  if (const std::string problem = check::prepareSettings(settingsSource, options.preset, settings);
      !problem.empty()) {
    std::cerr << "qiv check: " << (options.preset != 0 ? "--preset" : settingsSource) << ": "
              << problem << std::endl;
    return 2;
  }
  if (!options.outDir.empty() && !canWriteInto(options.outDir)) {
    std::cerr << "qiv check: " << options.outDir << ": can't write reports there" << std::endl;
    return 2;
  }
  const std::vector<check::PlannedDocument> plan = check::planDocuments(documents, options.outDir);
  const std::string qivdoc = search.find("qivdoc");
  const std::size_t jobs = options.jobs > 0 ? static_cast<std::size_t>(options.jobs)
                                            : std::max(1u, std::thread::hardware_concurrency());

  std::vector<std::optional<Result>> results(plan.size());
  std::vector<Running> running;
  std::size_t next = 0;     // the next document to start
  std::size_t printed = 0;  // documents printed so far, in input order
  auto printReady = [&] {
    while (printed < plan.size() && results[printed]) {
      print(plan[printed], *results[printed], options.list);
      ++printed;
    }
  };
  while (printed < plan.size()) {
    while (next < plan.size() && running.size() < jobs && !platform::breakRequested()) {
      const std::size_t i = next++;
      if (!plan[i].refusal.empty()) {
        results[i] = Result{false, plan[i].refusal, {}};
        continue;
      }
      const std::string folder = root + "/" + std::to_string(i);
      std::error_code ec;
      fs::create_directory(folder, ec);
      std::cout.flush();
      const pid_t pid = ::fork();
      if (pid == 0) {
        std::exit(checkInChild(plan[i], folder, settings, qivdoc));
      }
      if (pid < 0) {
        results[i] = Result{false, "can't start a process to check it", {}};
        continue;
      }
      running.push_back({pid, i});
    }
    printReady();
    if (running.empty()) continue;
    int status = 0;
    const pid_t done = ::waitpid(-1, &status, 0);
    if (platform::breakRequested()) break;
    if (done < 0) continue;
    for (auto it = running.begin(); it != running.end(); ++it) {
      if (it->pid != done) continue;
      const std::string folder = root + "/" + std::to_string(it->index);
      results[it->index] = collect(plan[it->index], folder, status);
      std::error_code ec;
      fs::remove_all(folder, ec);
      running.erase(it);
      break;
    }
    printReady();
  }
  if (platform::breakRequested()) {
    // Every check still going stops as a Ctrl-C stops a run; nothing of them
    // is kept.
    for (const Running& r : running) ::kill(r.pid, SIGINT);
    for (const Running& r : running) {
      int status = 0;
      while (::waitpid(r.pid, &status, 0) < 0 && errno == EINTR) {
      }
    }
    std::cerr << "qiv check: stopped; " << plan.size() - printed << " of " << plan.size()
              << " documents not checked" << std::endl;
    return kStopped;
  }
  bool anyFailed = false;
  bool anyError = false;
  for (const auto& r : results) {
    if (!r->checked) anyFailed = true;
    if (r->checked && r->summary.errors() > 0) anyError = true;
  }
  return anyFailed ? 2 : anyError ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const check::ParsedOptions parsed = check::parseCheckOptions(args);
  if (!parsed.options) {
    std::cerr << "qiv check: " << parsed.error << "\n" << check::checkUsageText();
    return 2;
  }
  const check::CheckOptions& options = *parsed.options;
  if (options.help) {
    std::cout << check::checkHelpText();
    return 0;
  }
  if (options.version) {
    std::cout << "qiv check " << QIV_VERSION << "\n";
    return 0;
  }
  std::vector<std::string> documents;
  bool listRead = false;
  for (const std::string& input : options.inputs) {
    if (input != "-") {
      documents.push_back(input);
    } else if (!listRead) {
      listRead = true;
      const std::string text(std::istreambuf_iterator<char>(std::cin), {});
      for (std::string& name : check::splitFileList(text)) documents.push_back(std::move(name));
    }
  }
  if (documents.empty()) return 0;

  installStopHandlers();
  const auto root = makePrivateFolder();
  if (!root) {
    std::cerr << "qiv check: can't make a private folder in the temporary folder" << std::endl;
    return 2;
  }
  const int status =
      run(options, documents, *root, platform::ProgramSearch::fromEnvironment(argv[0]));
  std::error_code ec;
  fs::remove_all(*root, ec);
  return status;
}
