// What the tables record about each reference: the kind of place it was
// written in, its part of the document and its text; and the rule that names
// that place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "backend/analysis/clause_number.h"

namespace qiv::xref {

/// What an entry is, and what kind of place a reference was written in.
enum class ReferentKind : std::int16_t { Definition = 0, Clause = 1, Annexure = 2 };

/// The results of the table operations.
enum class TableStatus : std::int16_t {
  Done = 1,
  AlreadyPresent = -3,  ///< adding: the entry exists already (nothing changed)
  Recorded = -3,        ///< named tables: the reference was appended
  NoSuchEntry = -5,
  /// Only when a replaced container error handler returns after a failed
  /// allocation: nothing was added and the table is as it was.
  NotRecorded = 0,
};

/// One recorded reference as its table gives it out: the text is the
/// table's and valid while the table lives.
struct Reference {
  std::string_view text;
  ReferentKind kind = ReferentKind::Clause;
  std::int16_t partNumber = 1;
};

/// The place a reference is written in, as the tables record it.
struct Referrer {
  std::string text;
  ReferentKind kind = ReferentKind::Clause;
  std::int16_t partNumber = 1;
};

/// The same with its text as a view: of the clause text or the term it was
/// named from (valid while they are unchanged), or of a text its maker built.
struct ReferrerView {
  std::string_view text;
  ReferentKind kind = ReferentKind::Clause;
  std::int16_t partNumber = 1;
};

/// The text recorded for a place with no clause heading before it in its part.
inline constexpr std::string_view kNoClauseText = "[no clause]";

/// Names the place of a reference met in pass 2. Inside the definitions section (in part 1,
/// the first key value of `currentClause` equals `definitionSection`; an annexure has none)
/// it is the defined term being read (`currentTerm`), kind Definition; with no term it is "*"
/// and the clause text ("*[no clause]" without one), for this reference only. Elsewhere it is
/// the clause text, or "[no clause]", kind Clause. The part is `partNumber`.
Referrer referrerFor(const analysis::ClauseNumber& currentClause, int partNumber,
                     int definitionSection, std::string_view currentTerm);
/// The place referrerFor names, its text copied nowhere: only the "*" form is
/// built, in `starred` (emptied first), which the view then shows.
ReferrerView referrerViewFor(const analysis::ClauseNumber& currentClause, int partNumber,
                             int definitionSection, std::string_view currentTerm,
                             std::string& starred);

}  // namespace qiv::xref
