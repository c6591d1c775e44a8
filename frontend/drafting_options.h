// The drafting style options screen: annexure words, definition section, quote
// marks, the largest clause number and the clause numbering scheme.
#pragma once

#include <string>

#include "platform/console.h"
#include "shared/clause_format.h"
#include "shared/control_panel.h"

namespace qiv::frontend {

/// Shows "-DRAFTING STYLE OPTIONS-" with the present settings, carries out one
/// choice on `panel` (in memory only) and answers true ("again") for keys '1'
/// to '8', false ("leave") for Esc, 'q' or 'Q'.
bool draftingStyleMenu(platform::Console& console, shared::ControlPanel& panel);

/// The "Currently" text of the annexure line: "'Schedule', 'Annexure'", a
/// list that starts with the comma when only the second name is set, or
/// "NONE".
std::string annexureNamesText(const shared::ControlPanel& panel);
/// The "Currently" text of the definition section: the value divided by 100
/// under an ArabicLetter top level when above 99, the value in decimal when
/// below 48, otherwise the value as a character (65 is "A"). The comparisons
/// take the value as unsigned 16-bit.
std::string definitionSectionText(const shared::ControlPanel& panel);
/// The "Currently" text of the quote type: a double quote mark for 0, an
/// apostrophe for 1, nothing otherwise.
std::string quoteTypeText(int quoteType);
/// The sample of a clause format as the "Now" line shows it: each level's
/// opening character (a blank when none), a sample component and the closing
/// character unless the next level opens with it; "NONE!" when the first level
/// is unused.
std::string clauseFormatSample(const shared::ClauseFormat& format);

}  // namespace qiv::frontend
