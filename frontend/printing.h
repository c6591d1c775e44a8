// Printing the report through the printer device, and the dialog the device
// shows when the spooler refuses the job.
#pragma once

#include <string_view>

#include "platform/printer.h"

namespace qiv::frontend {

class FrontEnd;

/// Size of the blocks the report is read and sent in.
inline constexpr std::size_t kPrintBlockSize = 512;

/// Sends the current report, unchanged, to the printer as one job: "Printing
/// ..." at (12, 7) while it goes, then "Printing completed." there when the
/// spooler took every byte, or "Printing abandoned." at (12, 19) when the user
/// gave up after a refusal. A report that is not a readable regular file gets
/// "** Unable to open the Qiv report file **" at (12, 19) and no pause.
void printReport(FrontEnd& frontEnd);

/// The device-error dialog: beep, "Possible printer problem ..." at (12, 19),
/// the choice on row 20 and the device's own words (`detail`) on row 21, then
/// a key. Esc sets the print-abandon flag and answers abandon; any other key
/// answers retry (the whole job is sent again). The three rows are cleared.
platform::DeviceErrorChoice deviceErrorHandler(FrontEnd& frontEnd, std::string_view detail);

}  // namespace qiv::frontend
