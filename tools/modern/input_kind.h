// What kind of document a file is, told from its bytes (the zip signature and
// the package's parts, the OLE and RTF signatures), the name deciding only
// between Markdown and plain text.
#pragma once

#include <string_view>

namespace qiv::tools::modern {

enum class InputKind {
  Zip,         ///< a zip archive: .docx or .odt, told by its parts
  WordBinary,  ///< an OLE compound file: Word 97 to 2003 (.doc)
  Rtf,         ///< rich text
  Markdown,
  PlainText,
};

/// The kind of `bytes`; `markdown` (the --markdown switch) or a name ending
/// in .md or .markdown makes a text Markdown.
InputKind detectInputKind(std::string_view bytes, std::string_view fileName, bool markdown);

}  // namespace qiv::tools::modern
