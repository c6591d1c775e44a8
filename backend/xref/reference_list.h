// The references recorded against one table entry, compact: each is a text
// number, a part and a kind, and the texts are kept once for the whole table.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "backend/xref/reference.h"

namespace qiv::xref {

/// The referrer texts of one table, one after another in one block. A text
/// equal to the one stored last is not stored again: the references of one
/// place come one after another. Not copyable.
class ReferenceTexts {
 public:
  ReferenceTexts() = default;
  ReferenceTexts(const ReferenceTexts&) = delete;
  ReferenceTexts& operator=(const ReferenceTexts&) = delete;

  /// The number of `text` as stored (cut at its first zero byte, as a
  /// zero-terminated text ends there). May throw std::bad_alloc; the texts
  /// are then as they were.
  std::uint32_t store(std::string_view text);
  /// The text stored as `number`.
  std::string_view text(std::uint32_t number) const {
    const std::uint32_t begin = number == 0 ? 0 : ends_[number - 1];
    return std::string_view(bytes_).substr(begin, ends_[number] - begin);
  }

 private:
  std::string bytes_;
  std::vector<std::uint32_t> ends_;  // text i ends at ends_[i]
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
  /// The same for a text already stored in the table's texts as `text`
  /// (a number `ReferenceTexts::store` gave): many entries may share it.
  int addStored(std::uint32_t text, ReferentKind kind, int partNumber);

  std::int32_t count() const { return static_cast<std::int32_t>(records_.size()); }
  bool empty() const { return records_.empty(); }

  /// Calls `f` with every reference in order.
  template <class F>
  void forEachRecord(F&& f) const {
    for (const Record& r : records_) f(Reference{texts_->text(r.text), r.kind, r.partNumber});
  }

 private:
  static constexpr std::size_t kFirstRoom = 3;
  bool full() const {
    return records_.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
  }
  struct Record {
    std::uint32_t text;
    std::int16_t partNumber;
    ReferentKind kind;
  };
  ReferenceTexts* texts_;
  std::vector<Record> records_;
};

}  // namespace qiv::xref
