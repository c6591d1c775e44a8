// Markdown into paragraphs through cmark-gfm (tables included): emphasis,
// links and heading marks leave the words, ordered lists keep their numbers.
#pragma once

#include <string_view>

#include "tools/modern/paragraph.h"

namespace qiv::tools::modern {

/// Headings, paragraphs, list items (an ordered item labelled "3." or "3)"
/// and a space), table cells one by one, and each line of a code block
/// become paragraphs; soft line breaks become spaces, so a wrapped sentence
/// stays one paragraph; HTML and thematic breaks are left out.
ReadDocument readMarkdown(std::string_view text);

}  // namespace qiv::tools::modern
