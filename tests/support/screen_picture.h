// Test support: a frame of the screen model (cells, cursor, window, sounds) and
// its text picture, as screen scripts write it and compare it.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace qiv::test {

/// One tone asked of the speaker.
struct Tone {
  int hertz;
  int milliseconds;
  bool operator==(const Tone&) const = default;
};

/// Everything a user could see or hear at one moment.
struct Frame {
  std::array<platform::Cell, platform::Screen::kColumns * platform::Screen::kRows> cells{};
  int cursorColumn = 1;  ///< whole-screen column of the cursor
  int cursorRow = 1;     ///< whole-screen row of the cursor
  platform::Window window;
  int bells = 0;            ///< console bells rung since the screen was made
  std::vector<Tone> tones;  ///< every tone played since the speaker was made

  const platform::Cell& cell(int column, int row) const {
    return cells[(row - 1) * platform::Screen::kColumns + (column - 1)];
  }
};

/// The frame of `screen` now, with the speaker's tones so far.
Frame takeFrame(const platform::Screen& screen, const std::vector<Tone>& tones);

/// Which parts of a frame a picture shows: a screen script asserts only those.
struct PictureParts {
  std::vector<int> textRows;       ///< rows of characters, in order
  std::vector<int> attributeRows;  ///< rows of the attribute map (and the legend)
  bool cursor = false;
  bool window = false;
  bool bells = false;
  bool tones = false;

  /// Every row of both maps, the cursor, the window and the sounds.
  static PictureParts whole();
  bool empty() const;
};

/// The picture of `frame`: the parts asked for, each on lines of its own.
/// Text rows show each byte as its glyph of the PC character set (UTF-8), the
/// attribute map one letter a cell with a legend of the letters used, the
/// cursor and window in whole-screen coordinates. Sounds are those since
/// `since` (all of them when it is null). `ended`, when not empty, is the
/// program's outcome and ends the picture as "ended ...".
///
///   screen
///    5|              Does the specified clause format ...  |
///   attributes
///    5|AAAAAAAAAAAAAABBBBBBB...|
///   legend A=07 light grey on black, B=1E yellow on blue
///   cursor 45,9
///   window 15,5-65,10
///   bells 0
///   tones 120/90 250/90
std::vector<std::string> picture(const Frame& frame, const PictureParts& parts,
                                 const Frame* since = nullptr, const std::string& ended = {});

/// The words for an attribute: "1E yellow on blue", "9F white on blue, blinking".
std::string describeAttribute(std::uint8_t attr);

/// The parts a picture's lines show, read back from them; `error` is set
/// (and the result partial) at a line that is no part of a picture.
PictureParts partsOfPicture(const std::vector<std::string>& lines, std::string& error);

/// True when `line` belongs to a picture (a section word or a row).
bool isPictureLine(const std::string& line);

/// A line diff of `expected` and `actual`: "  " same, "- " expected only,
/// "+ " actual only; under a changed screen row a line of '^' marks the cells
/// that differ.
std::string pictureDiff(const std::vector<std::string>& expected,
                        const std::vector<std::string>& actual);

/// For GoogleTest: succeeds when `frame` shows `expected`, the parts that
/// the expected lines name (as a script's step does, sounds counted from the
/// start); otherwise the message is the diff.
::testing::AssertionResult samePicture(const std::vector<std::string>& expected,
                                       const Frame& frame);

}  // namespace qiv::test
