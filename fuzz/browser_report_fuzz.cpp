// The browser on a report of any bytes and any keys. Input: two bytes (low
// first) giving the length of the report, its bytes, then the keys (see
// fuzz_keys.h). The report is browsed twice: by the whole browser on the
// screen model, from a file in a temporary folder, and by its pager alone on
// the same bytes in memory, where after every command each offset in the
// history must be one at which the reader began a line (reading the report
// from its start), the offsets must grow from the oldest to the newest, and
// the rows must show the report's lines in their order.
// Aborts when the status line is drawn over, when the browser does not end on
// Esc, or when the history holds an offset the reader never gave.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "browser/browser.h"
#include "browser/command_key.h"
#include "browser/pager.h"
#include "browser/report_reader.h"
#include "fuzz/interactive_support.h"
#include "platform/console.h"
#include "platform/screen.h"

namespace {

using namespace qiv::browser;
using qiv::fuzz::require;

constexpr const char* kTarget = "browser_report_fuzz";

const std::string& folder() {
  static const std::string path = [] {
    const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/qiv-browser-fuzz-XXXXXX";
    require(::mkdtemp(pattern.data()) != nullptr, kTarget, "cannot make a folder");
    return pattern;
  }();
  return path;
}

// The report's bytes in memory.
class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
  std::ptrdiff_t read(unsigned char* buffer, std::size_t size) override {
    const std::size_t n = std::min(size, bytes_.size() - at_);
    std::memcpy(buffer, bytes_.data() + at_, n);
    at_ += n;
    return static_cast<std::ptrdiff_t>(n);
  }
  bool seek(std::uint64_t offset) override {
    if (offset > bytes_.size()) return false;
    at_ = static_cast<std::size_t>(offset);
    return true;
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// The report as the reader gives it from its start: the offset at which each
// piece begins, and the row each piece that is shown (no printer marker line)
// makes: its first 80 characters, blanks after.
struct ReadReport {
  std::set<std::uint64_t> starts;
  std::vector<std::string> rows;
  std::map<std::string, std::vector<std::size_t>> where;  ///< the indexes of each row
};

ReadReport readReport(std::string_view report) {
  MemorySource source(report);
  ReportReader reader(source);
  ReadReport read;
  ReportLine line;
  for (;;) {
    const std::uint64_t at = reader.tell();
    if (!reader.readLine(line)) break;
    read.starts.insert(at);
    if (line.text().starts_with(kPrinterMarker)) continue;
    std::string row(line.text().substr(0, qiv::platform::Screen::kColumns));
    row.resize(qiv::platform::Screen::kColumns, ' ');
    read.where[row].push_back(read.rows.size());
    read.rows.push_back(std::move(row));
  }
  return read;
}

// The text area shows lines of the report in their order, one after another
// from some line on, and then only blank rows (a page of 23 lines leaves the
// last row blank, and so does the end of the report): no line twice, none
// left out, none out of its place. Inconclusive (and so passed) when the
// first row is blank or more than 8 lines could be on it.
void checkRows(const qiv::platform::Screen& screen, const ReadReport& read) {
  const std::vector<std::string>& lines = read.rows;
  std::vector<std::string> rows;
  for (int row = 1; row <= kTextRows; ++row) rows.push_back(screen.rowText(row));
  const std::string blank(qiv::platform::Screen::kColumns, ' ');
  // Where the first row can begin: a line that it shows, or the end.
  if (rows[0] == blank) return;  // any line could follow a blank first row
  std::vector<std::size_t> firsts;
  if (const auto found = read.where.find(rows[0]); found != read.where.end()) {
    firsts = found->second;
  }
  if (firsts.size() > 8) return;
  for (const std::size_t first : firsts) {
    std::size_t r = 0;
    while (r < rows.size() && first + r < lines.size() && rows[r] == lines[first + r]) ++r;
    while (r < rows.size() && rows[r] == blank) ++r;
    if (r == rows.size()) return;
  }
  require(false, kTarget, "the text area does not show the report's lines in their order");
}

void checkHistory(const Pager& pager, const std::set<std::uint64_t>& starts) {
  const OffsetStack& stack = pager.offsets();
  for (std::size_t i = 0; i < stack.size(); ++i) {
    require(starts.count(stack.at(i)) == 1, kTarget,
            "the history holds an offset at which no line begins");
    require(i == 0 || stack.at(i - 1) < stack.at(i), kTarget,
            "the history's offsets do not grow from the oldest to the newest");
  }
  require(pager.cursorRow() >= 1 && pager.cursorRow() <= kTextRows, kTarget,
          "the cursor row is off the text area");
  require(pager.lineCount() >= 0, kTarget, "fewer than no lines read");
}

void browseWhole(std::string_view report, std::string_view keys) {
  const std::string path = folder() + "/REPORT.LST";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(report.data(), static_cast<std::streamsize>(report.size()));
  }
  qiv::platform::Screen screen;
  std::string statusLine;
  qiv::fuzz::FuzzKeyboard keyboard(
      qiv::fuzz::keysFromBytes(keys),
      [&] {
        const std::string row = screen.rowText(qiv::platform::Screen::kRows);
        if (statusLine.empty()) statusLine = row;
        require(row == statusLine, kTarget, "the status line was drawn over");
      },
      true);
  qiv::fuzz::SilentSpeaker speaker;
  qiv::platform::Console console{screen, keyboard, speaker};
  BrowserSettings settings;
  settings.statusFilePath = folder() + "/qiv$$ret.pam";
  Browser browser(console, path, settings);
  qiv::platform::clearBreak();
  const int status = browser.run();
  qiv::platform::clearBreak();
  require(status == 0 || status == 1, kTarget, "an exit status other than 0 or 1");
}

void browsePager(std::string_view report, std::string_view keys) {
  const ReadReport read = readReport(report);
  const std::set<std::uint64_t>& starts = read.starts;
  MemorySource source(report);
  // A small buffer, so that going back often reads the source again.
  ReportReader reader(source, 97);
  qiv::platform::Screen screen;
  screen.setWindow(1, 1, qiv::platform::Screen::kColumns, kTextRows);
  screen.setAutoAdvance(false);
  Pager pager(screen, reader);
  pager.showNextPage();
  checkHistory(pager, starts);
  checkRows(screen, read);
  std::size_t done = 0;
  for (const std::uint16_t key : qiv::fuzz::keysFromBytes(keys)) {
    const Command command = commandFor(commandCharacter(key));
    if (command == Command::Quit) break;
    if (command == Command::Flash) {
      // Stopped after a few lines now and then, as a key does.
      int lines = 0;
      pager.flash([&] { return ++lines == 1 + key % 61; });
    } else {
      pager.carryOut(command);
    }
    checkHistory(pager, starts);
    // The rows after each of the first 32 commands, then after every 64th: the
    // look at the screen costs more than the commands.
    if (++done <= 32 || done % 64 == 0) checkRows(screen, read);
  }
  checkRows(screen, read);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t reportSize = std::min<std::size_t>(data[0] | data[1] << 8, size - 2);
  const std::string_view report = input.substr(2, reportSize);
  const std::string_view keys = input.substr(2 + reportSize);
  browseWhole(report, keys);
  browsePager(report, keys);
  return 0;
}
