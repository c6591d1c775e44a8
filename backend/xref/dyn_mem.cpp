// The growing byte block.
#include "backend/xref/dyn_mem.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace qiv::xref {

namespace {

// Keeps a byte block whose length is exactly the bytes reached, with spare capacity behind it.
// `assign` writes through `at`, which grows the block or falls back on `scratch_`, and `text`
// reads up to the first zero. A failure goes to the class's handler first; the code after it runs
// only if that handler returns.
constexpr std::uint8_t kEmptyText[1] = {0};

void raiseNoMemory() {
  raiseContainerError(ContainerClass::dynMem, dynMem::kNoMemory, "dynMem - not enough memory");
}

}  // namespace

dynMem::dynMem(std::uint16_t initialSize) {
  try {
    block_.assign(initialSize, 0);
  } catch (const std::bad_alloc&) {
    block_ = {};
    raiseNoMemory();
  }
}

std::uint8_t* dynMem::at(std::size_t i) {
  if (i < block_.size()) return block_.data() + i;
  if (i >= kMaxSize) {
    raiseNoMemory();
    return scratch_.data();
  }
  try {
    if (i + 1 > block_.capacity()) {
      // From a capacity of 12, reaching byte 12 reserves max(24, 13) = 24; from 40000, the doubled
      // 80000 is cut to 65535.
      const std::size_t doubled = std::max<std::size_t>(block_.capacity() * 2, 16);
      block_.reserve(std::min(std::max(doubled, i + 1), kMaxSize));
    }
    block_.resize(i + 1, 0);
  } catch (const std::bad_alloc&) {
    raiseNoMemory();
    return scratch_.data();
  }
  return block_.data() + i;
}

std::uint8_t* dynMem::data() {
  if (!block_.empty()) return block_.data();
  // A store after a failed `at` may have left a byte here, which would otherwise read as text.
  scratch_.fill(0);
  return scratch_.data();
}

const std::uint8_t* dynMem::data() const { return block_.empty() ? kEmptyText : block_.data(); }

void dynMem::assign(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) *at(i) = static_cast<std::uint8_t>(text[i]);
  *at(text.size()) = 0;
}

std::string_view dynMem::text() const {
  if (block_.empty()) return {};
  const char* begin = reinterpret_cast<const char*>(block_.data());
  const void* zero = std::memchr(begin, 0, block_.size());
  const std::size_t length = zero != nullptr
                                 ? static_cast<std::size_t>(static_cast<const char*>(zero) - begin)
                                 : block_.size();
  return {begin, length};
}

void dynMem::destroy() {
  block_.clear();
  block_.shrink_to_fit();
}

}  // namespace qiv::xref
