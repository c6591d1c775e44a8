// The processing options screen: which quoted terms count as definitions, and
// the two characters that the back end ignores in the text.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/console.h"
#include "shared/control_panel.h"

namespace qiv::frontend {

/// Shows "-PROCESSING OPTIONS-" with the present settings, carries out one
/// choice on `panel` (in memory only) and answers true ("again") for keys '1'
/// to '5', false ("leave") for Esc, 'q' or 'Q'. Key '5' asks for the modern
/// drafting rules switch.
bool processingMenu(platform::Console& console, shared::ControlPanel& panel);

/// The ignore character an answer gives: 0 (none) for an empty answer or one
/// that starts with a blank, otherwise its first character, sign-extended as
/// the field holds it.
std::int16_t ignoreCharacterFromAnswer(std::string_view answer);

}  // namespace qiv::frontend
