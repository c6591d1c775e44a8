// The settings block of the whole-run fuzz target. Layout (offsets in bytes):
//   0-23   eight clause levels of three bytes: type (code = byte mod 7, bit 4
//          RNullAllowed), opening character (0 none), closing character (0
//          ends the format); characters outside the printable range are
//          folded into it, as the control panel file holds only those
//   24     quote type (low two bits)
//   25, 26 the two ignore characters, as bytes (0 none)
//   27-28  largest clause number, 29-30 definition section (16-bit, low first)
//   31     switches: verbose, definitions, clauses and annexures listings,
//          errors only, sequence errors, case-sensitive names, single
//          character definitions ignored (bit 0 to bit 7)
//   32     bit 0: uncapitalised definitions ignored; bit 1: modern drafting rules;
//          bit 2: capitalised terms never defined
//   33-34  page width, 35-36 page length (16-bit, low first)
//   37, 38 the two annexure words, chosen from a table (low three bits)
//   39     printer set-up length (mod 11), its bytes at 40-49
//   50     printer reset length (mod 11), its bytes at 51-60
//   61     the document: bit 7 the bytes are the whole file; otherwise the
//          low three bits mod 5 choose the header kind and bit 3 CR LF marks
#include "fuzz/backend_run_input.h"

#include <array>

namespace qiv::fuzz {

namespace {

constexpr std::array<const char*, 8> kNames = {"Schedule", "Annexure", "",  "Exhibit",
                                               "Appendix", "Part",     "A", "Schedules"};
constexpr std::size_t kSetupAt = 39, kResetAt = 50, kSequenceBytes = 10;

std::uint8_t at(std::string_view b, std::size_t i) {
  return i < b.size() ? static_cast<std::uint8_t>(b[i]) : 0;
}
std::int16_t word(std::string_view b, std::size_t i) {
  return static_cast<std::int16_t>(at(b, i) | (at(b, i + 1) << 8));
}
std::uint8_t printable(std::uint8_t c) {
  return c >= 0x20 && c <= 0x7E ? c : static_cast<std::uint8_t>(0x20 + c % 95);
}

void putWord(std::string& b, std::size_t i, std::int16_t v) {
  b[i] = static_cast<char>(v & 0xFF);
  b[i + 1] = static_cast<char>((v >> 8) & 0xFF);
}

}  // namespace

RunInput decodeRunInput(std::string_view bytes) {
  RunInput in;
  shared::ControlPanel& p = in.panel;
  for (int level = 0; level < shared::kClauseLevels; ++level) {
    const std::size_t o = static_cast<std::size_t>(level) * 3;
    shared::ClauseLevel& l = p.clauseFormat[level];
    l.numberingType = static_cast<shared::NumberingType>(at(bytes, o) % 7);
    l.RNullAllowed = (at(bytes, o) >> 4) & 1;
    // The file writes no opening character as '0'.
    const std::uint8_t open = at(bytes, o + 1);
    l.openChar = open == 0 || printable(open) == '0' ? 0 : printable(open);
    const std::uint8_t close = at(bytes, o + 2);
    l.closeChar = close == 0 ? 0 : printable(close);
  }
  p.quoteType = at(bytes, 24) & 3;
  p.ignoreChar1 = static_cast<std::int8_t>(at(bytes, 25));
  p.ignoreChar2 = static_cast<std::int8_t>(at(bytes, 26));
  p.maxClauseNumber = word(bytes, 27);
  p.definitionSection = word(bytes, 29);
  const std::uint8_t s = at(bytes, 31);
  p.verboseReport = s & 1;
  p.reportDefinitions = (s >> 1) & 1;
  p.reportClauses = (s >> 2) & 1;
  p.reportAnnexures = (s >> 3) & 1;
  p.errorsOnly = (s >> 4) & 1;
  p.reportSequenceErrors = (s >> 5) & 1;
  p.caseSensitiveNames = (s >> 6) & 1;
  p.ignoreSingleCharDefinitions = (s >> 7) & 1;
  p.ignoreUncapitalisedDefinitions = at(bytes, 32) & 1;
  p.reservedN = (at(bytes, 32) >> 1) & 1;
  p.reservedO = (at(bytes, 32) >> 2) & 1;
  p.pageWidth = word(bytes, 33);
  p.pageLength = word(bytes, 35);
  p.annexureName1.assign(kNames[at(bytes, 37) & 7]);
  p.annexureName2.assign(kNames[at(bytes, 38) & 7]);
  const auto sequence = [&](std::size_t o) {
    const std::size_t n = at(bytes, o) % (kSequenceBytes + 1);
    std::string data;
    for (std::size_t i = 0; i < n; ++i) data.push_back(static_cast<char>(at(bytes, o + 1 + i)));
    return data;
  };
  p.printerSetup.assign(sequence(kSetupAt));
  p.printerReset.assign(sequence(kResetAt));
  const std::uint8_t d = at(bytes, 61);
  in.raw = (d & 0x80) != 0;
  in.kind = static_cast<tools::DocumentKind>((d & 7) % 5);
  in.mark = (d & 8) != 0 ? tools::ParagraphMark::CrLf : tools::ParagraphMark::Cr;
  if (bytes.size() > kSettingsBytes) in.document.assign(bytes.substr(kSettingsBytes));
  return in;
}

std::string encodeRunInput(const shared::ControlPanel& p, tools::DocumentKind kind,
                           tools::ParagraphMark mark, std::string_view text) {
  std::string b(kSettingsBytes, '\0');
  for (int level = 0; level < shared::kClauseLevels; ++level) {
    const std::size_t o = static_cast<std::size_t>(level) * 3;
    const shared::ClauseLevel& l = p.clauseFormat[level];
    b[o] = static_cast<char>(static_cast<int>(l.numberingType) | (l.RNullAllowed ? 0x10 : 0));
    b[o + 1] = static_cast<char>(l.openChar);
    b[o + 2] = static_cast<char>(l.closeChar);
  }
  b[24] = static_cast<char>(p.quoteType & 3);
  b[25] = static_cast<char>(p.ignoreChar1 & 0xFF);
  b[26] = static_cast<char>(p.ignoreChar2 & 0xFF);
  putWord(b, 27, p.maxClauseNumber);
  putWord(b, 29, p.definitionSection);
  b[31] = static_cast<char>(
      (p.verboseReport & 1) | (p.reportDefinitions & 1) << 1 | (p.reportClauses & 1) << 2 |
      (p.reportAnnexures & 1) << 3 | (p.errorsOnly & 1) << 4 | (p.reportSequenceErrors & 1) << 5 |
      (p.caseSensitiveNames & 1) << 6 | (p.ignoreSingleCharDefinitions & 1) << 7);
  b[32] = static_cast<char>((p.ignoreUncapitalisedDefinitions & 1) | (p.reservedN & 1) << 1 |
                            (p.reservedO & 1) << 2);
  putWord(b, 33, p.pageWidth);
  putWord(b, 35, p.pageLength);
  const auto name = [](std::string_view n) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
      if (n == kNames[i]) return static_cast<char>(i);
    }
    return '\0';
  };
  b[37] = name(p.annexureName1.view());
  b[38] = name(p.annexureName2.view());
  const auto sequence = [&](std::size_t o, const shared::PrinterSequence& s) {
    const std::size_t n = std::min<std::size_t>(s.count, kSequenceBytes);
    b[o] = static_cast<char>(n);
    for (std::size_t i = 0; i < n; ++i) b[o + 1 + i] = static_cast<char>(s.bytes[i]);
  };
  sequence(kSetupAt, p.printerSetup);
  sequence(kResetAt, p.printerReset);
  b[61] = static_cast<char>(static_cast<int>(kind) | (mark == tools::ParagraphMark::CrLf ? 8 : 0));
  b.append(text);
  return b;
}

}  // namespace qiv::fuzz
