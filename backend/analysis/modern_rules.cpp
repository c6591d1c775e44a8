// The decision points of the modern drafting rules that need more than a
// look at the token window.
#include "backend/analysis/modern_rules.h"

#include "backend/analysis/phrases.h"

namespace qiv::analysis {

bool referenceWordOpensList(const input::TokenWindow& w, ClauseContext& context) {
  if (!context.panel.modernRules() || isClauseWord(w.currentText)) return true;
  // A probe of the next word that leaves the run's state as it was: building
  // a clause number clears the shared counter of top-level numbers past the
  // largest accepted, and reading one may raise it.
  const std::int16_t exceeded = context.maxClauseExceeded;
  ClauseNumber probe('2', context);
  const int read = probe.recognise(w.nextText, w.slot(3).text.view(), w.nextEndsLine, 0, 0);
  context.maxClauseExceeded = exceeded;
  return read > 0 && probe.firstMatchedLevel() == 0;
}

bool bannerHasTitle(const shared::ControlPanel& panel, const input::TokenWindow& w,
                    bool wordOpenedParagraph) {
  if (!panel.modernRules()) return false;
  return wordOpenedParagraph && !w.currentText.empty() && !isLinkWord(w.currentText);
}

bool semicolonEndsList(const shared::ControlPanel& panel, const input::TokenWindow& w) {
  if (!panel.modernRules()) return false;
  return w.slot(1).semicolon != 0;
}

}  // namespace qiv::analysis
