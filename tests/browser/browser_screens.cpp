// Screen programs of the browser, for the scripts tests/screens/browser-*.scr:
// the browser on a report made in the run's folder.
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "browser/browser.h"
#include "tests/support/screen_script.h"
#include "tests/support/temp_folder.h"

namespace qiv::test {

namespace {

constexpr const char* kReportName = "A.lst";

std::string numberedLines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

// A line of `width` characters that tells where it is: its letter, then the
// column numbers' last digits.
std::string wideLine(int index, int width) {
  std::string line;
  for (int column = 1; column <= width; ++column) {
    line.push_back(column == 1 ? static_cast<char>('A' + index % 26)
                               : static_cast<char>('0' + column % 10));
  }
  return line + "\r\n";
}

// The report the script's arguments ask for, or false when they ask for none
// that this runner knows. "lines N": N numbered lines; "marker N": a printer
// set-up line ("!Qv!", Esc, 'E') and then N numbered lines; "trailer N": N
// numbered lines, then an empty line and a printer reset line ("!Qv!", Esc,
// '@'), as a report ends when it resets the printer; "widths W...": one
// line of each width; "controls": a line with control bytes in it; "empty": a
// file of no bytes; "missing": no file.
bool makeReport(const std::vector<std::string>& args, const std::string& path) {
  if (args.empty()) return false;
  const std::string& kind = args[0];
  std::string bytes;
  if (kind == "missing") return args.size() == 1;
  if (kind == "empty") {
    if (args.size() != 1) return false;
  } else if ((kind == "lines" || kind == "marker" || kind == "trailer") && args.size() == 2) {
    if (kind == "marker") bytes = "!Qv!\x1B\x45\r\n";
    bytes += numberedLines(std::stoi(args[1]));
    if (kind == "trailer") bytes += "\r\n!Qv!\x1B@\r\n";
  } else if (kind == "controls" && args.size() == 1) {
    bytes = "bell\x07 back\x08 page\x0C escape\x1B nul" + std::string(1, '\0') + " end\r\nnext\r\n";
  } else if (kind == "widths" && args.size() >= 2) {
    for (std::size_t i = 1; i < args.size(); ++i)
      bytes += wideLine(static_cast<int>(i - 1), std::stoi(args[i]));
  } else {
    return false;
  }
  writeFile(path, bytes);
  return true;
}

// The browser on the report `name` (a path from the run's folder), made as
// the arguments say; the outcome is the exit status and what the
// ReturnStatusFile says.
std::string browseReport(ScreenRun& run, const std::string& name) {
  const std::string report = run.folder + "/" + name;
  if (!makeReport(run.args, report)) {
    return "usage: browse lines N | marker N | trailer N | widths W... | controls | empty | "
           "missing";
  }
  const std::string statusFile = run.folder + "/qiv$$ret.pam";
  browser::BrowserSettings settings;
  settings.statusFilePath = statusFile;
  browser::Browser browser(run.console, name, settings);
  const int status = browser.run();
  std::string outcome = "exit status " + std::to_string(status);
  if (fileExists(statusFile)) outcome += ", status file \"" + readFile(statusFile) + "\"";
  return outcome;
}

// "browse REPORT...": the report is A.lst.
std::string browse(ScreenRun& run) { return browseReport(run, kReportName); }

// "browse-long-path REPORT...": the report lies deep in folders, so that its
// path is too long for the status line.
std::string browseLongPath(ScreenRun& run) {
  const std::string folders = "reports/of/the/supply/agreement/between/the/parties";
  std::string made = run.folder;
  std::size_t from = 0;
  while (from <= folders.size()) {
    const std::size_t slash = std::min(folders.find('/', from), folders.size());
    made += "/" + folders.substr(from, slash - from);
    ::mkdir(made.c_str(), 0755);
    from = slash + 1;
  }
  return browseReport(run, folders + "/" + kReportName);
}

}  // namespace

ScreenPrograms screenPrograms() {
  return {{"browse", browse}, {"browse-long-path", browseLongPath}};
}

}  // namespace qiv::test
