// Header layouts of the five document kinds, and wrapping a text into one.
#include "tools/document_maker.h"

namespace qiv::tools {

namespace {

// Rows stand in the order of DocumentKind, because layoutOf uses the enumerator's value as the
// index; a new kind needs its row at the same position. The text-end field must end before
// textStart, since wrapBytes writes it into the header area.
constexpr KindLayout kLayouts[] = {
    {"dos", {0x31, 0xBE}, 14, 4, 127, 0xFFFFFFFFu},
    {"win1", {0x9B, 0xA5}, 28, 4, 383, 0xFFFFFFFFu},
    {"win2", {0xDB, 0xA5}, 28, 4, 383, 0xFFFFFFFFu},
    {"mac16", {0xFE, 0x34}, 16, 2, 255, 0xFFFFu},
    {"mac26", {0xFE, 0x37}, 26, 2, 255, 0xFFFFu},
};

// Written after the text; it is never examined. A paragraph mark, as a word
// processor leaves at the end of its text.
constexpr char kTrailer = '\r';

}  // namespace

const KindLayout& layoutOf(DocumentKind kind) { return kLayouts[static_cast<int>(kind)]; }

std::optional<DocumentKind> kindNamed(std::string_view name) {
  // The whole name must match, case included: "win1" is found, "Win1" is not.
  for (const DocumentKind kind : kAllKinds) {
    if (name == layoutOf(kind).name) return kind;
  }
  return std::nullopt;
}

std::string withParagraphMarks(std::string_view text, ParagraphMark mark) {
  const std::string_view paragraph = mark == ParagraphMark::CrLf ? "\r\n" : "\r";
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      // Takes CR LF as one line end; without the skip the LF would add a second, empty paragraph.
      // "a\r\nb" with Cr gives "a\rb".
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += paragraph;
    } else if (c == '\n') {
      out += paragraph;
    } else {
      out += c;
    }
  }
  return out;
}

MadeDocument wrapBytes(std::string_view bytes, DocumentKind kind) {
  const KindLayout& layout = layoutOf(kind);
  MadeDocument made;
  // Added in 64 bits so that the sum can't wrap before it is compared. For mac16, 255 + 65280 =
  // 65535 still fits; one byte more is refused.
  const std::uint64_t textEnd = static_cast<std::uint64_t>(layout.textStart) + bytes.size();
  if (textEnd > layout.maxTextEnd) {
    // The extra 1 taken off leaves room for the trailer makeDocument adds: 65535 - 255 - 1 =
    // 65279.
    made.error = "the text is too long for a " + std::string(layout.name) +
                 " document: its text end would be " + std::to_string(textEnd) +
                 ", and the header's text-end field holds at most " +
                 std::to_string(layout.maxTextEnd) + " (" +
                 std::to_string(layout.maxTextEnd - layout.textStart - 1) +
                 " bytes of text); choose dos, win1 or win2";
    return made;
  }
  std::string& doc = made.bytes;
  doc.assign(static_cast<std::size_t>(layout.textStart), '\0');
  doc[0] = static_cast<char>(layout.signature[0]);
  doc[1] = static_cast<char>(layout.signature[1]);
  for (int i = 0; i < layout.fieldWidth; ++i) {
    // 32-bit fields least significant byte first, 16-bit fields most significant first.
    const int shift = layout.fieldWidth == 4 ? 8 * i : 8 * (layout.fieldWidth - 1 - i);
    // Five bytes in win1 end at 388 (0x184), stored as 84 01 00 00; in mac16 they end at 260
    // (0x104), stored as 01 04.
    doc[static_cast<std::size_t>(layout.fieldOffset + i)] =
        static_cast<char>((textEnd >> shift) & 0xFF);
  }
  doc.append(bytes);
  return made;
}

MadeDocument makeDocument(std::string_view text, DocumentKind kind, ParagraphMark mark) {
  std::string bytes = withParagraphMarks(text, mark);
  // Added after the line ends are converted, so the trailer stays a single byte even with CrLf.
  bytes += kTrailer;
  return wrapBytes(bytes, kind);
}

}  // namespace qiv::tools
