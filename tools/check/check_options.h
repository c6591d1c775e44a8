// The command line of `qiv check`: options, the documents, and the help text.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/check/conversion_options.h"

namespace qiv::check {

/// Which reading the runs use: the settings file's, or one forced by
/// --modern-rules or --faithful.
enum class RulesChoice { AsSettings, Modern, Faithful };

/// What one `qiv check` run is asked to do.
struct CheckOptions {
  /// The settings file; empty with a preset. Default: the front end's file in
  /// the current folder.
  std::string settings;
  /// 'A' to 'F' when the built-in settings with that numbering are asked for;
  /// 0 otherwise.
  char preset = 0;
  /// The folder that receives every report; empty: each beside its document.
  std::string outDir;
  /// Documents checked at once; 0: the number of cores.
  int jobs = 0;
  /// Print every ERROR and note line as "DOCUMENT: LINE".
  bool list = false;
  /// The modern drafting rules switch, when the command line sets it.
  RulesChoice rules = RulesChoice::AsSettings;
  /// --undefined-terms: report capitalised terms never defined, whatever the
  /// settings.
  bool undefinedTerms = false;
  /// The qivdoc options for the documents converted before their check.
  ConversionOptions conversion;
  bool help = false;
  bool version = false;
  /// The documents in the order given; "-" stands for the names read from
  /// standard input, one a line.
  std::vector<std::string> inputs;
};

/// The parsed command line, or the reason it is wrong (a line without its end).
struct ParsedOptions {
  std::optional<CheckOptions> options;
  std::string error;
};

/// Parses the arguments after "check". Options and documents may be mixed;
/// "--" ends the options. Needs at least one document unless help or the
/// version is asked for.
ParsedOptions parseCheckOptions(const std::vector<std::string>& args);

/// The names of `text`, one a line (LF or CR LF), empty lines skipped.
std::vector<std::string> splitFileList(const std::string& text);

/// The text of `qiv check --help`.
const char* checkHelpText();
/// The one-line usage, for a wrong command line.
const char* checkUsageText();

}  // namespace qiv::check
