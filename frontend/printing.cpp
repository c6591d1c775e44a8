// printReport and deviceErrorHandler: the report read in 512-byte blocks and
// written to one print job, retried whole or abandoned at the user's word.
#include "frontend/printing.h"

#include <array>

#include "frontend/front_end.h"
#include "frontend/prompts.h"
#include "platform/files.h"

namespace qiv::frontend {

namespace {

constexpr int kDialogRow = 19;
constexpr int kDetailWidth = platform::Screen::kColumns - kMenuColumn + 1;

}  // namespace

void printReport(FrontEnd& frontEnd) {
  platform::Screen& screen = frontEnd.screen();
  clearRows(screen, kMenuColumn, 7, 1);
  platform::ReadableFile report = platform::ReadableFile::open(frontEnd.currentReportPath);
  if (!report.isOpen()) {
    screen.writeAt(kMenuColumn, 19, "** Unable to open the Qiv report file **");
    return;
  }
  frontEnd.printAbandon = 0;
  clearRows(screen, kMenuColumn, 6, 3);
  screen.writeAt(kMenuColumn, 7, "Printing ...");
  screen.present();  // the spooler may take a while: show what is going on

  bool unreadable = false;
  // Each try is one job from the report's first byte: the spooler accepts or
  // refuses a job whole, so a refused job is sent again from the start.
  const auto sendReport = [&](platform::PrintJob& job) {
    if (!report.seek(0)) {
      unreadable = true;
      return false;
    }
    std::array<unsigned char, kPrintBlockSize> block{};
    for (;;) {
      const std::ptrdiff_t n = report.read(block.data(), block.size());
      if (n == 0) return true;
      if (n < 0) {
        unreadable = true;
        return false;
      }
      const std::string_view bytes(reinterpret_cast<const char*>(block.data()),
                                   static_cast<std::size_t>(n));
      if (!job.write(bytes)) return false;
    }
  };
  // An empty report has nothing to print, and the spooler would refuse an
  // empty job: it is done at once.
  const auto stamp = report.stamp();
  const platform::Printer::Outcome outcome = stamp && stamp->size == 0
                                                 ? platform::Printer::Outcome::completed
                                                 : frontEnd.printer().print(sendReport);
  report.close();

  if (unreadable || outcome == platform::Printer::Outcome::stopped) {
    // The report could not be read to its end: the job was cancelled.
    clearRows(screen, kMenuColumn, 7, 1);
    screen.writeAt(kMenuColumn, 19, "** Unable to open the Qiv report file **");
    frontEnd.printAbandon = 0;
    return;
  }
  if (frontEnd.printAbandon != 0 || outcome == platform::Printer::Outcome::abandoned) {
    screen.writeAt(kMenuColumn, 19, "Printing abandoned.");
    clearRows(screen, kMenuColumn, 7, 2);
    frontEnd.printAbandon = 0;
    return;
  }
  clearRows(screen, kMenuColumn, 7, 1);
  screen.writeAt(kMenuColumn, 7, "Printing completed.");
  screen.moveCursor(kMenuColumn, 9);
}

platform::DeviceErrorChoice deviceErrorHandler(FrontEnd& frontEnd, std::string_view detail) {
  platform::Console& console = frontEnd.console();
  platform::Screen& screen = frontEnd.screen();
  beep(console);
  screen.writeAt(kMenuColumn, kDialogRow, "Possible printer problem ...");
  screen.writeAt(kMenuColumn, kDialogRow + 1,
                 "Tap any key when fixed, or 'Esc' key to abandon printing.");
  // The spooler's own words say what to fix ("no default destination").
  writeGlyphsWrapping(screen, kMenuColumn, kDialogRow + 2, detail.substr(0, kDetailWidth));
  const std::uint16_t key = console.readKey();
  clearRows(screen, kMenuColumn, kDialogRow, 3);
  if (key == platform::keys::kEsc) {
    frontEnd.printAbandon = 1;
    return platform::DeviceErrorChoice::abandon;
  }
  screen.present();  // the dialog is gone while the job is sent again
  return platform::DeviceErrorChoice::retry;
}

}  // namespace qiv::frontend
