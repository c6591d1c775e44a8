// The document reader's working state, shared by the reader and the tokenizer.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "backend/input/byte_source.h"
#include "backend/input/document_reader.h"
#include "backend/input/word_header.h"
#include "backend/input/word_scan.h"

namespace qiv::input {

/// How the tokenizer treats a byte.
enum ByteClass : std::uint8_t {
  kWordByte = 0,  // collected into the word
  kSeparator,     // ends a word; skipped before one
  kFormFeed,      // skipped before a word, collected inside one
  kTab,           // a separator that is counted
  kLineEnd,       // a separator that is counted
  kIgnored,       // dropped wherever it occurs
};

/// What a byte of each class counts as among the separators around a word,
/// read from a table so that counting takes no branch: a tab, a line end.
inline constexpr std::array<std::int16_t, kIgnored + 1> kTabCount = {0, 0, 0, 1, 0, 0};
inline constexpr std::array<std::int16_t, kIgnored + 1> kLineEndCount = {0, 0, 0, 0, 1, 0};

struct DocumentReader::State {
  ByteSource source;
  /// The next byte not yet taken into any token, or -1 at the end.
  int lookahead = ' ';
  TokenizerSettings settings;
  std::array<std::uint8_t, 256> byteClass{};
  /// Finds the end of a run of word bytes; built with `byteClass`.
  WordScan scan;

  /// The path as given, for the messages.
  std::string path;
  /// What the header said at `open`, and the file as it was then.
  HeaderFacts opened;
  bool hasIdentity = false;
  ByteSource::Identity identity;
  /// Pass 2 is being read; whether its end has been checked against `identity`.
  bool restarted = false;
  bool endChecked = false;
};

}  // namespace qiv::input
