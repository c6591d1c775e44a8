// One document's back-end run as the interactive chain makes it, without a
// terminal and without the status file, and the settings file it reads.
#pragma once

#include <string>

#include "tools/check/check_options.h"

namespace qiv::check {

/// How a run ended.
struct RunOutcome {
  bool completed = false;
  /// The back end's status text when the run did not complete, without its
  /// line ends ("can't find X", "Not a recognised MS Word document").
  std::string message;
};

/// Cross-references `document` into `report` with the settings file
/// `settings`: the back end's own run, with no progress window and no
/// keyboard (the clause format question goes on with the same numbering).
RunOutcome runDocument(const std::string& document, const std::string& report,
                       const std::string& settings);

/// Writes the settings of a run to `target`: the built-in settings with the
/// clause numbering of `preset` ('A' to 'F'), or, when `preset` is 0, the file
/// `source` after loading it as the back end does. Returns an empty string on
/// success, else the reason: the loader's own message for a file that does
/// not load. `rules` other than AsSettings sets the modern drafting rules
/// switch of the copy, and `undefinedTerms` switches on the capitalised terms
/// never defined; every other setting stays as the file has it.
std::string prepareSettings(const std::string& source, char preset, const std::string& target,
                            RulesChoice rules = RulesChoice::AsSettings,
                            bool undefinedTerms = false);

}  // namespace qiv::check
