// The paragraph styles of a .docx package as far as numbering needs them:
// which list and level a style gives its paragraphs, through basedOn.
#pragma once

#include <map>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace qiv::tools::modern {

/// The list properties set directly on a style or a paragraph.
struct NumberingProperties {
  std::optional<int> numId;
  std::optional<int> level;
};

/// The numbering properties of paragraph properties (a pPr or a style).
NumberingProperties numberingPropertiesOf(const pugi::xml_node& properties);

class DocxStyles {
 public:
  /// Reads the styles part's root element; an empty node gives no styles.
  void read(const pugi::xml_node& root);

  /// The numbering a paragraph of `styleId` (empty: the default paragraph
  /// style) takes from its style and the styles it is based on, the nearest
  /// first. False with `error` when the styles are based on one another in a
  /// loop.
  bool numberingOf(std::string_view styleId, NumberingProperties& out, std::string& error) const;

  /// The style id a paragraph without a style has.
  const std::string& defaultParagraphStyle() const { return defaultParagraph_; }

  /// Each style's own list (numId), for list definitions that link to a
  /// numbering style.
  std::map<std::string, int, std::less<>> styleInstances() const;

 private:
  struct Style {
    std::string basedOn;
    NumberingProperties numbering;
  };
  std::map<std::string, Style, std::less<>> styles_;
  std::string defaultParagraph_;
};

}  // namespace qiv::tools::modern
