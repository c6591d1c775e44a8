// The ten-word window the parser reads: the previous word, the current word and
// eight words of look-ahead, with copies of the most used facts.
#pragma once

#include <array>
#include <cstdint>

#include "backend/input/token.h"

namespace qiv::input {

class DocumentReader;

class TokenWindow {
 public:
  static constexpr int kSlots = 10;

  TokenWindow();
  /// A copy holds copies of the tokens in the same slots and reads no
  /// document: it is not attached to a reader.
  TokenWindow(const TokenWindow& other);
  TokenWindow& operator=(const TokenWindow& other);

  /// Slot 0 the previous word, 1 the current word, 2 the next, 3 to 9 further
  /// look-ahead. Slots behind the end of the document hold empty tokens marked
  /// atEnd. Out-of-range slots read as an empty token.
  const Token& slot(int i) const;
  /// Writable slot access, for tests that build a window by hand.
  Token& slot(int i);

  /// Fills slots 2 to 9 with the first eight words and empties slots 0 and 1
  /// and the view. Called by the reader after it has set every token's byte
  /// count and text end. A window without a reader reads no words: every
  /// token it reads is empty and marked atEnd.
  void prime();
  /// Moves on by one word: 1 when there is a new current word, 0 when the
  /// document has ended. Ends the run with "User termination." when the user
  /// pressed Ctrl-C.
  int advance();

  std::int32_t byteCount = 0;
  WordText currentText;
  WordText currentBracketedText;
  WordText nextText;
  WordText previousText;
  std::int16_t currentFullStops = 0;
  std::int16_t currentOpenQuotes = 0;
  std::int16_t currentCloseQuotes = 0;
  std::int16_t currentCloseBrackets = 0;
  std::int16_t currentPunctuation = 0;
  std::int16_t endsParagraph = 0;
  std::int16_t nextEndsLine = 0;
  std::int16_t currentTabsBefore = 0;
  std::int16_t beginsParagraph = 0;
  std::int16_t windowEnded = 0;

 private:
  friend class DocumentReader;
  // Reads the next word into `token`; without a reader, or once the document
  // has ended, the token becomes empty and marked atEnd.
  void readInto(Token& token);
  static void makeEmptyAtEnd(Token& token);
  void clearView();

  std::array<Token, kSlots> tokens_{};
  std::array<Token*, kSlots> slots_{};
  DocumentReader* reader_ = nullptr;  // the reader that owns this window, if any
  Token scratch_;                     // what a write to an out-of-range slot lands in
};

}  // namespace qiv::input
