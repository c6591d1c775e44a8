// The browser's check of its command line: a report path and the browser marker.
#pragma once

namespace qiv::browser {

/// What the command line allows.
enum class Start { Refused, Browse };

/// Argument 1 must be present and argument 2 must be the browser marker.
Start checkArguments(int argc, const char* const* argv);

inline constexpr const char* kRefusal = "Qiv internal config problem\r\n";

}  // namespace qiv::browser
