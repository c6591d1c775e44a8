// Reading the header block of a golden document.
#include "tests/golden/golden_case.h"

#include <charconv>
#include <cstdint>
#include <functional>
#include <map>

#include "shared/clause_format_presets.h"

namespace qiv::test {

namespace {

// Returns a view into the caller's buffer, so nothing is copied. '\r' is stripped only at the
// back, which lets header lines ending in CR LF parse like those ending in LF.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Accepts a decimal number only when it fills the whole text, and leaves `out` untouched on
// failure. Empty text, a leading '+' and "12x" are all refused.
bool toNumber(std::string_view text, std::int16_t& out) {
  // Parsed as int first, so that 40000 is seen as out of range rather than wrapping when it is
  // narrowed to 16 bits.
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < INT16_MIN ||
      value > INT16_MAX) {
    return false;
  }
  out = static_cast<std::int16_t>(value);
  return true;
}

bool toSwitch(std::string_view text, std::int16_t& out) {
  if (text != "0" && text != "1") return false;
  out = static_cast<std::int16_t>(text[0] - '0');
  return true;
}

// Reads blank-separated hexadecimal values into one byte each: "1B 40" gives two bytes. "100" is
// refused as above 0xFF, and "0x1B" because parsing stops at the 'x'. Empty text assigns an empty
// sequence.
bool toBytes(std::string_view text, shared::PrinterSequence& out) {
  std::string bytes;
  while (!(text = trim(text)).empty()) {
    const std::size_t end = text.find(' ');
    const std::string_view hex = text.substr(0, end);
    unsigned value = 0;
    const auto [stop, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    if (ec != std::errc() || stop != hex.data() + hex.size() || value > 0xFF) return false;
    bytes.push_back(static_cast<char>(value));
    // The blank itself stays in front; the trim in the loop condition removes it, along with any
    // further blanks.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end);
  }
  return out.assign(bytes);
}

bool toIgnoreChar(std::string_view text, std::int16_t& out) {
  if (text == "none") {
    out = 0;
    return true;
  }
  if (text.size() != 1) return false;
  // Going through signed char makes bytes above 0x7F negative on every platform: 0xE9 is stored as
  // -23, whatever the signedness of plain char.
  out = static_cast<std::int16_t>(static_cast<signed char>(text[0]));
  return true;
}

/// Levels written as the settings file writes them, separated by blanks:
/// level digit, numbering type letter, opening character or '0' for none,
/// closing character, 'N' or '0' ("010.N 1a0)0" is 1. then a)).
bool toFormat(std::string_view text, shared::ClauseFormat& out) {
  // Starts from an empty format, so levels not named in the text keep nothing of an earlier preset
  // or format.
  out = {};
  bool any = false;
  while (!(text = trim(text)).empty()) {
    const std::string_view level = text.substr(0, text.find(' '));
    text.remove_prefix(level.size());
    if (level.size() != 5 || level[0] < '0' || level[0] > '7' ||
        (level[4] != 'N' && level[4] != '0')) {
      return false;
    }
    // The digit picks the slot, so levels may come in any order, and a repeated digit overwrites
    // the fields set before.
    shared::ClauseLevel& l = out[level[0] - '0'];
    if (!shared::numberingTypeFromLetter(level[1], l.numberingType)) return false;
    // Only the opening character has '0' as its sign for none; the closing one is stored as
    // written. "010.N" thus gives level 0 type '1', no opening character, '.' as closing character
    // and RNullAllowed 1.
    l.openChar = static_cast<std::uint8_t>(level[2] == '0' ? 0 : level[2]);
    l.closeChar = static_cast<std::uint8_t>(level[3]);
    l.RNullAllowed = level[4] == 'N' ? 1 : 0;
    any = true;
  }
  // A value without a single level counts as bad rather than as an empty format.
  return any;
}

}  // namespace

bool parseGoldenCase(std::string_view name, std::string_view file, GoldenCase& out,
                     std::string& error) {
  // Everything is reset first, so a reused `out` carries nothing over. On failure it keeps
  // whatever the lines before the bad one had set.
  out = GoldenCase{};
  out.name = std::string(name);
  out.documentName = out.name + ".doc";
  shared::ControlPanel& p = out.panel;
  // Applied before any line is read, so preset A holds unless a "preset" or "format" line replaces
  // it.
  shared::applyClauseFormatPreset(p.clauseFormat, 'A');

  using Setter = std::function<bool(std::string_view)>;
  // Each setter returns false for a bad value, which the loop below turns into the error text. The
  // lambdas hold references to `out` and its panel, so the map must not outlive this call.
  const std::map<std::string_view, Setter> setters = {
      {"kind",
       [&](std::string_view v) {
         const auto kind = tools::kindNamed(v);
         if (kind) out.kind = *kind;
         return kind.has_value();
       }},
      {"mark",
       [&](std::string_view v) {
         if (v != "cr" && v != "crlf") return false;
         out.mark = v == "cr" ? tools::ParagraphMark::Cr : tools::ParagraphMark::CrLf;
         return true;
       }},
      {"document",
       [&](std::string_view v) {
         out.documentName = std::string(v);
         return !v.empty();
       }},
      {"preset",
       [&](std::string_view v) {
         // Cleared first, as in toFormat, so of several "preset" and "format" lines the last one
         // decides the whole format.
         p.clauseFormat = {};
         return v.size() == 1 && shared::applyClauseFormatPreset(p.clauseFormat, v[0]);
       }},
      {"format", [&](std::string_view v) { return toFormat(v, p.clauseFormat); }},
      {"quote", [&](std::string_view v) { return toNumber(v, p.quoteType); }},
      {"annexure1", [&](std::string_view v) { return p.annexureName1.assign(v); }},
      {"annexure2", [&](std::string_view v) { return p.annexureName2.assign(v); }},
      {"definitions", [&](std::string_view v) { return toNumber(v, p.definitionSection); }},
      {"max-clause", [&](std::string_view v) { return toNumber(v, p.maxClauseNumber); }},
      {"verbose", [&](std::string_view v) { return toSwitch(v, p.verboseReport); }},
      {"sequence-errors", [&](std::string_view v) { return toSwitch(v, p.reportSequenceErrors); }},
      {"errors-only", [&](std::string_view v) { return toSwitch(v, p.errorsOnly); }},
      {"case-sensitive", [&](std::string_view v) { return toSwitch(v, p.caseSensitiveNames); }},
      {"modern-rules", [&](std::string_view v) { return toSwitch(v, p.reservedN); }},
      {"undefined-terms", [&](std::string_view v) { return toSwitch(v, p.reservedO); }},
      {"single-char-ignored",
       [&](std::string_view v) { return toSwitch(v, p.ignoreSingleCharDefinitions); }},
      {"uncapitalised-ignored",
       [&](std::string_view v) { return toSwitch(v, p.ignoreUncapitalisedDefinitions); }},
      {"ignore1", [&](std::string_view v) { return toIgnoreChar(v, p.ignoreChar1); }},
      {"ignore2", [&](std::string_view v) { return toIgnoreChar(v, p.ignoreChar2); }},
      {"page-width", [&](std::string_view v) { return toNumber(v, p.pageWidth); }},
      {"page-length", [&](std::string_view v) { return toNumber(v, p.pageLength); }},
      {"printer-setup", [&](std::string_view v) { return toBytes(v, p.printerSetup); }},
      {"printer-reset", [&](std::string_view v) { return toBytes(v, p.printerReset); }},
      {"known-failure",
       [&](std::string_view v) {
         out.knownFailure = std::string(v);
         return !v.empty();
       }},
  };

  int lineNumber = 0;
  while (!file.empty()) {
    const std::size_t end = file.find('\n');
    const std::string_view raw = file.substr(0, end);
    // The line is consumed before it is examined, so at "---" `file` already holds exactly the
    // document text.
    file.remove_prefix(end == std::string_view::npos ? file.size() : end + 1);
    ++lineNumber;
    const std::string_view line = trim(raw);
    if (line == "---") {
      // Copied untrimmed, with its blanks, '#' lines and line ends intact.
      out.text = std::string(file);
      return true;
    }
    if (line.empty() || line.front() == '#') continue;
    // Only the first colon separates, so a value may contain colons itself, such as a
    // "known-failure" reason.
    const std::size_t colon = line.find(':');
    const std::string where = out.name + ".txt line " + std::to_string(lineNumber) + ": ";
    if (colon == std::string_view::npos) {
      error = where + "expected 'key: value'";
      return false;
    }
    const std::string_view key = trim(line.substr(0, colon));
    const std::string_view value = trim(line.substr(colon + 1));
    const auto setter = setters.find(key);
    if (setter == setters.end()) {
      error = where + "unknown key '" + std::string(key) + "'";
      return false;
    }
    if (!setter->second(value)) {
      error = where + "bad value '" + std::string(value) + "' for " + std::string(key);
      return false;
    }
  }
  // Reached when the input runs out before a separator, which includes an empty file.
  error = out.name + ".txt: no line '---' before the document text";
  return false;
}

}  // namespace qiv::test
