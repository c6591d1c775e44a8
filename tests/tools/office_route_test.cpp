// The soffice route for .doc and .rtf with a runner that stands in for
// soffice: the argument vector, the private folder, and each way it fails.
#include "tools/modern/office_route.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace qiv::tools::modern {
namespace {

namespace fs = std::filesystem;

// Drives convertThroughOffice with lambda runners in place of a real soffice, so the checks need
// no LibreOffice. The first test's runner records its argument vector, reads the input file named
// last and writes a result below the folder argv[7] names; the assertions after the call compare
// the recorded vector and the returned bytes. The second test goes through a table of failing
// runners and compares the exact error text.
TEST(OfficeRoute, ConvertsInAPrivateFolderThatIsRemovedAfterwards) {
  std::vector<std::string> seen;
  std::string folderSeen;
  const ProgramRunner fake = [&](const std::vector<std::string>& argv, bool& notFound) {
    notFound = false;
    seen = argv;
    // The input has to be read inside the runner, because its folder is gone once
    // convertThroughOffice returns.
    std::ifstream in(argv.back(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, std::string("{\\rtf1 text}"));
    // argv[7] is the value that follows --outdir. Its parent is the private folder, which also
    // holds the profile and the input file.
    const std::string out = argv[7];
    folderSeen = fs::path(out).parent_path().string();
    // mkdtemp makes the folder for this user alone.
    EXPECT_EQ(fs::status(folderSeen).permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);
    fs::create_directories(out);
    std::ofstream(out + "/document.docx", std::ios::binary) << "PK-converted";
    return 0;
  };
  std::string docx, error;
  ASSERT_TRUE(convertThroughOffice("{\\rtf1 text}", "rtf", fake, docx, error)) << error;
  EXPECT_EQ(docx, "PK-converted");
  // An ASSERT, because the lines below index up to seen[8] and would read past the end of a
  // shorter vector.
  ASSERT_EQ(seen.size(), 9u);
  EXPECT_EQ(seen[0], "soffice");
  EXPECT_EQ(seen[1], "-env:UserInstallation=file://" + folderSeen + "/profile");
  EXPECT_EQ(
      std::vector<std::string>(seen.begin() + 2, seen.begin() + 7),
      (std::vector<std::string>{"--headless", "--norestore", "--convert-to", "docx", "--outdir"}));
  EXPECT_EQ(seen[8], folderSeen + "/document.rtf");
  // rfind with start position 0 can match only at the beginning, so a result of 0 means the name
  // starts with the prefix.
  EXPECT_EQ(fs::path(folderSeen).filename().string().rfind("qivdoc-", 0), 0u);
  EXPECT_FALSE(fs::exists(folderSeen));
}

TEST(OfficeRoute, FailuresSayWhy) {
  const struct {
    const char* name;
    ProgramRunner runner;
    const char* error;
  } kCases[] = {
      {"missing",
       [](const std::vector<std::string>&, bool& notFound) {
         notFound = true;
         return -1;
       },
       "converting a .doc document needs LibreOffice, and soffice was not found: install the "
       "package libreoffice-writer, or save the document as .docx"},
      {"failed", [](const std::vector<std::string>&, bool&) { return 77; },
       "soffice could not convert the document (exit status 77)"},
      {"wrote nothing", [](const std::vector<std::string>&, bool&) { return 0; },
       "soffice wrote no .docx for the document"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::string docx, error;
    EXPECT_FALSE(convertThroughOffice("\xD0\xCF\x11\xE0", "doc", c.runner, docx, error));
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(docx.empty());
  }
}

}  // namespace
}  // namespace qiv::tools::modern
