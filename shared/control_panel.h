// The user's settings and their file "qiv$$$$$.pam", shared by the front end
// (which saves it before every run) and the back end (which reads it).
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "shared/clause_format.h"
#include "shared/fixed_text.h"

namespace qiv::shared {

inline constexpr const char* kControlPanelFileName = "qiv$$$$$.pam";
inline constexpr const char* kVersionText = "Qiv, 2.2";

/// Bytes sent to the printer before or after the report: a count and at most
/// 49 bytes of any value.
struct PrinterSequence {
  static constexpr std::size_t kCapacity = 49;
  std::uint8_t count = 0;
  std::array<std::uint8_t, kCapacity> bytes{};

  bool empty() const { return count == 0; }
  std::string_view view() const { return {reinterpret_cast<const char*>(bytes.data()), count}; }
  /// Keeps the first 49 bytes; false when the sequence had to be cut.
  bool assign(std::string_view data);
};

/// Receives the loader's messages. The back end ends its run with the message;
/// the front end drops it and reading goes on.
using MessageRoutine = std::function<void(std::string_view message)>;

/// The settings record. Field names, widths and defaults are those of the
/// control panel file; integers are 16-bit, switches hold 0 or 1.
class ControlPanel {
 public:
  ControlPanel() = default;
  virtual ~ControlPanel() = default;

  /// Reads the file at `path`. Returns 1 when it was read (problems in single
  /// records are reported through `report` and skipped), 0 when it cannot be
  /// opened or ends directly after a '$'.
  virtual int load(const MessageRoutine& report, const std::string& path = kControlPanelFileName);
  /// Writes the file. Returns 1 when written, 0 when it cannot be created, -1
  /// when the clause format has no level (nothing is written then). Sets the
  /// three listing switches from `errorsOnly`, in the record as in the file.
  int save(const std::string& path = kControlPanelFileName);
  /// The file's bytes as `save` writes them (the listing switches already set).
  std::string encode() const;

  FixedText<30> annexureName1{"Schedule"};
  FixedText<30> annexureName2{"Annexure"};
  std::int16_t maxAlphaLength = 2;
  std::int16_t maxClauseNumber = 40;
  std::int16_t useDefiningWords = 1;
  std::int16_t reservedE = 1;
  std::int16_t reservedF = 1;
  std::int16_t verboseReport = 0;
  std::int16_t reportDefinitions = 1;
  std::int16_t reportClauses = 1;
  std::int16_t reportAnnexures = 1;
  std::int16_t errorsOnly = 0;
  std::int16_t reportSequenceErrors = 1;
  /// The n record: the modern drafting rules switch (0, the default, is the
  /// faithful reading). Older programs carried this record through the file
  /// without acting on it, so their files load as off and they keep the value.
  std::int16_t reservedN = 0;
  /// The o record: the switch for the capitalised terms never defined among
  /// the observations (0, the default, leaves them out). Older programs
  /// carried this record through the file without acting on it, so their
  /// files load as off and they keep the value.
  std::int16_t reservedO = 0;
  std::int16_t reservedP = 0;
  std::int16_t ignoreChar1 = '[';  ///< a character code, the byte sign-extended; 0 = none
  std::int16_t ignoreChar2 = '*';
  std::int16_t definitionSection = 1;
  std::int16_t pageWidth = 70;
  std::int16_t pageLength = 55;
  std::int16_t caseSensitiveNames = 0;
  ClauseFormat clauseFormat{};
  PrinterSequence printerSetup{};
  PrinterSequence printerReset{};
  std::int16_t useAndJoinedTerms = 1;
  std::int16_t quoteType = 0;
  std::int16_t ignoreSingleCharDefinitions = 1;
  std::int16_t ignoreUncapitalisedDefinitions = 1;

  /// True when the modern drafting rules are switched on.
  bool modernRules() const { return reservedN != 0; }
  /// True when the capitalised terms never defined are reported.
  bool undefinedTermsReported() const { return reservedO != 0; }

 private:
  class Loader;
};

/// The opening and closing quote bytes of a `quoteType` (0 to 3).
struct QuoteCharacters {
  std::uint8_t open;
  std::uint8_t close;
};
QuoteCharacters quoteCharacters(int quoteType);

}  // namespace qiv::shared
