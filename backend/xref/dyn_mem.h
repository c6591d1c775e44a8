// A zero-filled byte block that grows on demand, for texts whose length
// varies (names, reference texts).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "backend/xref/container_error.h"

namespace qiv::xref {

/// Every byte is zero until written. The size is 16-bit: a block holds at most
/// 65535 bytes. Growth keeps spare room behind the block (doubling), so that a
/// text appended one character at a time costs linear time; the size seen
/// through `size` and `at` is exactly the bytes reached so far.
class dynMem {
 public:
  static constexpr int kNoMemory = 1;
  static constexpr std::size_t kMaxSize = 65535;

  /// A block of `initialSize` zero bytes; when it cannot be allocated, raises
  /// error 1 and leaves an empty block (size 0).
  explicit dynMem(std::uint16_t initialSize = 12);
  dynMem(const dynMem&) = delete;
  dynMem& operator=(const dynMem&) = delete;

  /// The address of byte `i`, growing the block to i + 1 bytes first when `i`
  /// is at or beyond the size (the new bytes zero). When it cannot grow (no
  /// memory, or i + 1 would pass 65535), raises error 1, leaves the block as it
  /// was and returns a scratch area of the object, so that the caller's
  /// one-byte store lands harmlessly.
  std::uint8_t* at(std::size_t i);
  /// The address of byte 0; for an empty block, a zero byte (an empty text).
  std::uint8_t* data();
  const std::uint8_t* data() const;
  std::uint16_t size() const { return static_cast<std::uint16_t>(block_.size()); }

  /// Stores `text` one character at a time through `at` and a zero after it.
  void assign(std::string_view text);
  /// The zero-terminated text at byte 0 (the whole block when it holds no zero).
  std::string_view text() const;

  /// Releases the block; the size becomes 0.
  void destroy();

  /// Installs the handler of the class (null: the default); returns the old one.
  static ContainerErrorHandler setErrorHandler(ContainerErrorHandler handler) {
    return setContainerErrorHandler(ContainerClass::dynMem, handler);
  }

 private:
  std::vector<std::uint8_t> block_;
  std::array<std::uint8_t, 8> scratch_{};
};

}  // namespace qiv::xref
