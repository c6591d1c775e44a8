// How `qiv check` has qivdoc convert the documents the back end does not read
// itself: the qivdoc options a batch run passes on, and qivdoc's command line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qiv::check {

/// The qivdoc options that apply to every converted document of a run. The
/// options of qivdoc that only change the header or the line ends of its
/// output (--kind, --crlf) change nothing in a report and are not offered;
/// --numbers writes no document.
struct ConversionOptions {
  /// Plain text: join hard-wrapped lines into paragraphs (--join).
  bool join = false;
  /// Keep curly quotes as the bytes of quote types 2 and 3
  /// (--typographic-quotes).
  bool typographicQuotes = false;
  /// Read a text as Markdown whatever its name (--markdown).
  bool markdown = false;
};

/// Sets the option named `name` ("--join", "--typographic-quotes",
/// "--markdown") on `options`; false, and `options` unchanged, for any other
/// name.
bool setConversionOption(std::string_view name, ConversionOptions& options);

/// The argument vector of qivdoc converting `input` into `output`: "qivdoc",
/// the options that are set, then the two files. A file whose name begins
/// with '-' is given as "./NAME", so that qivdoc never takes it for an
/// option or for standard input.
std::vector<std::string> qivdocArguments(const ConversionOptions& options, const std::string& input,
                                         const std::string& output);

}  // namespace qiv::check
