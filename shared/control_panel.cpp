// Loading and saving the control panel file. The file is a byte stream of
// records, each '$', a lower-case letter and a value; every other byte is
// skipped, so the banner and line ends between records are ignored.
#include "shared/control_panel.h"

#include <cctype>
#include <cstdlib>
#include <limits>

#include "platform/files.h"

namespace qiv::shared {

bool PrinterSequence::assign(std::string_view data) {
  const std::size_t n = data.size() < kCapacity ? data.size() : kCapacity;
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(data[i]);
  count = static_cast<std::uint8_t>(n);
  return n == data.size();
}

QuoteCharacters quoteCharacters(int quoteType) {
  switch (quoteType) {
    case 1:
      return {0x60, 0x27};
    case 2:
      return {0xD2, 0xD3};
    case 3:
      return {0xD4, 0xD5};
    default:
      return {0x22, 0x22};
  }
}

// Reads one file; the byte reader never runs past the end, and no field is
// written past its width.
class ControlPanel::Loader {
 public:
  Loader(ControlPanel& panel, const MessageRoutine& report, platform::ReadableFile& file)
      : panel_(panel), report_(report), file_(file) {}

  int run() {
    for (;;) {
      int c = next();
      if (c == EOF) return 1;
      if (c != '$') continue;
      c = next();
      if (c == EOF) {
        say("unexpected EOF while looking for parameter banner\n");
        return 0;
      }
      if (c >= 'a' && c <= 'z') readRecord(static_cast<char>(c));
    }
  }

 private:
  // The next byte, or EOF at the end of the file or on a read error.
  int next() {
    if (pos_ == end_) {
      const std::ptrdiff_t n = file_.read(buffer_.data(), buffer_.size());
      if (n <= 0) return EOF;
      pos_ = 0;
      end_ = static_cast<std::size_t>(n);
    }
    return buffer_[pos_++];
  }
  // Gives back the byte `next` returned last.
  void unread(int c) {
    if (c != EOF && pos_ > 0) --pos_;
  }
  void say(std::string_view message) {
    if (report_) report_(message);
  }

  void readRecord(char letter) {
    ControlPanel& p = panel_;
    // One reader for each record letter.
    // clang-format off
    switch (letter) {
      case 'a': readLevel(); break;
      case 'b': readSwitch(p.verboseReport); break;
      case 'c': readNumber(p.definitionSection); break;
      case 'd': readName(p.annexureName1); break;
      case 'e': readSwitch(p.reservedE); break;
      case 'f': readSwitch(p.reservedF); break;
      case 'g': readSwitch(p.reportDefinitions); break;
      case 'h': readSwitch(p.reportClauses); break;
      case 'i': readSwitch(p.reportAnnexures); break;
      case 'j': readNumber(p.pageWidth); break;
      case 'k': readNumber(p.pageLength); break;
      case 'l': readNumber(p.maxClauseNumber); break;
      case 'm': readSwitch(p.reportSequenceErrors); break;
      case 'n': readSwitch(p.reservedN); break;
      case 'o': readSwitch(p.reservedO); break;
      case 'p': readSwitch(p.reservedP); break;
      case 'q': readCharacter(p.ignoreChar1); break;
      case 'r': readCharacter(p.ignoreChar2); break;
      case 's':
        readSwitch(p.errorsOnly);
        if (p.errorsOnly == 1) p.reportDefinitions = p.reportClauses = p.reportAnnexures = 0;
        break;
      case 't': readSwitch(p.caseSensitiveNames); break;
      case 'u': readSequence(p.printerSetup); break;
      case 'v': readSequence(p.printerReset); break;
      case 'w': readQuoteType(); break;
      case 'x': readSwitch(p.ignoreSingleCharDefinitions); break;
      case 'y': readName(p.annexureName2); break;
      case 'z': readSwitch(p.ignoreUncapitalisedDefinitions); break;
      default: break;
    }
    // clang-format on
  }

  // Level digit, type letter, opening character ('0' for none), closing
  // character, 'N' or '0' for RNullAllowed.
  void readLevel() {
    int b[5];
    for (int& x : b) {
      x = next();
      if (x == EOF) {
        say(".pam - unexpected EOF while reading clause format specifier\n");
        return;
      }
    }
    for (int x : b) {
      if (x < 0x20 || x > 0x7E) {
        say(".pam - invalid clause format specifier\n");
        return;
      }
    }
    if (b[0] < '0' || b[0] > '9') {
      say(".pam - invalid level in clause format specifier\n");
      return;
    }
    if (b[0] > '7') {
      say(".pam - level too high in clause format specifier\n");
      return;
    }
    NumberingType type{};
    if (!numberingTypeFromLetter(static_cast<char>(b[1]), type)) {
      say(".pam - invalid sub clause type specifier\n");
      return;
    }
    ClauseLevel& level = panel_.clauseFormat[b[0] - '0'];
    level.numberingType = type;
    level.openChar = b[2] == '0' ? 0 : static_cast<std::uint8_t>(b[2]);
    level.closeChar = static_cast<std::uint8_t>(b[3]);
    if (b[4] == '0') {
      level.RNullAllowed = 0;
    } else if (b[4] == 'N') {
      level.RNullAllowed = 1;
    } else {
      say(".pam - invalid RNullAllowed switch\n");
    }
  }

  void readSwitch(std::int16_t& field) {
    const int c = next();
    if (c == EOF) {
      say(".pam - unexpected EOF while reading switch\n");
    } else if (c == '0' || c == '1') {
      field = static_cast<std::int16_t>(c - '0');
    } else {
      say(".pam - bad switch\n");
    }
  }

  void readCharacter(std::int16_t& field) {
    const int c = next();
    if (c == EOF) {
      say(".pam - unexpected EOF while reading switch\n");
    } else {
      field = c == '0' ? 0 : static_cast<std::int16_t>(static_cast<signed char>(c));
    }
  }

  // A decimal number after blanks and line ends, as a 16-bit value (a number
  // beyond the 16-bit range is held at its nearest end). No digits: the field
  // stays as it was. The byte after the number is left for the record scan.
  bool parseNumber(long& value) {
    int c = next();
    while (c != EOF && std::isspace(c)) c = next();
    bool negative = false;
    if (c == '-' || c == '+') {
      negative = c == '-';
      c = next();
    }
    if (c == EOF || !std::isdigit(c)) {
      unread(c);
      return false;
    }
    value = 0;
    while (c != EOF && std::isdigit(c)) {
      if (value < 1000000) value = value * 10 + (c - '0');
      c = next();
    }
    unread(c);
    if (negative) value = -value;
    return true;
  }

  void readNumber(std::int16_t& field) {
    long value = 0;
    if (!parseNumber(value)) return;
    constexpr long kMin = std::numeric_limits<std::int16_t>::min();
    constexpr long kMax = std::numeric_limits<std::int16_t>::max();
    field = static_cast<std::int16_t>(value < kMin ? kMin : value > kMax ? kMax : value);
  }

  void readQuoteType() {
    long value = -1;
    if (parseNumber(value) && value >= 0 && value <= 3) {
      panel_.quoteType = static_cast<std::int16_t>(value);
    } else {
      say(".pam - invalid Quote Type specifier\n");
    }
  }

  // One word: blanks before it skipped; it ends at a blank or a line end. A
  // word longer than the field keeps its first 29 characters; the rest of the
  // word is read and dropped, so it is never taken for records.
  void readName(FixedText<30>& field) {
    int c = next();
    while (c == ' ' || c == '\t') c = next();
    std::string word;
    while (c != EOF && c != ' ' && c != '\t' && c != '\n' && c != '\r') {
      word.push_back(static_cast<char>(c));
      c = next();
    }
    unread(c);
    field.assign(word);
  }

  // A count byte and that many bytes of any value. A count above 49 keeps the
  // first 49 bytes and reads the others past, so that the records after the
  // sequence are still found.
  void readSequence(PrinterSequence& field) {
    const int count = next();
    if (count == EOF) {
      say(".pam - unexpected EOF in hex sequence");
      return;
    }
    std::string data;
    for (int i = 0; i < count; ++i) {
      const int c = next();
      if (c == EOF) {
        say(".pam - unexpected EOF in hex sequence");
        return;
      }
      data.push_back(static_cast<char>(c));
    }
    field.assign(data);
  }

  ControlPanel& panel_;
  const MessageRoutine& report_;
  platform::ReadableFile& file_;
  std::array<unsigned char, 4096> buffer_{};
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
};

int ControlPanel::load(const MessageRoutine& report, const std::string& path) {
  // Closed however the reading ends: the back end's message routine ends the
  // run by throwing. Only a regular file holds settings; a folder, a FIFO or a
  // device is not waited on.
  platform::ReadableFile file = platform::ReadableFile::open(path);
  if (!file.isOpen()) {
    if (report) report("can't find control panel\n");
    return 0;
  }
  return Loader(*this, report, file).run();
}

namespace {

void putRecord(std::string& out, char letter, std::string_view value) {
  out.push_back('$');
  out.push_back(letter);
  out.append(value);
  out.push_back('\n');
}

void putSwitch(std::string& out, char letter, std::int16_t value) {
  putRecord(out, letter, std::string(1, static_cast<char>('0' + value)));
}

void putNumber(std::string& out, char letter, std::int16_t value) {
  putRecord(out, letter, std::to_string(value));
}

void putCharacter(std::string& out, char letter, std::int16_t value) {
  putRecord(out, letter, std::string(1, value == 0 ? '0' : static_cast<char>(value)));
}

void putSequence(std::string& out, char letter, const PrinterSequence& sequence) {
  std::string value(1, static_cast<char>(sequence.count));
  value.append(sequence.view());
  putRecord(out, letter, value);
}

}  // namespace

std::string ControlPanel::encode() const {
  std::string out = "Generated by Qivfront. \n\r";
  out += kVersionText;
  out += " \n\r\r\n\n";
  for (int i = 0; i < clauseFormat.levelCount(); ++i) {
    const ClauseLevel& level = clauseFormat[i];
    std::string value;
    value.push_back(static_cast<char>('0' + i));
    value.push_back(numberingTypeLetter(level.numberingType));
    value.push_back(level.openChar == 0 ? '0' : static_cast<char>(level.openChar));
    value.push_back(static_cast<char>(level.closeChar));
    value.push_back(level.RNullAllowed != 0 ? 'N' : '0');
    putRecord(out, 'a', value);
  }
  putSwitch(out, 'b', verboseReport);
  putNumber(out, 'c', definitionSection);
  putRecord(out, 'd', annexureName1.view());
  // Always written: an empty y record is read back as an empty name, where a
  // missing one would bring back the default second annexure word.
  putRecord(out, 'y', annexureName2.view());
  putSwitch(out, 'e', reservedE);
  putSwitch(out, 'f', reservedF);
  putSwitch(out, 'g', reportDefinitions);
  putSwitch(out, 'h', reportClauses);
  putSwitch(out, 'i', reportAnnexures);
  putSwitch(out, 's', errorsOnly);
  putNumber(out, 'j', pageWidth);
  putNumber(out, 'k', pageLength);
  putNumber(out, 'l', maxClauseNumber);
  putSwitch(out, 'm', reportSequenceErrors);
  putSwitch(out, 'n', reservedN);
  putSwitch(out, 'o', reservedO);
  putSwitch(out, 'p', reservedP);
  putCharacter(out, 'q', ignoreChar1);
  putCharacter(out, 'r', ignoreChar2);
  putSwitch(out, 't', caseSensitiveNames);
  putSequence(out, 'u', printerSetup);
  putSequence(out, 'v', printerReset);
  putNumber(out, 'w', quoteType);
  putSwitch(out, 'x', ignoreSingleCharDefinitions);
  putSwitch(out, 'z', ignoreUncapitalisedDefinitions);
  return out;
}

int ControlPanel::save(const std::string& path) {
  if (clauseFormat.levelCount() == 0) return -1;
  const std::int16_t listings = errorsOnly == 1 ? 0 : 1;
  reportDefinitions = reportClauses = reportAnnexures = listings;
  // Replaced whole, so that a failed write (a full disk) never leaves a cut
  // control panel file in place of a good one; never over a device or a
  // folder, and through a link to the file it names.
  return platform::replaceFile(path, encode()) ? 1 : 0;
}

}  // namespace qiv::shared
