// Storing reference texts once and the references of an entry.
#include "backend/xref/reference_list.h"

#include <limits>
#include <new>

namespace qiv::xref {

namespace {
std::string_view beforeZero(std::string_view text) { return text.substr(0, text.find('\0')); }
}  // namespace

std::uint32_t ReferenceTexts::store(std::string_view text) {
  text = beforeZero(text);
  if (!ends_.empty() && !lastApart_ &&
      text == this->text(static_cast<std::uint32_t>(ends_.size() - 1))) {
    return static_cast<std::uint32_t>(ends_.size() - 1);
  }
  const std::uint32_t number = append(text);
  lastApart_ = false;
  return number;
}

std::uint32_t ReferenceTexts::storeApart(std::string_view text) {
  const std::uint32_t number = append(beforeZero(text));
  lastApart_ = true;
  return number;
}

std::uint32_t ReferenceTexts::append(std::string_view text) {
  if (bytes_.size() + text.size() > std::numeric_limits<std::uint32_t>::max() ||
      ends_.size() >= std::numeric_limits<std::uint32_t>::max()) {
    throw std::bad_alloc();
  }
  ends_.push_back(static_cast<std::uint32_t>(bytes_.size() + text.size()));
  try {
    bytes_.append(text);
  } catch (const std::bad_alloc&) {
    ends_.pop_back();
    throw;
  }
  return static_cast<std::uint32_t>(ends_.size() - 1);
}

int ReferenceList::add(std::string_view text, ReferentKind kind, int partNumber) {
  if (full()) return -1;
  std::uint32_t stored = 0;
  try {
    stored = texts_->store(text);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  try {
    // An entry referred to once is mostly referred to again: room for three
    // at the first reference spares the list its first two regrowths, and
    // takes no more memory than one (the allocator's smallest block holds 24
    // bytes).
    if (records_.capacity() == 0) records_.reserve(kFirstRoom);
    records_.push_back(ReferenceRecord{stored, static_cast<std::int16_t>(partNumber), kind});
  } catch (const std::bad_alloc&) {
    return -1;
  }
  return 0;
}

}  // namespace qiv::xref
