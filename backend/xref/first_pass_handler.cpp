// The first-pass handler's notes and its clause table entries.
#include "backend/xref/first_pass_handler.h"

#include "backend/analysis/format_confirmation.h"
#include "backend/analysis/modern_rules.h"
#include "backend/xref/term_matcher.h"

namespace qiv::xref {

// Turns the parser's first-pass events into report notes and table entries. Quoting faults and
// doubtful clause sequences go to the report; clauses, definitions and annexure headings go into
// the tables reached through `pass_`. Some calls depend on earlier ones: `newClause` compares with
// the key left by the call before, `definitionContext` with the definition last named, and
// `textWord` skips the word just offered to `takeReference`.
FirstPassHandler::FirstPassHandler(PassContext& context)
    : DocumentParser(context.parser), pass_(context) {}

// Does nothing outside the definitions section, so the quote notes call it unconditionally. The
// comparison must come before `lastDefinition` is replaced, or the two would always match.
void FirstPassHandler::definitionContext() {
  if (!inDefinitionsSection()) return;
  const std::string_view quoted = quotedText.text.view();
  report() << "    (see '" << quoted;
  if (quoted != lastDefinition.view()) {
    report() << "'; last definition was '" << lastDefinition.view() << "')\n";
  } else {
    report() << "')\n";
  }
  lastDefinition = quoted;
}

void FirstPassHandler::nestedQuote() {
  report() << "\n *** NOTE:  Clause " << clauseText() << ": nested quote: '"
           << window().currentText.view() << "'\n";
  definitionContext();
}

void FirstPassHandler::unmatchedClosingQuote() {
  report() << "\n *** NOTE:  clause " << clauseText() << "  '" << window().currentText.view()
           << "' had a terminating quote without"
           << " a starting quote\n";
  definitionContext();
}

void FirstPassHandler::quoteTooLong() {
  report() << "\n *** NOTE:  material in quotes at clause " << clauseText() << " is too long\n"
           << "              abandoned at '" << window().currentText.view() << "'\n";
  definitionContext();
}

void FirstPassHandler::paragraphEndInQuote() {
  std::ostream& out = report();
  out << "\n *** NOTE: an end-of-paragraph occured within quoted text in ";
  if (inDefinitionsSection()) {
    out << "definition '" << quotedText.text.view() << window().currentText.view() << "'";
  } else {
    out << "clause " << clauseText() << "\n"
        << " (The interrupted quote was : '" << quotedText.text.view()
        << window().currentText.view() << "')";
  }
  out << "\n";
}

void FirstPassHandler::confirmClauseFormat() {
  pass_.progress.settle();
  analysis::confirmClauseFormatDialog(pass_.console, panel().clauseFormat);
}

void FirstPassHandler::lowerCaseDefinitionIgnored() {
  std::ostream& out = report();
  out << "lower case definition, '";
  // Starts at slot 1 and stops after the token that closes the quote; when none in the window
  // does, it prints to the window's end.
  for (int i = 1; i < input::TokenWindow::kSlots; ++i) {
    const input::Token& token = window().slot(i);
    out << token.text << " ";
    if (token.closeQuotes != 0) break;
  }
  out << "' ignored\n";
}

void FirstPassHandler::definitionFound() {
  const std::string_view term = definedTerm(quotedText);
  if (term.empty()) return;
  const TableStatus status =
      pass_.definitions.addEntry(term, static_cast<std::int16_t>(TermMatcher::wordCount(term)),
                                 ReferentKind::Definition, partNumber);
  // The term is entered in the table whether or not anyone observes. A repeated term counts as met
  // again only if it does not extend the earlier definition, which is asked only once the table
  // reports AlreadyPresent.
  if (pass_.observations != nullptr) {
    const bool again =
        status == TableStatus::AlreadyPresent && !analysis::definitionExtends(panel(), window());
    pass_.observations->definitionMet(term, clauseText(), partNumber, again);
  }
}

void FirstPassHandler::annexureHeading(std::string_view name, std::int16_t annexureIndex) {
  pass_.annexures.addEntry(annexureEntryName(panel(), name, annexureIndex), 1,
                           ReferentKind::Annexure, partNumber);
}

void FirstPassHandler::textWord(std::int16_t flag) {
  // Only the modern drafting rules read clauses in running text (the items
  // of an inline list): read faithfully, a word has nothing to do here.
  if (!panel().modernRules()) return;
  // A word offered as a reference comes here too, since this pass takes
  // none: "(b)" in "clause 3.x or (b)" names a clause, it makes none.
  if (flag != 0 || window().slot(1).byteCount == offeredAt_ || inDefinitionsSection()) return;
  const analysis::ClauseNumber& clause = pass_.parser.currentClause;
  // Held by reference and saved before `inlineListItem`, because copying a clause number or making
  // a table entry clears this flag in the context. Restoring it afterwards, item or no item, keeps
  // a list item in running text from changing what the current clause had set.
  std::int16_t& exceeded = clause.context().maxClauseExceeded;
  const std::int16_t kept = exceeded;
  if (const auto item = analysis::inlineListItem(window(), clause)) {
    pass_.clauses.addClause(*item, partNumber);
  }
  exceeded = kept;
}

bool FirstPassHandler::textWordsWanted() const { return panel().modernRules(); }

// Declines every reference, but notes the word's byte count so that `textWord` recognises the same
// word when it arrives there and makes no clause of it.
std::int16_t FirstPassHandler::takeReference() {
  offeredAt_ = window().slot(1).byteCount;
  return 0;
}

void FirstPassHandler::newClause() {
  const shared::ControlPanel& p = panel();
  const analysis::ClauseNumber& current = pass_.parser.currentClause;
  std::ostream& out = report();
  if (p.verboseReport != 0) {
    out << "New Clause: " << current.text.view();
    writePartSuffix(out, partNumber);
    out << "\n";
  }
  if (!inDefinitionsSection() && p.reportSequenceErrors != 0) {
    // A result of 1 is the expected step and draws no note. A result of 4 reports 3 omitted
    // clauses, 0 a possible duplicate and -1 a possible sequence error.
    const int c = analysis::clauseSequenceGap(current.key, previousClauseKey, p);
    if (c == -1) {
      out << "\n *** NOTE:  Possible clause sequence error: " << current.text.view();
      writePartSuffix(out, partNumber);
      out << " following " << previousClauseText.view() << "\n";
    } else if (c > 1) {
      const int omitted = c - 1;
      out << "\n *** NOTE:  Possibly " << omitted << (omitted == 1 ? " clause " : " clauses ")
          << "omitted prior to " << current.text.view();
      writePartSuffix(out, partNumber);
      out << "\n"
          << "              (Last clause was " << previousClauseText.view() << ")\n";
    } else if (c == 0) {
      out << "\n *** NOTE: new clause " << current.text.view()
          << " may duplicate the immediately previous\n";
    }
  }
  // Runs whatever the sequence check found; a duplicate number leaves the existing entry with its
  // first part number.
  pass_.clauses.addClause(current, partNumber);
  pass_.progress.showReferent(current.text, partNumber);
  // Must follow the gap check, which needs the key of the clause before this one.
  previousClauseKey = current.key;
}

}  // namespace qiv::xref
