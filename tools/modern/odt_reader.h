// An .odt package into paragraphs with their list and outline numbers.
#pragma once

#include "tools/modern/package.h"
#include "tools/modern/paragraph.h"

namespace qiv::tools::modern {

/// True when the package is an OpenDocument text (its mimetype part says so,
/// or it holds content.xml).
bool isOdtPackage(const Package& package);

/// Reads content.xml with the list and outline styles of content.xml and
/// styles.xml: paragraphs and headings in order, tables cell by cell, text
/// boxes after their paragraph, notes after the body, tracked deletions left
/// out. Lists are numbered with each level's prefix, format, suffix, start
/// value and displayed levels; text:continue-numbering and
/// text:continue-list carry a list's counters on; headings outside lists take
/// the outline numbering. An item of a list that neither it nor a list around
/// it gives a list style is numbered with the list style its paragraph's
/// style links to (style:list-style-name, through the parent styles).
ReadDocument readOdt(Package& package);

}  // namespace qiv::tools::modern
