// Sibling programs: found in the program's own folder, then on PATH; started
// with execv so that they replace the running program.
#include "platform/process.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace qiv::platform {

namespace {

bool isExecutableFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace

ProgramSearch ProgramSearch::fromEnvironment(const char* argv0) {
  ProgramSearch search;
  char buf[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) {
    search.ownFolder = folderOf(std::string(buf, static_cast<std::size_t>(n)));
  } else if (argv0 != nullptr) {
    // Only a path with a folder in it says where the program is; a bare name
    // was found on PATH, which is searched anyway.
    const std::string a(argv0);
    if (a.find('/') != std::string::npos) {
      char real[PATH_MAX];
      if (::realpath(a.c_str(), real) != nullptr) search.ownFolder = folderOf(real);
    }
  }
  if (const char* p = std::getenv("PATH")) search.path = p;
  return search;
}

std::string ProgramSearch::find(std::string_view name) const {
  if (name.empty() || name.find('/') != std::string_view::npos) return {};
  if (!ownFolder.empty()) {
    std::string candidate = ownFolder + "/" + std::string(name);
    if (isExecutableFile(candidate)) return candidate;
  }
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    const std::string folder = path.substr(start, end - start);
    // An empty entry of PATH means the current folder: skipped on purpose.
    if (!folder.empty() && folder[0] == '/') {
      std::string candidate = folder + "/" + std::string(name);
      if (isExecutableFile(candidate)) return candidate;
    }
    start = end + 1;
  }
  return {};
}

void executeProgram(const ProgramSearch& search, std::string_view name,
                    const std::vector<std::string>& args, const std::function<void()>& beforeExec,
                    const std::function<void()>& afterFailure) {
  const std::string program = search.find(name);
  if (program.empty()) return;
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  if (beforeExec) beforeExec();
  ::execv(program.c_str(), argv.data());
  if (afterFailure) afterFailure();
}

}  // namespace qiv::platform
