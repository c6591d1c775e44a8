// The offsets at which the report lines read so far begin, most recent on top,
// in a fixed area that is thinned instead of overflowing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace qiv::browser {

/// A stack of file offsets with room for kCapacity entries. A push onto a full
/// stack first keeps only every second entry counted from the oldest (the
/// 2nd, 4th, ... up to the kCapacity-th), so paging back into the oldest part
/// of a long history takes coarser steps but the stack never overflows.
class OffsetStack {
 public:
  static constexpr std::size_t kCapacity = 6144;

  void push(std::uint64_t offset);
  /// The top entry, removed; 0 when the stack is empty (it stays empty).
  std::uint64_t pop();
  void clear() { size_ = 0; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  /// The entry `index` counted from the oldest (0); for tests and checks.
  std::uint64_t at(std::size_t index) const { return entries_[index]; }

 private:
  void thin();

  // Offsets are kept in 64 bits so that reports past 4 GB still page back.
  std::array<std::uint64_t, kCapacity> entries_{};
  std::size_t size_ = 0;
};

}  // namespace qiv::browser
