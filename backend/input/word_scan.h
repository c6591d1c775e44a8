// Finding where a run of word bytes ends, sixteen bytes at a time, so that a
// plain word costs a few instructions a byte.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace qiv::input {

/// The end of a run of bytes collected into a word. Most bytes of a text are
/// printable ASCII that no setting singles out; a block of sixteen is tested
/// for any other byte at once: every byte below '!' or above 127, and the
/// printable bytes that the byte classes make something else than a word
/// byte (the quote marks, an ignore character; at most four). Only a block
/// holding such a byte is read byte by byte from it, through the classes.
class WordScan {
 public:
  /// `collected[b]` is true for a byte that is taken into a word.
  explicit WordScan(const std::array<bool, 256>& collected);
  WordScan() : WordScan(std::array<bool, 256>{}) {}

  /// The first byte in [p, stop) that is not taken into a word, or `stop`.
  const unsigned char* runEnd(const unsigned char* p, const unsigned char* stop) const {
    while (stop - p >= kBlock) {
      Block bytes;
      std::memcpy(&bytes, p, kBlock);
      // Bytes of 128 or more are below '!' as signed bytes, so one
      // comparison flags them with the control bytes and the space.
      const Block flagged = (bytes < below_) | (bytes == special_[0]) | (bytes == special_[1]) |
                            (bytes == special_[2]) | (bytes == special_[3]);
      std::uint64_t halves[2];
      std::memcpy(halves, &flagged, kBlock);
      for (int h = 0; h < 2; ++h) {
        if (halves[h] == 0) continue;
        const unsigned char* at = p + 8 * h + firstFlagged(halves[h]);
        const unsigned char* const blockEnd = p + kBlock;
        for (; at < blockEnd; ++at) {
          if (!collected_[*at]) return at;
        }
        break;
      }
      p += kBlock;
    }
    while (p < stop && collected_[*p]) ++p;
    return p;
  }

 private:
  static constexpr int kBlock = 16;
  using Block = signed char __attribute__((vector_size(kBlock)));

  // Index in memory order of the first byte set in `flags`, a half block
  // whose bytes are 0 or 0xFF.
  static int firstFlagged(std::uint64_t flags) {
    if constexpr (std::endian::native == std::endian::little) {
      return std::countr_zero(flags) / 8;
    } else {
      return std::countl_zero(flags) / 8;
    }
  }

  std::array<bool, 256> collected_;
  // Every byte of the block: bytes below it, as signed bytes, are flagged.
  Block below_ = Block{} + '!';
  // Every byte of the block: the printable bytes not taken into a word.
  // Unused ones repeat the zero byte, which `below_` flags anyway.
  std::array<Block, 4> special_{};
};

inline WordScan::WordScan(const std::array<bool, 256>& collected) : collected_(collected) {
  std::size_t n = 0;
  for (int b = '!'; b < 128; ++b) {
    if (collected[static_cast<std::size_t>(b)]) continue;
    if (n == special_.size()) {
      // More than four: every byte but 127 is flagged, and 127 is one of
      // them, so every block is read byte by byte.
      below_ = Block{} + 127;
      special_[0] = Block{} + 127;
      break;
    }
    special_[n++] = Block{} + static_cast<signed char>(b);
  }
}

}  // namespace qiv::input
