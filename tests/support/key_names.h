// Test support: names of keys as screen scripts write them ("Enter", "C-Left",
// "F1", "a", "Space", "0x2D00") and their BIOS codes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qiv::test {

/// The BIOS code of a key name: a named key of platform::keys ("Enter", "Esc",
/// "Backspace", "Tab", "Up", "Down", "Left", "Right", "Home", "End", "PgUp",
/// "PgDn", "Ins", "Del", "C-Left", "C-Right", "C-Home", "C-End", "C-H", "C-C",
/// "F1", "Space"), one printable ASCII character as typed on a US keyboard, or
/// any code as "0x" and four hex digits. Nothing for anything else.
std::optional<std::uint16_t> keyFromName(std::string_view name);

/// The name of a BIOS code, as keyFromName reads it: the named key, the
/// printable character, or "0x" and four upper-case hex digits.
std::string keyName(std::uint16_t code);

/// The keys of a line of names separated by blanks, where a double-quoted
/// text stands for its characters typed one after the other ("\"" and "\\"
/// inside it are a quote and a backslash). Sets `error` and returns nothing
/// when a name is unknown or a quote is not closed.
std::optional<std::vector<std::uint16_t>> keysFromLine(std::string_view line, std::string& error);

}  // namespace qiv::test
