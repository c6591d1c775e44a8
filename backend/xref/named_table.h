// The tables of defined terms and of annexure names: one entry per name, each
// with the places that refer to it.
#pragma once

#include <cstdint>
#include <string_view>

#include "backend/analysis/progress.h"
#include "backend/xref/avl_tree.h"
#include "backend/xref/dyn_mem.h"
#include "backend/xref/listed_table.h"
#include "backend/xref/reference.h"
#include "shared/control_panel.h"

namespace qiv::xref {

struct NamedEntry {
  /// Stores `entryName` zero-terminated in a block of initial size 12.
  /// `texts` are the table's reference texts.
  NamedEntry(std::string_view entryName, std::int16_t value, ReferentKind entryKind, int part,
             ReferenceTexts& texts);

  dynMem name;
  std::int16_t entryValue;
  ReferentKind kind;        ///< Definition in the definitions table, Annexure in the other
  std::int16_t partNumber;  ///< the part in which the name was recorded
  ReferenceList references;
};

/// Orders two names: byte by byte as unsigned values, the letters a to z
/// folded to A to Z first unless `caseSensitive`; the first difference, or
/// the end of the shorter name, decides. Negative, 0 or positive.
int compareNames(std::string_view a, std::string_view b, bool caseSensitive);

/// Ordered by name under the panel's `caseSensitiveNames`, read at each
/// comparison (the panel may be loaded after the table is built). `panel` and
/// `progress` must outlive the table. Not copyable.
class NamedTable final : public ListedTable {
 public:
  NamedTable(const shared::ControlPanel& panel, analysis::Progress& progress);
  NamedTable(const NamedTable&) = delete;
  NamedTable& operator=(const NamedTable&) = delete;

  /// Done when a new entry was made (the entry count grows, the largest
  /// entry value is kept, the free memory is shown); AlreadyPresent when the
  /// name is recorded (nothing changes). An entry that cannot be allocated
  /// raises avlTree error 3.
  TableStatus addEntry(std::string_view name, std::int16_t entryValue, ReferentKind kind,
                       int partNumber);

  /// Recorded when the reference was appended to the entry of `name` (then
  /// shows the free memory), NoSuchEntry when the name is not recorded. The
  /// counts do not change.
  TableStatus addReference(std::string_view name, std::string_view referrerText,
                           ReferentKind referrerKind, int partNumber);
  TableStatus addReference(std::string_view name, const Referrer& referrer);
  /// The same for an entry of this table already found.
  TableStatus addReference(NamedEntry& entry, const Referrer& referrer);
  /// The same with the referrer's text as a view (the table keeps its own copy).
  TableStatus addReference(NamedEntry& entry, const ReferrerView& referrer);

  /// The entry of the name, or null.
  NamedEntry* find(std::string_view name) const;

  std::int16_t largestEntryValue() const { return largestEntryValue_; }
  std::int64_t entryCount() const { return entryCount_; }

  void forEachEntry(EntryVisit visit) override;

 private:
  const shared::ControlPanel& panel_;
  analysis::Progress& progress_;
  ReferenceTexts texts_;
  avlTree<NamedEntry, std::string_view> tree_;
  std::int16_t largestEntryValue_ = 0;
  std::int64_t entryCount_ = 0;
};

}  // namespace qiv::xref
