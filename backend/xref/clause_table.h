// The clause table: one entry for every distinct clause number of the
// document, and the places that refer to each.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "backend/analysis/clause_number.h"
#include "backend/analysis/progress.h"
#include "backend/xref/avl_tree.h"
#include "backend/xref/listed_table.h"
#include "backend/xref/reference.h"
#include "backend/xref/reference_list.h"
#include "shared/control_panel.h"

namespace qiv::xref {

/// One clause as first met: its key and text, no more of the clause number.
/// Its text and its references are kept by the table.
struct ClauseEntry {
  /// `text` is the number of the clause text in the table's clause texts.
  ClauseEntry(const analysis::ClauseNumber& number, int part, std::uint32_t text);

  analysis::ClauseKey key;
  std::uint32_t text;  ///< read through ClauseTable::text
  std::int16_t entryValue = 1;
  ReferentKind kind = ReferentKind::Clause;
  std::int16_t partNumber;  ///< the part in which the number was first met
};

/// Ordered by the clause keys alone (orderClauseKeys, the order
/// compareClauseKeys gives under any clause format): the same number met in
/// two parts is one entry. `progress` must outlive the table. Not copyable.
class ClauseTable final : public ListedTable {
 public:
  explicit ClauseTable(analysis::Progress& progress);
  ClauseTable(const ClauseTable&) = delete;
  ClauseTable& operator=(const ClauseTable&) = delete;

  /// Done when a new entry was made (then shows the free memory; making it
  /// clears the number's context's maxClauseExceeded, as a copy of a clause
  /// number does), AlreadyPresent when the number is recorded (the entry
  /// keeps its first part number). An entry that cannot be allocated raises
  /// avlTree error 3.
  TableStatus addClause(const analysis::ClauseNumber& number, int partNumber);

  /// The clause text of an entry of this table.
  std::string_view text(const ClauseEntry& entry) const { return clauseTexts_.text(entry.text); }

  /// The entry of the number, or null (no such entry).
  ClauseEntry* find(const analysis::ClauseNumber& number) const;
  ClauseEntry* find(const analysis::ClauseKey& key) const;

  /// Records a reference from the given place to the entry of `number`:
  /// Done, or NoSuchEntry when the number is not recorded (nothing is
  /// recorded). Shows the free memory before and after. References compact
  /// the table first: an entry found before may have moved.
  TableStatus addReference(const analysis::ClauseNumber& number, std::string_view referrerText,
                           ReferentKind referrerKind, int partNumber);
  TableStatus addReference(const analysis::ClauseNumber& number, const Referrer& referrer);
  /// The same for the entry a lookup found, with no second search once the
  /// table is compacted: Done (it shows the free memory before and after as
  /// the others do).
  TableStatus addReference(ClauseEntry& entry, const Referrer& referrer);

  /// Records a reference from `referrer` to every entry from `lower` to
  /// `upper`, both included; neither bound need be a recorded clause. Each
  /// entry counts it as one reference, and the listing reads it among the
  /// entry's own references in the order recorded, but it is kept once for
  /// them all. For each entry, in ascending order, it shows the free memory
  /// (twice when the range was recorded), `currentClauseText` with the
  /// referrer's part as the referent and the entry's text as the reference.
  /// When memory runs out no reference of the range is recorded.
  void addRangeReferences(const analysis::ClauseNumber& lower, const analysis::ClauseNumber& upper,
                          const Referrer& referrer, std::string_view currentClauseText);

  /// Puts every entry into one array in their order, indexed by key, for lookups and range
  /// walks over contiguous entries once the clauses are all known (the first
  /// pass has recorded them). Everything works as before afterwards, adding
  /// clauses included: a clause added inside a recorded range is not
  /// referred to by it. References and the listing compact the table first.
  void compact();
  bool compacted() const { return compacted_; }

  /// The references recorded, ranges counted clause by clause.
  std::int64_t referenceCount() const { return referenceCount_; }
  bool empty() const {
    return (!inOrder_ || inOrder_->empty()) && tree_.empty() && entries_.empty();
  }

  /// Every entry in ascending order, named by its clause text, with its own
  /// references and those of the ranges covering it (entries with no
  /// reference included; the listing leaves them out).
  void forEachEntry(EntryVisit visit) override;

 private:
  /// The ranges that hold index `at` with entries before it: an entry put in
  /// at `at` splits each of them in two.
  std::size_t rangesAround(std::size_t at) const;
  /// After an entry was put in at `at`: the references to entries from it
  /// on and the ranges from it on move up by one, and the ranges around it
  /// are split, so that they refer to the entries they referred to and not
  /// to the new one. Room for the pieces must have been made.
  void moveReferencesFrom(std::size_t at);
  /// Records a reference to `entries_[entry]`.
  TableStatus append(std::size_t entry, std::string_view referrerText, ReferentKind referrerKind,
                     int partNumber);
  /// Counts a reference that `added` (0) and shows the free memory; NotRecorded
  /// for any other result.
  TableStatus counted(int added);
  /// Once compacted: makes the key index for entries_ as they are now (left
  /// empty when there is no memory for it: lookups then search entries_).
  void buildIndex();
  /// Once compacted: the index in entries_ of the entry of `key`, or
  /// entries_.size() when there is none.
  std::size_t indexOf(const analysis::ClauseKey& key) const;
  /// indexOf by a binary search of entries_, when there is no index.
  [[gnu::cold]] std::size_t searchFor(const analysis::ClauseKey& key) const;
  /// Once compacted: the index of the first entry that does not sort before
  /// `key`; `past` passes the entry of `key` itself when there is one.
  std::size_t boundOf(const analysis::ClauseKey& key, bool past) const;
  int compare(const analysis::ClauseKey& a, const analysis::ClauseKey& b) const;
  auto compareKeys() const {
    return [this](const analysis::ClauseKey& a, const analysis::ClauseKey& b) {
      return compare(a, b);
    };
  }

  analysis::Progress& progress_;
  ReferenceTexts texts_;        // the referrers' texts
  ReferenceTexts clauseTexts_;  // the entries' texts
  // Until the table is compacted: the entries met after every entry before
  // them, in ascending order (a deque: they never move as it grows; made at
  // the first clause, so that an empty table holds no memory), and those met
  // out of order.
  std::optional<std::deque<ClauseEntry>> inOrder_;
  avlTree<ClauseEntry, analysis::ClauseKey> tree_;
  // Once compacted: every entry, in ascending order.
  std::vector<ClauseEntry> entries_;
  // Once compacted, the entries found by their keys (pass 2 looks up every
  // reference): open addressing over a power of two of places, each holding
  // an index into entries_ plus one, or 0 when free; a key's search starts
  // at the top bits of its hash (indexShift_) and goes on place by place.
  std::vector<std::uint32_t> index_;
  int indexShift_ = 64;
  // Every reference to one entry, by index into entries_, in the order
  // recorded (a deque: it grows block by block, never copied; the listing
  // groups them by entry).
  struct OwnReference {
    std::uint32_t entry;
    ReferenceRecord record;
  };
  std::deque<OwnReference> references_;
  // The range references, by index into entries_ (a range is recorded only
  // once the table is compacted), in no particular order.
  std::vector<RangeReference> ranges_;
  bool compacted_ = false;
  std::int64_t referenceCount_ = 0;
};

}  // namespace qiv::xref
