// Where each document's report goes, and the documents refused before any run.
#include "tools/check/check_plan.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "tools/document_maker.h"

namespace qiv::check {
namespace {

TEST(CheckPlan, ReportIsTheFileNameWithoutItsExtension) {
  struct Case {
    const char* document;
    const char* report;
  };
  constexpr Case kCases[] = {
      {"contract.doc", "contract.lst"}, {"dir/Lease.2024.docx", "Lease.2024.lst"},
      {"dir.x/README", "README.lst"},   {".hidden", ".hidden.lst"},
      {"a/b/plain.txt", "plain.lst"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.document);
    EXPECT_EQ(reportFileName(c.document), c.report);
  }
}

class CheckPlanFolder : public testing::Test {
 protected:
  void SetUp() override {
    const auto doc =
        tools::makeDocument("1. Words.\n", tools::DocumentKind::Win2, tools::ParagraphMark::Cr);
    ASSERT_TRUE(doc.ok());
    std::filesystem::create_directories(folder_.file("sub"));
    test::writeFile(folder_.file("a.doc"), doc.bytes);
    test::writeFile(folder_.file("sub/a.txt"), "1. Words.\n");
    test::writeFile(folder_.file("b.txt"), "1. Words.\n");
    test::writeFile(folder_.file("b.lst"), "notes kept by hand\r\n");
    test::writeFile(folder_.file("old.txt"), "1. Words.\n");
    test::writeFile(folder_.file("old.lst"), "\r\nQiv, 2.2 MSW\r\nan earlier report\r\n");
    test::writeFile(folder_.file("empty.txt"), "1. Words.\n");
    test::writeFile(folder_.file("empty.lst"), "");
    test::writeFile(folder_.file("odd.doc"), "not a word-processor file\n");
    test::writeFile(folder_.file("later.doc"),
                    std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 and more", 17));
    test::writeFile(folder_.file("text.rtf.doc"), "{\\rtf1 words}");
  }
  std::string f(const char* name) const { return folder_.file(name); }
  test::TempFolder folder_;
};

TEST_F(CheckPlanFolder, ReportsGoBesideTheirDocumentsOrIntoOut) {
  const auto beside = planDocuments({f("a.doc"), f("sub/a.txt"), f("old.txt"), f("empty.txt")}, "");
  ASSERT_EQ(beside.size(), 4u);
  EXPECT_EQ(beside[0].report, f("a.lst"));
  EXPECT_EQ(beside[1].report, f("sub/a.lst"));
  for (const PlannedDocument& p : beside) {
    SCOPED_TRACE(p.document);
    // An earlier report and an empty file are replaced.
    EXPECT_EQ(p.refusal, "");
  }
  EXPECT_FALSE(beside[0].convert);
  EXPECT_TRUE(beside[1].convert);

  const auto out = planDocuments({f("a.doc")}, f("reports"));
  EXPECT_EQ(out[0].report, f("reports") + "/a.lst");
}

TEST_F(CheckPlanFolder, RefusesWhatWouldLoseAFileOrCollide) {
  // In --out both a.doc and sub/a.txt would write a.lst: the first keeps it.
  const auto collide = planDocuments({f("a.doc"), f("sub/a.txt"), f("a.doc")}, f("out"));
  EXPECT_EQ(collide[0].refusal, "");
  EXPECT_EQ(collide[1].refusal, "its report " + f("out") + "/a.lst is the report of " + f("a.doc") +
                                    " already; not checked (give --out another folder, or "
                                    "rename one)");
  EXPECT_NE(collide[2].refusal, "");

  const auto kept = planDocuments({f("b.txt")}, "");
  EXPECT_EQ(kept[0].refusal, f("b.lst") + " exists and is not a Qiv report; it is left as it is");

  // Reports that are a folder or a FIFO are never opened.
  std::filesystem::create_directories(f("dir.lst"));
  test::writeFile(f("dir.txt"), "1. Words.\n");
  ASSERT_EQ(::mkfifo(f("pipe.lst").c_str(), 0600), 0);
  test::writeFile(f("pipe.txt"), "1. Words.\n");
  const auto special = planDocuments({f("dir.txt"), f("pipe.txt")}, "");
  EXPECT_EQ(special[0].refusal, "its report " + f("dir.lst") + " is not a regular file");
  EXPECT_EQ(special[1].refusal, "its report " + f("pipe.lst") + " is not a regular file");

  // A folder, and a document named as its own report would be.
  const auto odd = planDocuments({f("sub"), f("b.lst")}, "");
  EXPECT_EQ(odd[0].refusal, f("sub") + " is a folder, not a document");
  EXPECT_EQ(odd[1].refusal, "Output file has same name as Input");

  // A refused document claims no report: the next one with that name is checked.
  const auto after = planDocuments({f("sub"), f("sub/a.txt")}, f("out"));
  EXPECT_EQ(after[1].refusal, "");
}

TEST_F(CheckPlanFolder, TheBackEndReadsWordFilesAndNamesTheRest) {
  struct Case {
    const char* name;
    bool backEnd;
  };
  constexpr Case kCases[] = {
      {"a.doc", true},          // a recognised header
      {"odd.doc", true},        // refused by the back end in its own words
      {"later.doc", false},     // a later Word file: qivdoc's to convert
      {"text.rtf.doc", false},  // RTF under a .doc name
      {"b.txt", false},         // plain text: converted
      {"missing", true},        // named by the back end: "can't find ..."
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(backEndReads(f(c.name)), c.backEnd);
  }
  // A recognised header under another name is read as it is.
  std::filesystem::copy_file(f("a.doc"), f("word.txt"));
  EXPECT_TRUE(backEndReads(f("word.txt")));
}

}  // namespace
}  // namespace qiv::check
