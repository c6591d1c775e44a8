// Reading the command line of `qiv check`.
#include "tools/check/check_options.h"

#include <charconv>

namespace qiv::check {

namespace {

// Turns an argument list into CheckOptions or an error message, and holds the help and usage
// texts. parseCheckOptions walks the arguments once: each is an input or an option, an option is
// split into name and value, and one chain of tests sets the matching field. The first error ends
// the walk through fail, so no half-read options come out; rules that need the whole command line
// are tested after the loop. splitFileList stands apart and cuts a text of file names into its
// lines.
constexpr const char* kUsage =
    "usage: qiv check [--settings FILE | --preset A-F] [--modern-rules | --faithful]\n"
    "                 [--undefined-terms] [--out DIR] [-j N] [--list]\n"
    "                 [--join] [--typographic-quotes] [--markdown] FILE...\n";

// A plain literal that nothing ties to the chain of tests in parseCheckOptions: an option changed
// there must be changed by hand here and in kUsage.
constexpr const char* kHelp =
    "Usage: qiv check [OPTIONS] FILE...\n"
    "\n"
    "Cross-references each document without a terminal and writes its report, the\n"
    "same report an interactive run writes, as NAME.lst beside the document (NAME\n"
    "is the file name without its extension) or in the --out folder. Documents\n"
    "that are not word-processor files of a kind the checker reads are converted\n"
    "with qivdoc first. The folder's status file qiv$$ret.pam is never touched.\n"
    "\n"
    "  --settings FILE  the settings to use (default: qiv$$$$$.pam here)\n"
    "  --preset A-F     the built-in settings with that clause numbering\n"
    "  --modern-rules   read with the modern drafting rules, whatever the settings\n"
    "  --faithful       read without them, whatever the settings\n"
    "  --undefined-terms\n"
    "                   also name the capitalised terms the document uses but\n"
    "                   never defines, whatever the settings\n"
    "  --out DIR        write the reports into DIR (made when missing)\n"
    "  -j N, --jobs N   check N documents at once (default: the number of cores)\n"
    "  --list           print every ERROR and NOTE line as DOCUMENT: LINE\n"
    "  --join           plain text: join hard-wrapped lines into paragraphs (a\n"
    "                   blank line, or an indented line that opens with a\n"
    "                   number, starts a new one)\n"
    "  --typographic-quotes\n"
    "                   keep curly quotes, for quote types 2 and 3; without it\n"
    "                   they become straight quotes\n"
    "  --markdown       read every text that is converted as Markdown\n"
    "  --help           this text\n"
    "  --version        the version\n"
    "\n"
    "A FILE of - reads the documents' names from standard input, one a line.\n"
    "For each document one line tells the errors and notes the report has, by\n"
    "kind, and the report's name, in the order of the documents.\n"
    "\n"
    "--join, --typographic-quotes and --markdown are passed to qivdoc (see\n"
    "qivdoc(1)) for every document it converts; a document the checker reads\n"
    "itself is checked as it is.\n"
    "\n"
    "Exit status: 0 when no report has an ERROR line, 1 when one has, 2 when a\n"
    "document could not be checked or the command line is wrong.\n";

// The whole text must be a number: "4x" leaves ptr short of the end, an empty text or one past the
// range of int sets ec, and "0" is below 1. out changes only on success.
bool parseCount(const std::string& text, int& out) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc{} || ptr != end || value < 1) return false;
  out = value;
  return true;
}

}  // namespace

ParsedOptions parseCheckOptions(const std::vector<std::string>& args) {
  CheckOptions options;
  bool settingsGiven = false;
  bool optionsEnded = false;
  auto fail = [](std::string message) { return ParsedOptions{std::nullopt, std::move(message)}; };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" and an empty argument count as inputs, and after "--" so does "-x". Emptiness is
    // tested before arg[0] is read.
    if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
      options.inputs.push_back(arg);
      continue;
    }
    // The value of an option: the next argument, or the text after '=' of a
    // long option, or the rest of "-jN".
    std::string name = arg;
    // Unset means no value was joined on; "--out=" sets an empty one, which is refused below.
    std::optional<std::string> value;
    if (arg.rfind("--", 0) == 0) {
      // Only the first '=' divides, so "--out=a=b" has the value a=b.
      const std::size_t eq = arg.find('=');
      if (eq != std::string::npos) {
        name = arg.substr(0, eq);
        value = arg.substr(eq + 1);
      }
    } else if (arg.size() > 2 && arg.rfind("-j", 0) == 0) {
      name = "-j";
      value = arg.substr(2);
    }
    // Moves i past a value taken from the next argument, so that the loop does not read it again.
    // It takes that argument whatever it looks like: in "--out --list" the folder is --list.
    auto takeValue = [&]() -> bool {
      if (value) return true;
      if (i + 1 >= args.size()) return false;
      value = args[++i];
      return true;
    };
    // "--list=no" is no way to ask for the list.
    if (value && (name == "--" || name == "--help" || name == "--version" || name == "--list"))
      return fail(name + " takes no value");
    if (name == "--") {
      optionsEnded = true;
    } else if (name == "--help" || name == "-h") {
      // Does not end the loop, so a wrong option further on still fails.
      options.help = true;
    } else if (name == "--version") {
      options.version = true;
    } else if (name == "--list") {
      options.list = true;
    } else if (name == "--modern-rules" || name == "--faithful") {
      if (value) return fail(name + " takes no value");
      const RulesChoice choice = name == "--faithful" ? RulesChoice::Faithful : RulesChoice::Modern;
      // The same choice given twice passes; only the opposite one is refused.
      if (options.rules != RulesChoice::AsSettings && options.rules != choice)
        return fail("--modern-rules and --faithful exclude each other");
      options.rules = choice;
    } else if (name == "--undefined-terms") {
      if (value) return fail(name + " takes no value");
      options.undefinedTerms = true;
    } else if (setConversionOption(name, options.conversion)) {
      // setConversionOption has already run with the name; nothing it set in options gets out,
      // since fail returns none.
      if (value) return fail(name + " takes no value");
    } else if (name == "--settings") {
      if (!takeValue() || value->empty()) return fail("--settings needs a file");
      options.settings = *value;
      settingsGiven = true;
    } else if (name == "--preset") {
      if (!takeValue() || value->size() != 1) return fail("--preset needs a letter A to F");
      // Clearing bit 0x20 makes an ASCII small letter a capital: 'c', 0x63, becomes 'C', 0x43.
      const char letter = static_cast<char>((*value)[0] & ~0x20);
      if (letter < 'A' || letter > 'F') return fail("--preset needs a letter A to F");
      options.preset = letter;
    } else if (name == "--out") {
      if (!takeValue() || value->empty()) return fail("--out needs a folder");
      options.outDir = *value;
    } else if (name == "-j" || name == "--jobs") {
      if (!takeValue() || !parseCount(*value, options.jobs)) {
        return fail("-j needs a number of documents, 1 or more");
      }
    } else {
      return fail("unknown option " + arg);
    }
  }
  // Tested after the loop, so the order of the two options does not matter; a preset of 0 means
  // none was given.
  if (settingsGiven && options.preset != 0)
    return fail("--settings and --preset exclude each other");
  if (options.inputs.empty() && !options.help && !options.version) return fail("no document given");
  return ParsedOptions{std::move(options), {}};
}

std::vector<std::string> splitFileList(const std::string& text) {
  std::vector<std::string> names;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find('\n', from);
    // The last name needs no line end: end becomes the size, and from then passes it and stops the
    // loop.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(from, end - from);
    // Takes names with "\r\n" line ends too; a line left empty is skipped, so "a\r\n\r\nb" gives a
    // and b.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) names.push_back(std::move(line));
    from = end + 1;
  }
  return names;
}

const char* checkHelpText() { return kHelp; }
const char* checkUsageText() { return kUsage; }

}  // namespace qiv::check
