// qivdoc: wraps a plain-text file into a word-processor document that Qiv reads.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/document_maker.h"

namespace {

constexpr const char* kUsage = "Usage: qivdoc [--kind KIND] [--crlf] INPUT.txt OUTPUT.doc\n";

constexpr const char* kHelp =
    "Usage: qivdoc [--kind KIND] [--crlf] INPUT.txt OUTPUT.doc\n"
    "\n"
    "Wraps a plain-text file into a word-processor document that Qiv reads, so\n"
    "that a contract kept as plain text can be checked, or a test document made.\n"
    "\n"
    "  --kind KIND  the header written in front of the text:\n"
    "                 dos    first bytes 31 BE (Word for DOS, Write)\n"
    "                 win1   first bytes 9B A5 (Word for Windows 1)\n"
    "                 win2   first bytes DB A5 (Word for Windows 2), the default\n"
    "                 mac16  first bytes FE 34 (16-bit text end)\n"
    "                 mac26  first bytes FE 37 (16-bit text end)\n"
    "  --crlf       paragraph mark CR LF; without it, CR\n"
    "  --help       this text\n"
    "\n"
    "INPUT.txt may be - for standard input. Every line end of the input (LF,\n"
    "CR LF or CR) becomes the paragraph mark; no other byte is changed. Qiv reads\n"
    "a last word only when a line end follows it, so end the text with a line\n"
    "end. The mac16 and mac26 headers hold at most 65279 bytes of text.\n"
    "\n"
    "Exit status: 0 when the document was written, 1 when it could not be, 2 for\n"
    "a wrong command line.\n";

int usageError(const std::string& message) {
  std::cerr << "qivdoc: " << message << "\n" << kUsage << "Try 'qivdoc --help'.\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using qiv::tools::DocumentKind;
  using qiv::tools::ParagraphMark;

  DocumentKind kind = DocumentKind::Win2;
  ParagraphMark mark = ParagraphMark::Cr;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kHelp;
      return 0;
    } else if (arg == "--crlf") {
      mark = ParagraphMark::CrLf;
    } else if (arg == "--kind" || arg.rfind("--kind=", 0) == 0) {
      std::string name;
      if (arg == "--kind") {
        if (i + 1 >= argc)
          return usageError("--kind needs a kind: dos, win1, win2, mac16 or mac26");
        name = argv[++i];
      } else {
        name = arg.substr(7);
      }
      const auto named = qiv::tools::kindNamed(name);
      if (!named) return usageError("unknown kind '" + name + "': dos, win1, win2, mac16 or mac26");
      kind = *named;
    } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
      return usageError("unknown option '" + arg + "'");
    } else {
      files.push_back(arg);
    }
  }
  if (files.size() != 2) return usageError("give one input file and one output file");

  std::string text;
  if (files[0] == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else {
    std::ifstream in(files[0], std::ios::binary);
    if (!in) {
      std::cerr << "qivdoc: cannot read " << files[0] << ": " << std::strerror(errno) << "\n";
      return 1;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
      std::cerr << "qivdoc: cannot read " << files[0] << "\n";
      return 1;
    }
  }

  const qiv::tools::MadeDocument made = qiv::tools::makeDocument(text, kind, mark);
  if (!made.ok()) {
    std::cerr << "qivdoc: " << files[0] << ": " << made.error << "\n";
    return 1;
  }
  std::ofstream out(files[1], std::ios::binary | std::ios::trunc);
  out.write(made.bytes.data(), static_cast<std::streamsize>(made.bytes.size()));
  out.close();
  if (!out) {
    std::cerr << "qivdoc: cannot write " << files[1] << "\n";
    return 1;
  }
  return 0;
}
