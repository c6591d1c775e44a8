// Dispatching an input to its reader by kind.
#include "tools/modern/convert.h"

#include "tools/modern/docx_reader.h"
#include "tools/modern/input_kind.h"
#include "tools/modern/markdown_reader.h"
#include "tools/modern/odt_reader.h"
#include "tools/modern/plain_text.h"

namespace qiv::tools::modern {

// A refusal is reported in `document.error`, with kindName left empty; the caller has to look
// there, since a Conversion is returned either way.
Conversion readInput(std::string bytes, std::string_view fileName, const ConvertOptions& options) {
  Conversion c;
  switch (detectInputKind(bytes, fileName, options.markdown)) {
    case InputKind::Zip: {
      std::string error;
      // The archive takes over `bytes`, so nothing later in this case may read them; the docx and
      // odt readers work from the package.
      auto package = Package::open(std::move(bytes), error, options.limits);
      if (!package) {
        c.document.error = error;
      } else if (isDocxPackage(*package)) {
        c.kindName = "docx";
        c.document = readDocx(*package);
      } else if (isOdtPackage(*package)) {
        c.kindName = "odt";
        c.document = readOdt(*package);
      } else {
        c.document.error =
            "a zip archive that is neither a .docx nor an .odt document (it has no "
            "word/document.xml and no content.xml)";
      }
      break;
    }
    case InputKind::WordBinary:
    case InputKind::Rtf:
      c.document.error = "a Word 97-2003 or RTF document must be converted to .docx first";
      break;
    case InputKind::Markdown:
      c.kindName = "markdown";
      c.document = readMarkdown(bytes);
      break;
    case InputKind::PlainText:
      c.kindName = "text";
      // Decided on the raw input, before any reader runs. One stray 0xE9 in an otherwise ASCII
      // text makes this false, and documentText then keeps that byte where mapping would turn it
      // into '?'.
      c.mapped = isWellFormedUtf8(bytes);
      c.document = options.join ? readJoinedText(bytes) : readPlainText(bytes);
      break;
  }
  return c;
}

std::string documentText(const Conversion& conversion, const ConvertOptions& options) {
  const std::string text = joinParagraphs(conversion.document.paragraphs);
  // Unmapped text passes through untouched, so `options.characters` has no effect on it.
  return conversion.mapped ? toTargetBytes(text, options.characters) : text;
}

}  // namespace qiv::tools::modern
