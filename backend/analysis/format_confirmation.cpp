// The clause format confirmation dialog.
#include "backend/analysis/format_confirmation.h"

#include "platform/system.h"
#include "shared/run_ended.h"

namespace qiv::analysis {

void confirmClauseFormatDialog(platform::Console* console, const shared::ClauseFormat& format) {
  if (console == nullptr) return;
  platform::Screen& screen = console->screen;
  screen.setWindow(15, 5, 65, 10);
  screen.setAttribute(0x1E);
  screen.clearWindow();
  screen.writeAt(1, 1, "Does the specified clause format");
  screen.writeAt(1, 2, "match those of the current document?");
  screen.writeAt(1, 3, "The menu format you selected is");
  const std::string shown = format.describe();
  screen.write(shown.empty() ? "NONE!" : shown);
  screen.writeAt(1, 5, "Do you wish to halt Qv [Y/N] ");
  console->beep();
  const std::uint16_t key = console->readKeyEcho();
  if (platform::breakRequested()) shared::QivfinishStatus("User termination.");
  const char answer = static_cast<char>(key & 0xFF);
  if (answer == 'Y' || answer == 'y') shared::QivfinishStatus("Halted at user command.");
  screen.clearWindow();
  screen.setWindow(22, 12, 58, 19);
  screen.present();
}

}  // namespace qiv::analysis
