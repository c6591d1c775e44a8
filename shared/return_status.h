// The ReturnStatusFile "qiv$$ret.pam": one message from a finishing program to
// the next start of the front end, as a DOS text file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qiv::shared {

inline constexpr const char* kReturnStatusFileName = "qiv$$ret.pam";
inline constexpr const char* kSuccessMessage = "Processing completed.";

/// Writes `message` as it stands (no line end added; every LF stored as CR LF).
/// False when the file cannot be created or written.
bool writeReturnStatusFile(std::string_view message,
                           const std::string& path = kReturnStatusFileName);

/// What a pending ReturnStatusFile says, as the front end reads it.
struct ReturnStatus {
  std::string reportPath;  ///< line 1 without its line end
  std::string message;     ///< line 2 without its line end, or line 1 when there is no line 2
  /// True when the message is exactly "Processing completed.".
  bool success() const { return message == kSuccessMessage; }
};

/// Reads the file at `path` (lines of at most 199 characters); nothing when
/// there is no file.
std::optional<ReturnStatus> readReturnStatusFile(const std::string& path = kReturnStatusFileName);

}  // namespace qiv::shared
