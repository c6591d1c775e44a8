// Telling document kinds apart by their first bytes.
#include "tools/modern/input_kind.h"

#include "tools/modern/package.h"

namespace qiv::tools::modern {

namespace {
// Picks a document kind by testing content signatures first and the file name last. A zip named
// "notes.md" is therefore still a zip. Only ASCII capitals of the name are folded, so suffixes
// must be passed in lower case.
bool endsWithNoCase(std::string_view s, std::string_view suffix) {
  if (s.size() < suffix.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    char c = s[s.size() - suffix.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != suffix[i]) return false;
  }
  return true;
}
}  // namespace

InputKind detectInputKind(std::string_view bytes, std::string_view fileName, bool markdown) {
  if (looksLikeZip(bytes)) return InputKind::Zip;
  // Input shorter than the signature yields a shorter view, which simply compares unequal.
  if (bytes.substr(0, 8) == std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) {
    return InputKind::WordBinary;
  }
  if (bytes.substr(0, 5) == "{\\rtf") return InputKind::Rtf;
  if (markdown || endsWithNoCase(fileName, ".md") || endsWithNoCase(fileName, ".markdown")) {
    return InputKind::Markdown;
  }
  return InputKind::PlainText;
}

}  // namespace qiv::tools::modern
