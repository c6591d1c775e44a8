// What the table fuzz targets share: the input read a byte at a time, and a
// check that stops the run where a property fails.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qiv::fuzz {

/// Stops the run (the fuzzer reports the input) when `ok` is false.
inline void check(bool ok) {
  if (!ok) __builtin_trap();
}

/// The fuzzer's input, read from the front; past its end every read gives 0.
class FuzzBytes {
 public:
  FuzzBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool more() const { return at_ < size_; }
  std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  /// Two bytes, the low one first.
  std::int16_t word() {
    const std::uint8_t low = byte();
    return static_cast<std::int16_t>(low | (byte() << 8));
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace qiv::fuzz
