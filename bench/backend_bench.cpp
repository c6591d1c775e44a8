// Times whole runs of the back end on generated contracts of several sizes
// against `wc -w` and `cat` on the same document, alternating the three
// commands round by round, and prints for each size the median times, their
// ratios, the speed, the peak resident memory and the memory per recorded
// reference; with valgrind, the instructions per MB of one run under callgrind
// for the sizes up to COUNT_MB (10 unless given; 0 counts none).
// Usage: backend_bench [--realistic | --prose] [--count-up-to COUNT_MB] QIVOVL2 WORK_FOLDER
//                      [ROUNDS] [PRESET] [SIZES_MB...]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/backend_contract.h"
#include "tools/document_maker.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace qiv;

struct Timing {
  double seconds = 0;
  long peakKb = 0;  // the child's peak resident set
  int status = -1;
};

// Runs `argv` in `folder` with standard input and output on /dev/null, in a
// session of its own (no terminal), in the C locale.
Timing run(const std::vector<std::string>& argv, const std::string& folder,
           const std::string& out = "/dev/null") {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> env = {"LC_ALL=C", "PATH=/usr/bin:/bin"};
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  const fs::path before = fs::current_path();
  fs::current_path(folder);
  Timing t;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, argv[0].c_str(), &actions, &attr, args.data(), envp.data());
  fs::current_path(before);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) {
    std::fprintf(stderr, "backend_bench: cannot start %s\n", argv[0].c_str());
    std::exit(1);
  }
  int status = 0;
  struct rusage usage {};
  ::wait4(pid, &status, 0, &usage);
  t.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  t.peakKb = usage.ru_maxrss;
  t.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return t;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every reference the listings record: the sum of their entries' "has N
// references" counts (clauses, defined terms and annexures).
long recordedReferences(const std::string& report) {
  long total = 0;
  const std::string key = "' has ";
  for (std::size_t at = report.find(key); at != std::string::npos;
       at = report.find(key, at + key.size())) {
    total += std::atol(report.c_str() + at + key.size());
  }
  return total;
}

struct Document {
  double megabytes = 0;
  std::string folder;
  std::string path;
  bench::ContractFacts facts;
};

// The instructions of one run under callgrind, or 0 without valgrind. The
// program runs from a folder with no front end beside it, so that it ends
// (and callgrind writes its counts) instead of handing over.
double instructions(const std::string& qivAlone, const std::string& document,
                    const std::string& folder) {
  const std::string counts = folder + "/callgrind.out";
  const std::string log = folder + "/callgrind.log";
  run({"/usr/bin/valgrind", "--tool=callgrind", "--log-file=" + log,
       "--callgrind-out-file=" + counts, qivAlone, document, folder + "/COUNTED.lst"},
      folder);
  const std::string text = readAll(log);
  fs::remove(counts);
  fs::remove(log);
  fs::remove(folder + "/COUNTED.lst");
  const std::string key = "Collected : ";
  const std::size_t at = text.find(key);
  return at == std::string::npos ? 0 : std::atof(text.c_str() + at + key.size());
}

// The peak resident set of one run of `qiv` in kB. A spawned child is
// charged the peak of the parent it was spawned from (the kernel carries the
// larger figure across exec), so the run is measured as the child of a small
// process, /usr/bin/time, when there is one.
long peakOf(const std::string& qiv, const std::string& document, const std::string& folder) {
  if (!fs::exists("/usr/bin/time")) {
    return run({qiv, document, folder + "/PEAK.lst"}, folder).peakKb;
  }
  const std::string out = folder + "/peak.txt";
  run({"/usr/bin/time", "-f", "%M", "-o", out, qiv, document, folder + "/PEAK.lst"}, folder);
  const long kb = std::atol(readAll(out).c_str());
  fs::remove(out);
  fs::remove(folder + "/PEAK.lst");
  return kb;
}

Document makeDocument(const std::string& folder, double megabytes, char preset,
                      bench::ContractKind kind) {
  Document d;
  d.megabytes = megabytes;
  d.folder = folder;
  fs::create_directories(folder);
  bench::ContractOptions options;
  options.preset = preset;
  options.textBytes = static_cast<std::uint64_t>(megabytes * (1 << 20));
  options.kind = kind;
  const std::string text = bench::makeContractText(options, d.facts);
  const tools::MadeDocument made =
      tools::makeDocument(text, tools::DocumentKind::Win2, tools::ParagraphMark::Cr);
  if (!made.ok()) {
    std::fprintf(stderr, "backend_bench: %s\n", made.error.c_str());
    std::exit(1);
  }
  d.path = folder + "/CONTRACT.DOC";
  writeAll(d.path, made.bytes);
  bench::contractControlPanel(options, d.facts).save(folder + "/qiv$$$$$.pam");
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  bench::ContractKind kind = bench::ContractKind::Stress;
  double countUpTo = 10;
  while (argc > 1 && argv[1][0] == '-' && argv[1][1] == '-') {
    const std::string flag = argv[1];
    if (flag == "--realistic") {
      kind = bench::ContractKind::Realistic;
    } else if (flag == "--prose") {
      kind = bench::ContractKind::Prose;
    } else if (flag == "--count-up-to" && argc > 2) {
      countUpTo = std::atof(argv[2]);
      --argc;
      ++argv;
    } else {
      argc = 0;
      break;
    }
    --argc;
    ++argv;
  }
  if (argc < 3) {
    std::fputs(
        "usage: backend_bench [--realistic | --prose] [--count-up-to COUNT_MB] QIVOVL2 WORK_FOLDER "
        "[ROUNDS] "
        "[PRESET] [SIZES_MB...]\n",
        stderr);
    return 2;
  }
  const std::string work = fs::absolute(argv[2]).string();
  const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
  const char preset = argc > 4 ? argv[4][0] : 'A';
  std::vector<double> sizes;
  for (int i = 5; i < argc; ++i) sizes.push_back(std::atof(argv[i]));
  if (sizes.empty()) sizes = {1, 10, 50};

  // The back end beside a stub front end, which it hands over to at its end.
  const std::string bin = work + "/bin";
  fs::create_directories(bin);
  const std::string qiv = bin + "/qivovl2";
  fs::copy_file(argv[1], qiv, fs::copy_options::overwrite_existing);
  writeAll(bin + "/qivovl1", "#!/bin/sh\nexit 0\n");
  fs::permissions(bin + "/qivovl1",
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  const std::string alone = work + "/alone";
  fs::create_directories(alone);
  const std::string qivAlone = alone + "/qivovl2";
  fs::copy_file(argv[1], qivAlone, fs::copy_options::overwrite_existing);
  const bool canCount = fs::exists("/usr/bin/valgrind");

  // The fixed cost: a run on a contract of a few kilobytes.
  const Document tiny = makeDocument(work + "/tiny", 0.005, preset, kind);
  long baseKb = 0;
  for (int r = 0; r < 3; ++r) {
    baseKb = std::max(baseKb, peakOf(qiv, tiny.path, tiny.folder));
  }

  std::printf(
      "%s, preset %c, median of %d rounds; memory per reference is (peak - %ld kB of a "
      "tiny run) / references\n\n",
      kind == bench::ContractKind::Realistic ? "realistic contract"
      : kind == bench::ContractKind::Prose   ? "prose"
                                             : "stress contract",
      preset, rounds, baseKb);
  std::printf("%7s %9s %9s %9s %7s %7s %8s %8s %9s %9s %9s %7s %7s\n", "MB", "wc -w ms", "cat ms",
              "qiv ms", "/wc", "/cat", "MB/s", "ms/MB", "M ins/MB", "peak MB", "refs", "B/ref",
              "clauses");
  double firstMsPerMb = 0;
  for (const double mb : sizes) {
    char name[32];
    std::snprintf(name, sizeof name, "/doc-%g", mb);
    const Document doc = makeDocument(work + name, mb, preset, kind);
    const std::string report = doc.folder + "/CONTRACT.lst";
    const std::vector<std::vector<std::string>> commands = {
        {"/usr/bin/wc", "-w", doc.path}, {"/bin/cat", doc.path}, {qiv, doc.path, report}};
    std::vector<double> times[3];
    long peakKb = 0;
    // One warm-up round, then rounds that start with a different command
    // each time.
    for (int r = -1; r < rounds; ++r) {
      for (int k = 0; k < 3; ++k) {
        const int c = (k + (r < 0 ? 0 : r)) % 3;
        const Timing t = run(commands[c], doc.folder);
        if (r < 0) continue;
        times[c].push_back(t.seconds);
      }
    }
    const std::string status = readAll(doc.folder + "/qiv$$ret.pam");
    if (status.find("Processing completed.") == std::string::npos) {
      std::fprintf(stderr, "backend_bench: the run on %s ended with: %s\n", doc.path.c_str(),
                   status.c_str());
      return 1;
    }
    const std::string text = readAll(report);
    const long refs = recordedReferences(text);
    const double bytes = static_cast<double>(fs::file_size(doc.path));
    const double wc = median(times[0]), cat = median(times[1]), qivTime = median(times[2]);
    const double msPerMb = qivTime * 1000 / (bytes / (1 << 20));
    if (firstMsPerMb == 0) firstMsPerMb = msPerMb;
    peakKb = peakOf(qiv, doc.path, doc.folder);
    const double counted =
        canCount && mb <= countUpTo ? instructions(qivAlone, doc.path, doc.folder) : 0;
    char perMb[16] = "-";
    if (counted > 0)
      std::snprintf(perMb, sizeof perMb, "%.0f", counted / 1e6 / (bytes / (1 << 20)));
    std::printf("%7.1f %9.1f %9.1f %9.1f %7.2f %7.1f %8.1f %8.1f %9s %9.1f %9ld %7.0f %7d\n",
                bytes / (1 << 20), wc * 1000, cat * 1000, qivTime * 1000, qivTime / wc,
                qivTime / cat, bytes / (1 << 20) / qivTime, msPerMb, perMb, peakKb / 1024.0, refs,
                refs > 0 ? (peakKb - baseKb) * 1024.0 / static_cast<double>(refs) : 0.0,
                doc.facts.headings);
    std::fflush(stdout);
    fs::remove(report);
    fs::remove(doc.path);
  }
  std::printf(
      "\nfacts: refs counts every reference the listings record (clauses, defined terms, "
      "annexures; a range once for every clause it covers); clauses counts every heading "
      "written.\n");
  return 0;
}
