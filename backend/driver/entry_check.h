// The back end's check of its command line: exactly a document and a report.
#pragma once

#include <cstdio>

namespace qiv::driver {

/// For any count of arguments other than two: writes the two lines of the
/// refusal to `console` with the wait between them (1 second, or 2 for one
/// argument). `wait` is called with the seconds.
void refuseArguments(int arguments, std::FILE* console, void (*wait)(int seconds));

}  // namespace qiv::driver
