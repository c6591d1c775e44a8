// Support of the interactive fuzz targets: fuzz bytes read as BIOS key codes,
// a keyboard that plays them and calls a check at every key wait, and working
// in a folder for one input.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "platform/keyboard.h"
#include "platform/system.h"

namespace qiv::fuzz {

/// The keys of `bytes`: a byte below 0x80 is the key of that character (the
/// printable keys with their scan codes, Enter, Esc, Backspace and Tab with
/// theirs, other control bytes with scan code 0); 0x80 to 0x9F are the named
/// keys (arrows, paging, editing, F1, Ctrl-C, Ctrl-H); a byte from 0xA0 takes
/// the next two bytes as any BIOS code, high byte first.
inline std::deque<std::uint16_t> keysFromBytes(std::string_view bytes) {
  namespace k = platform::keys;
  static constexpr std::uint16_t kNamed[] = {k::kUp,
                                             k::kDown,
                                             k::kLeft,
                                             k::kRight,
                                             k::kHome,
                                             k::kEnd,
                                             k::kPageUp,
                                             k::kPageDown,
                                             k::kInsert,
                                             k::kDelete,
                                             k::kCtrlLeft,
                                             k::kCtrlRight,
                                             k::kCtrlHome,
                                             k::kCtrlEnd,
                                             k::kF1,
                                             k::kCtrlC,
                                             k::kCtrlH,
                                             k::kEnter,
                                             k::kEsc,
                                             k::kBackspace,
                                             k::kTab,
                                             0x2D00 /* Alt-X */,
                                             0x0000,
                                             0xFFFF,
                                             0x3C00 /* F2 */,
                                             0x8500 /* F11 */,
                                             0x0E7F,
                                             0x1C0A,
                                             0x4C00 /* keypad 5 */,
                                             0x0300 /* Ctrl-2 */,
                                             0x2400,
                                             0x011B};
  std::deque<std::uint16_t> keys;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      const char c = static_cast<char>(b);
      if (c == '\r') {
        keys.push_back(k::kEnter);
      } else if (c == 0x1B) {
        keys.push_back(k::kEsc);
      } else if (c == 0x08) {
        keys.push_back(k::kBackspace);
      } else if (c == '\t') {
        keys.push_back(k::kTab);
      } else if (b >= 0x20 && b < 0x7F) {
        keys.push_back(k::printable(c));
      } else {
        keys.push_back(b);
      }
    } else if (b < 0xA0) {
      keys.push_back(kNamed[(b - 0x80) % std::size(kNamed)]);
    } else if (i + 2 < bytes.size()) {
      keys.push_back(static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[i + 1]) << 8 |
                                                static_cast<unsigned char>(bytes[i + 2])));
      i += 2;
    }
  }
  return keys;
}

/// Plays keys given in advance; `atWait` runs at every key wait. Once they
/// have run out it answers Esc, as a keyboard that can deliver no more keys
/// does; a program that still waits after `kMostOverruns` of them would never
/// end, and the target aborts.
class FuzzKeyboard final : public platform::Keyboard {
 public:
  static constexpr int kMostOverruns = 200;

  /// With `ctrlCBreaks`, a Ctrl-C raises the break flag as it is read, as it
  /// does from a terminal.
  FuzzKeyboard(std::deque<std::uint16_t> keys, std::function<void()> atWait,
               bool ctrlCBreaks = false)
      : keys_(std::move(keys)), atWait_(std::move(atWait)), ctrlCBreaks_(ctrlCBreaks) {}

  std::uint16_t readKey() override {
    if (atWait_) atWait_();
    if (keys_.empty()) {
      if (++overruns_ > kMostOverruns) {
        std::fputs("fuzz keyboard: still waiting for keys after the script and 200 Esc\n", stderr);
        std::abort();
      }
      return platform::keys::kEsc;
    }
    const std::uint16_t key = keys_.front();
    keys_.pop_front();
    if (ctrlCBreaks_ && key == platform::keys::kCtrlC) platform::requestBreak();
    return key;
  }
  bool keyWaiting() override { return !keys_.empty(); }

 private:
  std::deque<std::uint16_t> keys_;
  std::function<void()> atWait_;
  bool ctrlCBreaks_;
  int overruns_ = 0;
};

/// A speaker that plays nothing.
class SilentSpeaker final : public platform::Speaker {
 public:
  void tone(int, int) override {}
};

/// Aborts with `what` when `ok` is false.
inline void require(bool ok, const char* target, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "%s: %s\n", target, what);
    std::abort();
  }
}

/// Works in `folder` while it lives and goes back after, so that the
/// fuzzer's own relative paths (corpus, artifacts) keep their meaning.
class InFolder {
 public:
  explicit InFolder(const std::string& folder) : before_(::getcwd(nullptr, 0)) {
    require(before_ != nullptr && ::chdir(folder.c_str()) == 0, "fuzz", "cannot enter a folder");
  }
  ~InFolder() {
    require(::chdir(before_) == 0, "fuzz", "cannot go back to the folder");
    std::free(before_);
  }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  char* before_;
};

}  // namespace qiv::fuzz
