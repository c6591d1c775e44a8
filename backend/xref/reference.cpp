// Reference records and the referrer rule.
#include "backend/xref/reference.h"

namespace qiv::xref {

Referrer referrerFor(const analysis::ClauseNumber& currentClause, int partNumber,
                     int definitionSection, std::string_view currentTerm) {
  Referrer referrer;
  referrer.partNumber = static_cast<std::int16_t>(partNumber);
  const std::string_view clauseText =
      currentClause.text.empty() ? kNoClauseText : currentClause.text.view();
  if (partNumber == 1 && currentClause.key[0] == definitionSection) {
    referrer.kind = ReferentKind::Definition;
    if (!currentTerm.empty()) {
      referrer.text = std::string(currentTerm);
    } else {
      referrer.text.push_back('*');
      referrer.text.append(clauseText);
    }
  } else {
    referrer.kind = ReferentKind::Clause;
    referrer.text = std::string(clauseText);
  }
  return referrer;
}

}  // namespace qiv::xref
