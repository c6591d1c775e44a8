// Realistic large contracts for timing the back end: thousands of clauses
// nested three and four levels deep, definitions, references of every form, a
// table of contents and schedules, in any of the six clause numbering presets.
#pragma once

#include <cstdint>
#include <string>

#include "shared/control_panel.h"

namespace qiv::bench {

/// What a generated text is like.
enum class ContractKind {
  /// Dense with references and long ranges, a heading every few words.
  Stress,
  /// References, ranges, headings and term uses per MB as in real contracts
  /// and statutes (long paragraphs of prose).
  Realistic,
  /// A narrative with no references and no definitions, a numbered heading
  /// now and then.
  Prose,
};

struct ContractOptions {
  char preset = 'A';                  ///< clause numbering preset, 'A' to 'F'
  std::uint64_t textBytes = 1 << 20;  ///< the text is cut off at the first clause past this size
  std::uint32_t seed = 1;             ///< the same seed gives the same text
  ContractKind kind = ContractKind::Stress;
};

/// What went into a contract, counted as it was written.
struct ContractFacts {
  std::uint64_t textBytes = 0;
  int topClauses = 0;   ///< top-level clauses of the body
  int headings = 0;     ///< clause headings of every level, schedules included
  int definitions = 0;  ///< quoted terms in the definitions clause
  int schedules = 0;    ///< annexure parts
  int references = 0;   ///< clause references written (a range or a list counts once)
  int ranges = 0;       ///< of which ranges
  int legislation = 0;  ///< legislation references (never recorded)
};

/// The contract's plain text, one paragraph a line (LF); `facts` counts what
/// it holds.
std::string makeContractText(const ContractOptions& options, ContractFacts& facts);

/// The settings the contract is checked with: the preset's clause format, a
/// largest clause number above the contract's top-level count, double quote
/// marks, the default schedule words.
shared::ControlPanel contractControlPanel(const ContractOptions& options,
                                          const ContractFacts& facts);

}  // namespace qiv::bench
