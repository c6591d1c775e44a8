// The token window: ten slots over ten reused tokens.
#include "backend/input/token_window.h"

namespace qiv::input {

namespace {
const Token kNoToken{};
}  // namespace

TokenWindow::TokenWindow() {
  for (int i = 0; i < kSlots; ++i) slots_[i] = &tokens_[i];
}

const Token& TokenWindow::slot(int i) const {
  return i >= 0 && i < kSlots ? *slots_[i] : kNoToken;
}

Token& TokenWindow::slot(int i) {
  static Token scratch;
  if (i >= 0 && i < kSlots) return *slots_[i];
  scratch = Token{};
  return scratch;
}

}  // namespace qiv::input
