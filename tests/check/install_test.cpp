// The installed tree as `cmake --install` (and so the Debian package) lays it
// out: manual pages compressed as Debian keeps them, one for every program,
// the copyright file and changelog, and `qiv check` run from the installed
// programs alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace qiv::test {
namespace {

namespace fs = std::filesystem;

// The whole of a gzip file as gzip reads it back.
std::string gunzip(const std::string& path) {
  const ProgramRun run = runProgram(QIV_GZIP, {"-dc", path}, ".");
  EXPECT_EQ(run.exitStatus, 0) << path << ": " << run.err;
  return run.out;
}

class Installed : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    prefix_ = std::make_unique<TempFolder>();
    const ProgramRun run = runProgram(
        QIV_CMAKE_COMMAND, {"--install", QIV_BUILD_DIR, "--prefix", prefix_->path()}, ".");
    installError_ = run.exitStatus == 0 ? "" : run.out + run.err;
  }
  static void TearDownTestSuite() { prefix_.reset(); }
  void SetUp() override { ASSERT_EQ(installError_, "") << "cmake --install failed"; }

  static std::string at(const std::string& relative) { return prefix_->file(relative); }

  // One installation for the suite, removed after it.
  static std::unique_ptr<TempFolder> prefix_;
  static std::string installError_;
};

std::unique_ptr<TempFolder> Installed::prefix_;
std::string Installed::installError_;

TEST_F(Installed, ManualPagesAreCompressedWithoutNameOrTimeAndKeepTheirText) {
  for (const char* page : {"qiv", "qivdoc", "qivwords"}) {
    SCOPED_TRACE(page);
    const std::string path = at(std::string("share/man/man1/") + page + ".1.gz");
    const std::string bytes = readFile(path);
    ASSERT_GE(bytes.size(), 10u);
    // The gzip header: magic, deflate, no file name flag, time stamp 0.
    EXPECT_EQ(bytes.substr(0, 3), "\x1f\x8b\x08");
    EXPECT_EQ(bytes[3] & 0x08, 0) << "the file name is stored";
    EXPECT_EQ(bytes.substr(4, 4), std::string(4, '\0')) << "a time stamp is stored";
    EXPECT_FALSE(fileExists(at(std::string("share/man/man1/") + page + ".1")));
    EXPECT_EQ(gunzip(path),
              readFile(std::string(QIV_SOURCE_DIR) + "/man/" + std::string(page) + ".1"));
  }
}

TEST_F(Installed, EveryProgramHasAManualPage) {
  std::vector<std::string> programs;
  for (const auto& entry : fs::directory_iterator(at("bin"))) {
    programs.push_back(entry.path().filename().string());
  }
  EXPECT_GE(programs.size(), 7u);
  for (const std::string& program : programs) {
    SCOPED_TRACE(program);
    const fs::path page = at("share/man/man1/" + program + ".1.gz");
    ASSERT_TRUE(fs::exists(page));
    if (fs::is_symlink(page)) {
      // The programs the launcher starts, and qivcheck, are described in qiv(1).
      EXPECT_EQ(fs::read_symlink(page), "qiv.1.gz");
    }
  }
  EXPECT_TRUE(fs::is_symlink(at("share/man/man1/qivcheck.1.gz")));
}

TEST_F(Installed, CopyrightAndChangelogForThisVersion) {
  EXPECT_NE(readFile(at("share/doc/qiv/copyright")).find("Copyright"), std::string::npos);
  const std::string changelog = gunzip(at("share/doc/qiv/changelog.gz"));
  EXPECT_EQ(changelog.rfind("qiv (" QIV_PROJECT_VERSION ") ", 0), 0u) << changelog;
  EXPECT_NE(changelog.find("\n -- "), std::string::npos) << changelog;
}

TEST_F(Installed, CheckRunsFromTheInstalledProgramsOnTheSamples) {
  // A folder of the installed samples, and a PATH without the build: the
  // launcher finds qivcheck and qivcheck finds qivdoc in their own folder.
  TempFolder work;
  for (const auto& entry : fs::directory_iterator(at("share/doc/qiv/examples"))) {
    fs::copy_file(entry.path(), work.file(entry.path().filename().string()));
  }
  const ProgramRun run =
      runProgram(at("bin/qiv"),
                 {"check", "--settings", "supply-agreement.pam", "--join", "supply-agreement.txt"},
                 work.path());
  EXPECT_EQ(run.exitStatus, 1) << run.err;
  EXPECT_EQ(run.out,
            "supply-agreement.txt: 1 error (1 missing clause), 2 notes (1 omitted clause, 1 "
            "duplicate clause); report supply-agreement.lst\n");
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(fileExists(work.file("supply-agreement.lst")));
}

}  // namespace
}  // namespace qiv::test
