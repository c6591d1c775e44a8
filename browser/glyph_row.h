// Bytes put on the screen as glyphs of the PC character set, control bytes
// included: what the report or a path holds is shown, never obeyed.
#pragma once

#include <string_view>

#include "platform/screen.h"

namespace qiv::browser {

/// Sets the cells from (`column`, `row`) of the whole screen rightwards to
/// `bytes` in the current attribute, one cell a byte; bytes past column 80
/// are not shown. A BEL or BS is its symbol, not a bell or a step back. The
/// cursor does not move. `scratch` is working room that may be kept between
/// calls, so that drawing a line needs no allocation.
void drawGlyphs(platform::Screen& screen, int column, int row, std::string_view bytes,
                platform::SavedCells& scratch);

}  // namespace qiv::browser
