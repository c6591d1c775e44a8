// How the report writer walks a table: one entry at a time, in the table's
// order, whatever kind of table it is.
#pragma once

#include <functional>
#include <string_view>

#include "backend/xref/reference_list.h"

namespace qiv::xref {

/// One entry as a listing prints it. Valid only during the visit.
struct ListingEntry {
  std::string_view name;  ///< the defined term, annexure name or clause text
  ReferentKind kind;
  int partNumber;
  EntryReferences references;  ///< in the order recorded
};

class ListedTable {
 public:
  virtual ~ListedTable() = default;
  /// Calls `visit` on every entry in ascending order.
  virtual void forEachEntry(const std::function<void(const ListingEntry&)>& visit) = 0;
};

}  // namespace qiv::xref
