// A .docx package into paragraphs with their automatic numbers.
#pragma once

#include "tools/modern/package.h"
#include "tools/modern/paragraph.h"

namespace qiv::tools::modern {

/// True when the package holds a WordprocessingML main document.
bool isDocxPackage(const Package& package);

/// Reads the main document, its styles, list definitions, footnotes and
/// endnotes. A package without its main document, or with a part that is not
/// well-formed XML, is refused with the part named.
ReadDocument readDocx(Package& package);

}  // namespace qiv::tools::modern
