// The single-line editor that every typed entry of the front end goes through:
// its key rules on (text, cursor, mode), and the editor that draws and reads keys.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace qiv::frontend {

/// How an edit ended, as `LineEditor::edit` answers it.
inline constexpr int kEditEsc = 0;
inline constexpr int kEditEnter = 1;
inline constexpr int kEditUp = 2;
inline constexpr int kEditDown = 3;

/// Thrown to end Qivfront at once with `status`; the program's main catches it
/// and returns the status without showing anything.
struct FrontEndExit {
  int status;
};

/// Receives a fatal error of the line editor: a code and a message text.
using LineEditorErrorHandler = std::function<void(int code, std::string_view message)>;
/// The handler that Qivfront installs: ends the program with exit status 1
/// (throws FrontEndExit{1}); the message, formatted "(%i) %s\n", is not shown.
void endOnLineEditorError(int code, std::string_view message);

/// What one key did to the line, for the drawing side of the editor.
struct KeyEffect {
  int ended = -1;       ///< kEditEsc .. kEditDown when the key ends the edit, else -1
  bool bell = false;    ///< the key was refused or met a limit: ring the console bell
  int redrawFrom = -1;  ///< first text offset whose cell changed; -1 when none did
  int redrawTo = 0;     ///< one past the last changed offset (may pass the new length)
};

/// The editor's rules without the screen: the text being edited, the cursor
/// offset in it and the insert switch. `text` never grows past `maxLength`.
class LineState {
 public:
  /// `accept` says whether a character may enter the text at the cursor.
  using Acceptor = std::function<bool(char ch, std::string_view text, int cursor)>;

  LineState(std::string& text, int maxLength, bool insert, int cursor);

  /// Acts on one key (already translated) by its full BIOS code.
  KeyEffect apply(std::uint16_t key, const Acceptor& accept);

  const std::string& text() const { return text_; }
  int cursor() const { return cursor_; }
  bool insert() const { return insert_; }

 private:
  KeyEffect typeChar(char ch, const Acceptor& accept);
  KeyEffect changedFrom(int from, int oldLength) const;
  bool wordStart(int offset) const;

  std::string& text_;
  int maxLength_;
  bool insert_;
  int cursor_;
};

/// The line editor: edits a caller's text in place at a screen position, in
/// the screen's current attribute. One editor serves one entry (or a pair);
/// it starts in the mode given and keeps a toggle only for its own lifetime.
class LineEditor {
 public:
  /// `console` must outlive the editor. `maxLength` is the most characters the
  /// text may hold (1 to 79). When the undo copy cannot be allocated,
  /// `onError` is called with code 1 and "Qv line editor - low memory".
  LineEditor(platform::Console& console, int maxLength, bool insertMode = true,
             LineEditorErrorHandler onError = endOnLineEditorError);
  virtual ~LineEditor() = default;
  LineEditor(const LineEditor&) = delete;
  LineEditor& operator=(const LineEditor&) = delete;

  /// Edits `text` at (column, row) and answers kEditEsc, kEditEnter, kEditUp or
  /// kEditDown. With `showFirst` the text (or, when empty, `maxLength` blanks)
  /// is written first. The cursor starts at `cursorOffset` (held within the
  /// text). Enter, Up and Down drop trailing blanks; Esc gives back the text
  /// as it was when the edit began and leaves the screen as it is. A text
  /// longer than the maximum is edited as its first `maxLength` characters.
  int edit(int row, int column, std::string& text, bool showFirst, int cursorOffset);

  bool insertMode() const { return insertMode_; }
  int maxLength() const { return maxLength_; }
  /// The text's length at the end of the last edit; -1 before the first edit.
  int currentLength() const { return currentLength_; }
  /// The cursor offset at the end of the last edit; -1 before the first edit.
  int exitOffset() const { return exitOffset_; }

 protected:
  /// Waits for one key and answers its BIOS code.
  virtual std::uint16_t readKey();
  /// True when `ch` may enter the text: printable ASCII (0x20 to 0x7E).
  virtual bool acceptChar(char ch, std::string_view text, int cursor);
  /// The key to act on; this editor acts on every key as read.
  virtual std::uint16_t translateKey(std::uint16_t key, std::string_view text, int cursor);

  platform::Console& console() { return console_; }

 private:
  void draw(int row, int column, const std::string& text, int from, int to);

  platform::Console& console_;
  std::string undoCopy_;
  bool insertMode_;
  int maxLength_;
  int currentLength_ = -1;
  int exitOffset_ = -1;
};

/// The editor of hexadecimal text: only '0'-'9', 'a'-'f' and 'A'-'F' enter.
class HexLineEditor : public LineEditor {
 public:
  using LineEditor::LineEditor;

 protected:
  bool acceptChar(char ch, std::string_view text, int cursor) override;
};

}  // namespace qiv::frontend
