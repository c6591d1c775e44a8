// Observations on defined terms and annexures drawn from the tables the two
// passes fill: terms defined twice, references to annexures the document does
// not have, unused terms and annexures, and circular definitions.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "backend/xref/named_table.h"
#include "backend/xref/reference.h"
#include "backend/xref/term_candidates.h"
#include "shared/control_panel.h"

namespace qiv::xref {

/// Where a defined term was met: the term as written, its clause text and part.
struct DefinitionPlace {
  std::string term;
  std::string clause;
  std::int16_t partNumber = 1;
};

/// A term defined again after its first definition.
struct RepeatedDefinition {
  DefinitionPlace first;
  DefinitionPlace again;
};

/// A reference to an annexure name that no banner of the document gave.
struct MissingAnnexureReference {
  std::string name;  ///< the annexure word and name, as in "Schedule 3"
  Referrer referrer;
};

/// What the new section counts, in the order its count line names them.
struct ObservationCounts {
  std::int64_t definedTwice = 0;
  std::int64_t missingAnnexures = 0;
  std::int64_t unusedTerms = 0;
  std::int64_t unreferencedAnnexures = 0;
  std::int64_t circularDefinitions = 0;
  /// Counted only when the settings ask for them.
  std::int64_t undefinedTerms = 0;
};

/// The number an annexure name stands for: its digits ("3", "03"), a cardinal
/// or ordinal word up to twenty ("Three", "THIRD"), or a Roman numeral of the
/// letters I, V and X ("III"); 0 when it is none of these.
int annexureNumber(std::string_view name);

/// Whether `name` (after the annexure word) looks like the name of an
/// annexure: a number as annexureNumber reads it, a number with one letter
/// after it ("2A"), or a single letter. Other words after an annexure word
/// ("Schedule hereto") name nothing.
bool looksLikeAnnexureName(std::string_view name);

/// Whether two annexure entry names ("Schedule 3", "Schedule Third") name the
/// same annexure: the same annexure word and the same number, or names equal
/// under the table's letter-case rule.
bool sameAnnexure(std::string_view a, std::string_view b, bool caseSensitive);

/// Every cycle of the "definition uses term" relation: entry T of the
/// definitions table has a reference of kind Definition from U when U's
/// definition uses T. Each cycle once, as its chain of terms starting at the
/// term first in table order, the first term not repeated at the end. At most
/// `limit` cycles are given, and the search ends after a million steps;
/// `searchedAll`, when given, says whether every cycle was found.
std::vector<std::vector<std::string>> circularDefinitions(NamedTable& definitions,
                                                          std::size_t limit,
                                                          bool* searchedAll = nullptr);

/// Collects what the passes report to it and writes the section. Not copyable.
class TermObservations {
 public:
  /// The most cycles the section lists.
  static constexpr std::size_t kCycleLimit = 100;

  /// `panel` must outlive the collector; its name rule is read when used.
  explicit TermObservations(const shared::ControlPanel& panel)
      : panel_(panel), candidates_(panel) {}
  TermObservations(const TermObservations&) = delete;
  TermObservations& operator=(const TermObservations&) = delete;

  /// Pass 1 met a definition of `term` at `clause` in `partNumber`;
  /// `alreadyRecorded` when the definitions table had the name already.
  void definitionMet(std::string_view term, std::string_view clause, int partNumber,
                     bool alreadyRecorded);
  /// Pass 2 met a reference to an annexure name the annexures table lacks.
  void annexureNotFound(std::string_view entryName, std::string_view name,
                        const Referrer& referrer);

  /// Pass 2 read the current word of `window` as running text: with the
  /// capitalised terms never defined switched on, a run of capitalised words
  /// that starts there is counted (see TermCandidates).
  void wordRead(const input::TokenWindow& window, WordPosition position,
                const std::function<Referrer()>& where) {
    if (panel_.undefinedTermsReported()) candidates_.wordRead(window, position, where);
  }

  const std::vector<RepeatedDefinition>& repeatedDefinitions() const { return repeated_; }
  /// The capitalised terms never defined; none when they are switched off.
  std::vector<TermCandidate> undefinedTerms(NamedTable& definitions) const;
  /// The references kept: those whose name looks like an annexure's and that
  /// no annexure of the table answers under another spelling of its number.
  std::vector<MissingAnnexureReference> missingAnnexures(NamedTable& annexures) const;
  ObservationCounts counts(NamedTable& definitions, NamedTable& annexures) const;

  /// The title of the section's page, under which the report writer puts
  /// the same page header as a listing's.
  static constexpr std::string_view kTitle = "Defined Terms and Annexures Observations";

  /// The section below its page header: the count line, then one line per
  /// repeated definition, per missing annexure reference, per cycle and per
  /// capitalised term never defined.
  void write(std::ostream& out, NamedTable& definitions, NamedTable& annexures) const;

 private:
  // What the section shows, found once for its count line and its lines.
  struct Findings {
    std::vector<MissingAnnexureReference> missing;
    std::vector<std::vector<std::string>> cycles;
    bool searchedAll = true;
    std::vector<TermCandidate> undefined;
  };
  Findings find(NamedTable& definitions, NamedTable& annexures) const;
  ObservationCounts countsOf(const Findings& findings, NamedTable& definitions,
                             NamedTable& annexures) const;

  bool caseSensitive() const { return panel_.caseSensitiveNames != 0; }
  std::string key(std::string_view term) const;

  const shared::ControlPanel& panel_;
  std::map<std::string, DefinitionPlace> firstPlaces_;
  std::vector<RepeatedDefinition> repeated_;
  std::vector<MissingAnnexureReference> missing_;
  TermCandidates candidates_;
};

}  // namespace qiv::xref
