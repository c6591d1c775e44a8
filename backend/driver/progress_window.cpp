// Drawing the progress window on the screen model.
#include "backend/driver/progress_window.h"

#include <string>

namespace qiv::driver {

namespace {
constexpr auto kReadEvery = std::chrono::milliseconds(100);
constexpr auto kPresentEvery = std::chrono::milliseconds(40);
// The document path starts at this column of the window's first row.
constexpr int kPathColumn = 9;
constexpr std::string_view kCutMark = "...";
}  // namespace

std::string ProgressWindow::fitPath(std::string_view path) {
  constexpr std::size_t width = kRight - kLeft + 1 - (kPathColumn - 1);
  std::string shown;
  if (path.size() <= width) {
    shown.assign(path);
  } else {
    // The end of a path names the file: keep it, and mark the cut.
    shown.assign(kCutMark);
    shown.append(path.substr(path.size() - (width - kCutMark.size())));
  }
  // Line ends, backspaces and bells would move the cursor or ring; they are
  // shown as '?' so that the path stays in its field.
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  }
  return shown;
}

ProgressWindow::ProgressWindow(platform::Screen& screen, std::function<std::int32_t()> freeMemory,
                               bool holdFields)
    : screen_(screen), holdFields_(holdFields), freeMemory_(std::move(freeMemory)) {}

void ProgressWindow::forgetFields() {
  writeFields();
  referentKnown_ = referenceKnown_ = figureKnown_ = false;
}

void ProgressWindow::settle() { writeFields(); }

void ProgressWindow::writeFields() {
  if (!referentDue_ && !referenceDue_) return;
  if (referentDue_) {
    referentDue_ = false;
    screen_.moveCursor(16, 2);
    screen_.clearToEndOfRow();
    std::string shown(referent_.view());
    if (referentPart_ > 1) shown.append("@").append(std::to_string(referentPart_));
    if (shown.size() < kFieldLimit) screen_.write(shown);
    screen_.moveCursor(1, 3);
    screen_.clearToEndOfRow();
  }
  if (referenceDue_) {
    referenceDue_ = false;
    screen_.moveCursor(16, 4);
    screen_.clearToEndOfRow();
    if (reference_.view().size() < kFieldLimit) screen_.write(reference_.view());
    screen_.moveCursor(1, 5);
    screen_.clearToEndOfRow();
  }
  screen_.moveCursor(1, cursorRow_);
}

void ProgressWindow::draw(std::string_view documentPath) {
  forgetFields();
  screen_.setWindow(kLeft, kTop, kRight, kBottom);
  screen_.setAttribute(kAttribute);
  screen_.clearWindow();
  screen_.writeAt(1, 1, "File : ");
  screen_.writeAt(kPathColumn, 1, fitPath(documentPath));
  screen_.writeAt(1, 2, "Referent : ");
  screen_.writeAt(1, 4, "Reference : ");
  screen_.writeAt(1, 8, "Memory available : ");
  screen_.writeAt(1, 6, "(First Pass)");
  present(true);
}

void ProgressWindow::showCaption(std::string_view caption) {
  writeFields();
  screen_.writeAt(1, 6, caption);
  present(true);
}

void ProgressWindow::clearRow(int row, int column) {
  forgetFields();
  screen_.moveCursor(column, row);
  screen_.clearToEndOfRow();
  present(false);
}

void ProgressWindow::close() {
  forgetFields();
  screen_.lowIntensity();
  screen_.clearWindow();
  present(true);
}

// The three updates come for every recorded reference, mostly with what the
// field shows already (every clause of a range has the same referent): that
// test is all they do in line, the rest is apart.
void ProgressWindow::showReferent(std::string_view text, int partNumber) {
  if (referentKnown_ && partNumber == referentPart_ && referent_ == text) return;
  changeReferent(text, partNumber);
}

void ProgressWindow::changeReferent(std::string_view text, int partNumber) {
  referentKnown_ = true;
  referent_.assign(text);
  referentPart_ = partNumber;
  referentDue_ = true;
  // The cursor goes where writing the field would leave it.
  cursorRow_ = 3;
  if (!holdFields_) writeFields();
  screen_.moveCursor(1, cursorRow_);
  present(false);
}

void ProgressWindow::showReference(std::string_view text) {
  if (referenceKnown_ && reference_ == text) return;
  changeReference(text);
}

void ProgressWindow::changeReference(std::string_view text) {
  referenceKnown_ = true;
  reference_.assign(text);
  referenceDue_ = true;
  cursorRow_ = 5;
  if (!holdFields_) writeFields();
  screen_.moveCursor(1, cursorRow_);
  present(false);
}

// Nothing between two clauses of one range changes the referent field: once
// shown (or compared equal) for the first clause, it is what the window shows
// for the others, unless a drawing operation made it forget the fields.
void ProgressWindow::showCoveredClause(int memoryAsks, bool sameReferent, std::string_view referent,
                                       int partNumber, std::string_view reference) {
  for (int i = 0; i < memoryAsks; ++i) showFreeMemory();
  if (!sameReferent || !referentKnown_) showReferent(referent, partNumber);
  showReference(reference);
}

void ProgressWindow::FieldText::assignApart(std::string_view text) { longer_.assign(text); }

void ProgressWindow::showFreeMemory() {
  const std::int32_t figure = freeMemoryFigure();
  if (figureKnown_ && figure == shownFigure_) return;
  changeFigure(figure);
}

void ProgressWindow::changeFigure(std::int32_t figure) {
  figureKnown_ = true;
  shownFigure_ = figure;
  writeFields();
  screen_.moveCursor(21, 8);
  screen_.write(std::to_string(figure));
  screen_.clearToEndOfRow();
  present(false);
}

std::int32_t ProgressWindow::freeMemoryFigure() {
  // The tables ask after every insertion, thousands of times a second: the
  // clock is read only every so many asks.
  if (haveFigure_ && ++asksSinceClock_ < kAsksPerClockRead) return lastFigure_;
  return readFigure();
}

std::int32_t ProgressWindow::readFigure() {
  asksSinceClock_ = 0;
  const auto now = std::chrono::steady_clock::now();
  if (!haveFigure_ || now - lastRead_ >= kReadEvery) {
    lastFigure_ = freeMemory_ ? freeMemory_() : 0;
    lastRead_ = now;
    haveFigure_ = true;
  }
  return lastFigure_;
}

void ProgressWindow::presentAttached(bool now) {
  const auto t = std::chrono::steady_clock::now();
  if (now || t - lastPresent_ >= kPresentEvery) {
    writeFields();
    screen_.present();
    lastPresent_ = t;
  }
}

}  // namespace qiv::driver
