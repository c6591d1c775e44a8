// The qivdoc options of `qiv check` and the command line that converts one
// document.
#include "tools/check/conversion_options.h"

namespace qiv::check {

namespace {

struct Flag {
  std::string_view name;
  bool ConversionOptions::*member;
};

// Setting and passing on both walk this table, so a new switch needs only its bool and a row here;
// the row order is the order qivdoc receives.
constexpr Flag kFlags[] = {
    {"--join", &ConversionOptions::join},
    {"--typographic-quotes", &ConversionOptions::typographicQuotes},
    {"--markdown", &ConversionOptions::markdown},
};

// Only the first character counts: "-x.txt" becomes "./-x.txt", while "/tmp/-x.txt" and an empty
// name pass unchanged.
std::string asFileArgument(const std::string& name) {
  return !name.empty() && name[0] == '-' ? "./" + name : name;
}

}  // namespace

bool setConversionOption(std::string_view name, ConversionOptions& options) {
  for (const Flag& flag : kFlags) {
    if (flag.name == name) {
      options.*flag.member = true;
      return true;
    }
  }
  return false;
}

std::vector<std::string> qivdocArguments(const ConversionOptions& options, const std::string& input,
                                         const std::string& output) {
  // This becomes argv[0]; the spawn gets the program's path separately.
  std::vector<std::string> args = {"qivdoc"};
  for (const Flag& flag : kFlags) {
    // emplace_back, because a string_view turns into a std::string only explicitly.
    if (options.*flag.member) args.emplace_back(flag.name);
  }
  args.push_back(asFileArgument(input));
  args.push_back(asFileArgument(output));
  return args;
}

}  // namespace qiv::check
