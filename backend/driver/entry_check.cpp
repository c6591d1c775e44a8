// The texts and waits of the back end's argument check.
#include "backend/driver/entry_check.h"

namespace qiv::driver {

void refuseArguments(int arguments, std::FILE* console, void (*wait)(int seconds)) {
  const char* first = "Qiv config problem...\n";
  const char* second = " - Qiv rule base image+|@%%";
  int seconds = 1;
  if (arguments == 0) {
    first = "Qiv config problem...\n\r";
  } else if (arguments == 1) {
    seconds = 2;
  } else {
    second = " - Qiv rule base image |||||||||||||||||";
  }
  std::fputs(first, console);
  std::fflush(console);
  wait(seconds);
  std::fputs(second, console);
  std::fflush(console);
}

}  // namespace qiv::driver
