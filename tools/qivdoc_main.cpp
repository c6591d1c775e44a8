// qivdoc: turns a document kept today (.docx, .odt, Markdown, plain text, and
// .doc or .rtf through LibreOffice) into a word-processor document that Qiv
// reads, with the automatic clause numbers written into its text.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/document_maker.h"
#include "tools/modern/convert.h"
#include "tools/modern/input_kind.h"
#include "tools/modern/office_route.h"
#include "tools/modern/output_file.h"

// Runs a conversion from the command line: it reads the input whole into memory, turns it into
// paragraphs, and either prints them or writes them out as a document. The input kind is detected
// first, because .doc and .rtf bytes are replaced by the .docx that convertThroughOffice makes
// before readInput sees them; runProgram is handed to that step as its way to start a program.
// Each stage reports failure on standard error and ends the run, so the output file is reached
// only after every earlier stage has succeeded. Standard output carries just the help and the
// numbered paragraphs.
extern char** environ;

namespace {

// Shown after a command-line error. The same three lines open kHelp, so a change to one belongs in
// both.
constexpr const char* kUsage =
    "Usage: qivdoc [--kind KIND] [--crlf] INPUT.txt OUTPUT.doc\n"
    "       qivdoc [OPTIONS] INPUT OUTPUT.doc\n"
    "       qivdoc --numbers [OPTIONS] INPUT\n";

// The defaults named here, win2 and a plain CR, must match the starting values of kind and mark in
// main.
constexpr const char* kHelp =
    "Usage: qivdoc [--kind KIND] [--crlf] INPUT.txt OUTPUT.doc\n"
    "       qivdoc [OPTIONS] INPUT OUTPUT.doc\n"
    "       qivdoc --numbers [OPTIONS] INPUT\n"
    "\n"
    "Turns a document into a word-processor document that Qiv reads. INPUT is\n"
    "recognised by its content: a .docx or .odt package (its automatic clause\n"
    "numbers are written in front of their paragraphs, as Word or Writer shows\n"
    "them), a .doc or .rtf (converted to .docx by LibreOffice's soffice first),\n"
    "Markdown (by the name .md or .markdown, or --markdown), else plain text.\n"
    "\n"
    "  --numbers             print the paragraphs with their numbers, one a line,\n"
    "                        as Qiv will read them, and write no document\n"
    "  --markdown            read INPUT as Markdown whatever its name\n"
    "  --join                plain text: join hard-wrapped lines into paragraphs\n"
    "                        (a blank line, or an indented line that opens with a\n"
    "                        number, starts a new one)\n"
    "  --typographic-quotes  keep curly quotes, as the bytes of quote types 2 and\n"
    "                        3; without it they become straight quotes (type 0)\n"
    "  --kind KIND           the header written in front of the text:\n"
    "                          dos    first bytes 31 BE (Word for DOS, Write)\n"
    "                          win1   first bytes 9B A5 (Word for Windows 1)\n"
    "                          win2   first bytes DB A5 (Word for Windows 2), the default\n"
    "                          mac16  first bytes FE 34 (16-bit text end)\n"
    "                          mac26  first bytes FE 37 (16-bit text end)\n"
    "  --crlf                paragraph mark CR LF; without it, CR\n"
    "  --help                this text\n"
    "\n"
    "INPUT may be - for standard input. Characters outside the Windows ANSI set\n"
    "get a fallback (dashes '-', an ellipsis \"...\", other letters their base\n"
    "letter or '?'); a plain text that is not UTF-8 keeps its bytes. Footnotes\n"
    "and endnotes follow the body, each opening \"Footnote N:\" or \"Endnote N:\".\n"
    "OUTPUT is written whole or not at all. The mac16 and mac26 headers hold at\n"
    "most 65279 bytes of text.\n"
    "\n"
    "Exit status: 0 when the document was written, 1 when it could not be, 2 for\n"
    "a wrong command line.\n";

// Returns the exit status so that main can report and leave in one statement. It is called only
// while the arguments are checked, before any input is read.
int usageError(const std::string& message) {
  std::cerr << "qivdoc: " << message << "\n" << kUsage << "Try 'qivdoc --help'.\n";
  return 2;
}

// Runs a program from PATH with no shell, its standard output discarded.
int runProgram(const std::vector<std::string>& args, bool& notFound) {
  // The pointers borrow the strings in args, which stay alive through the spawn. The list must end
  // with a null pointer and must hold at least the program name, since argv[0] is what is looked
  // up in PATH.
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's output must not mix with what --numbers prints on the same standard output. Its
  // input is empty as well, so it cannot use up or wait for ours. Standard error stays shared, so
  // its messages still reach the user.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number instead of setting errno, hence the test on rc. notFound
  // is written only here; when the program starts it keeps the value the caller gave it.
  if (rc != 0) {
    notFound = rc == ENOENT;
    return -1;
  }
  int status = 0;
  // A signal can interrupt the wait while the child is still running, so EINTR means wait again;
  // giving up there would leave the child unreaped.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  // A normal exit gives 0 to 255. A child killed by a signal gives -1, the same as one that could
  // not be started.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Fills bytes with the whole input, replacing what was there; an empty file gives an empty string
// and true. When a file cannot be opened, the reason is printed here, so main adds no message of
// its own.
bool readWhole(const std::string& path, std::string& bytes) {
  if (path == "-") {
    bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return !std::cin.bad();
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "qivdoc: cannot read " << path << ": " << std::strerror(errno) << "\n";
    return false;
  }
  // Buffer iterators take each byte as it is, where formatted reading would skip blanks and line
  // ends.
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    std::cerr << "qivdoc: cannot read " << path << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using qiv::tools::DocumentKind;
  using qiv::tools::ParagraphMark;
  namespace modern = qiv::tools::modern;

  DocumentKind kind = DocumentKind::Win2;
  ParagraphMark mark = ParagraphMark::Cr;
  modern::ConvertOptions options;
  bool numbers = false;
  std::vector<std::string> files;
  // Options and file names may come in any order, and a repeated --kind replaces the earlier one.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kHelp;
      return 0;
    } else if (arg == "--crlf") {
      mark = ParagraphMark::CrLf;
    } else if (arg == "--numbers") {
      numbers = true;
    } else if (arg == "--markdown") {
      options.markdown = true;
    } else if (arg == "--join") {
      options.join = true;
    } else if (arg == "--typographic-quotes") {
      options.characters.typographicQuotes = true;
    } else if (arg == "--kind" || arg.rfind("--kind=", 0) == 0) {
      std::string name;
      if (arg == "--kind") {
        // Checked before ++i, which takes the next argument as the value whatever it looks like.
        if (i + 1 >= argc)
          return usageError("--kind needs a kind: dos, win1, win2, mac16 or mac26");
        name = argv[++i];
      } else {
        // "--kind=" is seven characters long, so "--kind=win1" leaves "win1".
        name = arg.substr(7);
      }
      const auto named = qiv::tools::kindNamed(name);
      if (!named) return usageError("unknown kind '" + name + "': dos, win1, win2, mac16 or mac26");
      kind = *named;
    } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
      // A lone "-" does not come here but counts as a file name. A file whose name starts with a
      // dash has to be given with a path, such as "./-notes.txt".
      return usageError("unknown option '" + arg + "'");
    } else {
      files.push_back(arg);
    }
  }
  // The exact count is what makes files[0], and files[1] when writing, valid below.
  if (numbers ? files.size() != 1 : files.size() != 2) {
    return usageError(numbers ? "give one input file with --numbers"
                              : "give one input file and one output file");
  }
  const std::string& inputPath = files[0];

  std::string bytes;
  if (!readWhole(inputPath, bytes)) return 1;
  const modern::InputKind inputKind = modern::detectInputKind(bytes, inputPath, options.markdown);
  if (inputKind == modern::InputKind::WordBinary || inputKind == modern::InputKind::Rtf) {
    std::string docx, error;
    if (!modern::convertThroughOffice(bytes, inputKind == modern::InputKind::Rtf ? "rtf" : "doc",
                                      runProgram, docx, error)) {
      std::cerr << "qivdoc: " << inputPath << ": " << error << "\n";
      return 1;
    }
    bytes = std::move(docx);
  }

  // bytes is moved from here and must not be used afterwards.
  const modern::Conversion conversion = modern::readInput(std::move(bytes), inputPath, options);
  if (!conversion.document.ok()) {
    std::cerr << "qivdoc: " << inputPath << ": " << conversion.document.error << "\n";
    return 1;
  }
  // Warnings go to standard error, apart from the --numbers text, and leave the exit status as it
  // is.
  for (const std::string& warning : conversion.document.warnings) {
    std::cerr << "qivdoc: " << inputPath << ": warning: " << warning << "\n";
  }
  if (numbers) {
    for (const modern::Paragraph& p : conversion.document.paragraphs) {
      std::cout << p.label << p.text << "\n";
    }
    // Output is buffered, so a full disk may show only at the flush. This return comes before
    // makeDocument, so --kind and --crlf change nothing with --numbers.
    return std::cout.flush() ? 0 : 1;
  }

  // Every paragraph ends with a line end, the last one included.
  const qiv::tools::MadeDocument made =
      qiv::tools::makeDocument(modern::documentText(conversion, options), kind, mark);
  // Tested before the output file is touched, so a text the chosen header cannot hold leaves an
  // existing file alone.
  if (!made.ok()) {
    std::cerr << "qivdoc: " << inputPath << ": " << made.error << "\n";
    return 1;
  }
  std::string error;
  if (!modern::writeWholeFile(files[1], made.bytes, error)) {
    std::cerr << "qivdoc: " << error << "\n";
    return 1;
  }
  return 0;
}
