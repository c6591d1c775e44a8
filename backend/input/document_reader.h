// The reader of word-processor documents: recognises the file by its first two
// bytes, finds where the text ends, and gives the tokenizer the text bytes, the
// same in both passes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "backend/input/token_window.h"
#include "shared/control_panel.h"
#include "shared/fixed_text.h"

namespace qiv::input {

/// Which file kind the header names: the offset of its text-end field.
enum class WordFileKind : std::int16_t {
  None = 0,
  Kind14 = 14,
  Kind16 = 16,
  Kind26 = 26,
  Kind28 = 28
};

/// What the tokenizer takes from the control panel.
struct TokenizerSettings {
  std::int16_t quoteType = 0;     ///< 0 to 3
  std::uint8_t openQuote = '"';   ///< opening quote character
  std::uint8_t closeQuote = '"';  ///< closing quote character
  std::int16_t ignoreChar1 = 0;   ///< dropped wherever it occurs; 0 = none
  std::int16_t ignoreChar2 = 0;
  bool modernRules = false;  ///< the modern drafting rules: see stripMarks
};

/// The settings a run takes from its control panel: the quote characters of
/// its `quoteType` and its two ignore characters.
TokenizerSettings tokenizerSettingsFor(const shared::ControlPanel& panel);

class DocumentReader {
 public:
  /// Sets the report's edition label to "MSW". `editionLabel` must outlive
  /// the reader.
  explicit DocumentReader(shared::FixedText<10>& editionLabel);
  ~DocumentReader();
  DocumentReader(const DocumentReader&) = delete;
  DocumentReader& operator=(const DocumentReader&) = delete;

  void setTokenizerSettings(const TokenizerSettings& settings);
  const TokenizerSettings& tokenizerSettings() const;

  /// Opens the document and primes the window. Returns only when the document
  /// is usable; every failure ends the run (shared::QivfinishStatus).
  void open(const std::string& path);
  /// As `open`, with the document's bytes in memory (tests, fuzzing); `name`
  /// stands for the path in messages. `bytes` must outlive the reader's use.
  void openBytes(std::string_view bytes, const std::string& name);
  /// Rewinds for pass 2 and primes the window again; returns only on success.
  /// A document that changed since `open` cannot be restarted, and a
  /// document that changes while pass 2 reads it ends the run when pass 2
  /// reaches its end, with the same message.
  void restart();

  TokenWindow& window() { return window_; }
  const TokenWindow& window() const { return window_; }

  WordFileKind fileKind() const { return fileKind_; }
  std::uint32_t textEnd() const { return textEnd_; }
  std::int32_t textStart() const { return textStart_; }

 private:
  friend class TokenWindow;
  // Recognises the header of the document just opened or rewound; ends the
  // run when the document cannot be used.
  void recognise();
  // Empties every token and gives it the text end and the byte count at the
  // text's start.
  void resetTokenCounts();
  // Reads the next word into `token`, from the window's byte count on: by
  // the quick path when it takes the word, else in steps.
  void readToken(Token& token);
  void readTokenInSteps(Token& token);
  // The quick path: reads ahead into `tokens` (at most `max`, `count` bytes
  // taken so far) the words that lie whole in the buffer, after separators
  // in the buffer, each ending at a separator below the text end, up to the
  // first word it does not take, which is left unread; returns how many
  // were read. Such a word has no other effect than the bytes it takes: it
  // never ends the text.
  int readTokensAhead(Token* const* tokens, int max, std::int32_t count);
  struct State;
  // Gives `token` the byte count, the end and the counts of the separators
  // around the word just read, whose look-ahead byte is `lookahead`.
  void finishToken(Token& token, std::uint32_t count, int lookahead, int newlinesBefore,
                   int tabsBefore, std::int16_t newlineAfter, std::int16_t tabsAfter);
  // At the end of pass 2: ends the run when the file changed since `open`.
  void checkUnchangedAtEnd();
  // The byte classes for the current settings.
  void buildByteClasses();

  TokenWindow window_;
  WordFileKind fileKind_ = WordFileKind::None;
  std::uint32_t textEnd_ = 0;
  std::int32_t textStart_ = 0;
  // The file, buffered reading and the tokenizer state are the implementation's.
  std::unique_ptr<State> state_;
};

/// The bytes of the document at `path` that the tokenizer examines: file
/// offsets textStart to textEnd - 2, or fewer when the file ends first. Ends
/// the run with the reader's messages when the document cannot be used.
std::string examinedText(const std::string& path);

}  // namespace qiv::input
