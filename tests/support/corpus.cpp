// Finding the corpus folder and deciding what a test does without it.
#include "tests/support/corpus.h"

#include <cstdlib>
#include <filesystem>

namespace qiv::test {

namespace {

bool ciSet(const char* value) {
  if (value == nullptr) return false;
  const std::string_view v(value);
  if (v == "1") return true;
  if (v.size() != 4) return false;
  // The length is known to be 4 here, so both indexes stay in range. Only A to Z are folded,
  // whatever the locale: "True" becomes "true" and counts as set.
  for (std::size_t i = 0; i < 4; ++i) {
    const char c = v[i] >= 'A' && v[i] <= 'Z' ? static_cast<char>(v[i] - 'A' + 'a') : v[i];
    if (c != "true"[i]) return false;
  }
  return true;
}

}  // namespace

std::string corpusPath(std::string_view name) {
  std::string path = QIV_CORPUS_DIR;
  if (!name.empty()) path += "/" + std::string(name);
  return path;
}

CorpusVerdict corpusVerdict(bool folderExists, const char* ciValue) {
  if (folderExists) return CorpusVerdict::Run;
  return ciSet(ciValue) ? CorpusVerdict::Fail : CorpusVerdict::Skip;
}

CorpusCheck checkCorpus(std::string_view name) {
  CorpusCheck check;
  const std::string path = corpusPath(name);
  std::error_code error;
  // With the error code argument, exists returns false on a filesystem error instead of throwing,
  // so a folder that cannot be examined counts as missing.
  const bool exists = std::filesystem::exists(path, error);
  check.verdict = corpusVerdict(exists, std::getenv("CI"));
  // For Run neither branch applies and the message stays empty.
  if (check.verdict == CorpusVerdict::Skip) {
    check.message = "no corpus folder " + path + " (a fresh clone has none; CI requires it)";
  } else if (check.verdict == CorpusVerdict::Fail) {
    check.message = "no corpus folder " + path + ", and CI requires it";
  }
  return check;
}

}  // namespace qiv::test
