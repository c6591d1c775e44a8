// The back end's progress window: columns 22 to 58, rows 12 to 19, yellow on
// blue, with the document, the referent, the reference, the pass and the free
// memory.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "backend/analysis/progress.h"
#include "platform/screen.h"

namespace qiv::driver {

class ProgressWindow final : public analysis::Progress {
 public:
  static constexpr int kLeft = 22, kTop = 12, kRight = 58, kBottom = 19;
  static constexpr std::uint8_t kAttribute = 0x1E;

  /// `screen` must outlive the window. `freeMemory` gives the figure shown.
  /// With `holdFields`, the referent and reference fields (updated with every
  /// recorded reference) are written into the screen model only when a frame
  /// is due, when something else is drawn, or at `settle`; the cursor still
  /// moves at once. Without it every update is written when it comes.
  ProgressWindow(platform::Screen& screen, std::function<std::int32_t()> freeMemory,
                 bool holdFields = false);

  /// Sets the window, clears it and writes the captions, "(First Pass)" and the
  /// document path, cut to its field by `fitPath`.
  void draw(std::string_view documentPath);
  /// The document path as its field on the first row shows it: whole when it
  /// fits, else "..." and as much of its end as fits; control bytes as '?'.
  static std::string fitPath(std::string_view path);
  /// Writes a pass or phase caption at row 6.
  void showCaption(std::string_view caption);
  /// Clears the given row of the window from `column` to its end.
  void clearRow(int row, int column = 1);
  /// Low intensity, then clears the window.
  void close();

  void showReferent(std::string_view text, int partNumber) override;
  void showReference(std::string_view text) override;
  void showFreeMemory() override;
  /// The calls made in line; the referent is not compared again when it is
  /// the range's referent, which the window still shows.
  void showCoveredClause(int memoryAsks, bool sameReferent, std::string_view referent,
                         int partNumber, std::string_view reference) override;
  void settle() override;

  /// The figure, read again at most every 100 ms (the clock looked at every
  /// 64th time): the tables ask for it after every insertion.
  std::int32_t freeMemoryFigure();

 private:
  /// Shows the model on the terminal, at most every 40 ms unless `now`.
  void present(bool now) {
    if (screen_.attached()) presentAttached(now);
  }
  [[gnu::noinline]] void presentAttached(bool now);

  // The figure read again (when 100 ms have passed) and the updates of a
  // field whose value changed. Only the reference changes often: the others
  // are kept out of line (cold), so that the test before them costs no more
  // than a test.
  [[gnu::cold]] std::int32_t readFigure();
  [[gnu::cold]] void changeReferent(std::string_view text, int partNumber);
  void changeReference(std::string_view text);
  [[gnu::cold]] void changeFigure(std::int32_t figure);
  /// Forgets what the fields show, so that the next update writes them.
  void forgetFields();
  /// Writes the referent and reference fields that changed since they were
  /// last written into the screen model. Every other drawing operation and
  /// every frame does this first, so that the model is always as if each
  /// update had been written when it came.
  void writeFields();

  // A field's value is shown only when it is shorter than this.
  static constexpr std::size_t kFieldLimit = 38;

  /// A field's text as the window last took it. Texts shorter than the
  /// field's limit (all clause texts) are compared and replaced in place,
  /// with no allocation and none of a string's bookkeeping: a range's
  /// references bring a new one for every clause they cover. A longer text
  /// (never shown) is kept whole apart, so that it is compared exactly too.
  class FieldText {
   public:
    std::string_view view() const {
      return apart() ? std::string_view(longer_) : std::string_view(bytes_.data(), size_);
    }
    bool operator==(std::string_view text) const {
      return text.size() == size_ &&
             (apart() ? text == longer_ : text.compare(0, size_, bytes_.data(), size_) == 0);
    }
    void assign(std::string_view text) {
      size_ = text.size();
      if (apart()) return assignApart(text);
      text.copy(bytes_.data(), size_);
    }

   private:
    // A text as long as the limit or longer is the one kept apart.
    bool apart() const { return size_ >= kFieldLimit; }
    [[gnu::cold]] void assignApart(std::string_view text);

    std::array<char, kFieldLimit> bytes_{};
    std::size_t size_ = 0;  // of the text, wherever it is kept
    std::string longer_;
  };

  platform::Screen& screen_;
  // What the three fields show now: an update that would write the same is
  // skipped (the tables ask for one after every insertion). The referent and
  // the reference come with every recorded reference: they are kept here and
  // written into the model only when a frame is due or something else is
  // drawn.
  bool holdFields_ = false;
  bool referentDue_ = false;
  bool referenceDue_ = false;
  int cursorRow_ = 3;  // the row the last field update left the cursor on
  bool referentKnown_ = false;
  bool referenceKnown_ = false;
  bool figureKnown_ = false;
  FieldText referent_;
  int referentPart_ = 0;
  FieldText reference_;
  std::int32_t shownFigure_ = 0;
  std::function<std::int32_t()> freeMemory_;
  std::int32_t lastFigure_ = 0;
  std::chrono::steady_clock::time_point lastRead_{};
  std::chrono::steady_clock::time_point lastPresent_{};
  bool haveFigure_ = false;
  static constexpr int kAsksPerClockRead = 64;
  int asksSinceClock_ = 0;
};

}  // namespace qiv::driver
