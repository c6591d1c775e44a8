// What a finished report says, in short: its ERROR and note lines, counted by
// kind, for the one line `qiv check` prints per document and for --list.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qiv::check {

/// One observation of the report.
struct Observation {
  bool error = false;
  /// A line that says more about the observation before it ("*** (Above may
  /// be a reference to a clause in another document.)"): listed, not counted.
  bool remark = false;
  std::string kind;  ///< a short name of what it says, singular: "omitted clause"
  std::string line;  ///< the report line, without its line end and leading blanks
};

struct ReportSummary {
  std::vector<Observation> observations;  ///< in report order
  int errors() const;
  int notes() const;
};

/// Reads the observations of a report's bytes: the lines that carry "*** "
/// between the start of the first pass and the first listing. A line with
/// "*** ERROR:" is an error; every other observation is a note, except the
/// closing "Last clause number processed" line, which is none, and a remark
/// in brackets on the one before.
ReportSummary summariseReport(std::string_view report);

/// "1 error (1 missing clause), 3 notes (2 omitted clauses, 1 duplicate clause)";
/// "0 errors, 0 notes" for a clean report.
std::string describeCounts(const ReportSummary& summary);

}  // namespace qiv::check
