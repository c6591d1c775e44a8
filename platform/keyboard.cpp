// BIOS codes of printable keys.
#include "platform/keyboard.h"

#include <cctype>
#include <string_view>

namespace qiv::platform {

namespace keys {

std::uint16_t printable(char c) {
  // Scan codes of the US keyboard, by the unshifted and shifted character.
  static constexpr std::string_view kRows[] = {
      "1!2@3#4$5%6^7&8*9(0)-_=+",   // scan 0x02..0x0D
      "qQwWeErRtTyYuUiIoOpP[{]}",   // scan 0x10..0x1B
      "aAsSdDfFgGhHjJkKlL;:'\"`~",  // scan 0x1E..0x29
      "\\|zZxXcCvVbBnNmM,<.>/?",    // scan 0x2B..0x35
  };
  static constexpr int kFirstScan[] = {0x02, 0x10, 0x1E, 0x2B};
  const auto byte = static_cast<unsigned char>(c);
  if (c == ' ') return 0x3920;
  for (int r = 0; r < 4; ++r) {
    const auto pos = kRows[r].find(c);
    if (pos != std::string_view::npos) {
      return static_cast<std::uint16_t>(((kFirstScan[r] + static_cast<int>(pos) / 2) << 8) | byte);
    }
  }
  return byte;
}

}  // namespace keys

}  // namespace qiv::platform
