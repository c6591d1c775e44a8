// The text a modern-document reader hands on: paragraphs in reading order,
// each with the number label the word processor draws in front of it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qiv::tools::modern {

/// One paragraph, in UTF-8. `label` is the rendered automatic number with its
/// suffix (a tab, a space or nothing), empty for an unnumbered paragraph;
/// `text` is what the author typed, with '\t' for tabs and '\n' for breaks
/// inside the paragraph.
struct Paragraph {
  std::string label;
  std::string text;
};

/// What a reader made of a document, or why it could not.
struct ReadDocument {
  std::vector<Paragraph> paragraphs;
  std::vector<std::string> warnings;  ///< told to the user; the document is still made
  std::string error;                  ///< empty when the document was read
  bool ok() const { return error.empty(); }
};

/// The paragraphs as one UTF-8 text: label and text, one '\n' after each.
std::string joinParagraphs(const std::vector<Paragraph>& paragraphs);

}  // namespace qiv::tools::modern
