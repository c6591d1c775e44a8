// Pseudo-terminal sessions for the terminal backend's tests.
#include "tests/platform/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace qiv::test {

namespace {

using Clock = std::chrono::steady_clock;

// Never negative, because poll takes a negative timeout as no limit at all; a deadline already
// passed gives 0.
int msLeft(Clock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

PtySession::PtySession(const Options& options, const std::function<int(int reportFd)>& body) {
  int pipeFds[2];
  // Close-on-exec keeps programs started by the child from holding the pipe open. The parent
  // closes its own write end below, or the reports would never reach end of file.
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  struct winsize size {};
  size.ws_col = static_cast<unsigned short>(options.columns);
  size.ws_row = static_cast<unsigned short>(options.rows);
  pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) throw std::runtime_error("forkpty failed");
  // When body returns, _exit ends the child at once, without running the exit handlers or flushing
  // the output buffers it copied from the test program.
  if (pid_ == 0) {
    ::close(pipeFds[0]);
    if (options.term.empty()) {
      ::unsetenv("TERM");
    } else {
      ::setenv("TERM", options.term.c_str(), 1);
    }
    if (options.lang.empty()) {
      ::unsetenv("LANG");
    } else {
      ::setenv("LANG", options.lang.c_str(), 1);
    }
    // LC_ALL and LC_CTYPE would override LANG, and LINES and COLUMNS could override the size given
    // to the terminal, so inherited values could change a test's result.
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LINES", "COLUMNS", "TERMINFO", "TERMINFO_DIRS"})
      ::unsetenv(name);
    ::_exit(body(pipeFds[1]));
  }
  ::close(pipeFds[1]);
  reports_ = pipeFds[0];
  masterOpen_ = true;
  reportsOpen_ = true;
}

PtySession::~PtySession() {
  // Once wait has reaped the child, its process number may be given to another process, so the
  // kill is limited to a child not yet reaped.
  if (!ended_ && pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) ::close(master_);
  if (reports_ >= 0) ::close(reports_);
}

void PtySession::report(int reportFd, const std::string& line) {
  const std::string text = line + "\n";
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(reportFd, text.data() + done, text.size() - done);
    if (n <= 0 && errno != EINTR) return;
    if (n > 0) done += static_cast<std::size_t>(n);
  }
}

bool PtySession::pump(int timeoutMs) {
  // Only descriptors still open get a slot, so the positions vary: with the terminal closed, the
  // pipe sits at index 0.
  pollfd fds[2];
  nfds_t count = 0;
  int masterIndex = -1, reportIndex = -1;
  if (masterOpen_) {
    masterIndex = static_cast<int>(count);
    fds[count++] = {master_, POLLIN, 0};
  }
  if (reportsOpen_) {
    reportIndex = static_cast<int>(count);
    fds[count++] = {reports_, POLLIN, 0};
  }
  if (count == 0) return false;
  const int ready = ::poll(fds, count, timeoutMs);
  if (ready <= 0) return false;
  char buf[8192];
  bool got = false;
  // Any event leads to a read, not just POLLIN: a hang-up can be reported alone, and the read is
  // what reveals the end and clears the open flag.
  if (masterIndex >= 0 && fds[masterIndex].revents != 0) {
    const ssize_t n = ::read(master_, buf, sizeof buf);
    if (n > 0) {
      output_.append(buf, static_cast<std::size_t>(n));
      got = true;
    } else if (n == 0 || errno != EINTR) {
      masterOpen_ = false;  // EIO: the child has let go of the terminal
    }
  }
  if (reportIndex >= 0 && fds[reportIndex].revents != 0) {
    const ssize_t n = ::read(reports_, buf, sizeof buf);
    if (n > 0) {
      reportText_.append(buf, static_cast<std::size_t>(n));
      got = true;
    } else if (n == 0 || errno != EINTR) {
      reportsOpen_ = false;
    }
  }
  return got;
}

std::optional<std::string> PtySession::nextReport(int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    // Buffered text comes before the pipe's state and the clock, so lines that arrived together
    // are handed out one per call even after the pipe has closed. An unfinished last line is not
    // returned.
    const auto end = reportText_.find('\n');
    if (end != std::string::npos) {
      std::string line = reportText_.substr(0, end);
      reportText_.erase(0, end + 1);
      return line;
    }
    if (!reportsOpen_ || msLeft(deadline) == 0) return std::nullopt;
    pump(msLeft(deadline));
  }
}

void PtySession::send(std::string_view bytes) {
  if (master_ < 0) return;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
    if (n <= 0 && errno != EINTR) return;
    if (n > 0) done += static_cast<std::size_t>(n);
  }
}

void PtySession::resize(int columns, int rows) {
  struct winsize size {};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  ::ioctl(master_, TIOCSWINSZ, &size);
}

struct termios PtySession::modes() const {
  struct termios modes {};
  // The master side of a pseudo-terminal answers with the modes of its slave.
  ::tcgetattr(master_, &modes);
  return modes;
}

void PtySession::hangUp() {
  // Whatever the child drew so far is kept.
  while (masterOpen_ && pump(50)) {
  }
  ::close(master_);
  // With -1, send returns at once and the destructor does not close a number that may be in use
  // again. Reports can still be read.
  master_ = -1;
  masterOpen_ = false;
}

bool PtySession::waitForOutput(std::string_view text, std::size_t from, int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    // The search starts again at from each round, so text split between two reads is still found.
    if (output_.size() >= from && output_.find(text, from) != std::string::npos) return true;
    if ((!masterOpen_ && !reportsOpen_) || msLeft(deadline) == 0) return false;
    pump(msLeft(deadline));
  }
}

int PtySession::wait(int timeoutMs) {
  if (ended_) return exitStatus_;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      // A child can be reaped only once, so later calls answer from the stored status.
      ended_ = true;
      exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      // What the child wrote before it ended is still in the terminal.
      while ((masterOpen_ || reportsOpen_) && pump(100)) {
      }
      return exitStatus_;
    }
    if (msLeft(deadline) == 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
      ended_ = true;
      return -1;
    }
    // Reading while waiting keeps the child from blocking on a full terminal or pipe. With both
    // closed, pump returns without waiting, and the short sleep keeps this loop from spinning.
    if (!pump(20)) ::usleep(1000);
  }
}

}  // namespace qiv::test
