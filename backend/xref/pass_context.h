// What both pass handlers work with besides the parse state: the tables, the
// progress window and the report.
#pragma once

#include <ostream>

#include "backend/analysis/document_parser.h"
#include "backend/analysis/progress.h"
#include "backend/xref/clause_table.h"
#include "backend/xref/named_table.h"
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
};

/// "@" and the part number when it is above 1, nothing otherwise.
inline void writePartSuffix(std::ostream& out, int partNumber) {
  if (partNumber > 1) out << '@' << partNumber;
}

}  // namespace qiv::xref
