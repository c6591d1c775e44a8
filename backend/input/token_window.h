// The ten-word window the parser reads: the previous word, the current word and
// eight words of look-ahead, with the most used facts read from the tokens shown.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "backend/input/token.h"

namespace qiv::input {

class DocumentReader;

/// A text of one of the window's tokens, read in place: it reads like the
/// text and shows what the text was when the window last moved on, until the
/// window moves on again.
class WordView {
 public:
  WordView() = default;
  std::string_view view() const { return *text_; }
  std::string str() const { return std::string(*text_); }
  std::size_t size() const { return text_->size(); }
  bool empty() const { return text_->empty(); }
  char operator[](std::size_t i) const { return i < text_->size() ? (*text_)[i] : '\0'; }
  char back() const { return text_->empty() ? '\0' : text_->back(); }
  operator std::string_view() const { return view(); }  // NOLINT: reads like the text
  friend bool operator==(const WordView& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const WordView& a, const char* b) {
    return a.view() == std::string_view(b);
  }
  friend bool operator==(const WordView& a, const WordView& b) { return a.view() == b.view(); }

 private:
  friend class TokenWindow;
  static constexpr std::string_view kEmpty{};
  const std::string_view* text_ = &kEmpty;
};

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
  const Token& slot(int i) const { return i >= 0 && i < kSlots ? *at(i) : kNoToken; }
  /// Writable slot access, for tests that build a window by hand.
  Token& slot(int i);

  /// Fills slots 2 to 9 with the first eight words and empties slots 0 and 1
  /// and the view. Called by the reader after it has set every token's byte
  /// count and text end. A window without a reader reads no words: every
  /// token it reads is empty and marked atEnd.
  void prime();
  /// Moves on by one word: 1 when there is a new current word, 0 when the
  /// document has ended. Ends the run with "User termination." when the user
  /// has pressed Ctrl-C, within the next 49 words.
  int advance() {
    // The common step, in line: slot 9's word has been read ahead, so every
    // slot holds a word and there is a new current word; nothing is read,
    // and the ring has room for the places of every word read ahead.
    if (ahead_ > 0) {
      Token* const left = at(0);
      ++places_;
      at(kTokens - 1) = left;
      --ahead_;
      show(*at(0), *at(1), *at(2));
      byteCount = at(kSlots - 1)->byteCount;
      return 1;
    }
    return advanceInSteps();
  }

  /// The marks and separators of the current and the next word, read from
  /// the tokens the window shows: slots 1 and 2 of a window built by hand,
  /// the current and the next word once the window has moved on (after the
  /// document has ended, the last ones shown), none just after prime.
  std::int16_t currentFullStops() const { return current_->fullStops; }
  std::int16_t currentOpenQuotes() const { return current_->openQuotes; }
  std::int16_t currentCloseQuotes() const { return current_->closeQuotes; }
  std::int16_t currentCloseBrackets() const { return current_->closeBrackets; }
  std::int16_t currentPunctuation() const { return current_->punctuation; }
  std::int16_t currentTabsBefore() const { return current_->tabsBefore; }
  std::int16_t nextEndsLine() const { return next_->newlineAfter; }

  std::int32_t byteCount = 0;
  WordView currentText;
  WordView currentBracketedText;
  WordView nextText;
  WordView previousText;
  std::int16_t endsParagraph = 0;
  std::int16_t beginsParagraph = 0;
  std::int16_t windowEnded = 0;

 private:
  friend class DocumentReader;
  // Every other step of advance().
  int advanceInSteps();
  // Copies the places back to the ring's start.
  void moveToRingStart();
  // The view of a window that has moved on to `current`.
  void show(const Token& previous, const Token& current, const Token& next) {
    currentText.text_ = &current.text;
    currentBracketedText.text_ = &current.bracketedText;
    nextText.text_ = &next.text;
    previousText.text_ = &previous.text;
    current_ = &current;
    next_ = &next;
    beginsParagraph = endsParagraph;
    endsParagraph = (current.newlineAfter | next.newlinesBefore) != 0 ? 1 : 0;
  }
  // Reads the next word into `token`; without a reader, or once the document
  // has ended, the token becomes empty and marked atEnd.
  void readInto(Token& token);
  static void makeEmptyAtEnd(Token& token);
  void clearView();
  // Before `token` is read again: the views that show one of its texts are
  // given copies of their own, so that they go on showing the same text.
  void keepViewsOf(const Token& token);
  // Before the reader refills its buffer: every token takes its own copy of
  // the bytes its texts view.
  void keepOwnBytes();
  // `view` of `other` shown by this window: the same field of the token in
  // the same slot, or a copy of its own.
  void copyView(WordView& view, const WordView& from, const TokenWindow& other, int which);
  // The token of `other` shown by this window as `shown`: the token in the
  // same slot, or `copy` holding what it holds.
  const Token* copyShown(const Token* shown, const TokenWindow& other, Token& copy) const;

  // Words read ahead of slot 9, many at a time, by the tokenizer's quick
  // path; they wait in the tokens after slot 9.
  static constexpr int kAhead = 48;
  static constexpr int kTokens = kSlots + kAhead;

  // The token in place `i` (0 to kTokens - 1): the slots, then the words
  // read ahead, then the tokens free to be read into.
  Token*& at(int i) { return places_[i]; }
  Token* at(int i) const { return places_[i]; }

  static const Token kNoToken;  // what an out-of-range slot reads as
  std::array<Token, kTokens> tokens_{};
  // The places are places_[0] to places_[kTokens - 1], in ring_: moving on
  // steps places_ and puts the token that leaves slot 0 in the last place.
  // They are copied back to the ring's start when places_ reaches the last
  // start that leaves room for them, kLastStart, and when the words read
  // ahead would take it past that (advanceInSteps): about once every
  // 3 * kTokens words.
  static constexpr int kLastStart = 3 * kTokens;
  std::array<Token*, kLastStart + kTokens> ring_{};
  Token** places_ = ring_.data();
  // How many words after slot 9 have been read ahead; with none, slot 9
  // holds the last word read.
  int ahead_ = 0;
  DocumentReader* reader_ = nullptr;  // the reader that owns this window, if any
  Token scratch_;                     // what a write to an out-of-range slot lands in
  // The texts of views whose token was read again while they were to stay
  // as they were (past the end of the document), one for each view.
  struct KeptText {
    WordText bytes;
    std::string_view text;
  };
  // Makes `view` show a copy of what it shows, kept in `kept`.
  static void keepCopy(WordView& view, KeptText& kept);
  std::array<KeptText, 4> kept_{};
  // The tokens whose facts the window shows as the current and the next
  // word's, and the copies they are kept in once the document has ended.
  const Token* current_ = nullptr;
  const Token* next_ = nullptr;
  Token keptCurrent_;
  Token keptNext_;
};

}  // namespace qiv::input
