// Recognition of the five header signatures and their text-end fields.
#include "backend/input/word_header.h"

namespace qiv::input {

HeaderFacts recogniseHeader(ByteSource& source) {
  HeaderFacts facts;
  std::int32_t skipLimit = 255;

  const int b0 = source.next();
  const int b1 = source.next();
  if (b1 < 0) return facts;  // fewer than two bytes: empty, not unrecognised
  switch (b0 + 256 * b1) {
    case 0x37FE:
      facts.fileKind = WordFileKind::Kind26;
      break;
    case 0x34FE:
      facts.fileKind = WordFileKind::Kind16;
      break;
    case 0xBE31:
      facts.fileKind = WordFileKind::Kind14;
      skipLimit = 127;
      break;
    case 0xA59B:
    case 0xA5DB:
      facts.fileKind = WordFileKind::Kind28;
      skipLimit = 383;
      break;
    default:
      facts.answer = HeaderAnswer::NotRecognised;
      return facts;
  }

  const int fieldOffset = static_cast<int>(facts.fileKind);
  for (int offset = 2; offset < fieldOffset; ++offset) {
    if (source.next() < 0) return facts;
  }
  const int first = source.next();
  if (first < 0) return facts;

  int last = first;
  if (facts.fileKind == WordFileKind::Kind14 || facts.fileKind == WordFileKind::Kind28) {
    // 32 bits, least significant byte first.
    std::uint32_t value = static_cast<std::uint32_t>(first);
    for (int shift = 8; shift <= 24; shift += 8) {
      last = source.next();
      if (last < 0) break;
      value |= static_cast<std::uint32_t>(last) << shift;
    }
    facts.textEnd = value;
    facts.textStart = fieldOffset + 4;
  } else {
    // 16 bits, most significant byte first: a text end above 65535 cannot be
    // expressed in these headers.
    last = source.next();
    facts.textEnd =
        (static_cast<std::uint32_t>(first) << 8) | static_cast<std::uint32_t>(last < 0 ? 0 : last);
    facts.textStart = fieldOffset + 2;
  }
  if (last < 0 || facts.textEnd == 0) return facts;

  while (facts.textStart < skipLimit) {
    if (source.next() < 0) return facts;
    ++facts.textStart;
  }
  facts.answer = HeaderAnswer::Recognised;
  return facts;
}

}  // namespace qiv::input
