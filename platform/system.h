// Services of the operating system: free memory, local time, waiting, Ctrl-C.
#pragma once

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
void installBreakHandler();
bool breakRequested();
void clearBreak();
/// Raises the flag as the handler does (tests).
void requestBreak();

}  // namespace qiv::platform
