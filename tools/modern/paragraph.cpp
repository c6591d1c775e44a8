// Joining read paragraphs into the text that becomes the document.
#include "tools/modern/paragraph.h"

namespace qiv::tools::modern {

std::string joinParagraphs(const std::vector<Paragraph>& paragraphs) {
  std::size_t size = 0;
  for (const Paragraph& p : paragraphs) size += p.label.size() + p.text.size() + 1;
  std::string out;
  out.reserve(size);
  for (const Paragraph& p : paragraphs) {
    out += p.label;
    out += p.text;
    out += '\n';
  }
  return out;
}

}  // namespace qiv::tools::modern
