// The keys of the browser: BIOS key codes to commands, keys of the upper half
// of the PC character set included.
#include "browser/command_key.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "browser/pager.h"
#include "platform/keyboard.h"

namespace qiv::browser {
namespace {

namespace keys = platform::keys;

TEST(CommandKey, KeysChooseTheirCommands) {
  struct Case {
    std::uint16_t code;
    Command command;
  };
  const Case kCases[] = {
      {keys::kDown, Command::NextLine},
      {keys::printable('2'), Command::NextLine},
      {keys::kEnter, Command::NextLine},
      {0x240A, Command::NextLine},  // Ctrl-J
      {keys::kPageDown, Command::NextPage},
      {keys::printable('3'), Command::NextPage},
      {keys::printable(' '), Command::NextPage},
      {keys::kPageUp, Command::PageBack},
      {keys::printable('9'), Command::PageBack},
      {keys::kUp, Command::LineBack},
      {keys::printable('8'), Command::LineBack},
      {keys::kHome, Command::Start},
      {keys::printable('7'), Command::Start},
      {keys::kEnd, Command::Flash},
      {keys::printable('1'), Command::Flash},
      {keys::kEsc, Command::Quit},
      {keys::printable('q'), Command::Quit},
      {0x2D18, Command::Nothing},  // Ctrl-X
      {keys::printable('?'), Command::Help},
      {keys::printable('Q'), Command::Help},
      {keys::printable('a'), Command::Help},
      {keys::kF1, Command::Help},
      {keys::kLeft, Command::Help},
      {keys::kInsert, Command::Help},
      {0x2D00, Command::Help},  // Alt-X
      {keys::kBackspace, Command::Help},
      {keys::kTab, Command::Help},
      // Keys of the upper half whose low seven bits are a command's
      // character: each shows the help box like any other key.
      {0x00B2, Command::Help},  // 0x32 '2' below
      {0x00B3, Command::Help},  // '3'
      {0x00B1, Command::Help},  // '1'
      {0x00B9, Command::Help},  // '9'
      {0x008D, Command::Help},  // 13, Enter
      {0x008A, Command::Help},  // 10
      {0x009B, Command::Help},  // 27, Esc (the cent sign)
      {0x00F1, Command::Help},  // 'q' (plus-minus)
      {0x00A0, Command::Help},  // space (a-acute)
      {0x0098, Command::Help},  // 24, Ctrl-X
      {0x0082, Command::Help},  // e-acute
      {0x009C, Command::Help},  // pound sign
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.code);
    EXPECT_EQ(commandFor(commandCharacter(c.code)), c.command);
  }
}

TEST(CommandKey, OnlyCtrlCGivesTheCharacterThatEndsTheBrowser) {
  EXPECT_EQ(commandCharacter(keys::kCtrlC), kCtrlCCharacter);
  // a-circumflex is 0x83: its low seven bits are 3.
  EXPECT_NE(commandCharacter(0x0083), kCtrlCCharacter);
  EXPECT_NE(commandCharacter(0x2E00), kCtrlCCharacter);  // Alt-C
}

}  // namespace
}  // namespace qiv::browser
