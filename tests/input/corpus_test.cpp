// Real documents that nobody here wrote: each opens, reads to the end in both
// passes, and gives the same words twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/input/input_test_util.h"
#include "tests/support/corpus.h"

namespace qiv::input::test {
namespace {

namespace fs = std::filesystem;

void readEveryFileIn(const std::string& name) {
  QIV_REQUIRE_CORPUS(name);
  const fs::path folder = qiv::test::corpusPath(name);
  int files = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const std::string path = entry.path().string();
    SCOPED_TRACE(path);
    ++files;
    TestReader r;
    r.reader.setTokenizerSettings(settingsFor(0, '[', '*'));
    const auto status = endStatus([&] {
      r.reader.open(path);
      const std::vector<Word> first = deliveredWords(r.reader);
      EXPECT_GT(first.size(), 10u);
      r.reader.restart();
      const std::vector<Word> second = deliveredWords(r.reader);
      EXPECT_TRUE(first == second) << "pass 2 gave other words";
      // The examined bytes, read independently, give the same words.
      const std::string text = examinedText(path);
      EXPECT_EQ(text.size(), std::min<std::uintmax_t>(r.reader.textEnd() - 1, fs::file_size(path)) -
                                 static_cast<std::uintmax_t>(r.reader.textStart()));
      EXPECT_TRUE(referenceWords(text, settingsFor(0, '[', '*')) == first);
    });
    EXPECT_FALSE(status.has_value()) << *status;
  }
  EXPECT_GT(files, 0);
}

TEST(Corpus, WordForDosAndWrite) { readEveryFileIn("worddos"); }
TEST(Corpus, WordForWindows) { readEveryFileIn("winword"); }

}  // namespace
}  // namespace qiv::input::test
