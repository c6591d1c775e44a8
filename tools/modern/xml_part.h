// Small helpers over pugixml for the package readers: parsing a part with a
// clear message, and finding elements and attributes by their local name
// whatever prefix the package binds to the namespace.
#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace qiv::tools::modern {

/// How deep the readers follow nested elements; deeper is refused.
inline constexpr int kMaxXmlDepth = 200;

/// Parses `text` (the part `name`) into `doc`, keeping text that is only
/// blanks. False with `error` saying where the XML is not well-formed.
bool parseXmlPart(std::string_view name, const std::string& text, pugi::xml_document& doc,
                  std::string& error);

/// The element's name without its prefix.
std::string_view localName(const pugi::xml_node& node);
/// The first child element of that local name; empty node when none.
pugi::xml_node childNamed(const pugi::xml_node& node, std::string_view local);
/// The value of the attribute of that local name; nullopt when none.
std::optional<std::string_view> attributeNamed(const pugi::xml_node& node, std::string_view local);
/// The attribute read as a whole number; nullopt when absent or not a number.
std::optional<long> numberAttribute(const pugi::xml_node& node, std::string_view local);
/// The "val" attribute of the child `local`, a common shape of .docx properties.
std::optional<std::string_view> childValue(const pugi::xml_node& node, std::string_view local);

}  // namespace qiv::tools::modern
