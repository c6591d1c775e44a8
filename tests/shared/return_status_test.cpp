// The ReturnStatusFile: bytes on disk, reading it back, the finishing routines.
#include "shared/return_status.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shared/run_ended.h"
#include "tests/support/temp_folder.h"

namespace qiv::shared {
namespace {

TEST(ReturnStatusFile, SuccessOnDiskAndReadBack) {
  test::TempFolder folder;
  const std::string path = folder.file(kReturnStatusFileName);
  ASSERT_TRUE(writeReturnStatusFile("CONTRACT.lst\nProcessing completed.\r\n", path));
  // Each \n is stored as \r\n, so a message that already ends in \r\n gets a second \r on disk.
  // Reading must drop them all, or the text would not equal the success message.
  EXPECT_EQ(test::readFile(path), "CONTRACT.lst\r\nProcessing completed.\r\r\n");
  const auto status = readReturnStatusFile(path);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->reportPath, "CONTRACT.lst");
  EXPECT_EQ(status->message, "Processing completed.");
  EXPECT_TRUE(status->success());
}

struct ReadCase {
  const char* name;
  std::string_view onDisk;
  const char* reportPath;
  const char* message;
  bool success;
};

// With a single line both fields get that line, and with an empty file both are empty, yet a
// status is still returned. Success needs the exact completion text: a trailing " x" is enough to
// lose it.
constexpr ReadCase kReadCases[] = {
    {"one line without end", "User termination.", "User termination.", "User termination.", false},
    {"one line with end", "can't creat Qiv listing file\r\r\n", "can't creat Qiv listing file",
     "can't creat Qiv listing file", false},
    {"success with extra text", "a.lst\r\nProcessing completed. x\r\r\n", "a.lst",
     "Processing completed. x", false},
    {"ctrl-z ends the text", "a.lst\r\nProcessing completed.\r\n\x1Ajunk", "a.lst",
     "Processing completed.", true},
    {"empty file", "", "", "", false},
};

TEST(ReturnStatusFile, ReadingLines) {
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case keeps one case from reading the file another left.
    test::TempFolder folder;
    const std::string path = folder.file(kReturnStatusFileName);
    test::writeFile(path, c.onDisk);
    const auto status = readReturnStatusFile(path);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->reportPath, c.reportPath);
    EXPECT_EQ(status->message, c.message);
    EXPECT_EQ(status->success(), c.success);
  }
}

TEST(ReturnStatusFile, LinesLongerThanTheBufferAreReadInPieces) {
  test::TempFolder folder;
  const std::string path = folder.file(kReturnStatusFileName);
  // A piece holds at most 199 characters, so the 250 split into 199, which become the report path,
  // and 51, which become the message although the file has only one line.
  test::writeFile(path, std::string(250, 'p') + "\r\n");
  const auto status = readReturnStatusFile(path);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->reportPath, std::string(199, 'p'));
  EXPECT_EQ(status->message, std::string(51, 'p'));
}

// Only a regular file is a status. A FIFO at the name, with nobody writing to
// it, would keep an open waiting for ever: it is no status, at once.
TEST(ReturnStatusFile, NoRegularFileMeansNothingToShow) {
  test::TempFolder folder;
  const std::string path = folder.file(kReturnStatusFileName);
  EXPECT_FALSE(readReturnStatusFile(path));
  ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
  EXPECT_FALSE(readReturnStatusFile(path));
  // mkfifo fails on a name that exists, so the directory has to go first.
  ASSERT_EQ(::rmdir(path.c_str()), 0);
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
  EXPECT_FALSE(readReturnStatusFile(path));
}

TEST(FinishStatus, BackEndEndsByThrowingItsStatus) {
  try {
    QivfinishStatus("Halted at user command.");
    // Reached only if the routine returns instead of ending the run by throwing.
    FAIL() << "returned";
  } catch (const RunEnded& ended) {
    EXPECT_EQ(ended.status(), "Halted at user command.");
  }
}

TEST(FinishStatus, NullMessagesAndUncreatableFile) {
  test::TempFolder folder;
  const std::string path = folder.file(kReturnStatusFileName);
  // The text written for a null message names the routine that matches the finisher, and the
  // second write replaces the file instead of adding to it.
  writeFinishStatus(nullptr, Finisher::BackEnd, path);
  EXPECT_EQ(test::readFile(path), "QivfinishStatus() called with null message");
  writeFinishStatus(nullptr, Finisher::Browser, path);
  EXPECT_EQ(test::readFile(path), "QvfinishStatus() called with null message");

  // The parent folder does not exist, so the file cannot be created and the message goes to
  // standard error instead.
  testing::internal::CaptureStderr();
  writeFinishStatus("User termination.", Finisher::BackEnd, folder.file("no/such/folder"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "User termination.");

  // Standard output is captured too, to check that the browser's message does not appear there as
  // well.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  writeFinishStatus("Qiv browser: can't open Qiv Report", Finisher::Browser,
                    folder.file("no/such/folder"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Qiv browser: can't open Qiv Report");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
}  // namespace qiv::shared
