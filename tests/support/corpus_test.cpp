// The rule for a test that needs the corpus: run when it is there, skip when
// a developer's clone lacks it, fail when CI lacks it.
#include "tests/support/corpus.h"

#include <gtest/gtest.h>

namespace qiv::test {
namespace {

TEST(CorpusRule, AMissingFolderIsASkipOutsideCiAndAFailureUnderIt) {
  struct Case {
    bool exists;
    const char* ci;
    CorpusVerdict verdict;
  };
  constexpr Case kCases[] = {
      {true, nullptr, CorpusVerdict::Run},   {true, "true", CorpusVerdict::Run},
      {false, nullptr, CorpusVerdict::Skip}, {false, "", CorpusVerdict::Skip},
      {false, "false", CorpusVerdict::Skip}, {false, "0", CorpusVerdict::Skip},
      {false, "truth", CorpusVerdict::Skip}, {false, "true", CorpusVerdict::Fail},
      {false, "TRUE", CorpusVerdict::Fail},  {false, "True", CorpusVerdict::Fail},
      {false, "1", CorpusVerdict::Fail},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.exists ? "there" : "missing") +
                 ", CI=" + (c.ci != nullptr ? c.ci : "(unset)"));
    EXPECT_EQ(corpusVerdict(c.exists, c.ci), c.verdict);
  }
}

TEST(CorpusRule, TheMessageNamesTheMissingFolder) {
  const CorpusCheck check = checkCorpus("no-such-folder-in-the-corpus");
  ASSERT_NE(check.verdict, CorpusVerdict::Run);
  EXPECT_NE(check.message.find(corpusPath("no-such-folder-in-the-corpus")), std::string::npos)
      << check.message;
}

}  // namespace
}  // namespace qiv::test
