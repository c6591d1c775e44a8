// Starting a sibling program in place of the running one.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qiv::platform {

/// Where sibling programs are looked for: the folder of the running program
/// first, then each folder of PATH in order. Never the current folder: running
/// whatever file of that name lies in the user's document folder would be an
/// untrusted search path.
struct ProgramSearch {
  std::string ownFolder;  ///< folder of the running executable; may be empty
  std::string path;       ///< the PATH value, folders separated by ':'

  /// Reads the running program's folder (/proc/self/exe, else argv0) and PATH.
  static ProgramSearch fromEnvironment(const char* argv0);
  /// The first executable regular file named `name` in the search folders, or
  /// an empty string.
  std::string find(std::string_view name) const;
};

/// Replaces the running program by `name` with the argument vector `args`
/// (args[0] included). `beforeExec` runs just before the switch (the terminal
/// is suspended there), `afterFailure` when it did not happen. Returns only on
/// failure.
void executeProgram(const ProgramSearch& search, std::string_view name,
                    const std::vector<std::string>& args,
                    const std::function<void()>& beforeExec = {},
                    const std::function<void()>& afterFailure = {});

}  // namespace qiv::platform
