// Reference records and the referrer rule.
#include "backend/xref/reference.h"

#include <utility>

namespace qiv::xref {

// With definition section 1, part 1 and clause "1.2" whose first key value is 1, the term "Lease"
// gives "Lease", and no term gives "*1.2". In part 2 the same clause gives plain "1.2" of kind
// Clause.
ReferrerView referrerViewFor(const analysis::ClauseNumber& currentClause, int partNumber,
                             int definitionSection, std::string_view currentTerm,
                             std::string& starred) {
  const auto part = static_cast<std::int16_t>(partNumber);
  const std::string_view clauseText =
      currentClause.text.empty() ? kNoClauseText : currentClause.text.view();
  // Emptied before any return, so that a non-empty `starred` afterwards means the "*" form was
  // chosen; referrerFor relies on this.
  starred.clear();
  if (partNumber != 1 || currentClause.key[0] != definitionSection) {
    return ReferrerView{clauseText, ReferentKind::Clause, part};
  }
  if (!currentTerm.empty()) return ReferrerView{currentTerm, ReferentKind::Definition, part};
  starred.reserve(clauseText.size() + 1);
  starred.push_back('*');
  starred.append(clauseText);
  return ReferrerView{starred, ReferentKind::Definition, part};
}

Referrer referrerFor(const analysis::ClauseNumber& currentClause, int partNumber,
                     int definitionSection, std::string_view currentTerm) {
  // Each text is made once, in the record returned.
  std::string starred;
  const ReferrerView view =
      referrerViewFor(currentClause, partNumber, definitionSection, currentTerm, starred);
  // Once the string is moved, the view's text may no longer be read; only its kind and part are
  // used here.
  if (!starred.empty()) return Referrer{std::move(starred), view.kind, view.partNumber};
  return Referrer{std::string(view.text), view.kind, view.partNumber};
}

}  // namespace qiv::xref
