// Text fields of a fixed size: at most N - 1 characters, never written past.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace qiv::shared {

/// A zero-terminated text field of N bytes, holding at most N - 1 characters.
template <std::size_t N>
class FixedText {
 public:
  static_assert(N >= 1);
  static constexpr std::size_t kCapacity = N - 1;

  FixedText() = default;
  FixedText(std::string_view text) { assign(text); }  // NOLINT: reads like a field
  FixedText& operator=(std::string_view text) {
    assign(text);
    return *this;
  }
  FixedText& operator=(const char* text) { return *this = std::string_view(text); }

  /// Keeps the first kCapacity characters; false when the text had to be cut.
  bool assign(std::string_view text) {
    const std::size_t n = text.size() < kCapacity ? text.size() : kCapacity;
    text.copy(data_.data(), n);
    size_ = n;
    data_[n] = '\0';
    return n == text.size();
  }
  /// assign(other.view()), the other field copied whole where it fits (see
  /// append of a field).
  template <std::size_t M>
  bool assign(const FixedText<M>& other) {
    clear();
    return append(other);
  }
  /// Appends what fits; false when the text had to be cut.
  bool append(std::string_view text) {
    const std::size_t room = kCapacity - size_;
    const std::size_t n = text.size() < room ? text.size() : room;
    text.copy(data_.data() + size_, n);
    size_ += n;
    data_[size_] = '\0';
    return n == text.size();
  }
  /// append(other.view()). When the whole of the other field fits behind
  /// the text it is copied whole, a copy of constant size that the compiler
  /// does in a few moves instead of a call; the bytes past its terminator
  /// land past this text's end, where they are never read.
  template <std::size_t M>
  bool append(const FixedText<M>& other) {
    if (M > N - size_) return append(other.view());
    std::memcpy(data_.data() + size_, other.data_.data(), M);
    size_ += other.size_;
    return true;
  }
  /// Appends the whole text or, when it does not fit, nothing.
  bool appendWhole(std::string_view text) {
    if (text.size() > kCapacity - size_) return false;
    return append(text);
  }
  bool push(char c) {
    if (size_ == kCapacity) return false;
    data_[size_++] = c;
    data_[size_] = '\0';
    return true;
  }
  /// Cuts the text to `length` characters (no effect when it is shorter).
  void truncate(std::size_t length) {
    if (length < size_) {
      size_ = length;
      data_[size_] = '\0';
    }
  }
  void clear() { truncate(0); }

  std::string_view view() const { return {data_.data(), size_}; }
  std::string str() const { return std::string(view()); }
  const char* c_str() const { return data_.data(); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  char operator[](std::size_t i) const { return i < size_ ? data_[i] : '\0'; }
  char back() const { return size_ > 0 ? data_[size_ - 1] : '\0'; }
  operator std::string_view() const { return view(); }  // NOLINT

  friend bool operator==(const FixedText& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const FixedText& a, const char* b) {
    return a.view() == std::string_view(b);
  }
  friend bool operator==(const FixedText& a, const FixedText& b) { return a.view() == b.view(); }

 private:
  template <std::size_t M>
  friend class FixedText;

  // Holds the terminator at size_ at all times.
  std::array<char, N> data_{};
  std::size_t size_ = 0;
};

}  // namespace qiv::shared
