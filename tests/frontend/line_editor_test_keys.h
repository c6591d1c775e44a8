// Test support: keys written as text, "ab<Left><Enter>", for the front end's
// editor and prompt tests.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace qiv::test {

/// Characters stand for their printable keys; a name in angle brackets for a
/// key by name (Enter, Esc, BS, Del, Ins, Left, Right, Up, Down, Home, End,
/// CLeft, CRight, CHome, CEnd, CtrlH, Tab, F1, AltX) or, as <xHH>, for a key
/// with scan code 0 and character HH. An unknown name throws.
inline std::vector<std::uint16_t> keysFrom(std::string_view script) {
  namespace keys = platform::keys;
  struct Named {
    std::string_view name;
    std::uint16_t code;
  };
  static constexpr Named kNames[] = {
      {"Enter", keys::kEnter},
      {"Esc", keys::kEsc},
      {"BS", keys::kBackspace},
      {"Del", keys::kDelete},
      {"Ins", keys::kInsert},
      {"Left", keys::kLeft},
      {"Right", keys::kRight},
      {"Up", keys::kUp},
      {"Down", keys::kDown},
      {"Home", keys::kHome},
      {"End", keys::kEnd},
      {"CLeft", keys::kCtrlLeft},
      {"CRight", keys::kCtrlRight},
      {"CHome", keys::kCtrlHome},
      {"CEnd", keys::kCtrlEnd},
      {"CtrlH", keys::kCtrlH},
      {"Tab", keys::kTab},
      {"F1", keys::kF1},
      {"AltX", 0x2D00},
  };
  std::vector<std::uint16_t> out;
  for (std::size_t i = 0; i < script.size(); ++i) {
    if (script[i] != '<') {
      out.push_back(keys::printable(script[i]));
      continue;
    }
    const std::size_t close = script.find('>', i);
    if (close == std::string_view::npos) throw std::invalid_argument("unclosed key name");
    const std::string_view name = script.substr(i + 1, close - i - 1);
    i = close;
    if (name.size() == 3 && name[0] == 'x') {
      out.push_back(
          static_cast<std::uint16_t>(std::stoi(std::string(name.substr(1)), nullptr, 16)));
      continue;
    }
    bool found = false;
    for (const Named& n : kNames) {
      if (n.name == name) {
        out.push_back(n.code);
        found = true;
        break;
      }
    }
    if (!found) throw std::invalid_argument("unknown key name: " + std::string(name));
  }
  return out;
}

}  // namespace qiv::test
