// Qivbrowse as one object: the status line, the report, the command loop with
// its end mode, and how the browser ends.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/console.h"

namespace qiv::browser {

inline constexpr std::uint8_t kStatusAttribute = 0x2F;
inline constexpr const char* kCannotOpen = "Qiv browser: can't open Qiv Report";

/// How the browser meets the rest of the system.
struct BrowserSettings {
  /// The ReturnStatusFile written when the report cannot be opened.
  std::string statusFilePath = "qiv$$ret.pam";
  /// Asked after every line of the flash through the report: true when the
  /// screen should be shown and the keyboard looked at. A real terminal
  /// answers at its frame rate, so that neither costs anything per line; no
  /// answer means after every line.
  std::function<bool()> frameDue;
};

/// Pages through the report at `reportPath` on the console, which must
/// outlive the browser.
class Browser {
 public:
  Browser(platform::Console& console, std::string reportPath, BrowserSettings settings = {});

  /// Shows the report until the user leaves. Returns the exit status: 0 after
  /// Esc or 'q', after the one key of an empty report, and when the report
  /// cannot be opened (the ReturnStatusFile then says so); 1 after Ctrl-C or
  /// Ctrl-Break. The report is closed when run returns.
  int run();

 private:
  void drawStatusLine();

  platform::Console& console_;
  std::string reportPath_;
  BrowserSettings settings_;
};

}  // namespace qiv::browser
