// Automatic numbering of .docx paragraphs: the list definitions as read from
// the package, and the counters that turn each numbered paragraph into the
// label the word processor shows. Pure: no XML here.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "tools/modern/list_label.h"

namespace qiv::tools::modern {

/// What follows a number label.
enum class LabelSuffix { Tab, Space, Nothing };

inline constexpr int kNumberingLevels = 9;

/// One level of a list definition.
struct NumberingLevel {
  bool defined = false;  ///< false: the definition has no such level
  long start = 1;
  NumberFormat format = NumberFormat::Decimal;
  std::string text;  ///< the level text: %1 to %9 stand for the levels' numbers
  /// After which level (1 to 9) this one starts again; 0 never; -1 when not
  /// given: after any level above it.
  int restart = -1;
  bool legal = false;  ///< every number of the text drawn in decimal
  LabelSuffix suffix = LabelSuffix::Tab;
  std::string style;  ///< the paragraph style that takes this level
};

/// An abstract list definition: nine levels, or a link to a numbering style.
struct AbstractNumbering {
  std::array<NumberingLevel, kNumberingLevels> levels;
  std::string numStyleLink;  ///< the levels live in the list of this numbering style
};

/// A change a list instance makes to one level of its abstract definition.
struct LevelOverride {
  std::optional<long> start;            ///< starts the level again, at this value
  std::optional<NumberingLevel> level;  ///< replaces the level as a whole
};

/// A list instance (numId): an abstract definition and its overrides.
struct NumberingInstance {
  int abstractId = 0;
  std::map<int, LevelOverride> overrides;  ///< by level 0 to 8
};

/// Everything the counters need.
struct NumberingDefinitions {
  std::map<int, AbstractNumbering> abstracts;
  std::map<int, NumberingInstance> instances;
  std::map<std::string, int, std::less<>> styleInstances;  ///< style id -> its numId
};

/// A rendered label.
struct NumberLabel {
  std::string text;
  LabelSuffix suffix = LabelSuffix::Tab;
  /// The text with its suffix.
  std::string withSuffix() const;
};

/// The counters of a document, fed the numbered paragraphs in reading order.
/// Counters belong to the abstract definition, so instances of one definition
/// continue one another; an instance that overrides a level's start starts
/// that level again the first time it is used.
class NumberingCounters {
 public:
  /// `definitions` must outlive the counters.
  explicit NumberingCounters(const NumberingDefinitions& definitions);

  struct Outcome {
    std::optional<NumberLabel> label;  ///< none: the paragraph is not numbered
    bool undefined = false;            ///< the numId names no instance: left unnumbered
    std::string error;                 ///< the definitions cannot be drawn; the document is refused
  };

  /// The label of the next paragraph numbered by list `numId` at `level`.
  /// Without a level, the level whose style is `styleId`, else level 0.
  /// numId 0 switches numbering off.
  Outcome next(int numId, std::optional<int> level, std::string_view styleId);

 private:
  struct Resolved {
    const NumberingInstance* instance = nullptr;
    int abstractId = 0;
    const AbstractNumbering* abstract = nullptr;
  };
  struct State {
    std::array<long, kNumberingLevels> value{};
    std::array<bool, kNumberingLevels> set{};
  };
  bool resolve(int numId, Resolved& out, std::string& error) const;
  const NumberingLevel& levelOf(const Resolved& r, int level) const;
  long startOf(const Resolved& r, int level) const;

  const NumberingDefinitions& definitions_;
  std::map<int, State> states_;  ///< by abstract definition
  std::set<int> usedInstances_;
};

}  // namespace qiv::tools::modern
