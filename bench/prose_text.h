// Long narrative prose for timing the back end on plain words: chapters under
// a numbered heading now and then, no definitions, no references.
#pragma once

#include <string>

#include "bench/backend_contract.h"

namespace qiv::bench {

/// The narrative's plain text, one paragraph a line (LF), cut off at the
/// first paragraph past `options.textBytes`; the same seed gives the same
/// text. `facts` counts its chapter headings (also as top-level clauses) and
/// the bytes; the preset is not used.
std::string makeProseText(const ContractOptions& options, ContractFacts& facts);

}  // namespace qiv::bench
