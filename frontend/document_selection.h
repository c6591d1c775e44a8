// Main menu item 1: naming the document, the proposed report name, and the
// checks on the pair (same file, an existing report).
#pragma once

#include <string>
#include <string_view>

namespace qiv::frontend {

class FrontEnd;

/// Most characters a document or report name holds.
inline constexpr int kPathLength = 49;

/// The report name proposed for a document name as typed: from the first '.'
/// (past a leading ".." step) to the end becomes ".lst"; a name without a '.'
/// gets ".lst" appended. When that would pass `kPathLength`, the part before
/// ".lst" is cut so that the proposal still fits and still ends in ".lst".
std::string proposeReportName(std::string_view documentName);

/// True when the two names are the same name, ignoring the case of the
/// letters a to z (names as typed, not resolved).
bool sameNameIgnoringCase(std::string_view a, std::string_view b);

/// Lets the user type the document name and accept or edit the report name.
/// Sets both current paths, or leaves both empty: a blank name, a document
/// that is not a regular file this user can read, a report that would be the
/// document itself, an empty report name, or an existing report the user does
/// not want overwritten.
void selectDocument(FrontEnd& frontEnd);

}  // namespace qiv::frontend
