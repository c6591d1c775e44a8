// Test support: the folder of real documents beside the checkout, and the one
// rule for a test that needs it and does not find it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace qiv::test {

/// The corpus folder (../shared/corpus beside the source tree), or the file
/// or folder `name` inside it.
std::string corpusPath(std::string_view name = "");

/// What a test that needs the corpus does.
enum class CorpusVerdict {
  Run,   ///< the folder is there
  Skip,  ///< missing on a developer's machine: a fresh clone has no corpus
  Fail,  ///< missing under CI, where it is always provided
};

/// The verdict for a corpus folder that exists or not, given the value of
/// the environment variable CI (null when unset). CI counts as set when it
/// is "true" (any letter case) or "1", as CI services set it.
CorpusVerdict corpusVerdict(bool folderExists, const char* ciValue);

/// The verdict for the corpus folder `name` on this machine, and the text
/// that names the missing folder.
struct CorpusCheck {
  CorpusVerdict verdict = CorpusVerdict::Run;
  std::string message;
};
CorpusCheck checkCorpus(std::string_view name = "");

}  // namespace qiv::test

/// In a test body or a function returning void: goes on when the corpus
/// folder `name` exists; otherwise skips the test, or fails it under CI.
#define QIV_REQUIRE_CORPUS(name)                                                    \
  do {                                                                              \
    const ::qiv::test::CorpusCheck qivCorpusCheck = ::qiv::test::checkCorpus(name); \
    if (qivCorpusCheck.verdict == ::qiv::test::CorpusVerdict::Fail) {               \
      FAIL() << qivCorpusCheck.message;                                             \
    }                                                                               \
    if (qivCorpusCheck.verdict == ::qiv::test::CorpusVerdict::Skip) {               \
      GTEST_SKIP() << qivCorpusCheck.message;                                       \
    }                                                                               \
  } while (false)
