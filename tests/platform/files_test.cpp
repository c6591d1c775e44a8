// The file service: what opens for reading and what is refused without a wait,
// same-file identity, whole-file replacement and its failures, removal.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace qiv::platform {
namespace {

using test::fileExists;
using test::readFile;
using test::TempFolder;
using test::writeFile;

// Everything in the folder, by name, to show that no temporary file is left.
std::vector<std::string> folderNames(const TempFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration comes in no fixed order, so the names are sorted before they are compared
  // with the alphabetical lists in the tests.
  std::sort(names.begin(), names.end());
  return names;
}

// Reads from the current position to the end, so a caller who wants the whole file again must seek
// back to 0 first.
std::string readAll(ReadableFile& file) {
  std::string text;
  unsigned char buffer[3];  // small, so that a file takes several reads
  for (;;) {
    const std::ptrdiff_t n = file.read(buffer, sizeof buffer);
    // End of file (0) and a failed read (negative) both end the loop, so a failure shows up only
    // as a text shorter than the one expected.
    if (n <= 0) break;
    text.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
  }
  return text;
}

// A folder holding one of every kind of name the programs may be given.
class FileKindsTest : public ::testing::Test {
 protected:
  // Runs afresh before each test of the fixture, so a test may replace or remove these entries
  // without touching the next one. An ASSERT that fails here keeps the test body from running on
  // half a folder.
  void SetUp() override {
    writeFile(folder.file("plain.doc"), "contract text");
    writeFile(folder.file("empty.doc"), "");
    ASSERT_EQ(::mkdir(folder.file("folder").c_str(), 0755), 0);
    ASSERT_EQ(::mkfifo(folder.file("fifo").c_str(), 0644), 0);
    // Link targets are relative, so they resolve against the folder holding the link and not the
    // working directory of the test.
    ASSERT_EQ(::symlink("plain.doc", folder.file("link-to-file").c_str()), 0);
    ASSERT_EQ(::symlink("folder", folder.file("link-to-folder").c_str()), 0);
    ASSERT_EQ(::symlink("fifo", folder.file("link-to-fifo").c_str()), 0);
    // The name "nothing" is not created, which leaves a link that exists itself but leads nowhere.
    ASSERT_EQ(::symlink("nothing", folder.file("dangling").c_str()), 0);
  }
  TempFolder folder;
};

// Each name goes through both open() and isReadableRegularFile(), which must give the same answer.
// Links count as what they lead to: link-to-file opens, link-to-fifo does not.
TEST_F(FileKindsTest, OnlyRegularFilesOpenAndNothingWaits) {
  struct Case {
    const char* name;  // inside the folder, or an absolute path
    bool opens;
    const char* bytes;
  };
  constexpr Case kCases[] = {
      {"plain.doc", true, "contract text"},
      {"empty.doc", true, ""},
      {"link-to-file", true, "contract text"},
      {"missing.doc", false, ""},
      {"folder", false, ""},
      // A FIFO with no writer: an open that waited would hang this test.
      {"fifo", false, ""},
      {"link-to-fifo", false, ""},
      {"link-to-folder", false, ""},
      {"dangling", false, ""},
      {"/dev/null", false, ""},
      {"/dev/zero", false, ""},
      {"", false, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string path = c.name[0] == '/' ? c.name : folder.file(c.name);
    // The empty name is passed on as it stands. Joined to the folder it would become a path to the
    // folder, and the last row would test something else.
    const std::string name = c.name[0] == '\0' ? "" : path;
    ReadableFile file = ReadableFile::open(name);
    EXPECT_EQ(file.isOpen(), c.opens);
    EXPECT_EQ(isReadableRegularFile(name), c.opens);
    if (c.opens) {
      EXPECT_EQ(readAll(file), c.bytes);
    } else {
      // A refused file is still an object that can be asked. Its read gives -1 and not 0, so it
      // can be told from an empty file at its end, and it has neither stamp nor identity.
      unsigned char byte = 0;
      EXPECT_EQ(file.read(&byte, 1), -1);
      EXPECT_FALSE(file.stamp());
      EXPECT_FALSE(file.identity());
    }
  }
}

TEST_F(FileKindsTest, AFileThisUserCannotReadIsRefused) {
  // Permission bits do not stop the superuser from reading, so as root the file would open and the
  // test would fail for no fault of the code.
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
  const std::string path = folder.file("locked.doc");
  writeFile(path, "secret");
  // Mode 0200 lets the owner write but not read, so the refusal comes from the missing read bit
  // and not from the kind of file.
  ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
  EXPECT_FALSE(ReadableFile::open(path).isOpen());
  EXPECT_FALSE(isReadableRegularFile(path));
}

TEST(ReadableFileTest, SeeksStampsAndMovesWithItsDescriptor) {
  TempFolder folder;
  const std::string path = folder.file("a.doc");
  writeFile(path, "0123456789");
  ReadableFile file = ReadableFile::open(path);
  ASSERT_TRUE(file.isOpen());
  // Ten bytes with the position at 7 leave "789". That read ends at the end of the file, hence the
  // seek back to 0 before the whole text is read.
  ASSERT_TRUE(file.seek(7));
  EXPECT_EQ(readAll(file), "789");
  ASSERT_TRUE(file.seek(0));
  EXPECT_EQ(readAll(file), "0123456789");

  const auto before = file.stamp();
  ASSERT_TRUE(before);
  EXPECT_EQ(before->size, 10u);
  writeFile(path, "01234567890123");  // the same file, written in place
  // The stamp is asked of the file already open, without reopening it, and must show the new
  // length: 10 bytes before, 14 after. As the sizes differ, the stamps differ even if both writes
  // fall in one tick of the clock.
  const auto after = file.stamp();
  ASSERT_TRUE(after);
  EXPECT_EQ(after->size, 14u);
  EXPECT_NE(*before, *after);

  EXPECT_EQ(file.identity(), fileIdentity(path));

  // The open file goes with a move and is closed once.
  ReadableFile moved = std::move(file);
  EXPECT_FALSE(file.isOpen());
  ASSERT_TRUE(moved.isOpen());
  // Position 12 of the 14 bytes "01234567890123" leaves "23", so the moved object reads the text
  // written after the file was opened.
  ASSERT_TRUE(moved.seek(12));
  EXPECT_EQ(readAll(moved), "23");
  moved.close();
  EXPECT_FALSE(moved.isOpen());
  EXPECT_FALSE(moved.seek(0));
}

// Both a.doc and b.doc hold the same bytes, so a comparison by content would wrongly call them one
// file. A name that leads to no file is not the same as anything, not even itself.
TEST(SameFileTest, NamesOfOneFileAgreeAndOthersDoNot) {
  TempFolder folder;
  writeFile(folder.file("a.doc"), "same bytes");
  writeFile(folder.file("b.doc"), "same bytes");
  ASSERT_EQ(::link(folder.file("a.doc").c_str(), folder.file("hard.doc").c_str()), 0);
  ASSERT_EQ(::symlink("a.doc", folder.file("soft.doc").c_str()), 0);
  // The folder must exist for the row "sub/../a.doc", because the system walks through sub before
  // it steps back out.
  ASSERT_EQ(::mkdir(folder.file("sub").c_str(), 0755), 0);
  struct Case {
    const char* first;
    const char* second;
    bool same;
  };
  constexpr Case kCases[] = {
      {"a.doc", "a.doc", true},
      {"a.doc", "hard.doc", true},
      {"a.doc", "soft.doc", true},
      {"a.doc", "sub/../a.doc", true},
      {"a.doc", "b.doc", false},
      {"a.doc", "missing.doc", false},
      {"missing.doc", "missing.doc", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.first) + " / " + c.second);
    EXPECT_EQ(sameFile(folder.file(c.first), folder.file(c.second)), c.same);
  }
  EXPECT_FALSE(fileIdentity(folder.file("missing.doc")));
}

// The rows run in order on one folder, so later rows and the closing checks see what earlier rows
// wrote. By the time link-to-file is replaced, plain.doc has been replaced already.
TEST_F(FileKindsTest, ReplaceWritesRegularFilesAndThroughLinksOnly) {
  struct Case {
    const char* name;
    bool replaced;
  };
  constexpr Case kCases[] = {
      {"plain.doc", true},     {"new.doc", true},   {"link-to-file", true},
      {"folder", false},       {"fifo", false},     {"link-to-folder", false},
      {"link-to-fifo", false}, {"dangling", false}, {"no-such-folder/x.doc", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.file(c.name);
    EXPECT_EQ(replaceFile(path, "new settings\n"), c.replaced);
    if (c.replaced) {
      EXPECT_EQ(readFile(path), "new settings\n");
    }
  }
  // What was refused is as it was; a link stays a link to the file it named.
  struct stat st {};
  // lstat looks at the entry itself. stat would follow a link and report its target, so it could
  // not show that the link is still a link.
  ASSERT_EQ(::lstat(folder.file("folder").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  ASSERT_EQ(::lstat(folder.file("fifo").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  ASSERT_EQ(::lstat(folder.file("link-to-file").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(::lstat(folder.file("dangling").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  // Writing through the dangling link would have created its target, so the target must still be
  // absent.
  EXPECT_FALSE(fileExists(folder.file("nothing")));
  // The eight entries of SetUp and new.doc make nine. Any further name would be a temporary file
  // left behind by a replacement, whether done or refused.
  EXPECT_EQ(folderNames(folder),
            (std::vector<std::string>{"dangling", "empty.doc", "fifo", "folder", "link-to-fifo",
                                      "link-to-file", "link-to-folder", "new.doc", "plain.doc"}));
}

TEST(ReplaceFileTest, AReplacedFileKeepsItsPermissionsAndIdentityChanges) {
  TempFolder folder;
  const std::string path = folder.file("panel.pam");
  writeFile(path, "old");
  // Mode 0604 is an unlikely result of a usual umask (022 gives 0644), so finding it afterwards
  // means it was carried over from the old file.
  ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
  // Taken before the replacement for the check below. The old and new files exist side by side
  // until the rename, so they cannot share an identity.
  const auto before = fileIdentity(path);
  // The length is given because a plain literal would end at the NUL; the byte after it must reach
  // the file too.
  ASSERT_TRUE(replaceFile(path, std::string("a\0b", 3)));
  EXPECT_EQ(readFile(path), std::string("a\0b", 3));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask drops the file type from st_mode and keeps the permission bits with set-user,
  // set-group and sticky.
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  // A new file was renamed over the old one, not the old one cut and rewritten.
  EXPECT_NE(fileIdentity(path), before);
  // Empty contents are a valid replacement and leave an empty file, not a refusal.
  ASSERT_TRUE(replaceFile(path, ""));
  EXPECT_EQ(readFile(path), "");
}

TEST(ReplaceFileTest, TheSuperuserKeepsTheOwnerOfAReplacedFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file to another user";
  TempFolder folder;
  const std::string path = folder.file("panel.pam");
  writeFile(path, "old");
  // Gives the old file to another user and group. A new file made by root would belong to root
  // unless the owner were carried over.
  ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
  ASSERT_TRUE(replaceFile(path, "new"));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
}

// A write that fails part way (here the file size limit, as a full disk would)
// leaves the old file whole and no temporary file beside it.
TEST(ReplaceFileTest, AFailedWriteLeavesTheOldFileWhole) {
  TempFolder folder;
  const std::string path = folder.file("panel.pam");
  writeFile(path, "old settings");
  // The size limit and the ignored signal belong to a process, so they are set in a child and the
  // test program itself keeps writing freely.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // Four bytes are allowed and the text has 35, so writing must fail part way. With SIGXFSZ
    // ignored the write returns an error; otherwise the signal would end the child before
    // replaceFile could clean up. The child leaves through _exit so that it runs no destructors or
    // test code of the parent, and 3 stands for a refused replacement.
    const rlimit limit{4, 4};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::_exit(replaceFile(path, "new settings, longer than the limit") ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Checked first, since an exit status has a meaning only if the child ended by itself and not by
  // a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  EXPECT_EQ(readFile(path), "old settings");
  EXPECT_EQ(folderNames(folder), std::vector<std::string>{"panel.pam"});
}

// The result tells whether the name is gone afterwards, not whether something was removed, so
// missing.doc counts as a success. The folder is refused although it is empty.
TEST_F(FileKindsTest, RemoveTakesFilesAndLinksButNeverFolders) {
  struct Case {
    const char* name;
    bool result;
    bool gone;
  };
  constexpr Case kCases[] = {
      {"plain.doc", true, true}, {"link-to-folder", true, true}, {"dangling", true, true},
      {"fifo", true, true},      {"missing.doc", true, true},    {"folder", false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(removeFile(folder.file(c.name)), c.result);
    EXPECT_EQ(fileExists(folder.file(c.name)), !c.gone);
  }
  // Removing a link left the folder it named.
  EXPECT_TRUE(fileExists(folder.file("folder")));
}

}  // namespace
}  // namespace qiv::platform
