// Ctrl-Break (SIGINT) while the browser flashes through the report: the
// browser ends with exit status 1 at once, without reading on to the end.
#include <gtest/gtest.h>

#include <string>

#include "browser/browser.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/system.h"
#include "tests/support/screen_keyboard.h"
#include "tests/support/temp_folder.h"

namespace qiv::browser {
namespace {

// End when the first page is shown, Esc (quit with status 0) after that;
// never a key waiting, so only the break can stop the flash.
class EndThenEsc final : public platform::Keyboard {
 public:
  std::uint16_t readKey() override {
    return reads++ == 0 ? platform::keys::kEnd : platform::keys::kEsc;
  }
  bool keyWaiting() override { return false; }
  int reads = 0;
};

TEST(BrowserBreak, CtrlBreakDuringTheFlashEndsWithStatusOne) {
  test::TempFolder folder;
  std::string report;
  for (int i = 1; i <= 5000; ++i) report += "line " + std::to_string(i) + "\r\n";
  test::writeFile(folder.file("A.lst"), report);

  platform::Screen screen;
  EndThenEsc keyboard;
  test::RecordingSpeaker speaker;
  platform::Console console{screen, keyboard, speaker};
  // The flash asks after each line whether a frame is due; the break comes
  // while it asks for the 100th time, after line 123.
  int asked = 0;
  BrowserSettings settings;
  settings.statusFilePath = folder.file("qiv$$ret.pam");
  settings.frameDue = [&] {
    if (++asked == 100) platform::requestBreak();
    return false;
  };
  Browser browser(console, folder.file("A.lst"), settings);
  const int status = browser.run();
  platform::clearBreak();

  EXPECT_EQ(status, 1);
  EXPECT_EQ(keyboard.reads, 1);
  EXPECT_EQ(asked, 100);
  // One more line was shown before the break was seen, then nothing.
  EXPECT_EQ(screen.rowText(23).substr(0, 9), "line 124 ");
  EXPECT_FALSE(test::fileExists(folder.file("qiv$$ret.pam")));
}

}  // namespace
}  // namespace qiv::browser
