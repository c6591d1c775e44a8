// The annexures screen: the two words that head a document's annexures.
#pragma once

#include "platform/console.h"
#include "shared/control_panel.h"

namespace qiv::frontend {

/// Shows "-ANNEXURES-" with both names, carries out one choice on `panel` and
/// answers true ("again") after a name was asked, false ("leave") for Esc, 'q'
/// or 'Q'. A blank answer leaves the name empty (unused); otherwise the name
/// is the answer up to the first blank after its first word.
bool annexureMenu(platform::Console& console, shared::ControlPanel& panel);

}  // namespace qiv::frontend
