// How a run of the back end or the browser ends: the status text travels to
// main in one exception, which writes it to the ReturnStatusFile.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace qiv::shared {

/// Thrown where the back end's run ends; `status` is the one message for the
/// front end. Destructors on the way out close the report, so what was
/// written stays on disk.
class RunEnded : public std::exception {
 public:
  explicit RunEnded(std::string status) : status_(std::move(status)) {}
  const std::string& status() const { return status_; }
  const char* what() const noexcept override { return status_.c_str(); }

 private:
  std::string status_;
};

/// Ends the back end's run with `message` as its status line. Never returns:
/// throws RunEnded, which the back end's main turns into the ReturnStatusFile
/// and the hand-over to the front end.
[[noreturn]] void QivfinishStatus(std::string_view message);

/// Which program finishes: the texts for a null message and where the message
/// goes when the file cannot be created differ.
enum class Finisher { BackEnd, Browser };

/// Writes the ReturnStatusFile for a finishing program. A null message is
/// replaced by "QivfinishStatus() called with null message" (back end) or
/// "QvfinishStatus() called with null message" (browser). When the file
/// cannot be created the message goes to standard error, for either program:
/// the browser's screen is still up then, and the launcher shows standard
/// error once the terminal is back, where console output on the full screen
/// would be drawn over and lost.
void writeFinishStatus(const char* message, Finisher finisher,
                       const std::string& path = "qiv$$ret.pam");

/// The browser's finishing routine: writes the file and returns.
void QvfinishStatus(const char* message);

}  // namespace qiv::shared
