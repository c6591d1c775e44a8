// From the bytes of an input file to the paragraphs and then the bytes of a
// document that Qiv reads: the one road every kind of input takes.
#pragma once

#include <string>
#include <string_view>

#include "tools/document_maker.h"
#include "tools/modern/char_map.h"
#include "tools/modern/package.h"
#include "tools/modern/paragraph.h"

namespace qiv::tools::modern {

struct ConvertOptions {
  bool markdown = false;  ///< read a text as Markdown whatever its name
  bool join = false;      ///< join hard-wrapped lines of a plain text
  CharMapOptions characters;
  InflateLimits limits;
};

/// The paragraphs of a .docx, .odt, Markdown or plain-text input. A .doc or
/// .rtf input is refused here (it is converted to .docx first). `mapped` is
/// false for a plain text that is not UTF-8, whose bytes are kept as they are.
struct Conversion {
  ReadDocument document;
  bool mapped = true;
  const char* kindName = "";  ///< "docx", "odt", "markdown", "text"
};
Conversion readInput(std::string bytes, std::string_view fileName, const ConvertOptions& options);

/// The text bytes of the document: the paragraphs joined, mapped into the
/// target set unless `conversion.mapped` is false.
std::string documentText(const Conversion& conversion, const ConvertOptions& options);

}  // namespace qiv::tools::modern
