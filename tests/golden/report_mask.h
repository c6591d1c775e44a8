// What of a report changes from run to run, masked so that reports can be
// compared byte for byte: the free-memory figures and the date of the page
// headers.
#pragma once

#include <string>
#include <string_view>

namespace qiv::test {

/// Stands for the date text of a page header in a masked report; as long as a
/// real date text whose day name has seven letters.
inline constexpr std::string_view kDateMask = "hh:mm AM, Weekday dd Mon 'yy";
/// Stands for a free-memory figure.
inline constexpr std::string_view kMemoryMask = "#";

/// The report with
/// - the figure after "Start, free memory: ", "End of First Pass, free
///   memory: " and "End of Second Pass, free memory: " replaced by "#";
/// - on the version line of each page header (the second line after a form
///   feed), the date text and the blanks before it written as if the date
///   text were kDateMask: blanks until the line reaches `pageWidth` minus the
///   length of the date text and its line end, then the text.
/// A line that does not have the expected form is left as it is, so that the
/// comparison shows it. Lines end as in the report (CR LF).
std::string maskReport(std::string_view report, int pageWidth);

}  // namespace qiv::test
