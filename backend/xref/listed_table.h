// How the report writer walks a table: one entry at a time, in the table's
// order, whatever kind of table it is.
#pragma once

#include <concepts>
#include <memory>
#include <string_view>
#include <type_traits>

#include "backend/xref/reference_list.h"

namespace qiv::xref {

/// One entry as a listing prints it. Valid only during the visit.
struct ListingEntry {
  std::string_view name;  ///< the defined term, annexure name or clause text
  ReferentKind kind;
  int partNumber;
  EntryReferences references;  ///< in the order recorded
};

/// The caller's function for each entry, called through a plain function
/// pointer: nothing is copied or allocated. It refers to the function object
/// it was made from, which must outlive it (a lambda written in the call of
/// forEachEntry does).
class EntryVisit {
 public:
  template <class F>
  requires(!std::same_as<std::remove_cvref_t<F>, EntryVisit> &&
           std::invocable<F&, const ListingEntry&>)
      EntryVisit(F&& visit)  // NOLINT(google-explicit-constructor): a lambda converts
      : object_(const_cast<void*>(static_cast<const void*>(std::addressof(visit)))),
        call_([](void* object, const ListingEntry& entry) {
          (*static_cast<std::remove_reference_t<F>*>(object))(entry);
        }) {}

  void operator()(const ListingEntry& entry) const { call_(object_, entry); }

 private:
  void* object_;
  void (*call_)(void* object, const ListingEntry& entry);
};

class ListedTable {
 public:
  virtual ~ListedTable() = default;
  /// Calls `visit` on every entry in ascending order.
  virtual void forEachEntry(EntryVisit visit) = 0;
};

}  // namespace qiv::xref
