// Reading the list definitions of a .docx package (numbering.xml).
#pragma once

#include <pugixml.hpp>

#include "tools/modern/docx_numbering.h"

namespace qiv::tools::modern {

/// The abstract definitions and instances under the numbering part's root
/// element. Values that are missing or not numbers keep their defaults; a
/// number format this reader does not draw is drawn in decimal.
NumberingDefinitions readNumberingDefinitions(const pugi::xml_node& root);

}  // namespace qiv::tools::modern
