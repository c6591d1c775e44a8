// Writing a made document so that the output is either whole or untouched:
// into a new file beside it, renamed over it at the end.
#pragma once

#include <string>
#include <string_view>

namespace qiv::tools::modern {

/// Writes `bytes` to `path` through a temporary file in the same folder,
/// renamed into place once every byte is written and flushed. False with
/// `error` when anything fails; the temporary file is removed then and
/// `path` is left as it was.
bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace qiv::tools::modern
