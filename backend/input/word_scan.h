// Finding where a run of word bytes ends, sixteen bytes at a time, so that a
// plain word costs a few instructions a byte.
#pragma once

#include <array>

#include "platform/byte_block.h"

namespace qiv::input {

/// The test of sixteen bytes at once for any byte that is not plain: every
/// byte below '!' or above 127, and the printable bytes that the byte classes
/// make something else than a word byte (the quote marks, an ignore
/// character; at most four). A plain byte is always taken into a word. Small
/// enough to copy, so that a loop can keep it in registers.
class FlaggedBytes {
 public:
  static constexpr int kBlock = platform::kByteBlock;

  /// `collected[b]` is true for a byte that is taken into a word.
  explicit FlaggedBytes(const std::array<bool, 256>& collected);

  /// The index of the first byte that is not plain among the sixteen from
  /// `p`, all of which must be readable; kBlock when every one is plain.
  int first(const unsigned char* p) const {
    const Block bytes = platform::loadByteBlock(p);
    // Bytes of 128 or more are below '!' as signed bytes, so one comparison
    // flags them with the control bytes and the space.
    return platform::firstMarked((bytes < below_) | (bytes == special_[0]) |
                                 (bytes == special_[1]) | (bytes == special_[2]) |
                                 (bytes == special_[3]));
  }

 private:
  using Block = platform::ByteBlock;

  // Every byte of the block: bytes below it, as signed bytes, are flagged.
  Block below_ = Block{} + '!';
  // Every byte of the block: the printable bytes not taken into a word.
  // Unused ones repeat the zero byte, which `below_` flags anyway.
  std::array<Block, 4> special_{};
};

inline FlaggedBytes::FlaggedBytes(const std::array<bool, 256>& collected) {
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

/// The end of a run of bytes collected into a word: blocks of sixteen are
/// tested at once (FlaggedBytes), and only a block holding a byte that is not
/// plain is read byte by byte from it, through the classes.
class WordScan {
 public:
  /// `collected[b]` is true for a byte that is taken into a word.
  explicit WordScan(const std::array<bool, 256>& collected)
      : flagged_(collected), collected_(collected) {}
  WordScan() : WordScan(std::array<bool, 256>{}) {}

  const FlaggedBytes& flagged() const { return flagged_; }
  bool collected(unsigned char b) const { return collected_[b]; }

  /// The first byte in [p, p + 16) that is not taken into a word, found with
  /// `flagged` (a copy of `flagged()`); all sixteen must be readable. Null
  /// when every one is taken.
  const unsigned char* runEndInBlock(const FlaggedBytes& flagged, const unsigned char* p) const {
    const unsigned char* const blockEnd = p + FlaggedBytes::kBlock;
    for (const unsigned char* at = p + flagged.first(p); at < blockEnd; ++at) {
      if (!collected_[*at]) return at;
    }
    return nullptr;
  }

  /// The first byte in [p, stop) that is not taken into a word, or `stop`.
  const unsigned char* runEnd(const unsigned char* p, const unsigned char* stop) const {
    for (; stop - p >= FlaggedBytes::kBlock; p += FlaggedBytes::kBlock) {
      if (const unsigned char* const end = runEndInBlock(flagged_, p)) return end;
    }
    while (p < stop && collected_[*p]) ++p;
    return p;
  }

 private:
  FlaggedBytes flagged_;
  std::array<bool, 256> collected_;
};

}  // namespace qiv::input
