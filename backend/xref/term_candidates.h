// Capitalised phrases that read like defined terms but that the document never
// defines: collected from the words of the second pass, kept when used twice.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "backend/input/token_window.h"
#include "backend/xref/named_table.h"
#include "backend/xref/reference.h"
#include "shared/control_panel.h"

namespace qiv::xref {

/// A capitalised phrase used at least twice and never defined.
struct TermCandidate {
  std::string name;
  std::int64_t uses = 0;
  Referrer firstUse;
};

/// Where the parser stands when a word is read, as far as the collector needs.
struct WordPosition {
  /// Words of the paragraph before the current one.
  int wordsBefore = 0;
  /// The word is in a table of contents.
  bool inContents = false;
};

/// Collects the runs of capitalised words of running text. A run is two to
/// five words, each a capital letter followed by lower-case letters (a hyphen
/// or an apostrophe may join them), with no mark between them that ends a
/// phrase (a comma, a full stop, a quote mark, a bracket, a paragraph end).
/// It is not counted at a sentence start (the paragraph's first word, after a
/// full stop, a colon, a question or exclamation mark, or after a word with
/// no lower-case letter such as a clause number or a word in capitals), nor
/// in a heading (a paragraph of at most 12 words whose last word has no full
/// stop), nor in a table of contents, nor when one of its words names a
/// month, a day, a piece of legislation ("Act", "Regulations" ...), a part of
/// a document ("Clause", "Schedule", an annexure word of the settings), a
/// body or a place ("Court", "Kingdom" ...) or a person's title ("Mr"), nor
/// when a joining word ("and", "of", "for") and another capitalised word
/// follow it, or a capitalised word in brackets (a longer name). A word with
/// a capital inside it ("GitHub") or in capitals ("GNU") before a run makes
/// it part of a longer name. A run quoted anywhere in the document, met
/// anywhere as part of a longer name, or spelling out an abbreviation in
/// brackets after it ("HLR (Home Location Register)") is no candidate.
/// Memory does not grow with the document: each of the three tables (runs,
/// quoted phrases, longer names) keeps at most kMaxPhrases distinct phrases,
/// and a phrase met after its table is full is not collected (full() says
/// so). Not copyable.
class TermCandidates {
 public:
  /// The most words a run may have; longer runs are titles, not terms.
  static constexpr int kMaxRunWords = 5;
  /// The longest paragraph taken as a heading.
  static constexpr int kMaxHeadingWords = 12;
  /// The most distinct phrases each table keeps.
  static constexpr std::size_t kMaxPhrases = 32768;

  /// `panel` must outlive the collector.
  explicit TermCandidates(const shared::ControlPanel& panel) : panel_(panel) {}
  TermCandidates(const TermCandidates&) = delete;
  TermCandidates& operator=(const TermCandidates&) = delete;

  /// Looks at the current word of `window`: counts the run that starts there,
  /// if any. `where` gives the place of the word; it is asked only for a
  /// run's first use.
  void wordRead(const input::TokenWindow& window, WordPosition position,
                const std::function<Referrer()>& where);

  /// The runs used at least twice that `definitions` has no entry for, under
  /// the table's name rule, nor in the singular or plural; in alphabetical
  /// order.
  std::vector<TermCandidate> candidates(NamedTable& definitions) const;

  /// True when a phrase was left out because its table was full: the
  /// candidates are then those of the phrases collected before.
  bool full() const { return full_; }

 private:
  // The number of words of the run that starts at the current word, 0 when
  // none does.
  int runAt(const input::TokenWindow& window, WordPosition position) const;
  // The number of capitalised words from slot `first` on, up to a mark that
  // ends the phrase.
  static int runFrom(const input::TokenWindow& window, int first);
  static bool isRunWord(std::string_view word);
  // True when the run of `words` words at the current word goes on into a
  // longer name; the words after it are then counted through, and noted as
  // part of a name, and so is the run itself when `noteFirst`.
  bool joinedName(const input::TokenWindow& window, int words, bool noteFirst);
  // Notes the run from slot `first` on as part of a longer name; answers its
  // number of words.
  int noteLongerName(const input::TokenWindow& window, int first);
  // Notes the quotation that opens at the current word.
  void noteQuotation(const input::TokenWindow& window);
  bool excludedWord(std::string_view word) const;
  // Adds `phrase` to `table` unless the table is full.
  void keep(std::set<std::string>& table, std::string phrase);

  const shared::ControlPanel& panel_;
  // The runs by name; the entries' own names are left empty.
  std::map<std::string, TermCandidate> runs_;
  // Every quoted phrase, in lower case: a run quoted anywhere is defined or
  // named there, whether or not a defining word follows the quotation.
  std::set<std::string> quoted_;
  // Runs met as parts of longer names, in lower case: such a run is a name
  // wherever it is used.
  std::set<std::string> insideNames_;
  // The byte count of the last word of the last run counted: its words do
  // not start runs of their own.
  std::int32_t countedThrough_ = 0;
  bool full_ = false;
};

}  // namespace qiv::xref
