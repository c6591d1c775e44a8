// The progress window's update operations, as the tables and pass handlers see
// them: the analysis and the tables never draw on the screen themselves.
#pragma once

#include <string_view>

namespace qiv::analysis {

class Progress {
 public:
  virtual ~Progress() = default;
  /// Shows the place that refers (a clause text, with "@" and the part when
  /// `partNumber` is above 1).
  virtual void showReferent(std::string_view text, int partNumber) = 0;
  /// Shows the clause referred to.
  virtual void showReference(std::string_view text) = 0;
  /// Shows the free-memory figure.
  virtual void showFreeMemory() = 0;
  /// One clause a range of references covers: `memoryAsks` times
  /// showFreeMemory, then showReferent and showReference, and the same as
  /// making those calls. With `sameReferent` the referent and part are those
  /// of the previous call (the range's clause before), so that a display
  /// that knows what it shows may skip comparing them again.
  virtual void showCoveredClause(int memoryAsks, bool sameReferent, std::string_view referent,
                                 int partNumber, std::string_view reference) {
    static_cast<void>(sameReferent);
    for (int i = 0; i < memoryAsks; ++i) showFreeMemory();
    showReferent(referent, partNumber);
    showReference(reference);
  }
  /// Brings the display up to date with every update so far, before
  /// something else draws on the screen (a display may hold updates back
  /// until a frame is due).
  virtual void settle() {}
};

/// A progress display that shows nothing (tests, tools).
class NoProgress final : public Progress {
 public:
  void showReferent(std::string_view, int) override {}
  void showReference(std::string_view) override {}
  void showFreeMemory() override {}
};

}  // namespace qiv::analysis
