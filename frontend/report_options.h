// The report options screen (observations only, verbose report, page size,
// printer control sequences) and the error detection question.
#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"
#include "shared/control_panel.h"

namespace qiv::frontend {

inline constexpr int kMinimumPageWidth = 50;
inline constexpr int kMinimumPageLength = 40;

/// Shows "-REPORT OPTIONS-" with the present settings, carries out one choice
/// on `panel` (in memory only) and answers true ("again") for keys '1' to '5',
/// false ("leave") for Esc, 'q' or 'Q'.
bool reportOptionsMenu(platform::Console& console, shared::ControlPanel& panel);

/// Shows the present sequence error switch at (12, 17), asks whether to
/// report clause sequence problems and answers false ("leave").
bool errorDetectionQuestion(platform::Console& console, shared::ControlPanel& panel);

/// Lets the user edit the printer set-up and then the reset sequence in
/// hexadecimal on row 16, and stores both. A sequence longer than the line
/// (from a settings file written elsewhere) shows its first kHexEntryBytes
/// bytes and is kept whole unless the line is changed.
void printerSequenceEntry(platform::Console& console, shared::ControlPanel& panel);

/// The most digits the entry line holds, and so the most bytes it can show.
inline constexpr int kHexDigits = 79;
inline constexpr std::size_t kHexEntryBytes = kHexDigits / 2;

/// Two lower-case digits a byte, high half first, for at most the first
/// kHexEntryBytes bytes of `bytes`.
std::string hexText(std::string_view bytes);
/// The bytes of hexadecimal text: each pair of digits one byte, the first the
/// high half, either letter case. A last digit without a partner makes no
/// byte ("1b4" gives the one byte 0x1B), so the count is the number of pairs.
std::string bytesFromHex(std::string_view text);

}  // namespace qiv::frontend
