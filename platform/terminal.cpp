// The ncursesw terminal backend (being written).
#include "platform/terminal.h"

namespace qiv::platform {

std::unique_ptr<Terminal> Terminal::open(std::string& why) {
  why.clear();
  return nullptr;
}
Terminal::~Terminal() = default;
void Terminal::present(const Screen&) {}
void Terminal::bell() {}
std::uint16_t Terminal::readKey() { return keys::kEsc; }
bool Terminal::keyWaiting() { return false; }
void Terminal::tone(int, int) {}
void Terminal::suspend() {}
void Terminal::resume() {}

}  // namespace qiv::platform
