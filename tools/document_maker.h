// Wraps a plain text into a word-processor document of one of the five header
// kinds the back end reads: to make test documents, or to try a plain text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qiv::tools {

/// The header kinds, by their first two bytes.
enum class DocumentKind {
  Dos,    ///< 0x31 0xBE: 32-bit text end at offset 14, text from offset 127
  Win1,   ///< 0x9B 0xA5: 32-bit text end at offset 28, text from offset 383
  Win2,   ///< 0xDB 0xA5: as Win1
  Mac16,  ///< 0xFE 0x34: 16-bit text end at offset 16, text from offset 255
  Mac26,  ///< 0xFE 0x37: 16-bit text end at offset 26, text from offset 255
};

inline constexpr DocumentKind kAllKinds[] = {DocumentKind::Dos, DocumentKind::Win1,
                                             DocumentKind::Win2, DocumentKind::Mac16,
                                             DocumentKind::Mac26};

/// The layout of a kind's header.
struct KindLayout {
  const char* name;  ///< as the command line names it: "dos", "win1", ...
  std::uint8_t signature[2];
  int fieldOffset;           ///< offset of the text-end field
  int fieldWidth;            ///< 4 (least significant byte first) or 2 (most significant first)
  int textStart;             ///< offset of the first text byte
  std::uint64_t maxTextEnd;  ///< the largest text end the field holds
};
const KindLayout& layoutOf(DocumentKind kind);
std::optional<DocumentKind> kindNamed(std::string_view name);

/// The paragraph mark that every line end of the text becomes.
enum class ParagraphMark { Cr, CrLf };

/// Every line end of `text` (LF, CR LF or a lone CR) turned into `mark`.
std::string withParagraphMarks(std::string_view text, ParagraphMark mark);

/// A made document, or why none could be made.
struct MadeDocument {
  std::string bytes;
  std::string error;  ///< empty when the document was made
  bool ok() const { return error.empty(); }
};

/// `bytes` as they are, from the kind's text start on, after a header of
/// zeros with the signature and the text end. The text end is set just after
/// the last byte, so that byte is read but never examined by the tokenizer.
MadeDocument wrapBytes(std::string_view bytes, DocumentKind kind);

/// A document whose text is `text` with its line ends turned into `mark`,
/// followed by one trailer byte, so that every byte of the text is examined.
/// A last word is delivered only when a line end follows it, as in a document
/// written by a word processor. Refused when the text end does not fit the
/// kind's field (the two 16-bit kinds hold at most 65279 text bytes).
MadeDocument makeDocument(std::string_view text, DocumentKind kind, ParagraphMark mark);

}  // namespace qiv::tools
