// Reading styles.xml and following basedOn for the numbering of a style.
#include "tools/modern/docx_styles.h"

#include <set>

#include "tools/modern/xml_part.h"

namespace qiv::tools::modern {

// Collects list properties from style definitions and answers which list and level a style gives
// its paragraphs. Reading stores what each style sets itself and notes the default paragraph
// style; inheritance is worked out at each lookup by walking the basedOn chain. The same property
// reader serves styles and, through its public declaration, single paragraphs. An unset value
// stays distinct from zero, so a style with list id 0 hides the list of the style it is based on.
NumberingProperties numberingPropertiesOf(const pugi::xml_node& properties) {
  NumberingProperties out;
  const pugi::xml_node numPr = childNamed(properties, "numPr");
  if (!numPr) return out;
  if (const pugi::xml_node n = childNamed(numPr, "numId")) {
    if (const auto v = numberAttribute(n, "val")) out.numId = static_cast<int>(*v);
  }
  if (const pugi::xml_node n = childNamed(numPr, "ilvl")) {
    if (const auto v = numberAttribute(n, "val")) {
      // Kept out of int overflow; any level past 8 is refused later.
      out.level = static_cast<int>(*v < -1 ? -1 : (*v > 99 ? 99 : *v));
    }
  }
  return out;
}

void DocxStyles::read(const pugi::xml_node& root) {
  for (pugi::xml_node s = root.first_child(); s; s = s.next_sibling()) {
    if (localName(s) != "style") continue;
    const auto id = attributeNamed(s, "styleId");
    if (!id) continue;
    Style style;
    if (const auto based = childValue(s, "basedOn")) style.basedOn = *based;
    style.numbering = numberingPropertiesOf(childNamed(s, "pPr"));
    const auto type = attributeNamed(s, "type");
    const auto isDefault = attributeNamed(s, "default");
    if (type && *type == "paragraph" && isDefault && (*isDefault == "1" || *isDefault == "true")) {
      // If several paragraph styles are marked as default, the last one read wins, whereas for a
      // repeated style id the first entry is kept.
      defaultParagraph_ = *id;
    }
    styles_.emplace(std::string(*id), std::move(style));
  }
}

bool DocxStyles::numberingOf(std::string_view styleId, NumberingProperties& out,
                             std::string& error) const {
  out = {};
  // The views point at styleId, defaultParagraph_ or strings inside styles_, none of which change
  // during the walk.
  std::set<std::string_view> seen;
  std::string_view id = styleId.empty() ? std::string_view(defaultParagraph_) : styleId;
  while (!id.empty()) {
    if (!seen.insert(id).second) {
      error = "the paragraph style '" + std::string(id) + "' is based on itself";
      return false;
    }
    const auto style = styles_.find(id);
    // An unknown style id ends the chain without an error, keeping what was found so far.
    if (style == styles_.end()) break;
    const NumberingProperties& own = style->second.numbering;
    // List and level are filled separately, so one may come from the style and the other from an
    // ancestor. The walk goes on after both are set, so a loop further up is still reported.
    if (!out.numId && own.numId) out.numId = own.numId;
    if (!out.level && own.level) out.level = own.level;
    id = style->second.basedOn;
  }
  return true;
}

// Holds only lists set on the style itself; one inherited through basedOn is not included.
std::map<std::string, int, std::less<>> DocxStyles::styleInstances() const {
  std::map<std::string, int, std::less<>> out;
  for (const auto& [id, style] : styles_) {
    if (style.numbering.numId) out.emplace(id, *style.numbering.numId);
  }
  return out;
}

}  // namespace qiv::tools::modern
