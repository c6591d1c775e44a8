// qivcheck (`qiv check`): cross-references documents from scripts and CI, each
// in a process of its own, with no terminal and no status file.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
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

// What became of one document, as its process hands it to the parent in its
// result file: the status (0 checked with no ERROR line, 1 checked with one, 2
// not checked) on the first line, then the text for standard output, or the
// reason it was not checked.
struct Result {
  int status = 2;
  std::string text;
};

void onStop(int) { platform::requestBreak(); }

// Ctrl-C ends the run through the back end's flag; termination, hang-up and
// a reader of the output that went away are turned into the same flag, so
// that every check stops and the private folder is removed.
void installStopHandlers() {
  platform::installBreakHandler();
  struct sigaction action {};
  action.sa_handler = onStop;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGHUP, &action, nullptr);
  ::sigaction(SIGPIPE, &action, nullptr);
}

// Waits for the child `pid` (any child for -1) to end and returns its pid, or
// 0 as soon as a stop is requested, or -1 when there is no such child. The
// wait looks at the stop flag every 20 ms instead of blocking in waitpid: a
// stop that arrives just before a blocking wait begins would not interrupt it,
// and the run would wait for a whole document (or a hung converter).
pid_t waitForChild(pid_t pid, int& status) {
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done != 0) {
      if (done < 0 && errno == EINTR) continue;
      return done;
    }
    if (platform::breakRequested()) return 0;
    struct timespec pause {};
    pause.tv_nsec = 20'000'000;
    ::nanosleep(&pause, nullptr);
  }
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

// Runs qivdoc with the run's conversion options on INPUT into OUTPUT, with
// nothing on standard input and its messages in `messages`; its exit status,
// or -1 when it did not run to its end.
int convertDocument(const std::string& qivdoc, const check::ConversionOptions& options,
                    const std::string& input, const std::string& output,
                    const std::string& messages) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, messages.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<std::string> args = check::qivdocArguments(options, input, output);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, qivdoc.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return -1;
  int status = 0;
  pid_t done = waitForChild(pid, status);
  if (done == 0) {  // stopped: the conversion ends with the check
    ::kill(pid, SIGTERM);
    while ((done = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
  }
  if (done != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Formats what a checked document prints: its observations with --list, then
// its line.
std::string checkedText(const check::PlannedDocument& doc, const check::ReportSummary& summary,
                        bool list) {
  std::string out;
  if (list) {
    for (const check::Observation& o : summary.observations) {
      out += doc.document + ": " + o.line + "\n";
    }
  }
  return out + doc.document + ": " + check::describeCounts(summary) + "; report " + doc.report +
         "\n";
}

// The work of one child process: convert when need be, run the back end into
// a private copy of the report, and put the report in its place. Everything of
// a document happens here, so that documents run side by side to the end.
Result checkInChild(const check::PlannedDocument& doc, const std::string& scratch,
                    const std::string& settings, const std::string& qivdoc,
                    const check::CheckOptions& options) {
  std::string document = doc.document;
  std::string report = scratch + ".lst";
  std::error_code ec;
  // Named before the run may change the current folder.
  const std::string destination = fs::absolute(doc.report, ec).string();
  if (doc.convert) {
    if (qivdoc.empty()) return {2, "can't find qivdoc to convert it"};
    // The converted document keeps the document's file name, and the run is
    // made beside it, so that the report names the document as the user does.
    fs::create_directory(scratch, ec);
    const std::string name = fs::path(doc.document).filename().string();
    const std::string input = fs::absolute(doc.document, ec).string();
    const int converted = convertDocument(qivdoc, options.conversion, input, scratch + "/" + name,
                                          scratch + ".qivdoc");
    if (converted != 0) {
      const std::string said = firstLine(readAll(scratch + ".qivdoc"));
      return {2, said.empty() ? "qivdoc could not convert it" : said};
    }
    fs::current_path(scratch, ec);
    if (ec) return {2, "can't use the private folder " + scratch};
    document = name;
  }
  const check::RunOutcome outcome = check::runDocument(document, report, settings);
  if (!outcome.completed) return {2, outcome.message};
  const std::string bytes = readAll(report);
  if (platform::breakRequested()) return {2, "User termination."};
  if (!platform::replaceFile(destination, bytes))
    return {2, "can't creat Qiv listing file " + doc.report};
  const check::ReportSummary summary = check::summariseReport(bytes);
  return {summary.errors() > 0 ? 1 : 0, checkedText(doc, summary, options.list)};
}

// A child's result file, or a failure when it left none.
Result readResult(const std::string& path, int waitStatus) {
  const std::string text = readAll(path);
  const std::size_t eol = text.find('\n');
  if (eol == 1 && (text[0] == '0' || text[0] == '1' || text[0] == '2')) {
    return {text[0] - '0', text.substr(2)};
  }
  if (WIFSIGNALED(waitStatus)) {
    return {2, std::string("the check ended by signal ") + std::to_string(WTERMSIG(waitStatus))};
  }
  return {2, "the check ended without an answer"};
}

void print(const check::PlannedDocument& doc, const Result& r) {
  if (r.status == 2) {
    std::cout << doc.document << ": not checked" << std::endl;
    std::cerr << "qiv check: " << doc.document << ": " << r.text << std::endl;
    return;
  }
  std::cout << r.text << std::flush;
}

// A private folder for the run's copies: settings, conversions, reports.
std::optional<std::string> makePrivateFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern =
      std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/qiv-check.XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) return std::nullopt;
  std::error_code ec;
  return fs::absolute(pattern, ec).string();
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
  if (const std::string problem = check::prepareSettings(settingsSource, options.preset, settings,
                                                         options.rules, options.undefinedTerms);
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
      print(plan[printed], *results[printed]);
      ++printed;
    }
  };
  while (printed < plan.size()) {
    while (next < plan.size() && running.size() < jobs && !platform::breakRequested()) {
      const std::size_t i = next++;
      if (!plan[i].refusal.empty()) {
        results[i] = Result{2, plan[i].refusal};
        continue;
      }
      std::cout.flush();
      const pid_t pid = ::fork();
      if (pid == 0) {
        const std::string scratch = root + "/" + std::to_string(i);
        const Result r = checkInChild(plan[i], scratch, settings, qivdoc, options);
        writeAll(scratch + ".result", std::to_string(r.status) + "\n" + r.text);
        std::error_code ec;
        fs::remove_all(scratch, ec);
        fs::remove(scratch + ".lst", ec);
        fs::remove(scratch + ".qivdoc", ec);
        std::exit(0);
      }
      if (pid < 0) {
        results[i] = Result{2, "can't start a process to check it"};
        continue;
      }
      running.push_back({pid, i});
    }
    printReady();
    if (platform::breakRequested()) break;
    if (running.empty()) continue;
    int status = 0;
    const pid_t done = waitForChild(-1, status);
    if (platform::breakRequested()) break;
    if (done <= 0) continue;
    for (auto it = running.begin(); it != running.end(); ++it) {
      if (it->pid != done) continue;
      const std::string result = root + "/" + std::to_string(it->index) + ".result";
      results[it->index] = readResult(result, status);
      std::error_code ec;
      fs::remove(result, ec);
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
    if (r->status == 2) anyFailed = true;
    if (r->status == 1) anyError = true;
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
