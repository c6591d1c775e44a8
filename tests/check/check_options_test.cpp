// The command line of `qiv check` and the list of names read from standard input.
#include "tools/check/check_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/check/conversion_options.h"

namespace qiv::check {
namespace {

// Covers the ways a value can be given: as the next argument, joined to -j, or behind "=". A lone
// "-" counts as a document, and "--" ends the options, so "--odd.txt" after it is a document as
// well.
TEST(CheckOptions, ReadsOptionsAndDocumentsInAnyOrder) {
  const ParsedOptions parsed = parseCheckOptions(
      {"a.doc", "--out", "reports", "-j3", "--list", "-", "--settings=x.pam", "--", "--odd.txt"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  // Refers into `parsed`, which lives to the end of the test; the conversion defaults are checked
  // through it further down.
  const CheckOptions& o = *parsed.options;
  EXPECT_EQ(o.outDir, "reports");
  EXPECT_EQ(o.jobs, 3);
  EXPECT_TRUE(o.list);
  EXPECT_EQ(o.settings, "x.pam");
  // 0 means that no preset was chosen; otherwise the field holds the letter.
  EXPECT_EQ(o.preset, 0);
  EXPECT_EQ(o.inputs, (std::vector<std::string>{"a.doc", "-", "--odd.txt"}));

  const ParsedOptions preset = parseCheckOptions({"--preset", "c", "-j", "12", "b.txt"});
  ASSERT_TRUE(preset.options) << preset.error;
  // The letter was given in lower case and is stored in upper case.
  EXPECT_EQ(preset.options->preset, 'C');
  EXPECT_EQ(preset.options->jobs, 12);

  EXPECT_EQ(preset.options->rules, RulesChoice::AsSettings);
  struct Rules {
    std::vector<std::string> args;
    RulesChoice rules;
  };
  // Repeating the same rules option is accepted; only naming both is refused.
  const Rules kRules[] = {
      {{"--modern-rules", "a"}, RulesChoice::Modern},
      {{"a", "--faithful"}, RulesChoice::Faithful},
      {{"--faithful", "a", "--faithful"}, RulesChoice::Faithful},
  };
  for (const Rules& r : kRules) {
    SCOPED_TRACE(testing::PrintToString(r.args));
    const ParsedOptions parsed = parseCheckOptions(r.args);
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->rules, r.rules);
  }

  EXPECT_FALSE(preset.options->undefinedTerms);
  const ParsedOptions undefined = parseCheckOptions({"a", "--undefined-terms", "--modern-rules"});
  ASSERT_TRUE(undefined.options) << undefined.error;
  EXPECT_TRUE(undefined.options->undefinedTerms);
  EXPECT_EQ(undefined.options->rules, RulesChoice::Modern);

  const ParsedOptions converting = parseCheckOptions({"--join", "a.txt", "--markdown"});
  ASSERT_TRUE(converting.options) << converting.error;
  EXPECT_TRUE(converting.options->conversion.join);
  EXPECT_TRUE(converting.options->conversion.markdown);
  EXPECT_FALSE(converting.options->conversion.typographicQuotes);
  // The first command line named no conversion option, so all three must be off.
  EXPECT_FALSE(o.conversion.join || o.conversion.markdown || o.conversion.typographicQuotes);

  // Help is accepted without a document, where an empty command line is refused.
  const ParsedOptions help = parseCheckOptions({"--help"});
  ASSERT_TRUE(help.options);
  EXPECT_TRUE(help.options->help);
}

TEST(CheckOptions, RefusesAWrongCommandLine) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // A value has to be right as a whole: "4x" is no number and "AB" no preset. An option that takes
  // no value refuses even an empty one after "=", while "--settings=" is refused for lacking one.
  // The rules options are tried in both orders, since the clash must not depend on which comes
  // first.
  const Case kCases[] = {
      {{}, "no document given"},
      {{"--list"}, "no document given"},
      {{"--preset", "G", "a"}, "--preset needs a letter A to F"},
      {{"--preset", "AB", "a"}, "--preset needs a letter A to F"},
      {{"--preset", "A", "--settings", "x", "a"}, "--settings and --preset exclude each other"},
      {{"-j", "0", "a"}, "-j needs a number of documents, 1 or more"},
      {{"-j", "two", "a"}, "-j needs a number of documents, 1 or more"},
      {{"-j4x", "a"}, "-j needs a number of documents, 1 or more"},
      {{"a", "-j"}, "-j needs a number of documents, 1 or more"},
      {{"a", "--out"}, "--out needs a folder"},
      {{"a", "--settings="}, "--settings needs a file"},
      {{"--verbose", "a"}, "unknown option --verbose"},
      {{"--join=yes", "a"}, "--join takes no value"},
      {{"--list=no", "a"}, "--list takes no value"},
      {{"--help=x"}, "--help takes no value"},
      {{"--typographic-quotes=", "a"}, "--typographic-quotes takes no value"},
      {{"--kind", "dos", "a"}, "unknown option --kind"},
      {{"--modern-rules", "--faithful", "a"}, "--modern-rules and --faithful exclude each other"},
      {{"a", "--faithful", "--modern-rules"}, "--modern-rules and --faithful exclude each other"},
      {{"--modern-rules=1", "a"}, "--modern-rules takes no value"},
      {{"--undefined-terms=yes", "a"}, "--undefined-terms takes no value"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const ParsedOptions parsed = parseCheckOptions(c.args);
    // A refusal shows as empty options; the message is then in `error`.
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.error, c.error);
  }
}

// The list starts with the program's name, and the options follow in a fixed order: join,
// typographic quotes, markdown. The braces in the cases set the three flags in that same order. A
// path with a space stays a single argument without any quoting.
TEST(CheckOptions, QivdocGetsTheConversionOptionsThenTheTwoFiles) {
  struct Case {
    const char* what;
    ConversionOptions options;
    std::string input, output;
    std::vector<std::string> args;
  };
  // A name opening with a dash gets "./" in front, which names the same file but can no longer be
  // read as an option; "/w/a" needs no such change and is passed as it is.
  const Case kCases[] = {
      {"no options", {}, "/w/a.txt", "/t/a.txt", {"qivdoc", "/w/a.txt", "/t/a.txt"}},
      {"every option",
       {true, true, true},
       "/w/a b.txt",
       "/t/a b.txt",
       {"qivdoc", "--join", "--typographic-quotes", "--markdown", "/w/a b.txt", "/t/a b.txt"}},
      {"quotes only",
       {false, true, false},
       "/w/a",
       "/t/a",
       {"qivdoc", "--typographic-quotes", "/w/a", "/t/a"}},
      // Names qivdoc would take for an option or for standard input.
      {"names opening with a dash",
       {true, false, false},
       "-",
       "--x.doc",
       {"qivdoc", "--join", "./-", "./--x.doc"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(qivdocArguments(c.options, c.input, c.output), c.args);
  }
}

// Only the line end separates names, so spaces belong to the name. The CR of a CR LF is dropped,
// empty lines are skipped, and a last name without a line end still counts.
TEST(CheckOptions, FileListTakesOneNameALine) {
  EXPECT_EQ(splitFileList("a.doc\r\n\nsub dir/b c.txt\n\nlast"),
            (std::vector<std::string>{"a.doc", "sub dir/b c.txt", "last"}));
  // A line holding nothing but a CR is empty too, and must not give a document with an empty name.
  EXPECT_TRUE(splitFileList("\n\r\n").empty());
}

}  // namespace
}  // namespace qiv::check
