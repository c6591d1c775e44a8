// A list of records with a cursor: records are added after the cursor, and a
// reader rewinds, then gets and steps count times.
#pragma once

#include <cstdint>
#include <limits>
#include <list>
#include <memory>
#include <new>
#include <utility>

#include "backend/xref/container_error.h"

namespace qiv::xref {

/// Records belong to the list once added. The cursor stands on a record
/// whenever the list is not empty; `position` is its index counted from 1.
/// Not copyable.
template <class Record>
class dList {
 public:
  static constexpr int kNoMemory = 1;
  static constexpr int kEmptyGet = 2;

  dList() = default;
  /// A list holding `first`; raises error 1 when it cannot be added.
  explicit dList(std::unique_ptr<Record> first) {
    if (add(std::move(first)) != 0) raise(kNoMemory, "dList - not enough memory");
  }
  dList(const dList&) = delete;
  dList& operator=(const dList&) = delete;

  /// Links `record` in after the cursor and moves the cursor onto it (so a
  /// list that is only added to grows at its end). Returns 0, or -1 when no
  /// node could be made: the list is then unchanged and the record released.
  int add(std::unique_ptr<Record> record) {
    if (count_ == std::numeric_limits<std::int32_t>::max()) return -1;
    try {
      if (nodes_.empty()) {
        nodes_.push_back(std::move(record));
        cursor_ = nodes_.begin();
        position_ = 1;
      } else {
        cursor_ = nodes_.insert(std::next(cursor_), std::move(record));
        ++position_;
      }
    } catch (const std::bad_alloc&) {
      return -1;
    }
    ++count_;
    return 0;
  }

  /// The record at the cursor; on an empty list raises error 2 and returns null.
  Record* get() {
    if (nodes_.empty()) {
      raise(kEmptyGet, "dList - attempted get from empty list");
      return nullptr;
    }
    return cursor_->get();
  }

  /// Puts the cursor on the first record; the position becomes 1 even when the
  /// list is empty.
  void rewind() {
    cursor_ = nodes_.begin();
    position_ = 1;
  }

  /// Steps to the next record; on the last one nothing happens (no wrap).
  void next() {
    if (position_ < count_) {
      ++cursor_;
      ++position_;
    }
  }

  std::int32_t count() const { return count_; }
  std::int32_t position() const { return position_; }
  bool empty() const { return count_ == 0; }

  /// Releases every record; the list is empty, as constructed.
  void destroy() {
    nodes_.clear();
    cursor_ = nodes_.end();
    count_ = 0;
    position_ = 0;
  }

  /// Calls `f` on every record in order without moving the cursor.
  template <class F>
  void forEachRecord(F&& f) const {
    for (const auto& record : nodes_) f(*record);
  }

  /// Installs the handler of the class (null: the default); returns the old one.
  static ContainerErrorHandler setErrorHandler(ContainerErrorHandler handler) {
    return setContainerErrorHandler(ContainerClass::dList, handler);
  }

 private:
  static void raise(int code, std::string_view message) {
    raiseContainerError(ContainerClass::dList, code, message);
  }

  std::list<std::unique_ptr<Record>> nodes_;
  typename std::list<std::unique_ptr<Record>>::iterator cursor_ = nodes_.end();
  std::int32_t count_ = 0;
  std::int32_t position_ = 0;
};

}  // namespace qiv::xref
