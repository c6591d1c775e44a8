// A handler that names the plain words it wants hears of those alone: every
// other event, and every word that is not plain, comes as before.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "backend/analysis/word_lists.h"
#include "tests/parser/parser_case.h"
#include "tests/parser/parser_rig.h"
#include "tests/parser/recording_handler.h"
#include "tools/document_maker.h"

namespace qiv::parsertest {
namespace {

using Places = std::array<std::uint8_t, analysis::word_lists::kFilterSize>;

// A recording handler that wants the plain words at the first-look places
// of `words`.
class WantingHandler : public RecordingHandler {
 public:
  WantingHandler(analysis::ParserContext& context, std::initializer_list<std::string_view> words)
      : RecordingHandler(context, false) {
    for (const std::string_view word : words) {
      // Words are marked by place and not by spelling, so another word that shares a place with
      // one of these becomes wanted too.
      wanted_[analysis::word_lists::filterPlace(word)] = 1;
    }
  }
  const Places* plainWordsWanted() override { return &wanted_; }
  bool wants(std::string_view word) const {
    // "~" is how a recorded line shows an empty word, which counts as not wanted. Looking up by
    // filterPlace, as the constructor does, gives words that share a place the same answer here as
    // in the table.
    return word != "~" && wanted_[analysis::word_lists::filterPlace(word)] != 0;
  }

 private:
  Places wanted_{};
};

std::vector<std::string> recorded(RecordingHandler& handler, ParserRig& rig,
                                  const std::string& bytes) {
  // The handler must have been made over this rig's context, or it would parse something other
  // than the bytes opened here.
  rig.open(bytes);
  handler.parse();
  return handler.lines;
}

TEST(PlainWordsWanted, OnlyTheWantedPlainWordsAreRaised) {
  struct Case {
    const char* name;
    const char* text;
  };
  constexpr Case kCases[] = {
      {"running text", "The Vendor shall deliver the Goods to the Purchaser.\n"},
      {"headings and references",
       "1. Sale\nThe Vendor sells the Goods under clause 2.\n2. Price\n"
       "The Purchaser pays the Vendor within time, as clauses 1 and 2 say.\n"},
      {"quotations and definitions",
       "1. Definitions\n\"Goods\" means the goods the Vendor sells.\n"
       "The \"Purchaser\" pays for the Goods.\n"},
      {"annexures", "The Vendor sells the Goods in the First Schedule and Schedules 2 and 3.\n"},
  };
  // Both counts run over all the cases and are checked at the end, so the test fails if its texts
  // never exercise the keeping or the dropping.
  int kept = 0;
  int dropped = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const tools::MadeDocument document =
        tools::makeDocument(c.text, tools::DocumentKind::Dos, tools::ParagraphMark::CrLf);
    ASSERT_TRUE(document.ok()) << document.error;
    // Each run gets its own rig, because a parse changes the clause numbers and the reader. The
    // settings are applied before recorded opens the document, as the tokenizer takes them at that
    // moment.
    ParserRig everyRig;
    applySettings(everyRig.panel, "fmt=A");
    RecordingHandler every(everyRig.context, false);
    const std::vector<std::string> all = recorded(every, everyRig, document.bytes);
    ParserRig someRig;
    applySettings(someRig.panel, "fmt=A");
    WantingHandler some(someRig.context, {"Vendor", "Goods", "absent"});
    const std::vector<std::string> wanted = recorded(some, someRig, document.bytes);

    // The plain words at places not wanted are left out; nothing else is.
    std::vector<std::string> expected;
    for (const std::string& line : all) {
      // The word is the text up to the first blank. "Vendor textWord(0) T" is plain and kept,
      // while a textWord(1) line is not plain and stays whatever its word.
      const std::string word = line.substr(0, line.find(' '));
      const bool plain = line.find(" textWord(0) ") != std::string::npos;
      if (plain && !some.wants(word)) {
        ++dropped;
        continue;
      }
      if (plain) ++kept;
      expected.push_back(line);
    }
    EXPECT_EQ(wanted, expected);
    // The summary comes from the parser's state and not from the lines, so it shows that leaving
    // words out did not change the parse itself.
    EXPECT_EQ(some.summary(), every.summary());
  }
  EXPECT_GT(kept, 0) << "no wanted plain word was met";
  EXPECT_GT(dropped, 0) << "no plain word was left out";
}

}  // namespace
}  // namespace qiv::parsertest
