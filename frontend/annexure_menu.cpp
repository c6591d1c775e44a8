// The annexures screen: shows both annexure words and asks for one of them.
#include "frontend/annexure_menu.h"

#include <string>
#include <string_view>

#include "frontend/prompts.h"

namespace qiv::frontend {

namespace {

constexpr int kNameAnswerLength = 29;

void writeName(platform::Screen& screen, std::string_view opening, std::string_view name) {
  if (name.empty()) {
    writeGlyphsCut(screen, "(currently unused)");
    return;
  }
  writeGlyphsCut(screen, std::string(opening) + std::string(name) + "')");
}

void askName(platform::Console& console, std::string_view question, shared::FixedText<30>& name) {
  AnswerBuffer answer(kNameAnswerLength, name.str());
  askQuestion(console, question, answer);
  if (isBlank(answer.text)) {
    name.clear();
    return;
  }
  // The settings file holds the name as one word, which its reader ends at
  // the first blank after it: anything typed beyond that blank would be lost
  // to the run, or read as further settings ("A $s1"). The name ends there,
  // so the menu shows what the run will use.
  const std::size_t word = answer.text.find_first_not_of(' ');
  name = std::string_view(answer.text).substr(0, answer.text.find(' ', word));
}

}  // namespace

bool annexureMenu(platform::Console& console, shared::ControlPanel& panel) {
  platform::Screen& screen = console.screen;
  screen.writeAt(28, 10, "-ANNEXURES-");
  screen.writeAt(kMenuColumn, 12, "1.  Specify First Annexure Name. ");
  writeName(screen, "(currently '", panel.annexureName1.view());
  screen.writeAt(kMenuColumn, 13, "2.  Specify Second Annexure Name. ");
  writeName(screen, "(Currently '", panel.annexureName2.view());

  switch (menuChoice(console, 10, 15, '1', '2',
                     "Press 'Esc' or 'q' to return to the Drafting Style Menu")) {
    case '1':
      askName(console, "Type the name you use for annexures", panel.annexureName1);
      return true;
    case '2':
      askName(console, "Type the name you use for your second type of annexure",
              panel.annexureName2);
      return true;
    default:
      return false;
  }
}

}  // namespace qiv::frontend
