// The browser against a second, plain reading of its paging rules: random key
// sequences over small reports (with and without printer marker lines at the
// start and at the end), the text rows compared after every key.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "browser/browser.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "tests/support/screen_keyboard.h"
#include "tests/support/temp_folder.h"

namespace qiv::browser {
namespace {

namespace keys = platform::keys;

enum class Key { Down, PageDown, PageUp, Up, Home, End };

constexpr int kRows = 24;

// The report as lines (without their line ends) and as the bytes on disk.
struct Report {
  std::vector<std::string> lines;
  std::string bytes() const {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
  }
};

Report makeReport(bool setUp, int numbered, bool reset) {
  Report report;
  if (setUp) report.lines.push_back("!Qv!\x1B\x45");
  for (int i = 1; i <= numbered; ++i) report.lines.push_back("line " + std::to_string(i));
  if (reset) {
    report.lines.push_back("");
    report.lines.push_back("!Qv!\x1B@");
  }
  return report;
}

// The rules with the lines' indexes for offsets and the rows as a list of
// texts that also knows which line each row shows. Going back a line is
// written from what it must leave: the nearest shown line before the first
// one on the screen comes on row 1, and the history then holds the lines up
// to it.
class Model {
 public:
  explicit Model(const Report& report) : lines_(report.lines) {
    rows_.fill({});
    showNextPage();
  }

  void press(Key key) {
    const bool forward = key == Key::Down || key == Key::PageDown;
    // The end mode: a forward key does nothing; any other command is carried
    // out and ends the end mode, wherever it leaves the report.
    if (endMode_ && forward) return;
    carryOut(key);
    endMode_ = !endMode_ && atEnd_;
  }

  std::string rowText(int row) const { return rows_[row - 1].text; }

 private:
  struct Row {
    std::string text;
    int line = -1;  // the index of the line shown, -1 for none
  };

  bool hidden(int index) const { return lines_[index].starts_with("!Qv!"); }

  bool readLine() {
    if (next_ >= static_cast<int>(lines_.size())) {
      atEnd_ = true;
      return false;
    }
    history_.push_back(next_);
    rows_[cursorRow_ - 1] = {};
    const int index = next_++;
    if (hidden(index)) return true;
    rows_[cursorRow_ - 1] = {lines_[index].substr(0, 80), index};
    if (++cursorRow_ > kRows) {
      for (int row = 1; row < kRows; ++row) rows_[row - 1] = rows_[row];
      rows_[kRows - 1] = {};
      cursorRow_ = kRows;
    }
    return true;
  }

  void seek(int index) {
    next_ = index;
    atEnd_ = false;
  }

  int pop() {
    if (history_.empty()) return 0;
    const int top = history_.back();
    history_.pop_back();
    return top;
  }

  void showNextPage() {
    rows_.fill({});
    cursorRow_ = 1;
    for (int read = 0; read < 23 && readLine(); ++read) {
    }
  }

  void goBackLine() {
    const int first = cursorRow_ > 1 ? rows_[0].line : next_;
    int before = first - 1;
    while (before >= 0 && hidden(before)) --before;
    atEnd_ = false;
    if (before < 0) return;
    for (int row = kRows; row > 1; --row) rows_[row - 1] = rows_[row - 2];
    rows_[0] = {lines_[before].substr(0, 80), before};
    history_.clear();
    for (int index = 0; index <= before; ++index) history_.push_back(index);
    next_ = before + 1;
    cursorRow_ = 2;
  }

  void carryOut(Key key) {
    switch (key) {
      case Key::Down:
        readLine();
        break;
      case Key::PageDown:
        showNextPage();
        break;
      case Key::PageUp:
        for (int i = 0; i < 47; ++i) pop();
        seek(pop());
        showNextPage();
        break;
      case Key::Up:
        goBackLine();
        break;
      case Key::Home:
        history_.clear();
        seek(0);
        showNextPage();
        break;
      case Key::End:
        rows_[cursorRow_ - 1] = {};
        while (readLine()) {
        }
        break;
    }
  }

  std::vector<std::string> lines_;
  std::array<Row, kRows> rows_;
  std::vector<int> history_;
  int next_ = 0;
  int cursorRow_ = 1;
  bool atEnd_ = false;
  bool endMode_ = false;
};

std::uint16_t biosCode(Key key) {
  switch (key) {
    case Key::Down:
      return keys::kDown;
    case Key::PageDown:
      return keys::kPageDown;
    case Key::PageUp:
      return keys::kPageUp;
    case Key::Up:
      return keys::kUp;
    case Key::Home:
      return keys::kHome;
    case Key::End:
      return keys::kEnd;
  }
  return 0;
}

const char* name(Key key) {
  constexpr const char* kNames[] = {"Down", "PgDn", "PgUp", "Up", "Home", "End"};
  return kNames[static_cast<int>(key)];
}

std::string shownText(const test::Frame& frame, int row) {
  std::string text;
  for (int column = 1; column <= platform::Screen::kColumns; ++column) {
    text.push_back(static_cast<char>(frame.cell(column, row).ch));
  }
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(BrowserModel, RandomKeysShowWhatThePlainRulesShow) {
  constexpr int kSizes[] = {1, 2, 10, 22, 23, 24, 25, 46, 47, 48, 70, 150};
  constexpr Key kKeys[] = {Key::Down,     Key::Down,   Key::Up,   Key::Up,
                           Key::PageDown, Key::PageUp, Key::Home, Key::End};
  std::mt19937 random(61);
  test::TempFolder folder;
  const std::string path = folder.file("A.lst");
  for (int trial = 0; trial < 300; ++trial) {
    const Report report =
        makeReport(random() % 2 == 0, kSizes[random() % std::size(kSizes)], random() % 2 == 0);
    std::vector<Key> pressed;
    for (int i = 0; i < 40; ++i) pressed.push_back(kKeys[random() % std::size(kKeys)]);
    test::writeFile(path, report.bytes());

    platform::Screen screen;
    test::RecordingSpeaker speaker;
    test::PlayingKeyboard keyboard(screen, speaker);
    for (Key key : pressed) keyboard.press({biosCode(key)});
    platform::Console console{screen, keyboard, speaker};
    BrowserSettings settings;
    settings.statusFilePath = folder.file("qiv$$ret.pam");
    Browser browser(console, path, settings);
    try {
      browser.run();
      FAIL() << "the browser ended before its keys ran out";
    } catch (const test::ScriptFinished&) {
    }

    Model model(report);
    const std::vector<test::Frame>& frames = keyboard.frames();
    ASSERT_EQ(frames.size(), pressed.size() + 1);
    std::string keysSoFar;
    for (std::size_t step = 0; step <= pressed.size(); ++step) {
      if (step > 0) {
        model.press(pressed[step - 1]);
        keysSoFar += std::string(" ") + name(pressed[step - 1]);
      }
      for (int row = 1; row <= kRows; ++row) {
        ASSERT_EQ(shownText(frames[step], row), model.rowText(row))
            << "trial " << trial << ", " << report.lines.size() << " lines, row " << row << " after"
            << keysSoFar;
      }
    }
  }
}

}  // namespace
}  // namespace qiv::browser
