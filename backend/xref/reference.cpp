// Reference records and the referrer rule.
#include "backend/xref/reference.h"

#include <utility>

namespace qiv::xref {

Referrer referrerFor(const analysis::ClauseNumber& currentClause, int partNumber,
                     int definitionSection, std::string_view currentTerm) {
  const auto part = static_cast<std::int16_t>(partNumber);
  const std::string_view clauseText =
      currentClause.text.empty() ? kNoClauseText : currentClause.text.view();
  // Each text is made once, in the record returned.
  if (partNumber != 1 || currentClause.key[0] != definitionSection) {
    return Referrer{std::string(clauseText), ReferentKind::Clause, part};
  }
  if (!currentTerm.empty())
    return Referrer{std::string(currentTerm), ReferentKind::Definition, part};
  std::string starred;
  starred.reserve(clauseText.size() + 1);
  starred.push_back('*');
  starred.append(clauseText);
  return Referrer{std::move(starred), ReferentKind::Definition, part};
}

}  // namespace qiv::xref
