// The line editor: the key rules on (text, cursor, mode), then the editor that
// reads keys, applies them and redraws the cells that changed.
#include "frontend/line_editor.h"

#include <algorithm>
#include <new>

#include "platform/keyboard.h"

namespace qiv::frontend {

namespace {
// The constructor clamps the caller's maximum to this: 200 becomes 79, and a negative value
// becomes 0.
constexpr int kLongestEntry = 79;
constexpr char kBlank = ' ';
}  // namespace

// The exception unwinds to main, which returns its status. Thrown from the LineEditor constructor,
// it also means that no editor object comes into being.
void endOnLineEditorError(int /*code*/, std::string_view /*message*/) { throw FrontEndExit{1}; }

// Keeps a reference to the caller's string, so every key edits that string directly and it must
// outlive this object.
LineState::LineState(std::string& text, int maxLength, bool insert, int cursor)
    : text_(text), maxLength_(maxLength), insert_(insert), cursor_(cursor) {
  // Shortened before the cursor is clamped, so the cursor is held within the final text: with a
  // maximum of 8, ten characters and cursor 9 become eight characters and cursor 8.
  if (static_cast<int>(text_.size()) > maxLength_)
    text_.resize(static_cast<std::size_t>(maxLength_));
  cursor_ = std::clamp(cursor_, 0, static_cast<int>(text_.size()));
}

// The range ends at the longer of the old and new lengths, so cells vacated by a deletion are
// redrawn as blanks. Deleting offset 2 of "abcde" gives the range 2 to 5, though only four
// characters remain.
KeyEffect LineState::changedFrom(int from, int oldLength) const {
  KeyEffect effect;
  effect.redrawFrom = from;
  effect.redrawTo = std::max(oldLength, static_cast<int>(text_.size()));
  return effect;
}

// Needs an offset of at least 1 and below the text's length; both callers test their limit first.
// In "ab cd" only offset 3 is a word start.
bool LineState::wordStart(int offset) const {
  const auto at = static_cast<std::size_t>(offset);
  return text_[at - 1] == kBlank && text_[at] != kBlank;
}

// The acceptor is asked first, then the room is checked. A full line refuses insertion and
// appending but still takes overwriting: with a maximum of 3, "abc" and cursor 1, typing x rings
// the bell in insert mode and gives "axc" in overwrite mode.
KeyEffect LineState::typeChar(char ch, const Acceptor& accept) {
  KeyEffect effect;
  if (!accept(ch, text_, cursor_)) {
    effect.bell = true;
    return effect;
  }
  const int length = static_cast<int>(text_.size());
  const auto at = static_cast<std::size_t>(cursor_);
  if (insert_) {
    if (length >= maxLength_) {
      effect.bell = true;
      return effect;
    }
    text_.insert(at, 1, ch);
    effect = changedFrom(cursor_, length);
  } else if (cursor_ < length) {
    text_[at] = ch;
    effect = changedFrom(cursor_, cursor_ + 1);
  } else {
    if (length >= maxLength_) {
      effect.bell = true;
      return effect;
    }
    text_.push_back(ch);
    effect = changedFrom(cursor_, length);
  }
  // Advanced last, because the redraw range above starts at the offset where the character went
  // in.
  ++cursor_;
  return effect;
}

KeyEffect LineState::apply(std::uint16_t key, const Acceptor& accept) {
  namespace keys = platform::keys;
  // Taken before any change, since changedFrom needs the old length to blank the cells a deletion
  // frees.
  const int length = static_cast<int>(text_.size());
  // Overwrite mode has no Delete: the key types a blank over the cursor.
  if (!insert_ && key == keys::kDelete) return typeChar(kBlank, accept);

  KeyEffect effect;
  switch (key) {
    case keys::kBackspace:
      if (cursor_ == 0) return effect;
      --cursor_;
      if (insert_) {
        text_.erase(static_cast<std::size_t>(cursor_), 1);
        return changedFrom(cursor_, length);
      }
      // Overwrite mode blanks the character to the left and keeps the length, so the rest of the
      // line does not shift.
      text_[static_cast<std::size_t>(cursor_)] = kBlank;
      return changedFrom(cursor_, cursor_ + 1);
    case keys::kDelete:
      if (cursor_ == length) return effect;
      text_.erase(static_cast<std::size_t>(cursor_), 1);
      return changedFrom(cursor_, length);
    case keys::kInsert:
      insert_ = !insert_;
      return effect;
    case keys::kLeft:
      if (cursor_ == 0) break;
      --cursor_;
      return effect;
    case keys::kRight:
      if (cursor_ == length) break;
      ++cursor_;
      return effect;
    case keys::kCtrlLeft:
      if (cursor_ == 0) break;
      // Steps at least once, so a cursor already on a word start goes on to the previous word. In
      // "ab cd" it moves from 5 to 3, then from 3 to 0.
      do {
        --cursor_;
      } while (cursor_ > 0 && !wordStart(cursor_));
      return effect;
    case keys::kCtrlRight:
      if (cursor_ == length) break;
      // The mirror of the loop above: in "ab cd" it moves from 0 to 3, then to 5, the end of the
      // text.
      do {
        ++cursor_;
      } while (cursor_ < length && !wordStart(cursor_));
      return effect;
    case keys::kHome:
      cursor_ = 0;
      return effect;
    case keys::kEnd:
      cursor_ = length;
      return effect;
    case keys::kCtrlHome:
      // Drops everything before the cursor: "abcdef" with cursor 4 becomes "ef", and offsets 0 to
      // 6 are redrawn so that the four freed cells go blank.
      text_.erase(0, static_cast<std::size_t>(cursor_));
      cursor_ = 0;
      return changedFrom(0, length);
    case keys::kCtrlEnd:
      text_.erase(static_cast<std::size_t>(cursor_));
      return changedFrom(cursor_, length);
    case keys::kEnter:
    case keys::kUp:
    case keys::kDown: {
      // Trailing blanks go and the cursor is pulled back with them: "ab  " with cursor 4 ends as
      // "ab" with cursor 2. An entirely blank text becomes empty. No redraw is asked for, as the
      // dropped cells already show blanks.
      const std::size_t kept = text_.find_last_not_of(kBlank);
      text_.erase(kept == std::string::npos ? 0 : kept + 1);
      cursor_ = std::min(cursor_, static_cast<int>(text_.size()));
      effect.ended = key == keys::kEnter ? kEditEnter : key == keys::kUp ? kEditUp : kEditDown;
      return effect;
    }
    case keys::kEsc:
      // Only reports the end; edit() restores the text from its undo copy.
      effect.ended = kEditEsc;
      return effect;
    default:
      break;
  }
  // Every other key, and a movement key at a limit it cannot pass, offers its
  // character; the movement keys carry none, which no editor accepts.
  return typeChar(static_cast<char>(key & 0xFF), accept);
}

LineEditor::LineEditor(platform::Console& console, int maxLength, bool insertMode,
                       LineEditorErrorHandler onError)
    : console_(console),
      insertMode_(insertMode),
      maxLength_(std::clamp(maxLength, 0, kLongestEntry)) {
  try {
    // Reserved here so that a shortage of memory is reported through onError before any editing
    // starts. If the handler returns, construction still completes.
    undoCopy_.reserve(static_cast<std::size_t>(maxLength_) + 1);
  } catch (const std::bad_alloc&) {
    if (onError) onError(1, "Qv line editor - low memory");
  }
}

std::uint16_t LineEditor::readKey() { return console_.readKey(); }

bool LineEditor::acceptChar(char ch, std::string_view /*text*/, int /*cursor*/) {
  // Bytes from 0x80 up fail whether char is signed or not: they are either negative or above 0x7E.
  return ch >= 0x20 && ch <= 0x7E;
}

std::uint16_t LineEditor::translateKey(std::uint16_t key, std::string_view /*text*/,
                                       int /*cursor*/) {
  return key;
}

void LineEditor::draw(int row, int column, const std::string& text, int from, int to) {
  // Drawn as glyphs, so that a byte of a name read from a file shows as its
  // glyph and never acts as a control character; nothing passes the row's end.
  platform::Screen& screen = console_.screen;
  const int first = column + from;
  const int width = screen.windowRight() - screen.windowLeft() + 1;
  const int height = screen.windowBottom() - screen.windowTop() + 1;
  if (from >= to || first < 1 || first > width || row < 1 || row > height) return;
  // Starts as all blanks and takes whatever text reaches into the range, so offsets past the
  // text's end erase their cells. For "abd" and the range 2 to 4 it holds "d" and one blank.
  std::string cells(static_cast<std::size_t>(to - from), kBlank);
  const auto start = static_cast<std::size_t>(from);
  if (start < text.size()) text.copy(cells.data(), cells.size(), start);
  screen.moveCursor(first, row);
  screen.writeGlyphs(cells, platform::GlyphEdge::Cut);
}

int LineEditor::edit(int row, int column, std::string& text, bool showFirst, int cursorOffset) {
  // Copied before LineState is built, because its constructor may shorten the text; Esc then gives
  // back the full original.
  undoCopy_ = text;
  LineState line(text, maxLength_, insertMode_, cursorOffset);
  if (showFirst) {
    draw(row, column, text, 0, text.empty() ? maxLength_ : static_cast<int>(text.size()));
  }
  currentLength_ = static_cast<int>(text.size());
  // Goes through the virtual acceptChar, so a derived editor such as HexLineEditor applies its own
  // rule inside LineState.
  const LineState::Acceptor accept = [this](char ch, std::string_view t, int cursor) {
    return acceptChar(ch, t, cursor);
  };
  for (;;) {
    // Placed again for each key, since draw() moves the screen cursor.
    console_.screen.moveCursor(column + line.cursor(), row);
    const std::uint16_t key = translateKey(readKey(), text, line.cursor());
    const KeyEffect effect = line.apply(key, accept);
    // Copied back after each key, so an Insert toggle carries over to the next edit() of this
    // editor.
    insertMode_ = line.insert();
    if (effect.bell) console_.screen.bell();
    if (effect.redrawFrom >= 0) draw(row, column, text, effect.redrawFrom, effect.redrawTo);
    if (effect.ended >= 0) {
      exitOffset_ = line.cursor();
      if (effect.ended == kEditEsc) text = undoCopy_;
      currentLength_ = static_cast<int>(text.size());
      return effect.ended;
    }
    currentLength_ = static_cast<int>(text.size());
  }
}

bool HexLineEditor::acceptChar(char ch, std::string_view /*text*/, int /*cursor*/) {
  // Blanks are refused too, so Delete in overwrite mode, which types a blank, rings the bell here.
  return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

}  // namespace qiv::frontend
