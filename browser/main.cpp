// Qivbrowse: pages through the report, then hands back to the front end.
#include <cstdio>

#include "browser/entry_check.h"
#include "platform/process.h"
#include "platform/system.h"
#include "shared/hand_over.h"

int main(int argc, char** argv) {
  using namespace qiv;
  if (browser::checkArguments(argc, argv) == browser::Start::Refused) {
    std::fputs(browser::kRefusal, stdout);
    return 0;
  }
  platform::installBreakHandler();
  const auto search = platform::ProgramSearch::fromEnvironment(argv[0]);
  shared::handOverToFrontEnd(search);
  std::fputs("Qiv browser -- can't find Qivfront executable\n", stdout);
  return 0;
}
