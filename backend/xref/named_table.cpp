// The tables of defined terms and annexure names.
#include "backend/xref/named_table.h"

#include <memory>
#include <new>

namespace qiv::xref {

namespace {

// Folds only the ASCII letters a to z, by arithmetic and so whatever the locale: 'b' (98) becomes
// 'B' (66), while an accented byte above 127 stays as it is and matches only itself.
unsigned char folded(unsigned char c, bool caseSensitive) {
  return !caseSensitive && c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

// Names are kept zero-terminated: a name is what comes before its first zero.
std::string_view stored(std::string_view name) { return name.substr(0, name.find('\0')); }

}  // namespace

// With case ignored, "Part" and "party" agree over the four bytes they share, so the lengths
// decide and "Part" comes first with -1.
int compareNames(std::string_view a, std::string_view b, bool caseSensitive) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Without the cast, a byte above 127 would be negative where char is signed and would sort
    // before the ASCII letters.
    const int ca = folded(static_cast<unsigned char>(a[i]), caseSensitive);
    const int cb = folded(static_cast<unsigned char>(b[i]), caseSensitive);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

NamedEntry::NamedEntry(std::string_view entryName, std::int16_t value, ReferentKind entryKind,
                       int part, ReferenceTexts& texts)
    : name(12),
      entryValue(value),
      kind(entryKind),
      partNumber(static_cast<std::int16_t>(part)),
      references(texts) {
  name.assign(entryName);
}

NamedTable::NamedTable(const shared::ControlPanel& panel, analysis::Progress& progress)
    : panel_(panel),
      progress_(progress),
      tree_([this](const std::string_view& key, const NamedEntry& entry) {
        // The setting must not change once the table has entries: a tree ordered under one rule
        // and searched under the other could miss names it holds.
        return compareNames(key, entry.name.text(), panel_.caseSensitiveNames != 0);
      }) {
  // The same order with the entry on the left. Both comparisons must read the same setting, or the
  // tree would get contradictory answers.
  tree_.setDataCompare([this](const NamedEntry& entry, const std::string_view& bound) {
    return compareNames(entry.name.text(), bound, panel_.caseSensitiveNames != 0);
  });
}

TableStatus NamedTable::addEntry(std::string_view name, std::int16_t entryValue, ReferentKind kind,
                                 int partNumber) {
  // Cut before both the search and the insertion, so that the key the tree is given is exactly the
  // name the entry keeps.
  name = stored(name);
  // The first entry of a name wins: a repeat changes neither its value, its kind nor its part.
  if (find(name) != nullptr) return TableStatus::AlreadyPresent;
  std::unique_ptr<NamedEntry> entry;
  try {
    entry = std::make_unique<NamedEntry>(name, entryValue, kind, partNumber, texts_);
  } catch (const std::bad_alloc&) {
    // The tree reports the missing record as its error 3.
  }
  // A zero result returns before the count and the largest value are touched, so both describe
  // only entries that are in the tree.
  if (tree_.insert(std::move(entry), name) == 0) return TableStatus::NotRecorded;
  if (entryValue > largestEntryValue_) largestEntryValue_ = entryValue;
  ++entryCount_;
  progress_.showFreeMemory();
  return TableStatus::Done;
}

TableStatus NamedTable::addReference(std::string_view name, std::string_view referrerText,
                                     ReferentKind referrerKind, int partNumber) {
  // The lookup cuts the name at its first zero byte, just as adding did, so callers may pass it
  // uncut.
  NamedEntry* entry = find(name);
  if (entry == nullptr) return TableStatus::NoSuchEntry;
  if (entry->references.add(referrerText, referrerKind, partNumber) != 0) {
    return TableStatus::NotRecorded;
  }
  progress_.showFreeMemory();
  return TableStatus::Recorded;
}

TableStatus NamedTable::addReference(NamedEntry& entry, const Referrer& referrer) {
  return addReference(entry, ReferrerView{referrer.text, referrer.kind, referrer.partNumber});
}

// The entry must come from this table, since its list stores the text in the texts it was built
// with. On failure the list is unchanged and the memory display is not refreshed.
TableStatus NamedTable::addReference(NamedEntry& entry, const ReferrerView& referrer) {
  if (entry.references.add(referrer.text, referrer.kind, referrer.partNumber) != 0) {
    return TableStatus::NotRecorded;
  }
  progress_.showFreeMemory();
  return TableStatus::Recorded;
}

TableStatus NamedTable::addReference(std::string_view name, const Referrer& referrer) {
  return addReference(name, referrer.text, referrer.kind, referrer.partNumber);
}

NamedEntry* NamedTable::find(std::string_view name) const { return tree_.find(stored(name)); }

void NamedTable::forEachEntry(EntryVisit visit) {
  tree_.visitInOrder([&](NamedEntry& entry) {
    // The views point into the entry and are good only for this call. A named entry has no range
    // references, so its count is that of its own list.
    visit(ListingEntry{entry.name.text(), entry.kind, entry.partNumber,
                       EntryReferences(entry.references)});
  });
}

}  // namespace qiv::xref
