// What both pass handlers work with besides the parse state: the tables, the
// progress window and the report.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "backend/analysis/document_parser.h"
#include "backend/analysis/progress.h"
#include "backend/xref/clause_table.h"
#include "backend/xref/named_table.h"
#include "backend/xref/term_observations.h"
#include "platform/console.h"

namespace qiv::xref {

/// References only: everything must outlive the handlers.
struct PassContext {
  analysis::ParserContext& parser;
  ClauseTable& clauses;
  NamedTable& definitions;
  NamedTable& annexures;
  analysis::Progress& progress;
  /// The console for the clause format dialog; null without a terminal.
  platform::Console* console;
  /// Collects the repeated definitions and the references to missing
  /// annexures for the section after the listings; null: not collected.
  TermObservations* observations = nullptr;
};

/// The defined term that `quoted` holds: its words without the blank that
/// follows the last one.
inline std::string_view definedTerm(const analysis::QuotedText& quoted) {
  std::string_view term = quoted.text.view();
  while (!term.empty() && term.back() == ' ') term.remove_suffix(1);
  return term;
}

/// The name an annexure is listed and looked up under: the annexure word of
/// `annexureIndex` (1 or 2) and the name the banner or the reference gives,
/// as in "Schedule 2" or "Schedule FIRST".
inline std::string annexureEntryName(const shared::ControlPanel& panel, std::string_view name,
                                     int annexureIndex) {
  std::string entry(annexureIndex == 2 ? panel.annexureName2.view() : panel.annexureName1.view());
  entry += ' ';
  entry += name;
  return entry;
}

/// "@" and the part number when it is above 1, nothing otherwise.
inline void writePartSuffix(std::ostream& out, int partNumber) {
  if (partNumber > 1) out << '@' << partNumber;
}

}  // namespace qiv::xref
