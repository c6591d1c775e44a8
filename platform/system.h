// Services of the operating system: free memory, local time, waiting, Ctrl-C
// and the stop of Ctrl-Z.
#pragma once

#include <termios.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace qiv::platform {

/// Bytes the program can still allocate: the smaller of the memory available
/// on the machine and what the address-space limit leaves, at most 2147483647.
std::int32_t freeMemory();

/// `pattern` applied with strftime in the C locale to the local time `when`
/// (English day and month names).
std::string formatLocalTime(std::string_view pattern, std::time_t when);
std::time_t now();

/// Waits the given number of seconds.
void waitSeconds(int seconds);

/// Ctrl-C (SIGINT) and Ctrl-Break. The handler only sets a flag; the program
/// checks `breakRequested` at every word and every key wait.
/// Installs the handler and lets Ctrl-C through (it may have been held back
/// by the program that started this one).
void installBreakHandler();
/// Holds Ctrl-C back just before a hand-over to a program that installs its
/// own handler first thing, so that a Ctrl-C pressed while that program starts
/// is not lost and does not kill it before it can report.
void holdBreakForHandOver();
/// Lets Ctrl-C through again (a hand-over that did not happen).
void releaseBreak();
bool breakRequested();
void clearBreak();
/// Raises the flag as the handler does (tests).
void requestBreak();

/// The signals that end a program at once (SIGTERM, SIGHUP when the terminal
/// window closes, SIGQUIT, and the crashes SIGSEGV, SIGBUS, SIGFPE, SIGILL,
/// SIGABRT): from now on each first writes `resetBytes` to `outFd` and puts
/// back the terminal modes `modes` on `inFd`, then ends the program by that
/// signal as before. Only signals left at their default action are taken (an
/// ignored SIGHUP stays ignored, a sanitizer keeps its crash handlers). The
/// handler does nothing unsafe: one write, one tcsetattr, the signal again.
void restoreTerminalOnEndSignals(int inFd, int outFd, const struct termios& modes,
                                 std::string_view resetBytes);
/// The terminal is given back in good order: the end signals no longer touch it.
void forgetTerminalOnEndSignals();

/// True when SIGTSTP is at its default action: a shell with job control can
/// stop this program and continue it. A shell without job control may have
/// it ignored.
bool stopSignalAtDefault();
/// Stops this program with its whole process group (the launcher that
/// started it included), as the suspend key does under a shell with job
/// control, and returns once the group is continued (fg). Returns at once
/// when the kernel refuses the stop (a group that no shell can continue).
void stopWithProcessGroup();

}  // namespace qiv::platform
