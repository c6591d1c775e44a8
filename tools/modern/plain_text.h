// Plain text into paragraphs: one a line, or with joining, hard-wrapped lines
// put back together into the paragraphs they were cut from.
#pragma once

#include <string_view>

#include "tools/modern/paragraph.h"

namespace qiv::tools::modern {

/// Every line of `text` (ended by LF, CR LF or a lone CR) as a paragraph; a
/// last line without a line end is a paragraph too.
ReadDocument readPlainText(std::string_view text);

/// The lines of `text` joined into paragraphs: a line goes on the paragraph
/// before it, one blank between them, unless it is blank, follows a blank
/// line, or is indented and opens with a number ("1.", "2.1", "(a)", "iv)").
/// So a wrapped "2.1 of this License" at the margin stays inside its
/// sentence. Blank lines are kept, each an empty paragraph.
ReadDocument readJoinedText(std::string_view text);

/// True when `line` (with its indent) opens with a clause-like number.
bool opensWithNumber(std::string_view line);

}  // namespace qiv::tools::modern
