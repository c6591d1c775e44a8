// The character mapping into the single-byte target set.
#include "tools/modern/char_map.h"

#include <cstdint>
#include <utility>

namespace qiv::tools::modern {

namespace {

// Decodes one character at `i`; false (and `length` 1) for a byte that does
// not begin a well-formed sequence.
bool decode(std::string_view s, std::size_t i, char32_t& cp, std::size_t& length) {
  // Read as unsigned: where char is signed, a byte from 0x80 up would be negative and pass the
  // ASCII test below.
  const auto b = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
  length = 1;
  const std::uint8_t c = b(i);
  if (c < 0x80) {
    cp = c;
    return true;
  }
  std::size_t n;
  char32_t min;
  // The high bits of the first byte give the length, and `min` is the smallest code point that
  // needs that length. C3 A9 starts with cp = 3 and ends as (3 << 6) | 0x29 = 0xE9.
  if ((c & 0xE0) == 0xC0) {
    n = 2, cp = c & 0x1F, min = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    n = 3, cp = c & 0x0F, min = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    n = 4, cp = c & 0x07, min = 0x10000;
  } else {
    // A continuation byte (0x80 to 0xBF) or 0xF8 and above can't begin a character.
    return false;
  }
  // Must come before the loop, which reads up to n - 1 bytes past `i`.
  if (i + n > s.size()) return false;
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  // Refuses overlong forms, surrogates and values past the Unicode range. C0 AF would decode to
  // 0x2F, which is below the 0x80 a two-byte form must reach.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  // Set only on success, so after a bad sequence the caller moves on one byte and tries again from
  // there.
  length = n;
  return true;
}

// The characters of the Windows ANSI set between 0x80 and 0x9F.
constexpr std::pair<char32_t, unsigned char> kAnsiHigh[] = {
    {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86},
    {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C},
    {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95},
    {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B},
    {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F},
};

// Base letters of U+0100 to U+017F (those in the ANSI set are found above first).
constexpr std::string_view kLatinExtendedA =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRrSsSs"
    "SsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
// Keeps the lookup by cp - 0x100 in range: U+017F reads index 0x7F, the last one.
static_assert(kLatinExtendedA.size() == 0x80);

// The order of the steps decides the result. The switch comes before the ANSI table, so an em dash
// becomes '-' and not 0x97; the table comes before the base letters, so U+0160 becomes 0x8A and
// not 'S'.
void mapOne(char32_t cp, const CharMapOptions& options, std::string& out) {
  if (cp < 0x80) {
    if (cp >= 0x20 ? cp != 0x7F : (cp == '\t' || cp == '\n' || cp == '\r' || cp == '\f')) {
      out += static_cast<char>(cp);
    }
    return;
  }
  const bool typo = options.typographicQuotes;
  switch (cp) {
    case 0x2018:
    case 0x201A:
    case 0x201B:
      out += typo ? '\xD4' : '\'';
      return;
    case 0x2019:
      out += typo ? '\xD5' : '\'';
      return;
    case 0x201C:
    case 0x201E:
    case 0x201F:
      out += typo ? '\xD2' : '"';
      return;
    case 0x201D:
      out += typo ? '\xD3' : '"';
      return;
    case 0x2032:
      out += '\'';
      return;
    case 0x2033:
      out += '"';
      return;
    case 0x2010:
    case 0x2011:
    case 0x2012:
    case 0x2013:
    case 0x2014:
    case 0x2015:
    case 0x2212:
      out += '-';
      return;
    case 0x2026:
      out += "...";
      return;
    case 0x2028:
    case 0x2029:
      out += '\n';
      return;
    case 0x00AD:
    case 0x200B:
    case 0x200C:
    case 0x200D:
    case 0x2060:
    case 0xFEFF:
      return;
    case 0x202F:
    case 0x205F:
    case 0x3000:
      out += ' ';
      return;
    default:
      break;
  }
  if (cp >= 0x2000 && cp <= 0x200A) {
    out += ' ';
    return;
  }
  for (const auto& [c, byte] : kAnsiHigh) {
    if (c == cp) {
      out += static_cast<char>(byte);
      return;
    }
  }
  if (cp >= 0xA0 && cp <= 0xFF) {
    // With typographic quotes on, bytes 0xD2 to 0xD5 mean quotes, so the letters there give way;
    // U+00D6 keeps its byte.
    out += typo && cp >= 0xD2 && cp <= 0xD5 ? 'O' : static_cast<char>(cp);
    return;
  }
  if (cp >= 0x100 && cp <= 0x17F) {
    out += kLatinExtendedA[cp - 0x100];
    return;
  }
  // U+0080 to U+009F end here too, as no step above takes them.
  out += '?';
}

}  // namespace

std::string toTargetBytes(std::string_view utf8, CharMapOptions options) {
  std::string out;
  // Enough for the whole result: no character grows, and even the ellipsis takes three bytes in
  // and gives three out.
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    std::size_t length = 1;
    if (decode(utf8, i, cp, length)) {
      mapOne(cp, options, out);
    } else {
      out += '?';
    }
    i += length;
  }
  return out;
}

bool isWellFormedUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t cp = 0;
    std::size_t length = 1;
    // Uses the same decoder as toTargetBytes, so text accepted here never gets a '?' there for a
    // malformed byte. Empty input counts as well formed.
    if (!decode(bytes, i, cp, length)) return false;
    i += length;
  }
  return true;
}

}  // namespace qiv::tools::modern
