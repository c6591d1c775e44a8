// The finishing routines of the back end and the browser.
#include "shared/run_ended.h"

#include <cstdio>

#include "shared/return_status.h"

namespace qiv::shared {

// Ends a run by two routes: the back end throws its status text, copied so that it outlives the
// caller's buffer, while the browser writes the status file and returns.
void QivfinishStatus(std::string_view message) { throw RunEnded(std::string(message)); }

void writeFinishStatus(const char* message, Finisher finisher, const std::string& path) {
  const bool backEnd = finisher == Finisher::BackEnd;
  // Must come before the write, as a null pointer cannot become a string_view.
  if (message == nullptr) {
    message = backEnd ? "QivfinishStatus() called with null message"
                      : "QvfinishStatus() called with null message";
  }
  if (!writeReturnStatusFile(message, path)) {
    std::fputs(message, stderr);
    std::fflush(stderr);
  }
}

void QvfinishStatus(const char* message) { writeFinishStatus(message, Finisher::Browser); }

}  // namespace qiv::shared
