// Recognition of a word-processor document by its first two bytes, and the
// text end its header gives.
#pragma once

#include <cstdint>

#include "backend/input/byte_source.h"
#include "backend/input/document_reader.h"

namespace qiv::input {

enum class HeaderAnswer { Recognised, Empty, NotRecognised };

struct HeaderFacts {
  HeaderAnswer answer = HeaderAnswer::Empty;
  WordFileKind fileKind = WordFileKind::None;
  std::uint32_t textEnd = 0;
  std::int32_t textStart = 0;  ///< bytes consumed by the recognition
};

/// Reads the header from the source's current position, which must be the
/// first byte of the file. When the answer is Recognised the source is
/// positioned at `textStart`.
HeaderFacts recogniseHeader(ByteSource& source);

}  // namespace qiv::input
