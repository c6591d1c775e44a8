// Qivback's objects for one run, built in the order the run needs them, and the
// run itself.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "backend/analysis/clause_number.h"
#include "backend/analysis/document_parser.h"
#include "backend/driver/progress_window.h"
#include "backend/input/document_reader.h"
#include "backend/xref/clause_table.h"
#include "backend/xref/first_pass_handler.h"
#include "backend/xref/named_table.h"
#include "backend/xref/pass_context.h"
#include "backend/xref/report_writer.h"
#include "backend/xref/second_pass_handler.h"
#include "platform/console.h"
#include "platform/screen.h"
#include "platform/text_file.h"
#include "shared/control_panel.h"
#include "shared/fixed_text.h"

namespace qiv::driver {

/// Where a run finds its outside world; tests give other values.
struct BackEndSettings {
  std::string controlPanelPath = shared::kControlPanelFileName;
  /// The free-memory figure shown in the window and written in the report;
  /// the platform's measure when empty.
  std::function<std::int32_t()> freeMemory;
  /// The date text of the listings' page headers; the local time when empty.
  std::function<std::string()> dateText;
};

/// The objects of one back-end run, as members in their construction order:
/// a test can run the back end twice in one process. `screen` must outlive the
/// object; `console` (the clause format dialog's keyboard and speaker) may be
/// null when there is no terminal.
struct BackEnd {
  BackEnd(platform::Screen& screen, platform::Console* console, BackEndSettings settings);
  BackEnd(const BackEnd&) = delete;
  BackEnd& operator=(const BackEnd&) = delete;

  BackEndSettings settings;
  platform::Screen& screen;
  ProgressWindow progress;

  shared::FixedText<10> editionLabel;
  shared::ControlPanel controlPanel;
  input::DocumentReader reader;
  xref::NamedTable definitions;
  xref::NamedTable annexures;
  xref::ClauseTable clauses;
  analysis::ClauseContext clauseContext;
  analysis::ClauseNumber currentClause;
  analysis::ClauseNumber rangeLower;
  analysis::ClauseNumber rangeUpper;
  analysis::ParserContext parserContext;
  xref::TermObservations observations;
  xref::PassContext passContext;
  xref::FirstPassHandler firstPass;
  xref::SecondPassHandler secondPass;
  /// The report stream: a DOS text file once opened.
  platform::DosTextFile report;
  xref::ReportWriter writer;

  /// The document path as given on the command line, whole.
  std::string documentName;
  /// The title of the listing being written.
  shared::FixedText<35> listingTitle;
};

/// Writes the caption, the free-memory figure and "\n\n" to the report;
/// returns the figure.
std::int32_t logFreeMemory(BackEnd& backEnd, std::string_view caption);

/// The two-pass run, from loading the control panel to the report's trailer.
/// Every end other than a completed run throws shared::RunEnded.
void runBackEnd(BackEnd& backEnd, const std::string& documentPath, const std::string& reportPath);

/// Everything after the argument check: the same-file check, opening the
/// report, the run. Returns the status message for the ReturnStatusFile; the
/// report is still open (the exit hand-over closes it).
std::string runToStatus(BackEnd& backEnd, const std::string& documentPath,
                        const std::string& reportPath);

/// True when the two paths name the same file: equal but for the case of the
/// letters a to z, or two names of one existing file (a link, "./" in front).
bool sameFile(const std::string& documentPath, const std::string& reportPath);

}  // namespace qiv::driver
