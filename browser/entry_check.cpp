// The browser's argument check.
#include "browser/entry_check.h"

#include <cstring>

#include "shared/launch_markers.h"

namespace qiv::browser {

Start checkArguments(int argc, const char* const* argv) {
  if (argc < 2 || argv[1] == nullptr) return Start::Refused;
  // The count and null tests come first, so strcmp gets a real string; the marker must match
  // exactly, case included.
  if (argc < 3 || argv[2] == nullptr || std::strcmp(argv[2], shared::kBrowserMarker) != 0) {
    return Start::Refused;
  }
  return Start::Browse;
}

}  // namespace qiv::browser
