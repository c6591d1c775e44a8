// Frames of the screen model and their text pictures.
#include "tests/support/screen_picture.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "platform/cp437.h"

namespace qiv::test {

namespace {

using platform::Screen;

// Turns the screen into a Frame, a Frame into lines of text, and such lines back into the list of
// parts they show. samePicture() joins these steps: partsOfPicture() finds what an expected
// picture contains, picture() draws just that from the frame, and pictureDiff() explains a
// mismatch. The comparison is between lines of text, so the writer and the reader must agree on
// the keywords and the row labels.
constexpr std::string_view kColourNames[16] = {
    "black",     "blue",          "green",     "cyan",       "red",         "magenta",
    "brown",     "light grey",    "dark grey", "light blue", "light green", "light cyan",
    "light red", "light magenta", "yellow",    "white",
};

// The letters of the attribute map, in the order attributes first appear.
constexpr std::string_view kLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Encodes code points up to U+FFFF, in at most three bytes: U+00E9 becomes C3 A9 and U+2588
// becomes E2 96 88.
void appendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out.push_back(static_cast<char>(ch));
  } else if (ch < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  }
}

// Padding to two places keeps the columns of all rows aligned: " 5|" and "12|".
std::string rowLabel(int row) {
  char label[8];
  std::snprintf(label, sizeof label, "%2d|", row);
  return label;
}

std::string hex2(unsigned value) {
  char text[4];
  std::snprintf(text, sizeof text, "%02X", value & 0xFF);
  return text;
}

// Matches a whole word: "cursor" and "cursor 3,4" start with "cursor", "cursors" does not.
bool startsWith(std::string_view line, std::string_view word) {
  return line.substr(0, word.size()) == word &&
         (line.size() == word.size() || line[word.size()] == ' ');
}

// The row number of a row line (" 5|...|"), or 0 when it is none.
int rowOfLine(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && line[i] == ' ') ++i;
  // Reading stops once the number exceeds the last row, so a long run of digits cannot overflow
  // it.
  int row = 0;
  const std::size_t digits = i;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9' && row <= Screen::kRows) {
    row = row * 10 + (line[i++] - '0');
  }
  // An empty line fails the first test, before back() is called. The last test refuses " 5|",
  // where one bar would serve as both the opening and the closing one.
  if (i == digits || i >= line.size() || line[i] != '|' || line.back() != '|' ||
      i + 1 >= line.size())
    return 0;
  return row >= 1 && row <= Screen::kRows ? row : 0;
}

// The code points of a UTF-8 line, so that columns of glyphs can be compared.
std::vector<std::string> glyphs(std::string_view line) {
  std::vector<std::string> result;
  for (std::size_t i = 0; i < line.size();) {
    std::size_t n = 1;
    // Plain char may be signed, which would make every byte from 0x80 up negative and fail the
    // comparisons below.
    const auto lead = static_cast<unsigned char>(line[i]);
    if (lead >= 0xF0) {
      n = 4;
    } else if (lead >= 0xE0) {
      n = 3;
    } else if (lead >= 0xC0) {
      n = 2;
    }
    // substr stops at the end of the line, so a sequence cut short gives a shorter glyph.
    result.emplace_back(line.substr(i, n));
    i += n;
  }
  return result;
}

// Carets under the glyphs of `actual` that differ from `expected` (two lines
// of the same row).
std::string caretLine(const std::string& expected, const std::string& actual) {
  const std::vector<std::string> a = glyphs(expected), b = glyphs(actual);
  // The two blanks stand for the "+ " before the actual line. For " 5|ab|" against " 5|ax|" the
  // glyphs differ at index 4, so six blanks come before the caret, right under the x.
  std::string marks = "  ";
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    // Where one line is longer, its extra glyphs count as different.
    const bool same = i < a.size() && i < b.size() && a[i] == b[i];
    marks.push_back(same ? ' ' : '^');
  }
  while (!marks.empty() && marks.back() == ' ') marks.pop_back();
  return marks;
}

bool sameRowLabel(const std::string& a, const std::string& b) {
  // Headings such as "screen" have no bar and never match; otherwise the label up to and including
  // the bar must be equal.
  const std::size_t bar = a.find('|');
  return bar != std::string::npos && bar < 4 && a.compare(0, bar + 1, b, 0, bar + 1) == 0;
}

}  // namespace

Frame takeFrame(const Screen& screen, const std::vector<Tone>& tones) {
  Frame frame;
  for (int r = 1; r <= Screen::kRows; ++r)
    for (int c = 1; c <= Screen::kColumns; ++c)
      frame.cells[(r - 1) * Screen::kColumns + (c - 1)] = screen.cell(c, r);
  frame.window = screen.window();
  // The screen gives the cursor relative to its window, counted from 1; the frame holds it
  // relative to the whole screen. With the window's left edge at 10, cursor column 3 becomes 12.
  frame.cursorColumn = frame.window.left + screen.cursorColumn() - 1;
  frame.cursorRow = frame.window.top + screen.cursorRow() - 1;
  frame.bells = screen.bellCount();
  // The whole list so far is copied, so that picture() can use the size of an earlier frame's list
  // as the start of the new tones.
  frame.tones = tones;
  return frame;
}

PictureParts PictureParts::whole() {
  PictureParts parts;
  for (int r = 1; r <= Screen::kRows; ++r) {
    parts.textRows.push_back(r);
    parts.attributeRows.push_back(r);
  }
  parts.cursor = parts.window = parts.bells = parts.tones = true;
  return parts;
}

bool PictureParts::empty() const {
  return textRows.empty() && attributeRows.empty() && !cursor && !window && !bells && !tones;
}

// The low four bits are the foreground, the next three the background, the top bit blinking: 0x9F
// gives "9F white on blue, blinking".
std::string describeAttribute(std::uint8_t attr) {
  std::string text = hex2(attr) + " " + std::string(kColourNames[attr & 0x0F]) + " on " +
                     std::string(kColourNames[(attr >> 4) & 0x07]);
  if (attr & 0x80) text += ", blinking";
  return text;
}

// With `since`, bells and tones cover only what came after that frame; without it, they count from
// the start. The other parts always show `frame` as it is.
std::vector<std::string> picture(const Frame& frame, const PictureParts& parts, const Frame* since,
                                 const std::string& ended) {
  std::vector<std::string> lines;
  if (!parts.textRows.empty()) {
    lines.emplace_back("screen");
    for (const int row : parts.textRows) {
      std::string line = rowLabel(row);
      for (int c = 1; c <= Screen::kColumns; ++c)
        appendUtf8(line, platform::cp437ToUnicode(frame.cell(c, row).ch));
      lines.push_back(line + "|");
    }
  }
  if (!parts.attributeRows.empty()) {
    lines.emplace_back("attributes");
    // Letters belong to this picture alone: the first attribute met in the listed rows is A,
    // whatever its value, so the choice and order of rows can change the letters.
    std::vector<std::uint8_t> seen;
    for (const int row : parts.attributeRows) {
      std::string line = rowLabel(row);
      for (int c = 1; c <= Screen::kColumns; ++c) {
        const std::uint8_t attr = frame.cell(c, row).attr;
        std::size_t index = 0;
        while (index < seen.size() && seen[index] != attr) ++index;
        if (index == seen.size()) seen.push_back(attr);
        // After 62 different attributes the letters run out; later ones show as "?" and are left
        // out of the legend.
        line.push_back(index < kLetters.size() ? kLetters[index] : '?');
      }
      lines.push_back(line + "|");
    }
    std::string legend = "legend";
    for (std::size_t i = 0; i < seen.size() && i < kLetters.size(); ++i) {
      legend += i == 0 ? " " : ", ";
      legend += std::string(1, kLetters[i]) + "=" + describeAttribute(seen[i]);
    }
    lines.push_back(legend);
  }
  if (parts.cursor) {
    lines.push_back("cursor " + std::to_string(frame.cursorColumn) + "," +
                    std::to_string(frame.cursorRow));
  }
  if (parts.window) {
    const platform::Window& w = frame.window;
    lines.push_back("window " + std::to_string(w.left) + "," + std::to_string(w.top) + "-" +
                    std::to_string(w.right) + "," + std::to_string(w.bottom));
  }
  if (parts.bells) {
    // Five bells now and three in `since` give "bells 2".
    lines.push_back("bells " + std::to_string(frame.bells - (since ? since->bells : 0)));
  }
  if (parts.tones) {
    std::string line = "tones";
    const std::size_t first = since ? since->tones.size() : 0;
    for (std::size_t i = first; i < frame.tones.size(); ++i) {
      line += " " + std::to_string(frame.tones[i].hertz) + "/" +
              std::to_string(frame.tones[i].milliseconds);
    }
    // A frame with nothing new says "tones none", so silence can be expected in a picture too.
    if (first >= frame.tones.size()) line += " none";
    lines.push_back(line);
  }
  if (!ended.empty()) lines.push_back("ended " + ended);
  return lines;
}

// Looser than partsOfPicture(): "screen" followed by a blank and more text passes here, while that
// function wants the headings "screen" and "attributes" alone on their lines.
bool isPictureLine(const std::string& line) {
  if (rowOfLine(line) != 0) return true;
  for (const std::string_view word :
       {"screen", "attributes", "legend", "cursor", "window", "bells", "tones", "ended"}) {
    if (startsWith(line, word)) return true;
  }
  return false;
}

// `error` is set on failure but not cleared on success, so the caller passes it in empty.
PictureParts partsOfPicture(const std::vector<std::string>& lines, std::string& error) {
  PictureParts parts;
  // The list that row lines go to, switched by each heading; null until the first one.
  std::vector<int>* rows = nullptr;
  for (const std::string& line : lines) {
    if (const int row = rowOfLine(line); row != 0) {
      if (rows == nullptr) {
        error = "a row before \"screen\" or \"attributes\": " + line;
        return parts;
      }
      // Rows keep the order in which they are written, repeats included, so picture() draws them
      // in that same order.
      rows->push_back(row);
    } else if (line == "screen") {
      rows = &parts.textRows;
    } else if (line == "attributes") {
      rows = &parts.attributeRows;
    } else if (startsWith(line, "cursor")) {
      parts.cursor = true;
    } else if (startsWith(line, "window")) {
      parts.window = true;
    } else if (startsWith(line, "bells")) {
      parts.bells = true;
    } else if (startsWith(line, "tones")) {
      parts.tones = true;
    } else if (!startsWith(line, "legend") && !startsWith(line, "ended")) {
      // Legend and ended lines pass without setting a part: the legend comes with the attribute
      // rows, and the ended text is given to picture() by its caller.
      error = "not part of a picture: " + line;
      return parts;
    }
  }
  return parts;
}

std::string pictureDiff(const std::vector<std::string>& expected,
                        const std::vector<std::string>& actual) {
  // Longest common subsequence of lines; pictures are a few dozen lines.
  const std::size_t n = expected.size(), m = actual.size();
  // common[i][j] is the number of lines shared by expected from i on and actual from j on. The
  // extra row and column of zeros stand for an exhausted side, and the table is filled from the
  // end because each cell needs its later neighbours.
  std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
  for (std::size_t i = n; i-- > 0;)
    for (std::size_t j = m; j-- > 0;)
      common[i][j] = expected[i] == actual[j] ? common[i + 1][j + 1] + 1
                                              : std::max(common[i + 1][j], common[i][j + 1]);
  std::string out;
  std::vector<std::string> gone, come;
  // A run of changed lines: the expected ones, then the actual ones, with
  // carets under a row that changed.
  const auto flush = [&] {
    for (const std::string& line : gone) out += "- " + line + "\n";
    for (std::size_t k = 0; k < come.size(); ++k) {
      out += "+ " + come[k] + "\n";
      // Changed lines are paired by their position in the run, so carets appear only when the k-th
      // removed and k-th added lines carry the same row label.
      if (k < gone.size() && sameRowLabel(gone[k], come[k]))
        out += caretLine(gone[k], come[k]) + "\n";
    }
    gone.clear();
    come.clear();
  };
  std::size_t i = 0, j = 0;
  while (i < n || j < m) {
    if (i < n && j < m && expected[i] == actual[j]) {
      // The pending changes must come out before the shared line to keep the order of the picture.
      flush();
      out += "  " + expected[i] + "\n";
      ++i;
      ++j;
    } else if (i < n && (j == m || common[i + 1][j] >= common[i][j + 1])) {
      // On a tie the expected line goes first. Expected A, B, C against actual A, X, C gives "
      // A", "- B", "+ X", "  C".
      gone.push_back(expected[i++]);
    } else {
      come.push_back(actual[j++]);
    }
  }
  // Changes after the last shared line are still pending here.
  flush();
  return out;
}

::testing::AssertionResult samePicture(const std::vector<std::string>& expected,
                                       const Frame& frame) {
  std::string error;
  const PictureParts parts = partsOfPicture(expected, error);
  if (!error.empty()) return ::testing::AssertionFailure() << error;
  // Drawn without an earlier frame, so the expected bells and tones are those since the start. An
  // empty expectation selects no parts and therefore matches any frame.
  const std::vector<std::string> shown = picture(frame, parts);
  if (shown == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the screen differs (- expected, + actual)\n"
                                       << pictureDiff(expected, shown);
}

}  // namespace qiv::test
