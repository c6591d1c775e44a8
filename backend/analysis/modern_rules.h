// The decision points of the modern drafting rules: each answers what the
// faithful reading does when the switch is off, and the modern reading's
// answer when it is on.
#pragma once

#include "backend/input/token_window.h"
#include "shared/control_panel.h"

namespace qiv::analysis {

/// Whether the number after a heading word ("Section", "Part", ...) at a
/// paragraph start may be a clause heading. Faithful: always. Modern: only
/// when the heading word opens the paragraph, so that "7.2 Section 7.1 does
/// not apply" reads 7.1 as a reference, not as a second heading.
inline bool headingWordOpensHeading(const shared::ControlPanel& panel,
                                    const input::TokenWindow& w) {
  if (!panel.modernRules()) return true;
  return w.beginsParagraph != 0;
}

}  // namespace qiv::analysis
