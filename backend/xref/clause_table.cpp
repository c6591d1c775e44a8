// The clause table.
#include "backend/xref/clause_table.h"

#include <memory>
#include <new>

namespace qiv::xref {

ClauseEntry::ClauseEntry(const analysis::ClauseNumber& number, int part, ReferenceTexts& texts)
    : key(number.key),
      references(texts),
      text(number.text),
      partNumber(static_cast<std::int16_t>(part)) {
  number.context().maxClauseExceeded = 0;
}

ClauseTable::ClauseTable(const shared::ControlPanel& panel, analysis::Progress& progress)
    : panel_(panel),
      progress_(progress),
      tree_([this](const analysis::ClauseKey& key, const ClauseEntry& entry) {
        return compare(key, entry.key);
      }) {
  tree_.setDataCompare([this](const ClauseEntry& entry, const analysis::ClauseKey& bound) {
    return compare(entry.key, bound);
  });
}

int ClauseTable::compare(const analysis::ClauseKey& a, const analysis::ClauseKey& b) const {
  return analysis::compareClauseKeys(a, b, panel_.clauseFormat);
}

TableStatus ClauseTable::addClause(const analysis::ClauseNumber& number, int partNumber) {
  // A document numbers its clauses in ascending order: a clause after the
  // last entry of the array is new (every entry of the tree sorts before that
  // entry) and goes on the end of the array, with no search.
  const bool last = entries_.empty() || compare(number.key, entries_.back().key) > 0;
  if (!last && find(number.key) != nullptr) return TableStatus::AlreadyPresent;
  if (last || compacted_) {
    try {
      const auto at =
          last ? entries_.end()
               : entries_.begin() + static_cast<std::ptrdiff_t>(firstNotBefore(number.key));
      entries_.emplace(at, number, partNumber, texts_);
    } catch (const std::bad_alloc&) {
      // As the tree reports an entry that cannot be made, or the room for
      // one in the compacted table.
      if (compacted_) {
        raiseContainerError(ContainerClass::avlTree, 1, "avlTree - not enough memory");
      } else {
        raiseContainerError(ContainerClass::avlTree, 3, "avlTree - insert called with nullpointer");
      }
      return TableStatus::NotRecorded;
    }
    progress_.showFreeMemory();
    return TableStatus::Done;
  }
  std::unique_ptr<ClauseEntry> entry;
  try {
    entry = std::make_unique<ClauseEntry>(number, partNumber, texts_);
  } catch (const std::bad_alloc&) {
    // The tree reports the missing record as its error 3.
  }
  if (tree_.insert(std::move(entry), number.key) == 0) return TableStatus::NotRecorded;
  progress_.showFreeMemory();
  return TableStatus::Done;
}

ClauseEntry* ClauseTable::find(const analysis::ClauseNumber& number) const {
  return find(number.key);
}

std::size_t ClauseTable::firstNotBefore(const analysis::ClauseKey& key) const {
  std::size_t low = 0;
  std::size_t high = entries_.size();
  while (low < high) {
    const std::size_t mid = low + (high - low) / 2;
    if (compare(entries_[mid].key, key) < 0) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  return low;
}

ClauseEntry* ClauseTable::find(const analysis::ClauseKey& key) const {
  const std::size_t at = firstNotBefore(key);
  if (at < entries_.size() && compare(key, entries_[at].key) == 0) {
    return const_cast<ClauseEntry*>(&entries_[at]);
  }
  return compacted_ || tree_.empty() ? nullptr : tree_.find(key);
}

void ClauseTable::compact() {
  if (compacted_) return;
  if (!tree_.empty()) {
    // The entries met out of order go in between the others.
    std::size_t count = entries_.size();
    tree_.forEach([&](ClauseEntry&) { ++count; });
    std::vector<ClauseEntry> merged;
    merged.reserve(count);
    std::size_t next = 0;
    tree_.forEach([&](ClauseEntry& entry) {
      while (next < entries_.size() && compare(entries_[next].key, entry.key) < 0) {
        merged.push_back(std::move(entries_[next++]));
      }
      merged.push_back(std::move(entry));
    });
    for (; next < entries_.size(); ++next) merged.push_back(std::move(entries_[next]));
    tree_.destroy();
    entries_ = std::move(merged);
  }
  compacted_ = true;
}

TableStatus ClauseTable::addReference(const analysis::ClauseNumber& number,
                                      std::string_view referrerText, ReferentKind referrerKind,
                                      int partNumber) {
  progress_.showFreeMemory();
  ClauseEntry* entry = find(number);
  if (entry == nullptr) return TableStatus::NoSuchEntry;
  return append(*entry, referrerText, referrerKind, partNumber);
}

TableStatus ClauseTable::addReference(const analysis::ClauseNumber& number,
                                      const Referrer& referrer) {
  return addReference(number, referrer.text, referrer.kind, referrer.partNumber);
}

TableStatus ClauseTable::addReference(ClauseEntry& entry, const Referrer& referrer) {
  progress_.showFreeMemory();
  return append(entry, referrer.text, referrer.kind, referrer.partNumber);
}

// A reference that cannot be made or linked in is lost, and not counted.
TableStatus ClauseTable::append(ClauseEntry& entry, std::string_view referrerText,
                                ReferentKind referrerKind, int partNumber) {
  if (entry.references.add(referrerText, referrerKind, partNumber) != 0) {
    return TableStatus::NotRecorded;
  }
  ++referenceCount_;
  progress_.showFreeMemory();
  return TableStatus::Done;
}

void ClauseTable::addRangeReferences(const analysis::ClauseNumber& lower,
                                     const analysis::ClauseNumber& upper, const Referrer& referrer,
                                     std::string_view currentClauseText) {
  compact();
  for (std::size_t i = firstNotBefore(lower.key);
       i < entries_.size() && compare(entries_[i].key, upper.key) <= 0; ++i) {
    ClauseEntry& entry = entries_[i];
    progress_.showFreeMemory();
    append(entry, referrer.text, referrer.kind, referrer.partNumber);
    progress_.showReferent(currentClauseText, referrer.partNumber);
    progress_.showReference(entry.text.view());
  }
}

void ClauseTable::forEachEntry(const std::function<void(const ListingEntry&)>& visit) {
  compact();
  for (ClauseEntry& entry : entries_) {
    visit(ListingEntry{entry.text.view(), entry.kind, entry.partNumber, entry.references});
  }
}

}  // namespace qiv::xref
