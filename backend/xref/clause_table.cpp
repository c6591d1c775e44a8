// The clause table.
#include "backend/xref/clause_table.h"

#include <memory>
#include <new>

namespace qiv::xref {

ClauseEntry::ClauseEntry(const analysis::ClauseNumber& number, int part, ReferenceTexts& texts)
    : clauseNumber(number), partNumber(static_cast<std::int16_t>(part)), references(texts) {
  clauseNumber.mode = '9';
}

ClauseTable::ClauseTable(const shared::ControlPanel& panel, analysis::Progress& progress)
    : panel_(panel),
      progress_(progress),
      tree_([this](const analysis::ClauseKey& key, const ClauseEntry& entry) {
        return compare(key, entry.clauseNumber.key);
      }) {
  tree_.setDataCompare([this](const ClauseEntry& entry, const analysis::ClauseKey& bound) {
    return compare(entry.clauseNumber.key, bound);
  });
}

int ClauseTable::compare(const analysis::ClauseKey& a, const analysis::ClauseKey& b) const {
  return analysis::compareClauseKeys(a, b, panel_.clauseFormat);
}

TableStatus ClauseTable::addClause(const analysis::ClauseNumber& number, int partNumber) {
  if (find(number) != nullptr) return TableStatus::AlreadyPresent;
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
  return tree_.find(number.key);
}

ClauseEntry* ClauseTable::find(const analysis::ClauseKey& key) const { return tree_.find(key); }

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
  tree_.forEachInRange(lower.key, upper.key, [&](ClauseEntry& entry) {
    progress_.showFreeMemory();
    append(entry, referrer.text, referrer.kind, referrer.partNumber);
    progress_.showReferent(currentClauseText, referrer.partNumber);
    progress_.showReference(entry.clauseNumber.text.view());
  });
}

void ClauseTable::forEachEntry(const std::function<void(const ListingEntry&)>& visit) {
  tree_.forEach([&](ClauseEntry& entry) {
    visit(ListingEntry{entry.clauseNumber.text.view(), entry.kind, entry.partNumber,
                       entry.references});
  });
}

}  // namespace qiv::xref
