// A child process on a pseudo-terminal, for tests of the terminal backend: the
// test types at it and reads what it draws, as a user's terminal would, and
// the child reports what its calls returned through a pipe.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qiv::test {

class PtySession {
 public:
  struct Options {
    int columns = 80;
    int rows = 25;
    std::string term = "xterm";    ///< TERM of the child; empty to leave it unset
    std::string lang = "C.UTF-8";  ///< LANG of the child; empty for the C locale
  };

  /// Starts `body` in a child whose standard input, output and error are the
  /// slave side of a new pseudo-terminal of the given size. `body` gets the
  /// descriptor to pass to `report`; its result is the child's exit status.
  PtySession(const Options& options, const std::function<int(int reportFd)>& body);
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  /// In the child: one line for the test to read with `nextReport`.
  static void report(int reportFd, const std::string& line);

  /// The next line the child reported, without its line end; nothing when
  /// none came within `timeoutMs` or the child closed the pipe.
  std::optional<std::string> nextReport(int timeoutMs = 5000);
  /// Types `bytes` at the terminal.
  void send(std::string_view bytes);
  /// Changes the terminal's size, as a user resizing the window does.
  void resize(int columns, int rows);
  /// Closes the terminal under the child, as a closed terminal window does.
  void hangUp();
  /// Waits until the output holds `text` at or after `from`.
  bool waitForOutput(std::string_view text, std::size_t from = 0, int timeoutMs = 5000);
  /// Waits for the child to end and returns its exit status (-1 when it was
  /// killed or did not end in time). The output is complete afterwards.
  int wait(int timeoutMs = 5000);
  /// The terminal's modes as the child last set them.
  struct termios modes() const;
  /// Every byte the child has sent to the terminal so far.
  const std::string& output() const { return output_; }

 private:
  // Reads what is there from the terminal and the pipe, waiting up to
  // `timeoutMs` for something to come; false when nothing came.
  bool pump(int timeoutMs);

  pid_t pid_ = -1;
  int master_ = -1;
  int reports_ = -1;
  bool masterOpen_ = false;
  bool reportsOpen_ = false;
  std::string output_;
  std::string reportText_;
  int exitStatus_ = -1;
  bool ended_ = false;
};

}  // namespace qiv::test
