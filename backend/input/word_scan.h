// Finding where a run of word bytes ends, sixteen bytes at a time, so that a
// plain word costs a few instructions a byte, and cutting the words that end
// within a stretch of bytes tested once one after another.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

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
  int first(const unsigned char* p) const { return platform::firstMarked(marks(p)); }
  /// The sixteen bytes from `p` as bits, all of which must be readable: bit
  /// i set when the byte at p + i is not plain.
  std::uint32_t bits(const unsigned char* p) const { return platform::markBits(marks(p)); }

 private:
  using Block = platform::ByteBlock;

  Block marks(const unsigned char* p) const {
    const Block bytes = platform::loadByteBlock(p);
    // Bytes of 128 or more are below '!' as signed bytes, so one comparison
    // flags them with the control bytes and the space.
    return (bytes < below_) | (bytes == special_[0]) | (bytes == special_[1]) |
           (bytes == special_[2]) | (bytes == special_[3]);
  }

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

/// A stretch of bytes tested at once for bytes that are not plain, so that
/// the words that end within it are cut one after another from its bits,
/// without testing their bytes again.
class TestedStretch {
 public:
  static constexpr int kLength = 4 * FlaggedBytes::kBlock;  // 64 bytes, one bit each

  /// No byte tested: the stretch ends at `p`.
  explicit TestedStretch(const unsigned char* p) : from_(p) {}
  /// The kLength bytes from `p`, all of which must be readable.
  TestedStretch(const FlaggedBytes& flagged, const unsigned char* p) : from_(p) {
    constexpr int kBlock = FlaggedBytes::kBlock;
    for (int i = 0; i < kLength / kBlock; ++i) {
      bits_ |= std::uint64_t{flagged.bits(p + i * kBlock)} << (i * kBlock);
    }
  }

  /// The bits of the bytes from `p` to the stretch's end: bit i set when
  /// the byte at p + i is not plain; none once `p` lies past the end. `p`
  /// must not lie before the stretch.
  std::uint64_t bitsFrom(const unsigned char* p) const {
    const auto skipped = static_cast<std::size_t>(p - from_);
    return skipped < kLength ? bits_ >> skipped : 0;
  }

 private:
  const unsigned char* from_;
  std::uint64_t bits_ = 0;
};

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

  /// The first byte at or after `p` that is not taken into a word, when
  /// `stretch` (the bytes tested last) holds it; else the same in the
  /// kLength bytes from `p`, tested into `stretch`, when they lie before
  /// `limit`. Null when neither holds it.
  const unsigned char* runEndInStretch(const FlaggedBytes& flagged, TestedStretch& stretch,
                                       const unsigned char* p, const unsigned char* limit) const {
    std::uint64_t bits = stretch.bitsFrom(p);
    if (bits == 0) {
      if (limit - p < TestedStretch::kLength) return nullptr;
      stretch = TestedStretch(flagged, p);
      bits = stretch.bitsFrom(p);
    }
    // A byte that is not plain may still be taken (a letter above 127).
    for (; bits != 0; bits &= bits - 1) {
      const unsigned char* const at = p + std::countr_zero(bits);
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
