// The token window: ten slots over reused tokens, moved on one word at a
// time, showing the tokens of the words the parser reads most; the words
// after the slots are read ahead many at a time.
#include "backend/input/token_window.h"

#include "backend/input/document_reader.h"
#include "backend/input/reader_state.h"
#include "backend/input/tokenizer.h"
#include "platform/system.h"
#include "shared/run_ended.h"

namespace qiv::input {

const Token TokenWindow::kNoToken{};

TokenWindow::TokenWindow() {
  for (int i = 0; i < kTokens; ++i) at(i) = &tokens_[i];
  current_ = at(1);
  next_ = at(2);
}

TokenWindow::TokenWindow(const TokenWindow& other) : TokenWindow() { *this = other; }

TokenWindow& TokenWindow::operator=(const TokenWindow& other) {
  if (this == &other) return *this;
  places_ = ring_.data();
  for (int i = 0; i < kTokens; ++i) at(i) = &tokens_[i];
  // A copy reads no document: its tokens hold their own bytes.
  for (int i = 0; i < kSlots; ++i) {
    tokens_[i] = *other.at(i);
    tokens_[i].keepOwnBytes();
  }
  ahead_ = 0;
  byteCount = other.byteCount;
  copyView(currentText, other.currentText, other, 0);
  copyView(currentBracketedText, other.currentBracketedText, other, 1);
  copyView(nextText, other.nextText, other, 2);
  copyView(previousText, other.previousText, other, 3);
  current_ = copyShown(other.current_, other, keptCurrent_);
  next_ = copyShown(other.next_, other, keptNext_);
  endsParagraph = other.endsParagraph;
  beginsParagraph = other.beginsParagraph;
  windowEnded = other.windowEnded;
  reader_ = nullptr;
  return *this;
}

void TokenWindow::copyView(WordView& view, const WordView& from, const TokenWindow& other,
                           int which) {
  for (int i = 0; i < kSlots; ++i) {
    if (from.text_ == &other.at(i)->text) {
      view.text_ = &at(i)->text;
      return;
    }
    if (from.text_ == &other.at(i)->bracketedText) {
      view.text_ = &at(i)->bracketedText;
      return;
    }
  }
  if (from.text_ == &WordView::kEmpty) {
    view.text_ = &WordView::kEmpty;
    return;
  }
  view.text_ = from.text_;
  keepCopy(view, kept_[static_cast<std::size_t>(which)]);
}

void TokenWindow::keepCopy(WordView& view, KeptText& kept) {
  kept.bytes.assign(*view.text_);
  kept.text = kept.bytes.view();
  view.text_ = &kept.text;
}

const Token* TokenWindow::copyShown(const Token* shown, const TokenWindow& other,
                                    Token& copy) const {
  for (int i = 0; i < kSlots; ++i) {
    if (shown == other.at(i)) return at(i);
  }
  if (shown == &kNoToken) return &kNoToken;
  copy = *shown;
  copy.keepOwnBytes();
  return &copy;
}

void TokenWindow::keepViewsOf(const Token& token) {
  WordView* const views[] = {&currentText, &currentBracketedText, &nextText, &previousText};
  for (std::size_t i = 0; i < 4; ++i) {
    WordView& view = *views[i];
    if (view.text_ == &token.text || view.text_ == &token.bracketedText) keepCopy(view, kept_[i]);
  }
  if (current_ == &token) {
    keptCurrent_ = token;
    current_ = &keptCurrent_;
  }
  if (next_ == &token) {
    keptNext_ = token;
    next_ = &keptNext_;
  }
}

void TokenWindow::keepOwnBytes() {
  for (Token& token : tokens_) token.keepOwnBytes();
  keptCurrent_.keepOwnBytes();
  keptNext_.keepOwnBytes();
}

Token& TokenWindow::slot(int i) {
  if (i >= 0 && i < kSlots) return *at(i);
  scratch_ = Token{};
  return scratch_;
}

void TokenWindow::makeEmptyAtEnd(Token& token) {
  const std::uint32_t textEnd = token.textEnd;
  const std::int32_t count = token.byteCount;
  token = Token{};
  token.textEnd = textEnd;
  token.byteCount = count;
  token.atEnd = 1;
}

void TokenWindow::readInto(Token& token) {
  if (reader_ != nullptr) {
    reader_->readToken(token);
  } else {
    makeEmptyAtEnd(token);
  }
}

void TokenWindow::clearView() {
  currentText.text_ = &WordView::kEmpty;
  currentBracketedText.text_ = &WordView::kEmpty;
  nextText.text_ = &WordView::kEmpty;
  previousText.text_ = &WordView::kEmpty;
  current_ = next_ = &kNoToken;
  keptCurrent_ = keptNext_ = Token{};
  endsParagraph = beginsParagraph = 0;
}

void TokenWindow::prime() {
  for (int i = 0; i < 2; ++i) {
    Token& token = *at(i);
    const std::uint32_t textEnd = token.textEnd;
    const std::int32_t count = token.byteCount;
    token = Token{};
    token.textEnd = textEnd;
    token.byteCount = count;
  }
  // Both passes start from the same view, whatever pass 1 left in it.
  clearView();
  windowEnded = 0;
  if (reader_ != nullptr) reader_->state_->lookahead = ' ';
  for (int i = 2; i < kSlots; ++i) {
    Token& token = *at(i);
    token.atEnd = 0;
    readInto(token);
    if (i + 1 < kSlots) at(i + 1)->byteCount = token.byteCount;
  }
  byteCount = at(kSlots - 1)->byteCount;
  ahead_ = 0;
}

void TokenWindow::moveToRingStart() {
  for (int i = 0; i < kTokens; ++i) ring_[static_cast<std::size_t>(i)] = at(i);
  places_ = ring_.data();
}

int TokenWindow::advanceInSteps() {
  // Ctrl-C is looked for when the window is to read from the document, not
  // while it takes words read ahead: at every word near the end and where
  // the quick path does not read, at least every 49th word elsewhere.
  if (ahead_ == 0 && platform::breakRequested()) shared::QivfinishStatus("User termination.");

  Token* const left = at(0);
  if (places_ == ring_.data() + kLastStart) moveToRingStart();
  ++places_;
  if (at(kSlots - 2)->atEnd != 0 && windowEnded < 32767) ++windowEnded;
  at(kTokens - 1) = left;

  // The view is set from slots 0 to 2 before slot 9 is read, which the view
  // never shows. When there is no new current word the view stays as it
  // was: those of its texts and tokens that show the token about to be read
  // again keep copies.
  const Token& previous = *at(0);
  const Token& current = *at(1);
  const Token& next = *at(2);
  Token& last = *at(kSlots - 1);
  const bool moved = current.atEnd == 0;
  if (moved) {
    show(previous, current, next);
  } else if (ahead_ == 0) {
    keepViewsOf(last);
  }

  if (ahead_ > 0) {
    // Slot 9 was read ahead.
    --ahead_;
  } else {
    // With nothing read ahead, the word now in slot 8 was the last read:
    // the window's byte count is its count.
    last.byteCount = byteCount;
    if (windowEnded == 0) {
      last.atEnd = 0;
      // Slot 9 and the words after it that the quick path takes are read
      // at once, while the view shows no token they are read into. A word
      // the quick path does not take is read by itself, and the words after
      // it are read ahead then.
      const int quick = moved && reader_ != nullptr
                            ? reader_->readTokensAhead(&at(kSlots - 1), kAhead + 1, byteCount)
                            : 0;
      if (quick > 0) {
        ahead_ = quick - 1;
      } else {
        readInto(last);
        if (moved && last.atEnd == 0 && reader_ != nullptr) {
          ahead_ = reader_->readTokensAhead(&at(kSlots), kAhead, last.byteCount);
        }
      }
    } else {
      // Behind the end of the document nothing is read: the slot holds an
      // empty token marked atEnd, so that look-ahead there sees no word.
      makeEmptyAtEnd(last);
    }
  }
  byteCount = last.byteCount;
  // Each step that takes a word read ahead moves the places on by one.
  if (places_ - ring_.data() + ahead_ > kLastStart) moveToRingStart();
  return moved ? 1 : 0;
}

}  // namespace qiv::input
