// Sixteen bytes tested at once, with the compiler's vector types: the block,
// where the first byte a test marked lies, and the marks as one bit a byte.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qiv::platform {

inline constexpr int kByteBlock = 16;

/// Sixteen bytes as one value. A comparison of blocks (`block == '\n'`,
/// `block < limit`) gives a block of marks: each byte all ones where the test
/// holds, 0 where it does not.
using ByteBlock = signed char __attribute__((vector_size(kByteBlock)));

/// The sixteen bytes from `p`, all of which must be readable.
inline ByteBlock loadByteBlock(const void* p) {
  ByteBlock block;
  std::memcpy(&block, p, kByteBlock);
  return block;
}

/// The index in memory order of the first byte set in `half`, eight marks
/// read as one number.
inline int firstMarkedOfHalf(std::uint64_t half) {
  if constexpr (std::endian::native == std::endian::little) {
    return std::countr_zero(half) / 8;
  } else {
    return std::countl_zero(half) / 8;
  }
}

/// The index in memory order of the first marked byte of `marks`, a block of
/// marks; kByteBlock when none is marked.
inline int firstMarked(const ByteBlock& marks) {
  std::uint64_t halves[2];
  std::memcpy(halves, &marks, kByteBlock);
  if (halves[0] != 0) return firstMarkedOfHalf(halves[0]);
  if (halves[1] != 0) return 8 + firstMarkedOfHalf(halves[1]);
  return kByteBlock;
}

/// The marks of `marks`, a block of marks, one bit a byte: bit i is set when
/// byte i in memory order is marked.
inline std::uint32_t markBits(const ByteBlock& marks) {
#if defined(__SSE2__)
  // One instruction gathers the top bit of every byte.
  return static_cast<std::uint32_t>(_mm_movemask_epi8(reinterpret_cast<__m128i>(marks)));
#else
  std::uint32_t bits = 0;
  for (int i = 0; i < kByteBlock; ++i) bits |= (marks[i] != 0 ? 1u : 0u) << i;
  return bits;
#endif
}

}  // namespace qiv::platform
