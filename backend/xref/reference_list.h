// The references recorded against one table entry, compact: each is a text
// number, a part and a kind, and the texts are kept once for the whole table.
// A range reference is one record for all the entries it covers.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "backend/xref/reference.h"

namespace qiv::xref {

/// Texts of one table (its referrers', or its entries'), one after another in
/// one block, numbered in the order stored. A text equal to the one stored last is not stored
/// again (the references of one place come one after another), so one number
/// may serve several references; one stored by `storeApart` serves only the
/// reference it was stored for. Not copyable.
class ReferenceTexts {
 public:
  ReferenceTexts() = default;
  ReferenceTexts(const ReferenceTexts&) = delete;
  ReferenceTexts& operator=(const ReferenceTexts&) = delete;

  /// The number of `text` as stored (cut at its first zero byte, as a
  /// zero-terminated text ends there): the last number again when the text
  /// equals the last stored and that was not stored apart, else the next
  /// one. May throw std::bad_alloc; the texts are then as they were.
  std::uint32_t store(std::string_view text);
  /// The same, always under the next number, and the next `store` does not
  /// give it again: a reference recorded with this number comes after every
  /// reference with a lower number and before every one with a higher
  /// number, and no other has it.
  std::uint32_t storeApart(std::string_view text);
  /// The text stored as `number` (a number that `store` or `storeApart`
  /// gave).
  std::string_view text(std::uint32_t number) const {
    const std::uint32_t begin = number == 0 ? 0 : ends_[number - 1];
    return std::string_view(bytes_.data() + begin, ends_[number] - begin);
  }

 private:
  std::uint32_t append(std::string_view text);

  std::string bytes_;
  std::vector<std::uint32_t> ends_;  // text i ends at ends_[i]
  bool lastApart_ = false;           // the last text was stored apart
};

/// One recorded reference: the number of its text in the table's texts, its
/// part and its kind.
struct ReferenceRecord {
  std::uint32_t text;
  std::int16_t partNumber;
  ReferentKind kind;
};

/// One place referring to every entry from `first` to `last` (indices in the
/// table's order, both included), recorded once for them all. Its text was
/// stored apart, so that its number orders it against the entries' own
/// references.
struct RangeReference {
  std::uint32_t first;
  std::uint32_t last;
  std::uint32_t text;
  std::int16_t partNumber;
  ReferentKind kind;
};

/// The references of one entry in the order recorded, read through the texts
/// of the table, which must outlive the list.
class ReferenceList {
 public:
  explicit ReferenceList(ReferenceTexts& texts) : texts_(&texts) {}
  ReferenceList(const ReferenceList&) = delete;
  ReferenceList& operator=(const ReferenceList&) = delete;
  /// A moved list keeps the same table's texts.
  ReferenceList(ReferenceList&&) noexcept = default;
  ReferenceList& operator=(ReferenceList&&) noexcept = default;

  /// Appends one reference: 0, or -1 when it cannot be stored (no memory,
  /// or the count at its largest); the list is then as it was.
  int add(std::string_view text, ReferentKind kind, int partNumber);

  std::int32_t count() const { return static_cast<std::int32_t>(records_.size()); }
  bool empty() const { return records_.empty(); }

  /// Calls `f` with every reference in order.
  template <class F>
  void forEachRecord(F&& f) const {
    for (const ReferenceRecord& r : records_) {
      f(Reference{texts_->text(r.text), r.kind, r.partNumber});
    }
  }

  std::span<const ReferenceRecord> records() const { return records_; }
  const ReferenceTexts& texts() const { return *texts_; }

 private:
  static constexpr std::size_t kFirstRoom = 3;
  bool full() const {
    return records_.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
  }
  ReferenceTexts* texts_;
  std::vector<ReferenceRecord> records_;
};

/// The references of one entry as a listing reads them: the entry's own (in
/// the order recorded) and those of the ranges that cover it (in ascending
/// order of their text numbers), all of one table, merged in the order they
/// were recorded. The texts and both sequences must outlive the view; the
/// sum of their sizes fits 31 bits.
class EntryReferences {
 public:
  EntryReferences(const ReferenceTexts& texts, std::span<const ReferenceRecord> own,
                  std::span<const RangeReference> ranges = {})
      : texts_(&texts), own_(own), ranges_(ranges) {}
  explicit EntryReferences(const ReferenceList& own)
      : EntryReferences(own.texts(), own.records()) {}

  /// The entry's own references and one for each range.
  std::int32_t count() const { return static_cast<std::int32_t>(own_.size() + ranges_.size()); }
  bool empty() const { return own_.empty() && ranges_.empty(); }

  /// Calls `f` with every reference in the order recorded. An entry's own
  /// references have ascending text numbers and a range's number is its
  /// own, so the lower number came first.
  template <class F>
  void forEachRecord(F&& f) const {
    const ReferenceTexts& texts = *texts_;
    auto range = ranges_.begin();
    for (const ReferenceRecord& r : own_) {
      for (; range != ranges_.end() && range->text < r.text; ++range) {
        f(Reference{texts.text(range->text), range->kind, range->partNumber});
      }
      f(Reference{texts.text(r.text), r.kind, r.partNumber});
    }
    for (; range != ranges_.end(); ++range) {
      f(Reference{texts.text(range->text), range->kind, range->partNumber});
    }
  }

 private:
  const ReferenceTexts* texts_;
  std::span<const ReferenceRecord> own_;
  std::span<const RangeReference> ranges_;
};

}  // namespace qiv::xref
