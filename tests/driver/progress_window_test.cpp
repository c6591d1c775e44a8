// The progress window's first row: a document path of any length stays in its
// field, so the captions below it are never written over; fields held back
// until a frame is due end up as if written at once, and so do a range's
// clauses shown through one call.
#include "backend/driver/progress_window.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/screen.h"

namespace qiv::driver {
namespace {

// Screen rows and columns of the window (columns 22 to 58, rows 12 to 19).
constexpr int kLeft = 22, kTop = 12, kWidth = 37;

std::string windowRow(const platform::Screen& screen, int row) {
  return screen.textAt(kLeft, kTop + row - 1, kWidth);
}

// `text` followed by blanks to the window's width.
std::string padded(std::string_view text) {
  std::string row(text);
  row.resize(kWidth, ' ');
  return row;
}

TEST(ProgressWindow, DocumentPathStaysInItsField) {
  struct Case {
    const char* what;
    std::string_view path;
    std::string_view shown;  // from column 9 of the first row
  };
  constexpr Case kCases[] = {
      {"a short path, whole", "LEASE.DOC", "LEASE.DOC"},
      {"29 characters fill the field exactly", "/srv/deeds/2024/lease-one.doc",
       "/srv/deeds/2024/lease-one.doc"},
      {"30 characters: the end, after the mark", "/srv/deeds/2024/lease-four.doc",
       ".../deeds/2024/lease-four.doc"},
      {"a long path keeps its file name",
       "/home/drafter/clients/harbour-bakeries/supply/2026/SUPPLY-AGREEMENT.DOC",
       ".../2026/SUPPLY-AGREEMENT.DOC"},
      {"line ends and bells do not move the cursor", "a\nb\rc\bd\ae.doc", "a?b?c?d?e.doc"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    platform::Screen screen;
    ProgressWindow window(screen, [] { return 1234; });
    window.draw(c.path);
    EXPECT_EQ(windowRow(screen, 1), padded("File :  " + std::string(c.shown)));
    EXPECT_EQ(windowRow(screen, 2), padded("Referent : "));
    EXPECT_EQ(windowRow(screen, 3), padded(""));
    EXPECT_EQ(windowRow(screen, 4), padded("Reference : "));
    EXPECT_EQ(windowRow(screen, 6), padded("(First Pass)"));
    EXPECT_EQ(windowRow(screen, 8), padded("Memory available : "));
    EXPECT_EQ(screen.bellCount(), 0);
  }
}

// The whole window, row by row, with the cursor.
std::string picture(const platform::Screen& screen) {
  std::string all;
  for (int row = 1; row <= 8; ++row) all += windowRow(screen, row) + "|\n";
  return all + "cursor " + std::to_string(screen.cursorColumn()) + "," +
         std::to_string(screen.cursorRow());
}

// A held window and one that writes every update show the same window after
// each step that draws something else or settles; between them only the
// cursor of the held one is known to be right.
TEST(ProgressWindow, HeldFieldsShowTheSameAsFieldsWrittenAtOnce) {
  platform::Screen eagerScreen, heldScreen;
  ProgressWindow eager(eagerScreen, [] { return 1234; });
  ProgressWindow held(
      heldScreen, [] { return 1234; }, true);
  struct Step {
    const char* what;
    void (*act)(ProgressWindow&);
    bool drawsElse;  // writes into the model besides the held fields
  };
  constexpr Step kSteps[] = {
      {"draw", [](ProgressWindow& w) { w.draw("LEASE.DOC"); }, true},
      {"referent", [](ProgressWindow& w) { w.showReferent("4.2.", 1); }, false},
      {"reference", [](ProgressWindow& w) { w.showReference("3.1."); }, false},
      {"free memory", [](ProgressWindow& w) { w.showFreeMemory(); }, true},
      {"referent in part 2", [](ProgressWindow& w) { w.showReferent("7.", 2); }, false},
      {"a reference too long for its field",
       [](ProgressWindow& w) { w.showReference("12.3(a)(iv)(B)(II) and more text than fits"); },
       false},
      {"referent again", [](ProgressWindow& w) { w.showReferent("9.1.", 1); }, false},
      {"caption", [](ProgressWindow& w) { w.showCaption("(Second Pass)"); }, true},
      {"reference then referent",
       [](ProgressWindow& w) {
         w.showReference("5.");
         w.showReferent("6.", 1);
       },
       false},
      {"settle", [](ProgressWindow& w) { w.settle(); }, true},
      {"referent", [](ProgressWindow& w) { w.showReferent("8.", 1); }, false},
      {"row cleared", [](ProgressWindow& w) { w.clearRow(6); }, true},
      {"reference", [](ProgressWindow& w) { w.showReference("2."); }, false},
      {"closed", [](ProgressWindow& w) { w.close(); }, true},
  };
  for (const Step& step : kSteps) {
    SCOPED_TRACE(step.what);
    step.act(eager);
    step.act(held);
    EXPECT_EQ(heldScreen.cursorColumn(), eagerScreen.cursorColumn());
    EXPECT_EQ(heldScreen.cursorRow(), eagerScreen.cursorRow());
    if (step.drawsElse) {
      EXPECT_EQ(picture(heldScreen), picture(eagerScreen));
    }
  }
}

// An update equal to what its field holds changes nothing, not even the
// cursor; any other rewrites the field and leaves the cursor on the row below
// it. Texts too long to show are told apart too: two of one length that
// differ in their last byte are different updates.
TEST(ProgressWindow, OnlyAnUpdateThatDiffersMovesTheCursor) {
  const std::string longA(40, 'a');
  const std::string longB = std::string(39, 'a') + "b";
  struct Step {
    const char* what;
    bool reference;  // else the referent
    std::string_view text;
    int part;
    int cursorRow;      // after the step
    const char* shown;  // the field's row after the step, from column 16
  };
  const Step kSteps[] = {
      {"a first reference", true, "3.1.", 1, 5, "3.1."},
      {"a first referent", false, "4.", 1, 3, "4."},
      {"the same reference", true, "3.1.", 1, 3, "3.1."},
      {"another reference of the same length", true, "3.2.", 1, 5, "3.2."},
      {"the same referent", false, "4.", 1, 5, "4."},
      {"the same referent in another part", false, "4.", 2, 3, "4.@2"},
      {"a reference too long to show", true, longA, 1, 5, ""},
      {"another referent", false, "5.", 1, 3, "5."},
      {"another too long, differing in its last byte", true, longB, 1, 5, ""},
      {"another referent again", false, "6.", 1, 3, "6."},
      {"the same long reference", true, longB, 1, 3, ""},
      {"a short one after the long one", true, "7.", 1, 5, "7."},
      {"the long one's prefix as referent", false, std::string_view(longB).substr(0, 20), 1, 3,
       "aaaaaaaaaaaaaaaaaaaa"},
  };
  for (const bool hold : {false, true}) {
    SCOPED_TRACE(hold ? "held" : "written at once");
    platform::Screen screen;
    ProgressWindow window(
        screen, [] { return 1234; }, hold);
    window.draw("LEASE.DOC");
    for (const Step& step : kSteps) {
      SCOPED_TRACE(step.what);
      if (step.reference) {
        window.showReference(step.text);
      } else {
        window.showReferent(step.text, step.part);
      }
      EXPECT_EQ(screen.cursorColumn(), 1);
      EXPECT_EQ(screen.cursorRow(), step.cursorRow);
      window.settle();
      const int row = step.reference ? 4 : 2;
      EXPECT_EQ(windowRow(screen, row),
                padded(std::string(step.reference ? "Reference : " : "Referent : ")
                           .append(step.reference ? 3 : 4, ' ')
                           .append(step.shown)));
      EXPECT_EQ(screen.cursorRow(), step.cursorRow) << "settling moves no cursor";
    }
  }
}

// A range's clauses shown through the one call end up as the separate calls
// leave the window: the referent is written for a range's first clause, and
// again for a later one when a drawing operation in between made the window
// forget its fields.
TEST(ProgressWindow, CoveredClausesShowTheSameAsTheSeparateCalls) {
  struct Step {
    const char* what;
    bool redraw;  // the window drawn afresh before the clause
    int memoryAsks;
    bool sameReferent;
    const char* referent;
    int part;
    const char* reference;
  };
  constexpr Step kSteps[] = {
      {"a range's first clause", false, 2, false, "9.", 2, "4.1."},
      {"its second", false, 2, true, "9.", 2, "4.2."},
      {"its third, the window drawn afresh", true, 2, true, "9.", 2, "4.2.a."},
      {"its fourth", false, 2, true, "9.", 2, "4.3."},
      {"another range, not recorded", false, 1, false, "10.", 1, "5."},
      {"its second clause, of the same text length", false, 1, true, "10.", 1, "6."},
  };
  for (const bool hold : {false, true}) {
    SCOPED_TRACE(hold ? "held" : "written at once");
    platform::Screen oneScreen, separateScreen;
    ProgressWindow one(
        oneScreen, [] { return 1234; }, hold);
    ProgressWindow separate(
        separateScreen, [] { return 1234; }, hold);
    one.draw("LEASE.DOC");
    separate.draw("LEASE.DOC");
    for (const Step& step : kSteps) {
      SCOPED_TRACE(step.what);
      if (step.redraw) {
        one.draw("LEASE.DOC");
        separate.draw("LEASE.DOC");
      }
      one.showCoveredClause(step.memoryAsks, step.sameReferent, step.referent, step.part,
                            step.reference);
      for (int i = 0; i < step.memoryAsks; ++i) separate.showFreeMemory();
      separate.showReferent(step.referent, step.part);
      separate.showReference(step.reference);
      EXPECT_EQ(oneScreen.cursorColumn(), separateScreen.cursorColumn());
      EXPECT_EQ(oneScreen.cursorRow(), separateScreen.cursorRow());
      one.settle();
      separate.settle();
      EXPECT_EQ(picture(oneScreen), picture(separateScreen));
      std::string referent = std::string("Referent :     ").append(step.referent);
      if (step.part > 1) referent.append("@").append(std::to_string(step.part));
      EXPECT_EQ(windowRow(oneScreen, 2), padded(referent));
      EXPECT_EQ(windowRow(oneScreen, 4),
                padded(std::string("Reference :    ").append(step.reference)));
    }
  }
}

}  // namespace
}  // namespace qiv::driver
