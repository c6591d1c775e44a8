// The real terminal through ncursesw: presents the Screen model, turns terminal
// input into BIOS key codes, rings the bell.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/keyboard.h"
#include "platform/screen.h"

namespace qiv::platform {

/// What a key that the PC keyboard lacks arrives as (a function key past F12,
/// a character outside the PC character set, an unknown escape sequence): one
/// key with no character, so that an editor refuses it with the bell and a
/// menu with its beep.
inline constexpr std::uint16_t kForeignKey = 0xFF00;

class Terminal final : public ScreenPresenter, public Keyboard, public Speaker {
 public:
  /// Opens the terminal on standard input and output. Returns nullptr and sets
  /// `why` when there is no terminal (`why` empty: batch use) or when it is
  /// smaller than 80 x 25 (`why` holds a message for the user).
  static std::unique_ptr<Terminal> open(std::string& why);
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  /// Draws the cells that changed since the last present (all of them after
  /// `resume` or a change of the terminal's size) and puts the terminal cursor
  /// on the screen's cursor.
  void present(const Screen& screen) override;
  void bell() override;
  /// Keys that the PC keyboard does not have arrive as kForeignKey, each as
  /// one key however many bytes the terminal sent for it. Returns kCtrlC
  /// when Ctrl-C (SIGINT, with a break handler installed) interrupts the wait,
  /// and kEsc, at once and from then on, when the terminal has gone away.
  /// The suspend key (Ctrl-Z) during the wait is no key: under a shell with
  /// job control the program leaves the screen to the shell and stops with
  /// its launcher; continued (fg), it paints the screen whole and waits on.
  /// Keys typed while the terminal is too small are dropped with the bell.
  std::uint16_t readKey() override;
  /// Does not wait; a key it finds is kept for the next readKey.
  bool keyWaiting() override;
  /// Rings the terminal bell, unless it rang less than 250 ms ago, then waits
  /// `milliseconds`: the two tones of a warning give one bell.
  void tone(int hertz, int milliseconds) override;

  /// Before a hand-over to a sibling program: puts the terminal modes back for
  /// the next program without clearing the screen, so the hand-over does not
  /// flash. `resume` takes the terminal again when the hand-over failed.
  void suspend();
  void resume();

 private:
  struct State;
  explicit Terminal(std::unique_ptr<State> state);
  void paintCell(int column, int row, const Cell& cell);
  void paintAll();
  void handleResize();
  void stopForShell();
  short pairFor(int foreground, int background);
  std::uint16_t nextKey(bool wait, bool& got);
  std::uint16_t afterEscape();
  bool swallowSequence(int introducer);
  std::uint16_t codeForCursesKey(int key) const;
  bool inputGone();
  bool followSize();

  std::unique_ptr<State> state_;
};

/// The message for a terminal too small to show the 80 x 25 screen.
std::string terminalTooSmallMessage(int columns, int rows);

/// How a text attribute is shown on a terminal with `colours` colours (0 when
/// it has none).
struct CellStyle {
  int foreground = -1;  ///< terminal colour number, -1 without colours
  int background = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool operator==(const CellStyle&) const = default;
};
/// The DOS colours 0 to 7 (black, blue, green, cyan, red, magenta, brown,
/// light grey) become terminal colours 0, 4, 2, 6, 1, 5, 3, 7; a bright
/// foreground (+8) is terminal colour +8 with 16 colours or more, otherwise
/// bold; the 0x80 bit is blink. Without colours: bold for a bright
/// foreground, and reverse video on the light grounds (green, cyan, brown,
/// light grey) and for the coloured foregrounds (green, cyan, red, magenta)
/// on the dark ones, so that status bars, boxes, typed text and warnings
/// stand out from the plain text of a blue screen.
CellStyle styleForAttribute(std::uint8_t attr, int colours);

}  // namespace qiv::platform
