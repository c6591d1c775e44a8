// Parsing package parts and looking up names without their prefixes.
#include "tools/modern/xml_part.h"

#include <charconv>

namespace qiv::tools::modern {

// Loads one XML part into a pugixml tree and finds elements and attributes in it by the name after
// the prefix, so "w:val" and "val" both match "val". A part has to be parsed before the finders
// have nodes to walk. numberAttribute and childValue are built on the two basic finders, and the
// first match wins. The views handed back point into the tree, so the document must outlive them.
bool parseXmlPart(std::string_view name, const std::string& text, pugi::xml_document& doc,
                  std::string& error) {
  // load_buffer copies the text, so the caller may drop it afterwards. By default pugixml drops
  // text made only of blanks; parse_ws_pcdata keeps it, so a space standing alone between two
  // words survives.
  const pugi::xml_parse_result result =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata);
  if (!result) {
    error = std::string(name) + " is not well-formed XML: " + result.description() + " at byte " +
            std::to_string(result.offset);
    return false;
  }
  if (!doc.document_element()) {
    error = std::string(name) + " holds no XML element";
    return false;
  }
  return true;
}

std::string_view localName(const pugi::xml_node& node) {
  const std::string_view name = node.name();
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

pugi::xml_node childNamed(const pugi::xml_node& node, std::string_view local) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element && localName(child) == local) return child;
  }
  return {};
}

std::optional<std::string_view> attributeNamed(const pugi::xml_node& node, std::string_view local) {
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
    std::string_view name = a.name();
    const std::size_t colon = name.find(':');
    if (colon != std::string_view::npos) name = name.substr(colon + 1);
    if (name == local) return std::string_view(a.value());
  }
  return std::nullopt;
}

std::optional<long> numberAttribute(const pugi::xml_node& node, std::string_view local) {
  const auto value = attributeNamed(node, local);
  if (!value) return std::nullopt;
  long number = 0;
  const char* begin = value->data();
  const char* end = begin + value->size();
  // from_chars accepts a minus but no plus, so a leading plus is stepped over.
  if (begin != end && *begin == '+') ++begin;
  const auto [ptr, ec] = std::from_chars(begin, end, number);
  // The whole value must be used up: "12pt" stops at the p and gives nullopt, as do an empty value
  // and one too large for long.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return number;
}

std::optional<std::string_view> childValue(const pugi::xml_node& node, std::string_view local) {
  const pugi::xml_node child = childNamed(node, local);
  // A missing child and a child without "val" look the same to the caller; use childNamed where
  // the difference matters.
  if (!child) return std::nullopt;
  return attributeNamed(child, "val");
}

}  // namespace qiv::tools::modern
