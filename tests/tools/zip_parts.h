// Test support: zip packages made in memory from named parts, to build small
// .docx and .odt fixtures from XML text.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace qiv::tools::test {

using Parts = std::vector<std::pair<std::string, std::string>>;

/// A zip archive holding `parts` (name, bytes), deflated, in order.
std::string zipParts(const Parts& parts);

/// A .docx package: `body` is the inside of w:body; `numbering` and `styles`
/// the inside of w:numbering and w:styles (omitted when empty); `extra`
/// further parts.
std::string docxPackage(const std::string& body, const std::string& numbering = "",
                        const std::string& styles = "", const Parts& extra = {});

/// The WordprocessingML namespace declarations a root element needs.
extern const char* const kWordNamespaces;

/// An .odt package: `text` is the inside of office:text; `automaticStyles`
/// and `styles` the inside of the style sections of content.xml and
/// styles.xml.
std::string odtPackage(const std::string& text, const std::string& automaticStyles = "",
                       const std::string& styles = "");

}  // namespace qiv::tools::test
