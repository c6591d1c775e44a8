// The progress window's first row: a document path of any length stays in its
// field, so the captions below it are never written over.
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

}  // namespace
}  // namespace qiv::driver
