// The clause table.
#include "backend/xref/clause_table.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

namespace qiv::xref {

ClauseEntry::ClauseEntry(const analysis::ClauseNumber& number, int part, std::uint32_t text)
    : key(number.key), text(text), partNumber(static_cast<std::int16_t>(part)) {
  number.context().maxClauseExceeded = 0;
}

ClauseTable::ClauseTable(analysis::Progress& progress)
    : progress_(progress), tree_([this](const analysis::ClauseKey& key, const ClauseEntry& entry) {
        return compare(key, entry.key);
      }) {
  tree_.setDataCompare([this](const ClauseEntry& entry, const analysis::ClauseKey& bound) {
    return compare(entry.key, bound);
  });
}

int ClauseTable::compare(const analysis::ClauseKey& a, const analysis::ClauseKey& b) const {
  return analysis::orderClauseKeys(a, b);
}

namespace {

// The index of the first of `entries` (in ascending order) that does not sort
// before `key`.
template <class Entries, class Compare>
std::size_t firstNotBefore(const Entries& entries, const analysis::ClauseKey& key,
                           const Compare& compare) {
  const auto at = std::partition_point(entries.begin(), entries.end(), [&](const ClauseEntry& e) {
    return compare(e.key, key) < 0;
  });
  return static_cast<std::size_t>(at - entries.begin());
}

// A key as its two 64-bit halves: equal halves are equal keys.
struct KeyHalves {
  std::uint64_t low;
  std::uint64_t high;
  bool operator==(const KeyHalves&) const = default;
};

KeyHalves halves(const analysis::ClauseKey& key) {
  static_assert(sizeof(analysis::ClauseKey) == sizeof(KeyHalves));
  KeyHalves h{};
  std::memcpy(&h, key.data(), sizeof h);
  return h;
}

// A hash of all eight levels of a key: its halves mixed by odd multipliers,
// so that the top bits, which pick a key's first place in the index, depend
// on every level.
std::uint64_t keyHash(KeyHalves key) {
  return ((key.low * 0x9E3779B97F4A7C15u) ^ key.high) * 0xC2B2AE3D27D4EB4Fu;
}

}  // namespace

TableStatus ClauseTable::addClause(const analysis::ClauseNumber& number, int partNumber) {
  if (compacted_) {
    if (find(number.key) != nullptr) return TableStatus::AlreadyPresent;
    const std::size_t at = firstNotBefore(entries_, number.key, compareKeys());
    try {
      // The pieces of the ranges split around the new entry need room: made
      // first, so that nothing changes when there is none.
      const std::size_t split = rangesAround(at);
      if (split > 0) ranges_.reserve(ranges_.size() + split);
      const std::uint32_t text = clauseTexts_.storeApart(number.text.view());
      entries_.emplace(entries_.begin() + static_cast<std::ptrdiff_t>(at), number, partNumber,
                       text);
    } catch (const std::bad_alloc&) {
      raiseContainerError(ContainerClass::avlTree, 1, "avlTree - not enough memory");
      return TableStatus::NotRecorded;
    }
    moveReferencesFrom(at);
    buildIndex();
    progress_.showFreeMemory();
    return TableStatus::Done;
  }
  // A document numbers its clauses in ascending order: a clause after the
  // last one met in order is new (every entry of the tree sorts before that
  // one) and goes on the end, with no search.
  const bool last = !inOrder_ || inOrder_->empty() || compare(number.key, inOrder_->back().key) > 0;
  if (!last && find(number.key) != nullptr) return TableStatus::AlreadyPresent;
  if (last) {
    try {
      if (!inOrder_) inOrder_.emplace();
      const std::uint32_t text = clauseTexts_.storeApart(number.text.view());
      inOrder_->emplace_back(number, partNumber, text);
    } catch (const std::bad_alloc&) {
      // As the tree reports an entry that cannot be made.
      raiseContainerError(ContainerClass::avlTree, 3, "avlTree - insert called with nullpointer");
      return TableStatus::NotRecorded;
    }
    progress_.showFreeMemory();
    return TableStatus::Done;
  }
  std::unique_ptr<ClauseEntry> entry;
  try {
    entry = std::make_unique<ClauseEntry>(number, partNumber,
                                          clauseTexts_.storeApart(number.text.view()));
  } catch (const std::bad_alloc&) {
    // The tree reports the missing record as its error 3.
  }
  if (tree_.insert(std::move(entry), number.key) == 0) return TableStatus::NotRecorded;
  progress_.showFreeMemory();
  return TableStatus::Done;
}

std::size_t ClauseTable::rangesAround(std::size_t at) const {
  return static_cast<std::size_t>(
      std::count_if(ranges_.begin(), ranges_.end(),
                    [&](const RangeReference& r) { return r.first < at && at <= r.last; }));
}

void ClauseTable::moveReferencesFrom(std::size_t at) {
  const auto index = static_cast<std::uint32_t>(at);
  for (OwnReference& reference : references_) {
    if (reference.entry >= index) ++reference.entry;
  }
  for (std::size_t i = 0, n = ranges_.size(); i < n; ++i) {
    RangeReference& range = ranges_[i];
    if (range.first >= index) {
      ++range.first;
      ++range.last;
    } else if (range.last >= index) {
      RangeReference after = range;
      after.first = index + 1;
      after.last = range.last + 1;
      range.last = index - 1;
      ranges_.push_back(after);  // room was made: `range` stays valid
    }
  }
}

ClauseEntry* ClauseTable::find(const analysis::ClauseNumber& number) const {
  return find(number.key);
}

ClauseEntry* ClauseTable::find(const analysis::ClauseKey& key) const {
  if (compacted_) {
    const std::size_t at = indexOf(key);
    return at < entries_.size() ? const_cast<ClauseEntry*>(&entries_[at]) : nullptr;
  }
  if (inOrder_) {
    const std::size_t at = firstNotBefore(*inOrder_, key, compareKeys());
    if (at < inOrder_->size() && compare(key, (*inOrder_)[at].key) == 0) {
      return const_cast<ClauseEntry*>(&(*inOrder_)[at]);
    }
  }
  return tree_.empty() ? nullptr : tree_.find(key);
}

void ClauseTable::compact() {
  if (compacted_) return;
  std::size_t count = inOrder_ ? inOrder_->size() : 0;
  tree_.forEach([&](ClauseEntry&) { ++count; });
  std::vector<ClauseEntry> entries;
  entries.reserve(count);
  // The entries met out of order go in between the others. Each entry moves
  // once, and the blocks of those met in order are given back as they empty.
  const auto moveInOrderBefore = [&](const ClauseEntry* bound) {
    if (!inOrder_) return;
    std::deque<ClauseEntry>& inOrder = *inOrder_;
    while (!inOrder.empty() && (bound == nullptr || compare(inOrder.front().key, bound->key) < 0)) {
      entries.push_back(std::move(inOrder.front()));
      inOrder.pop_front();
    }
  };
  tree_.forEach([&](ClauseEntry& entry) {
    moveInOrderBefore(&entry);
    entries.push_back(std::move(entry));
  });
  moveInOrderBefore(nullptr);
  inOrder_.reset();
  tree_.destroy();
  entries_ = std::move(entries);
  compacted_ = true;
  buildIndex();
}

void ClauseTable::buildIndex() {
  index_.clear();
  const std::size_t count = entries_.size();
  if (count == 0) return;
  // At most two thirds of the places are taken, so a search meets a free
  // place soon.
  int bits = 1;
  while ((std::size_t{1} << bits) < count + count / 2) ++bits;
  try {
    std::vector<std::uint32_t> places(std::size_t{1} << bits, 0);
    const std::size_t last = places.size() - 1;
    for (std::size_t i = 0; i < count; ++i) {
      std::size_t at = keyHash(halves(entries_[i].key)) >> (64 - bits);
      while (places[at] != 0) at = (at + 1) & last;
      places[at] = static_cast<std::uint32_t>(i + 1);
    }
    index_ = std::move(places);
    indexShift_ = 64 - bits;
  } catch (const std::bad_alloc&) {
    // No index: lookups search entries_.
  }
}

std::size_t ClauseTable::indexOf(const analysis::ClauseKey& key) const {
  if (index_.empty()) return searchFor(key);
  const KeyHalves wanted = halves(key);
  const std::size_t last = index_.size() - 1;
  for (std::size_t at = keyHash(wanted) >> indexShift_;; at = (at + 1) & last) {
    const std::uint32_t place = index_[at];
    if (place == 0) return entries_.size();
    if (halves(entries_[place - 1].key) == wanted) return place - 1;
  }
}

std::size_t ClauseTable::searchFor(const analysis::ClauseKey& key) const {
  const std::size_t at = firstNotBefore(entries_, key, compareKeys());
  return at < entries_.size() && compare(entries_[at].key, key) == 0 ? at : entries_.size();
}

std::size_t ClauseTable::boundOf(const analysis::ClauseKey& key, bool past) const {
  const std::size_t at = indexOf(key);
  if (at < entries_.size()) return past ? at + 1 : at;
  // No entry has the key: the first entry not before it is the first after it.
  return firstNotBefore(entries_, key, compareKeys());
}

TableStatus ClauseTable::addReference(const analysis::ClauseNumber& number,
                                      std::string_view referrerText, ReferentKind referrerKind,
                                      int partNumber) {
  progress_.showFreeMemory();
  compact();
  const ClauseEntry* entry = find(number);
  if (entry == nullptr) return TableStatus::NoSuchEntry;
  return append(static_cast<std::size_t>(entry - entries_.data()), referrerText, referrerKind,
                partNumber);
}

TableStatus ClauseTable::addReference(const analysis::ClauseNumber& number,
                                      const Referrer& referrer) {
  return addReference(number, referrer.text, referrer.kind, referrer.partNumber);
}

TableStatus ClauseTable::addReference(ClauseEntry& entry, const Referrer& referrer) {
  if (!compacted_) {
    // The entry moves: it is found again in the compacted table.
    const analysis::ClauseKey key = entry.key;
    compact();
    return addReference(*find(key), referrer);
  }
  progress_.showFreeMemory();
  return append(static_cast<std::size_t>(&entry - entries_.data()), referrer.text, referrer.kind,
                referrer.partNumber);
}

// A reference that cannot be stored is lost, and not counted.
TableStatus ClauseTable::append(std::size_t entry, std::string_view referrerText,
                                ReferentKind referrerKind, int partNumber) {
  // An entry's count must fit 31 bits: all of the table's together do.
  if (references_.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    return counted(-1);
  }
  try {
    references_.push_back(
        OwnReference{static_cast<std::uint32_t>(entry),
                     ReferenceRecord{texts_.store(referrerText),
                                     static_cast<std::int16_t>(partNumber), referrerKind}});
  } catch (const std::bad_alloc&) {
    return counted(-1);
  }
  return counted(0);
}

TableStatus ClauseTable::counted(int added) {
  if (added != 0) return TableStatus::NotRecorded;
  ++referenceCount_;
  progress_.showFreeMemory();
  return TableStatus::Done;
}

void ClauseTable::addRangeReferences(const analysis::ClauseNumber& lower,
                                     const analysis::ClauseNumber& upper, const Referrer& referrer,
                                     std::string_view currentClauseText) {
  compact();
  const std::size_t first = boundOf(lower.key, false);
  const std::size_t end = boundOf(upper.key, true);
  if (first >= end) return;
  // One record for every entry of the range. Its text is stored apart, so
  // that its number orders it among each entry's own references.
  bool recorded = false;
  try {
    const std::uint32_t text = texts_.storeApart(referrer.text);
    ranges_.push_back(RangeReference{static_cast<std::uint32_t>(first),
                                     static_cast<std::uint32_t>(end - 1), text, referrer.partNumber,
                                     referrer.kind});
    recorded = true;
  } catch (const std::bad_alloc&) {
    // Lost, and not counted.
  }
  if (recorded) referenceCount_ += static_cast<std::int64_t>(end - first);
  // Each clause is shown, after the memory asks of its insertion (the
  // range's record counts for each); the referent is the same throughout.
  const int memoryAsks = recorded ? 2 : 1;
  for (std::size_t i = first; i < end; ++i) {
    progress_.showCoveredClause(memoryAsks, i != first, currentClauseText, referrer.partNumber,
                                text(entries_[i]));
  }
}

void ClauseTable::forEachEntry(EntryVisit visit) {
  compact();
  // Each entry's own references together, in the order recorded: counted
  // by entry, then placed (a counting sort, which keeps their order).
  std::vector<std::uint32_t> start(entries_.size() + 1, 0);
  for (const OwnReference& r : references_) ++start[r.entry + 1];
  for (std::size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
  std::vector<ReferenceRecord> own(references_.size());
  {
    std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
    for (const OwnReference& r : references_) own[next[r.entry]++] = r.record;
  }
  // A sweep over the entries in order: the ranges by their first entry, and
  // those covering the entry at hand kept in the order recorded (the order
  // of their text numbers).
  std::sort(ranges_.begin(), ranges_.end(), [](const RangeReference& a, const RangeReference& b) {
    return a.first != b.first ? a.first < b.first : a.text < b.text;
  });
  std::vector<RangeReference> covering;
  auto next = ranges_.begin();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    std::erase_if(covering, [&](const RangeReference& r) { return r.last < i; });
    for (; next != ranges_.end() && next->first == i; ++next) {
      covering.insert(std::upper_bound(covering.begin(), covering.end(), *next,
                                       [](const RangeReference& a, const RangeReference& b) {
                                         return a.text < b.text;
                                       }),
                      *next);
    }
    const ClauseEntry& entry = entries_[i];
    const std::span<const ReferenceRecord> mine(own.data() + start[i], start[i + 1] - start[i]);
    visit(ListingEntry{text(entry), entry.kind, entry.partNumber,
                       EntryReferences(texts_, mine, covering)});
  }
}

}  // namespace qiv::xref
