// A token's own copy of its word's bytes: taken when the bytes it views are
// about to change, and carried over when the token is copied.
#include "backend/input/token.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace qiv::input {

namespace {

// Whether `p` points into the `n` bytes from `bytes` on (pointers into other
// objects compared through std::less, which orders every pointer).
bool within(const char* p, const char* bytes, std::size_t n) {
  return !std::less<const char*>()(p, bytes) && std::less<const char*>()(p, bytes + n);
}

// `view`, of bytes from `from` on, moved to the same place in bytes from `to`.
std::string_view moved(std::string_view view, const char* from, const char* to) {
  if (view.empty()) return {};
  return {to + (view.data() - from), view.size()};
}

}  // namespace

Token::Token(const Token& other) : TokenFields(other) { takeBytesOf(other); }

Token& Token::operator=(const Token& other) {
  if (this != &other) {
    TokenFields::operator=(other);
    takeBytesOf(other);
  }
  return *this;
}

void Token::takeBytesOf(const Token& other) {
  own_ = other.own_;
  for (std::string_view* view : {&raw, &bracketedText, &text}) {
    if (within(view->data(), other.own_.data(), own_.size())) {
      *view = moved(*view, other.own_.data(), own_.data());
    }
  }
}

std::string_view Token::ownCopy(std::string_view word) {
  const std::size_t n = std::min(word.size(), own_.size());
  std::memcpy(own_.data(), word.data(), n);
  return {own_.data(), n};
}

void Token::keepOwnBytes() {
  // The part of the word that the texts view.
  const char* first = nullptr;
  const char* end = nullptr;
  for (const std::string_view view : {raw, bracketedText, text}) {
    if (view.empty()) continue;
    if (first == nullptr || std::less<const char*>()(view.data(), first)) first = view.data();
    const char* const viewEnd = view.data() + view.size();
    if (end == nullptr || std::less<const char*>()(end, viewEnd)) end = viewEnd;
  }
  if (first == nullptr || within(first, own_.data(), own_.size())) return;
  std::memcpy(own_.data(), first, std::min(static_cast<std::size_t>(end - first), own_.size()));
  for (std::string_view* view : {&raw, &bracketedText, &text}) {
    *view = moved(*view, first, own_.data());
  }
}

}  // namespace qiv::input
