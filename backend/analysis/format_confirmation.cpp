// The clause format confirmation dialog.
#include "backend/analysis/format_confirmation.h"

#include "platform/system.h"
#include "shared/run_ended.h"

namespace qiv::analysis {

namespace {
// Over the middle of the progress window, yellow on blue.
constexpr platform::Window kDialog{15, 5, 65, 10};
}  // namespace

void confirmClauseFormatDialog(platform::Console* console, const shared::ClauseFormat& format) {
  if (console == nullptr) return;
  platform::Screen& screen = console->screen;
  {
    // The progress window's geometry, attribute and cursor come back when the
    // dialog ends, whether the run carries on or ends here.
    const platform::ScreenScope progressWindow(screen);
    screen.setWindow(kDialog);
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
  }
  screen.present();
}

}  // namespace qiv::analysis
