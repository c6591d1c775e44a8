// Key names for screen scripts, both ways, from one table of the named keys.
#include "tests/support/key_names.h"

#include <cstdio>

#include "platform/keyboard.h"

namespace qiv::test {

namespace {

namespace keys = platform::keys;

struct NamedKey {
  std::string_view name;
  std::uint16_t code;
};

constexpr NamedKey kNamedKeys[] = {
    {"Enter", keys::kEnter},
    {"Esc", keys::kEsc},
    {"Backspace", keys::kBackspace},
    {"Tab", keys::kTab},
    {"Up", keys::kUp},
    {"Down", keys::kDown},
    {"Left", keys::kLeft},
    {"Right", keys::kRight},
    {"Home", keys::kHome},
    {"End", keys::kEnd},
    {"PgUp", keys::kPageUp},
    {"PgDn", keys::kPageDown},
    {"Ins", keys::kInsert},
    {"Del", keys::kDelete},
    {"C-Left", keys::kCtrlLeft},
    {"C-Right", keys::kCtrlRight},
    {"C-Home", keys::kCtrlHome},
    {"C-End", keys::kCtrlEnd},
    {"C-H", keys::kCtrlH},
    {"C-C", keys::kCtrlC},
    {"F1", keys::kF1},
    {"Space", 0x3920},
};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::uint16_t> keyFromName(std::string_view name) {
  for (const NamedKey& key : kNamedKeys) {
    if (key.name == name) return key.code;
  }
  // A blank is left out because the table calls that key Space; every other printable ASCII
  // character names itself.
  if (name.size() == 1 && name[0] > ' ' && name[0] < 0x7F) return keys::printable(name[0]);
  // Exactly four digits follow the prefix, so the value fits 16 bits: 0x2D00 grows through 2, 45,
  // 720 and 11520.
  if (name.size() == 6 && name.substr(0, 2) == "0x") {
    unsigned code = 0;
    for (const char c : name.substr(2)) {
      const int digit = hexDigit(c);
      if (digit < 0) return std::nullopt;
      code = code * 16 + static_cast<unsigned>(digit);
    }
    return static_cast<std::uint16_t>(code);
  }
  return std::nullopt;
}

std::string keyName(std::uint16_t code) {
  for (const NamedKey& key : kNamedKeys) {
    if (key.code == code) return std::string(key.name);
  }
  const char c = static_cast<char>(code & 0xFF);
  // The low byte alone is not enough, it must lead back to the same code. 0x1E61 gives a, whose
  // own code is 0x1E61; 0x2D00 has low byte 0 and falls through to the hex form, which keyFromName
  // reads back.
  if (c > ' ' && c < 0x7F && keys::printable(c) == code) return std::string(1, c);
  // The prefix, four digits and the terminator take 7 of the 8 bytes.
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%04X", static_cast<unsigned>(code));
  return hex;
}

std::optional<std::vector<std::uint16_t>> keysFromLine(std::string_view line, std::string& error) {
  std::vector<std::uint16_t> result;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // A backslash takes the next character as it is, so a quoted text can hold a quote or a
        // backslash. As the last character of the line it stands for itself, and the text then
        // counts as not closed.
        if (c == '\\' && i < line.size()) c = line[i++];
        result.push_back(keys::printable(c));
      }
      if (!closed) {
        error = "a quoted text is not closed";
        return std::nullopt;
      }
      continue;
    }
    const std::size_t end = line.find_first_of(" \t", i);
    // When no blank follows, npos serves as the count and substr takes the rest of the line. A
    // quote inside a name does not end it: F1"a" is looked up as one name and refused.
    const std::string_view name = line.substr(i, end == std::string_view::npos ? end : end - i);
    const std::optional<std::uint16_t> code = keyFromName(name);
    if (!code) {
      error = "unknown key \"" + std::string(name) + "\"";
      return std::nullopt;
    }
    result.push_back(*code);
    i += name.size();
  }
  return result;
}

}  // namespace qiv::test
