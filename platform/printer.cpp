// The print spooler as the printer device: lp started with posix_spawnp (no
// shell), its standard input a pipe that the job's bytes go down unchanged.
#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>

extern char** environ;

namespace qiv::platform {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kErrorTextLimit = 1024;

int millisecondsLeft(Clock::time_point until) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
  return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

std::string within(int milliseconds) {
  if (milliseconds % 1000 != 0) return "within " + std::to_string(milliseconds) + " ms";
  return "within " + std::to_string(milliseconds / 1000) + " seconds";
}

std::string firstLine(const std::string& text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (!line.empty()) return line;
    start = end + 1;
  }
  return {};
}

void closeFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

PrintJob::PrintJob(const SpoolerCommand& command)
    : deadline_(command.deadlineMilliseconds),
      program_(command.arguments.empty() ? std::string("lp") : command.arguments[0]) {
  // A program ended by a signal half-way through a job would close the
  // spooler's input as if the job were complete, and half a report would be
  // printed.
  sigset_t hold;
  sigemptyset(&hold);
  for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) sigaddset(&hold, sig);
  pthread_sigmask(SIG_BLOCK, &hold, &heldFrom_);
  if (command.arguments.empty()) {
    fail("no spooler command");
    return;
  }
  int in[2];
  int err[2];
  if (::pipe2(in, O_CLOEXEC) != 0) {
    fail(program_ + ": " + std::strerror(errno));
    return;
  }
  if (::pipe2(err, O_CLOEXEC) != 0) {
    const int e = errno;
    ::close(in[0]);
    ::close(in[1]);
    fail(program_ + ": " + std::strerror(e));
    return;
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);

  // The spooler gets its own process group: Ctrl-C at the terminal is the
  // front end's, a spooler that waits on the terminal cannot take it over,
  // and a hung spooler is killed together with whatever it started. Signals
  // are as a fresh program expects them, whatever this program holds back.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawnattr_setpgroup(&attributes, 0);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD}) sigaddset(&defaults, sig);
  posix_spawnattr_setsigdefault(&attributes, &defaults);

  std::vector<char*> argv;
  argv.reserve(command.arguments.size() + 1);
  for (const std::string& a : command.arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  pid_t pid = -1;
  const int rc = ::posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // The read end stays open here too: then the pipe never breaks under a
  // write, and at the end it tells how many bytes the spooler left unread.
  unread_ = in[0];
  ::close(err[1]);
  input_ = in[1];
  errors_ = err[0];
  if (rc != 0) {
    closeFd(input_);
    closeFd(unread_);
    closeFd(errors_);
    fail(program_ + ": " + std::strerror(rc));
    return;
  }
  pid_ = pid;
  ::fcntl(input_, F_SETFL, ::fcntl(input_, F_GETFL) | O_NONBLOCK);
  ::fcntl(errors_, F_SETFL, ::fcntl(errors_, F_GETFL) | O_NONBLOCK);
}

PrintJob::~PrintJob() {
  // Killed before its input ends, so that a cancelled job is never printed.
  killAndReap();
  closeInput();
  closeFd(unread_);
  closeFd(errors_);
  pthread_sigmask(SIG_SETMASK, &heldFrom_, nullptr);
}

void PrintJob::fail(std::string why) {
  if (failed_) return;
  failed_ = true;
  const std::string said = firstLine(errorText_);
  errorLine_ = said.empty() ? std::move(why) : said;
}

void PrintJob::closeInput() { closeFd(input_); }

void PrintJob::drainErrors() {
  char buffer[4096];
  while (errors_ >= 0) {
    const ssize_t n = ::read(errors_, buffer, sizeof buffer);
    if (n > 0) {
      // Only the start is kept; the rest is read and dropped so that a
      // talkative spooler never blocks on its standard error.
      const std::size_t room = kErrorTextLimit - std::min(errorText_.size(), kErrorTextLimit);
      errorText_.append(buffer, std::min(room, static_cast<std::size_t>(n)));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) closeFd(errors_);  // end of its standard error
    return;
  }
}

bool PrintJob::write(std::string_view bytes) {
  if (failed_) return false;
  auto until = Clock::now() + std::chrono::milliseconds(deadline_);
  while (!bytes.empty()) {
    const ssize_t n = ::write(input_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      until = Clock::now() + std::chrono::milliseconds(deadline_);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) {
      killAndReap();
      fail(program_ + ": " + std::strerror(errno));
      return false;
    }
    // The pipe is full: wait for the spooler to read, to speak or to end.
    if (spoolerEnded()) {
      fail(program_ + " ended before it took the whole report");
      return false;
    }
    const int left = millisecondsLeft(until);
    if (left == 0) {
      killAndReap();
      fail(program_ + " took no more of the report " + within(deadline_));
      return false;
    }
    pollfd fds[2] = {{input_, POLLOUT, 0}, {errors_, POLLIN, 0}};
    ::poll(fds, errors_ >= 0 ? 2 : 1, std::min(left, 20));
    drainErrors();
  }
  return true;
}

bool PrintJob::spoolerEnded() {
  drainErrors();
  if (pid_ <= 0) return true;
  int status = 0;
  pid_t r;
  while ((r = ::waitpid(pid_, &status, WNOHANG)) < 0 && errno == EINTR) {
  }
  if (r == 0) return false;
  pid_ = -1;  // reaped, or (r < 0) not our child any more: nothing to reap
  exitStatus_ = r < 0 ? -1 : WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  drainErrors();
  return true;
}

bool PrintJob::waitForExit(int deadlineMilliseconds) {
  const auto until = Clock::now() + std::chrono::milliseconds(deadlineMilliseconds);
  while (!spoolerEnded()) {
    const int left = millisecondsLeft(until);
    if (left == 0) {
      killAndReap();
      return false;
    }
    // Wake for what it writes on stderr, or look again shortly for its end.
    pollfd fd{errors_, POLLIN, 0};
    ::poll(&fd, errors_ >= 0 ? 1 : 0, std::min(left, 20));
  }
  return true;
}

void PrintJob::killAndReap() {
  if (pid_ <= 0) return;
  ::kill(-pid_, SIGKILL);
  ::kill(pid_, SIGKILL);
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  exitStatus_ = -1;
}

bool PrintJob::finish() {
  if (failed_) return false;
  closeInput();
  if (!waitForExit(deadline_)) {
    fail(program_ + " did not finish " + within(deadline_));
    return false;
  }
  int unread = 0;
  if (::ioctl(unread_, FIONREAD, &unread) != 0) unread = 0;
  closeFd(unread_);
  if (exitStatus_ < 0) {
    fail("the end of " + program_ + " could not be seen");
    return false;
  }
  if (exitStatus_ != 0) {
    fail(exitStatus_ > 128 ? program_ + " was ended by signal " + std::to_string(exitStatus_ - 128)
                           : program_ + " ended with status " + std::to_string(exitStatus_));
    return false;
  }
  if (unread > 0) {
    fail(program_ + " ended before it took the whole report");
    return false;
  }
  return true;
}

Printer::Printer(DeviceErrorHook& hook, SpoolerCommand command)
    : hook_(hook), command_(std::move(command)) {}

Printer::Outcome Printer::print(const JobWriter& writeJob) {
  for (;;) {
    std::string why;
    {
      PrintJob job(command_);
      const bool wrote = !job.failed() && writeJob(job);
      if (!wrote && !job.failed()) return Outcome::stopped;  // the job is cancelled here
      if (wrote && job.finish()) return Outcome::completed;
      why = job.errorLine();
    }
    if (hook_.deviceError(why) == DeviceErrorChoice::abandon) return Outcome::abandoned;
  }
}

}  // namespace qiv::platform
