// The text of a .docx main document: paragraphs in order, tables cell by cell,
// text boxes after the paragraph that holds them, fields by their results,
// tracked deletions left out, then the footnotes and endnotes.
#pragma once

#include <pugixml.hpp>

#include "tools/modern/docx_numbering.h"
#include "tools/modern/docx_styles.h"
#include "tools/modern/paragraph.h"

namespace qiv::tools::modern {

/// The parts the text is read from; empty nodes for parts the package lacks.
struct DocxParts {
  pugi::xml_node document;  ///< root element of the main document
  pugi::xml_node footnotes;
  pugi::xml_node endnotes;
};

/// Reads the paragraphs of `parts` into `out`, numbering them through
/// `styles` and `counters`. Sets `out.error` when the numbering cannot be
/// drawn or the XML nests too deep.
void readDocxText(const DocxParts& parts, const DocxStyles& styles, NumberingCounters& counters,
                  ReadDocument& out);

}  // namespace qiv::tools::modern
