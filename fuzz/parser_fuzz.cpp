// Arbitrary documents and settings through the reader and the parser. The
// first bytes choose the settings (clause format, quote type, ignore
// characters, annexure names, switches) and whether the rest is a whole file
// or a text to be wrapped into one. Pass 1 and pass 2 run as in the back end,
// then both again after a restart: the events of each pass must repeat, the
// parse state must stay in its bounds, and the parser must never reach its
// internal-error line. The recorded lines of both passes must keep the rules
// that every parse keeps (tests/parser/parser_invariants.h).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "shared/run_ended.h"
#include "tests/parser/parser_invariants.h"
#include "tests/parser/parser_rig.h"
#include "tools/document_maker.h"

namespace {

using qiv::parsertest::CountingHandler;
using qiv::parsertest::ParserRig;

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "parser_fuzz: %s\n", what);
    std::abort();
  }
}

// The settings block at the front of the input.
constexpr std::size_t kHeader = 48;

std::uint8_t at(std::string_view s, std::size_t i) { return static_cast<std::uint8_t>(s[i]); }

void applySettings(qiv::shared::ControlPanel& p, std::string_view h) {
  using qiv::shared::NumberingType;
  const std::uint8_t choice = at(h, 0);
  if ((choice & 0x08) == 0) {
    static constexpr const char* kPresets[] = {"A", "B", "C", "D", "E", "F"};
    qiv::parsertest::applyPreset(p.clauseFormat, kPresets[(choice & 0x07) % 6]);
  } else {
    // Any eight levels, the end of the format where a closing character is 0.
    for (int i = 0; i < qiv::shared::kClauseLevels; ++i) {
      qiv::shared::ClauseLevel& level = p.clauseFormat[i];
      level.numberingType = static_cast<NumberingType>(at(h, 23 + 3 * i) % 7);
      level.openChar = at(h, 24 + 3 * i);
      level.closeChar = at(h, 25 + 3 * i);
      level.RNullAllowed = static_cast<std::int16_t>((at(h, 47) >> i) & 1);
    }
  }
  p.quoteType = static_cast<std::int16_t>(at(h, 1) % 4);
  // Sign-extended, as the control panel keeps a character.
  p.ignoreChar1 = static_cast<std::int16_t>(static_cast<std::int8_t>(at(h, 2)));
  p.ignoreChar2 = static_cast<std::int16_t>(static_cast<std::int8_t>(at(h, 3)));
  const std::uint8_t switches = at(h, 4);
  p.useDefiningWords = switches & 1;
  p.useAndJoinedTerms = (switches >> 1) & 1;
  p.verboseReport = (switches >> 2) & 1;
  p.ignoreSingleCharDefinitions = (switches >> 3) & 1;
  p.ignoreUncapitalisedDefinitions = (switches >> 4) & 1;
  p.caseSensitiveNames = (switches >> 5) & 1;
  p.reservedN = (switches >> 7) & 1;
  p.maxClauseNumber = static_cast<std::int16_t>(static_cast<std::int8_t>(at(h, 5)));
  if ((switches >> 6) & 1) p.maxClauseNumber = static_cast<std::int16_t>(p.maxClauseNumber * 300);
  p.definitionSection = static_cast<std::int16_t>(static_cast<std::int8_t>(at(h, 6)));
  p.maxAlphaLength = static_cast<std::int16_t>(at(h, 7) % 4);
  p.reservedO = (at(h, 7) >> 7) & 1;
  const std::size_t length1 = at(h, 8) & 0x07;
  const std::size_t length2 = (at(h, 8) >> 4) & 0x07;
  // Names of 0 to 7 characters; 0x80 in the length byte keeps the defaults.
  if ((at(h, 8) & 0x08) == 0) p.annexureName1 = h.substr(9, length1);
  if ((at(h, 8) & 0x80) == 0) p.annexureName2 = h.substr(16, length2);
}

struct PassResult {
  std::uint64_t events = 0;
  std::uint64_t digest = 0;
  bool operator==(const PassResult&) const = default;
};

void checkState(const CountingHandler& h) {
  check(static_cast<int>(h.state) >= 0 && static_cast<int>(h.state) <= 10, "state out of range");
  check(static_cast<int>(h.savedState) >= 0 && static_cast<int>(h.savedState) <= 10,
        "saved state out of range");
  check(h.partNumber >= 1, "part number below 1");
  check(h.quotedText.text.size() <= 255, "quoted text too long");
  check(h.wordsInParagraph >= 0 && h.namingCount >= 0 && h.listCount >= 0, "counter below 0");
}

PassResult runPass(CountingHandler& h) {
  h.parse();
  checkState(h);
  return {h.events, h.digest};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kHeader) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view header = input.substr(0, kHeader);
  const std::string_view body = input.substr(kHeader);

  std::string document;
  if ((at(header, 0) & 0x80) != 0) {
    document = std::string(body);  // a whole file, header and all
  } else {
    const auto kind = static_cast<qiv::tools::DocumentKind>(((at(header, 0) >> 4) & 0x07) % 5);
    const auto mark = (at(header, 4) & 0x80) != 0 ? qiv::tools::ParagraphMark::Cr
                                                  : qiv::tools::ParagraphMark::CrLf;
    const qiv::tools::MadeDocument made = qiv::tools::makeDocument(body, kind, mark);
    if (!made.ok()) return 0;
    document = made.bytes;
  }

  ParserRig rig;
  applySettings(rig.panel, header);
  try {
    rig.open(document);
  } catch (const qiv::shared::RunEnded&) {
    return 0;  // refused by the reader
  }
  CountingHandler first(rig.context, false);
  CountingHandler second(rig.context, true);
  const PassResult pass1 = runPass(first);
  rig.restart();
  second.reset();
  const PassResult pass2 = runPass(second);

  CountingHandler firstAgain(rig.context, false);
  CountingHandler secondAgain(rig.context, true);
  rig.restart();
  firstAgain.reset();
  check(runPass(firstAgain) == pass1, "pass 1 gave other events the second time");
  rig.restart();
  secondAgain.reset();
  check(runPass(secondAgain) == pass2, "pass 2 gave other events the second time");
  check(rig.report.str().find("CRASH") == std::string::npos, "internal error line written");

  const qiv::parsertest::RecordedPasses passes =
      qiv::parsertest::recordBothPasses(document, rig.panel);
  const std::vector<std::string> faults = qiv::parsertest::invariantFaults(passes, rig.panel);
  if (!faults.empty()) {
    for (const std::string& fault : faults) std::fprintf(stderr, "%s\n", fault.c_str());
    check(false, "a rule that every parse keeps was broken");
  }
  return 0;
}
