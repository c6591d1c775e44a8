// Free memory, local time, waiting, the Ctrl-C flag and the stop of Ctrl-Z on
// Linux.
#include "platform/system.h"

#include <locale.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace qiv::platform {

namespace {

volatile std::sig_atomic_t gBreak = 0;

extern "C" void onBreak(int) { gBreak = 1; }

// What an end signal needs to give the terminal back. A signal handler can
// reach nothing else than static storage: it is filled before the handlers
// are armed and only read by them.
struct TerminalRestore {
  int inFd = -1;
  int outFd = -1;
  struct termios modes {};
  char reset[128] = {};
  std::size_t resetLength = 0;
};
TerminalRestore gRestore;
volatile std::sig_atomic_t gRestoreArmed = 0;

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

extern "C" void onEndSignal(int signal) {
  if (gRestoreArmed != 0) {
    gRestoreArmed = 0;
    const int saved = errno;
    if (gRestore.resetLength > 0) {
      [[maybe_unused]] const ssize_t n =
          ::write(gRestore.outFd, gRestore.reset, gRestore.resetLength);
    }
    ::tcsetattr(gRestore.inFd, TCSADRAIN, &gRestore.modes);
    errno = saved;
  }
  // SA_RESETHAND put the default action back: the program ends by the
  // signal, as it would have without this handler.
  ::raise(signal);
}

// A "Key: value kB" figure of a /proc file, in bytes; -1 when absent.
long long procFigure(const char* file, const char* key) {
  std::FILE* f = std::fopen(file, "r");
  if (f == nullptr) return -1;
  char line[256];
  long long value = -1;
  const std::size_t keyLength = std::strlen(key);
  while (std::fgets(line, sizeof line, f) != nullptr) {
    if (std::strncmp(line, key, keyLength) == 0) {
      long long kb = 0;
      if (std::sscanf(line + keyLength, "%lld", &kb) == 1) value = kb * 1024;
      break;
    }
  }
  std::fclose(f);
  return value;
}

}  // namespace

std::int32_t freeMemory() {
  long long available = procFigure("/proc/meminfo", "MemAvailable:");
  if (available < 0) {
    const long pages = ::sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    available = pages > 0 && pageSize > 0 ? static_cast<long long>(pages) * pageSize : 0;
  }
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
    const long long used = procFigure("/proc/self/status", "VmSize:");
    const long long left = static_cast<long long>(limit.rlim_cur) - std::max(used, 0LL);
    available = std::min(available, std::max(left, 0LL));
  }
  return static_cast<std::int32_t>(std::clamp(available, 0LL, 2147483647LL));
}

std::string formatLocalTime(std::string_view pattern, std::time_t when) {
  std::tm local{};
  ::localtime_r(&when, &local);
  const std::string format(pattern);
  char buf[256];
  std::size_t n = 0;
  if (locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0))) {
    n = ::strftime_l(buf, sizeof buf, format.c_str(), &local, c);
    ::freelocale(c);
  }
  return std::string(buf, n);
}

std::time_t now() { return std::time(nullptr); }

void waitSeconds(int seconds) {
  unsigned left = seconds > 0 ? static_cast<unsigned>(seconds) : 0;
  while (left > 0) left = ::sleep(left);
}

void installBreakHandler() {
  struct sigaction action {};
  action.sa_handler = onBreak;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  ::sigaction(SIGINT, &action, nullptr);
  // A program that hands over to this one may hold Ctrl-C back across the
  // switch (see holdBreakForHandOver); one pressed meanwhile arrives now.
  releaseBreak();
}

void holdBreakForHandOver() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  ::sigprocmask(SIG_BLOCK, &set, nullptr);
}

void releaseBreak() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

bool breakRequested() { return gBreak != 0; }
void clearBreak() { gBreak = 0; }
void requestBreak() { gBreak = 1; }

void restoreTerminalOnEndSignals(int inFd, int outFd, const struct termios& modes,
                                 std::string_view resetBytes) {
  gRestoreArmed = 0;
  gRestore.inFd = inFd;
  gRestore.outFd = outFd;
  gRestore.modes = modes;
  gRestore.resetLength = std::min(resetBytes.size(), sizeof gRestore.reset);
  if (gRestore.resetLength > 0)
    std::memcpy(gRestore.reset, resetBytes.data(), gRestore.resetLength);
  for (const int signal : kEndSignals) {
    struct sigaction old {};
    if (::sigaction(signal, nullptr, &old) != 0 || old.sa_handler != SIG_DFL ||
        (old.sa_flags & SA_SIGINFO) != 0)
      continue;
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    ::sigaction(signal, &action, nullptr);
  }
  gRestoreArmed = 1;
}

void forgetTerminalOnEndSignals() { gRestoreArmed = 0; }

bool stopSignalAtDefault() {
  struct sigaction now {};
  return ::sigaction(SIGTSTP, nullptr, &now) == 0 && now.sa_handler == SIG_DFL &&
         (now.sa_flags & SA_SIGINFO) == 0;
}

void stopWithProcessGroup() {
  // The default action for the moment, whatever handler a library put there,
  // and the signal let through: it stops this program as it stops the rest.
  struct sigaction byDefault {};
  struct sigaction before {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  ::sigaction(SIGTSTP, &byDefault, &before);
  sigset_t stop;
  sigset_t mask;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &stop, &mask);
  ::kill(0, SIGTSTP);  // stopped here until continued
  ::sigprocmask(SIG_SETMASK, &mask, nullptr);
  ::sigaction(SIGTSTP, &before, nullptr);
}

}  // namespace qiv::platform
