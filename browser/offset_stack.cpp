// The offset stack and its thinning.
#include "browser/offset_stack.h"

namespace qiv::browser {

void OffsetStack::thin() {
  // Entry i (from 0) is the (i + 1)-th counted from the oldest: the odd
  // indexes are the 2nd, 4th, ... entries that stay, in their order.
  std::size_t kept = 0;
  for (std::size_t i = 1; i < size_; i += 2) entries_[kept++] = entries_[i];
  size_ = kept;
}

void OffsetStack::push(std::uint64_t offset) {
  if (size_ == kCapacity) thin();
  entries_[size_++] = offset;
}

std::uint64_t OffsetStack::pop() {
  if (size_ == 0) return 0;
  return entries_[--size_];
}

}  // namespace qiv::browser
