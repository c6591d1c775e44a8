// Rules that every parse keeps whatever the document and the settings,
// checked over the recorded lines of both passes: by the test over generated
// documents and by the parser fuzz target.
#pragma once

#include <string>
#include <vector>

#include "shared/control_panel.h"

namespace qiv::parsertest {

/// Both passes over one document as the recording handler writes them.
struct RecordedPasses {
  std::vector<std::string> first, second;
  std::string firstSummary, secondSummary;
};

/// Runs pass 1 and, after a restart and a reset, pass 2 over `documentBytes`
/// as the back end does, under `panel`'s settings. Ends with
/// shared::RunEnded when the reader refuses the bytes.
RecordedPasses recordBothPasses(const std::string& documentBytes,
                                const shared::ControlPanel& panel);

/// The rules that the two passes break, one text for each fault with the
/// line it was found at; empty when they keep them all:
/// - each event is raised only in the states that can raise it, and the
///   paragraph-start events only after that paragraph start's endOfReferences;
/// - subclauseSuffix follows the newClause of its heading;
/// - pass 1, whose handler takes no reference, never reaches a qualified or a
///   range reference, and so never clears or cancels references;
/// - confirmClauseFormat comes at most once a pass; lowerCaseDefinitionIgnored
///   only with verboseReport and ignoreUncapitalisedDefinitions on;
/// - the part number at the end is 1 plus the annexure headings (it stops at
///   its largest value);
/// - the two passes give the same lines up to the first reference pass 2
///   takes: until then their handlers have answered alike.
std::vector<std::string> invariantFaults(const RecordedPasses& passes,
                                         const shared::ControlPanel& panel);

}  // namespace qiv::parsertest
