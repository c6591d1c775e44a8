// qivwords: lists the words the back end reads from a document, one a line.
#include <cstdio>
#include <iostream>
#include <string>

#include "backend/input/document_reader.h"
#include "shared/control_panel.h"
#include "shared/fixed_text.h"
#include "shared/run_ended.h"

namespace {

// Prints the words of one document as the back end's own reader delivers them. The options fill a
// ControlPanel, from which the tokenizer settings are derived; those are given to the reader
// before the document is opened. The reader's window is then advanced until it returns 0, and each
// step gives one line of output. A RunEnded thrown while opening or reading ends the listing with
// status 1, after whatever words were already printed.
constexpr const char* kHelp =
    "Usage: qivwords [--quote-type N] [--ignore CHARS] [--marks] DOCUMENT\n"
    "\n"
    "Lists the words that Qiv reads from a word-processor document, one a line,\n"
    "as its parser sees them: without brackets, quote marks and trailing\n"
    "punctuation.\n"
    "\n"
    "  --quote-type N  the quote marks: 0 \"...\" (the default), 1 `...', 2 and 3\n"
    "                  the Macintosh typographic double and single quotes\n"
    "  --ignore CHARS  up to two characters dropped from words (default: [*)\n"
    "  --marks         also show each word with its brackets and quote marks,\n"
    "                  and a / where a paragraph ends\n"
    "  --help          this text\n";

// Gives back status 2 for main to return, which keeps a wrong command line apart from a document
// that could not be read.
int usageError(const std::string& message) {
  std::cerr << "qivwords: " << message << "\nTry 'qivwords --help'.\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  qiv::shared::ControlPanel panel;
  bool marks = false;
  std::string path;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kHelp;
      return 0;
    } else if (arg == "--marks") {
      marks = true;
    } else if (arg == "--quote-type") {
      if (i + 1 >= argc) return usageError("--quote-type needs 0, 1, 2 or 3");
      const std::string n = argv[++i];
      // Exactly one digit from 0 to 3 passes, so "10" and "-1" are refused and the subtraction
      // below stays within 0 to 3.
      if (n.size() != 1 || n[0] < '0' || n[0] > '3')
        return usageError("--quote-type needs 0, 1, 2 or 3");
      panel.quoteType = static_cast<std::int16_t>(n[0] - '0');
    } else if (arg == "--ignore") {
      if (i + 1 >= argc) return usageError("--ignore needs up to two characters");
      const std::string chars = argv[++i];
      // The size counts bytes, so a single accented letter in UTF-8 already takes both places.
      if (chars.size() > 2) return usageError("--ignore takes at most two characters");
      // As the control panel keeps them: the byte sign-extended.
      panel.ignoreChar1 =
          chars.size() > 0 ? static_cast<std::int16_t>(static_cast<signed char>(chars[0])) : 0;
      // With one character given, this field becomes 0 instead of keeping its default; an empty
      // argument sets both to 0. Bytes above 127 turn negative: 0xA5 is stored as -91.
      panel.ignoreChar2 =
          chars.size() > 1 ? static_cast<std::int16_t>(static_cast<signed char>(chars[1])) : 0;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return usageError("unknown option '" + arg + "'");
    } else if (path.empty()) {
      path = arg;
    } else {
      return usageError("give one document");
    }
  }
  // An empty argument leaves path empty too, so it ends here as if no document had been given.
  if (path.empty()) return usageError("give one document");

  qiv::shared::FixedText<10> edition;
  qiv::input::DocumentReader reader(edition);
  reader.setTokenizerSettings(qiv::input::tokenizerSettingsFor(panel));
  try {
    reader.open(path);
    qiv::input::TokenWindow& window = reader.window();
    while (window.advance() != 0) {
      std::cout << window.currentText.view();
      if (marks) {
        std::cout << '\t' << window.currentBracketedText.view();
        // The mark follows the last word of a paragraph, on that word's own line.
        if (window.endsParagraph != 0) std::cout << "\t/";
      }
      std::cout << '\n';
    }
  } catch (const qiv::shared::RunEnded& ended) {
    std::cerr << "qivwords: " << ended.status();
    // The status text may already end its line. The empty test must come first, since back() on an
    // empty string is undefined.
    if (ended.status().empty() || ended.status().back() != '\n') std::cerr << '\n';
    return 1;
  }
  return 0;
}
