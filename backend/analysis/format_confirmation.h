// The dialog that asks the user whether the chosen clause format fits the
// document, when the headings found so far suggest it does not.
#pragma once

#include "platform/console.h"
#include "shared/clause_format.h"

namespace qiv::analysis {

/// Shows the format in a window over the progress window and asks whether to
/// halt. 'Y' or 'y' ends the run with "Halted at user command."; any other key
/// clears the dialog and returns. Either way the caller's text window (the
/// progress window), attribute and cursor are as they were before the dialog.
/// Without a console (no terminal) the answer is "carry on".
void confirmClauseFormatDialog(platform::Console* console, const shared::ClauseFormat& format);

}  // namespace qiv::analysis
