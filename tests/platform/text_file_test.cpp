// DOS text files: the bytes written to disk, the lines read back, and writes
// that fail.
#include "platform/text_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace qiv::platform {
namespace {

using test::readFile;
using test::TempFolder;
using test::writeFile;

TEST(DosTextFileTest, EveryLineFeedIsStoredAsCarriageReturnLineFeed) {
  struct Case {
    const char* text;
    const char* bytes;
  };
  constexpr Case kCases[] = {
      {"a\nb\n", "a\r\nb\r\n"},
      {"x.lst\nProcessing completed.\r\n", "x.lst\r\nProcessing completed.\r\r\n"},
      {"\n\n", "\r\n\r\n"},
      {"no line end", "no line end"},
      {"\r", "\r"},
  };
  TempFolder folder;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    const std::string path = folder.file("t.txt");
    ASSERT_TRUE(writeDosTextFile(path, c.text));
    EXPECT_EQ(readFile(path), c.bytes);

    DosTextFile stream;
    ASSERT_TRUE(stream.open(path));
    stream << c.text;
    EXPECT_TRUE(stream.close());
    EXPECT_FALSE(stream.writeFailed());
    EXPECT_EQ(readFile(path), c.bytes);
  }
}

// A report is written in large pieces: line ends that fall anywhere in them,
// a line longer than any buffer, and a text ending without one all come out
// whole.
TEST(DosTextFileTest, LargePiecesKeepEveryLineEnd) {
  std::string text;
  std::string expected;
  for (int i = 0; text.size() < 100000; ++i) {
    const std::string line(static_cast<std::size_t>(i % 301), static_cast<char>('a' + i % 26));
    text += line + "\n";
    expected += line + "\r\n";
  }
  const std::string longLine(70000, 'x');
  text += longLine + "\n\n" + longLine;
  expected += longLine + "\r\n\r\n" + longLine;

  TempFolder folder;
  const std::string path = folder.file("big.lst");
  ASSERT_TRUE(writeDosTextFile(path, text));
  EXPECT_TRUE(readFile(path) == expected) << "the bytes written differ";

  DosTextFile stream;
  ASSERT_TRUE(stream.open(path));
  stream.write(text.data(), static_cast<std::streamsize>(text.size()));
  stream << "\nend\n";
  EXPECT_TRUE(stream.close());
  EXPECT_TRUE(readFile(path) == expected + "\r\nend\r\n") << "the bytes written differ";
}

// The text is looked at sixteen bytes at a time: a line feed at any place
// in such a run or in the last few bytes, several in one run, and runs of
// them, each come out as CR LF.
TEST(DosTextFileTest, LineFeedsAnywhereInARun) {
  TempFolder folder;
  const std::string path = folder.file("run.lst");
  for (std::size_t length = 1; length <= 40; ++length) {
    for (std::size_t at = 0; at < length; ++at) {
      for (const std::size_t every : {length, std::size_t{3}, std::size_t{1}}) {
        std::string text;
        std::string expected;
        for (std::size_t i = 0; i < length; ++i) {
          const bool lineFeed = i >= at && (i - at) % every == 0;
          text += lineFeed ? '\n' : static_cast<char>('a' + i % 26);
          expected += lineFeed ? "\r\n" : std::string(1, static_cast<char>('a' + i % 26));
        }
        SCOPED_TRACE(testing::Message() << length << " bytes, from " << at << " every " << every);
        ASSERT_TRUE(writeDosTextFile(path, text));
        EXPECT_EQ(readFile(path), expected);
      }
    }
  }
}

TEST(DosTextFileTest, OpeningEmptiesAnExistingFile) {
  TempFolder folder;
  const std::string path = folder.file("r.lst");
  writeFile(path, "old contents that are longer\r\n");
  DosTextFile stream;
  ASSERT_TRUE(stream.open(path));
  stream << "new\n";
  ASSERT_TRUE(stream.close());
  EXPECT_EQ(readFile(path), "new\r\n");
}

TEST(DosTextFileTest, AFileThatCannotBeCreatedIsRefused) {
  TempFolder folder;
  DosTextFile stream;
  EXPECT_FALSE(stream.open(folder.file("no/such/folder/r.lst")));
  EXPECT_FALSE(stream.isOpen());
  EXPECT_FALSE(writeDosTextFile(folder.file("no/such/folder/s.pam"), "x\n"));
}

// A FIFO at the status file's name, read or not, must neither block the
// writer nor receive the message; a folder is refused too. Each stays as it is.
TEST(DosTextFileTest, TheStatusFileIsWrittenOnlyAsARegularFile) {
  TempFolder folder;
  const std::string fifo = folder.file("qiv$$ret.pam");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(writeDosTextFile(fifo, "User termination."));  // no reader: no wait

  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_FALSE(writeDosTextFile(fifo, "User termination."));
  char byte = 0;
  EXPECT_LE(::read(reader, &byte, 1), 0) << "the FIFO received the message";
  ::close(reader);
  struct stat st {};
  ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));

  const std::string dir = folder.file("dir");
  ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
  EXPECT_FALSE(writeDosTextFile(dir, "x\n"));

  // A regular file is emptied and written as before.
  const std::string plain = folder.file("plain.pam");
  ASSERT_TRUE(writeDosTextFile(plain, "a much longer message than the next\n"));
  ASSERT_TRUE(writeDosTextFile(plain, "short\n"));
  EXPECT_EQ(readFile(plain), "short\r\n");
}

// The status file is made anew when nothing else shares it; a link to it
// and its other names still show the new message.
TEST(DosTextFileTest, TheStatusFileKeepsWhatSharesItsName) {
  TempFolder folder;
  const std::string target = folder.file("target.pam");
  const std::string link = folder.file("qiv$$ret.pam");
  writeFile(target, "an older and longer message\r\n");
  ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
  ASSERT_TRUE(writeDosTextFile(link, "through the link\n"));
  struct stat st {};
  ASSERT_EQ(::lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link was replaced";
  EXPECT_EQ(readFile(target), "through the link\r\n");

  const std::string other = folder.file("other.pam");
  ASSERT_EQ(::link(target.c_str(), other.c_str()), 0);
  ASSERT_TRUE(writeDosTextFile(target, "to both names\n"));
  EXPECT_EQ(readFile(other), "to both names\r\n");
  EXPECT_EQ(readFile(target), "to both names\r\n");
}

TEST(DosTextFileTest, AStatusFileThatCannotBeRemovedIsEmptiedInPlace) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may remove files from any folder";
  TempFolder folder;
  const std::string locked = folder.file("locked");
  ASSERT_EQ(::mkdir(locked.c_str(), 0700), 0);
  const std::string kept = locked + "/s.pam";
  writeFile(kept, "an older and longer message\r\n");
  ASSERT_EQ(::chmod(locked.c_str(), 0500), 0);
  EXPECT_TRUE(writeDosTextFile(kept, "in place\n"));
  EXPECT_EQ(readFile(kept), "in place\r\n");
  ::chmod(locked.c_str(), 0700);
}

TEST(DosTextFileTest, AWriteToAFullDeviceIsReportedAsFailed) {
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  EXPECT_FALSE(writeDosTextFile("/dev/full", "x.lst\nProcessing completed.\r\n"));

  DosTextFile stream;
  ASSERT_TRUE(stream.open("/dev/full"));
  // More than any stdio buffer holds, so the loss is seen before the close.
  for (int i = 0; i < 2000; ++i) stream << "a line of the report that will not fit\n";
  EXPECT_TRUE(stream.writeFailed());
  EXPECT_FALSE(stream.close());
  EXPECT_TRUE(stream.writeFailed());
}

TEST(DosTextFileTest, ALossSeenOnlyAtTheCloseIsReported) {
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  DosTextFile stream;
  ASSERT_TRUE(stream.open("/dev/full"));
  stream << "short\n";  // still in the buffer
  EXPECT_FALSE(stream.close());
  EXPECT_TRUE(stream.writeFailed());
}

std::vector<std::string> readAll(const std::string& path, std::size_t size) {
  DosTextReader reader;
  std::vector<std::string> lines;
  if (!reader.open(path)) return lines;
  std::string line;
  while (reader.readLine(line, size)) lines.push_back(line);
  return lines;
}

TEST(DosTextReaderTest, DropsCarriageReturnsAndEndsAtCtrlZ) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  };
  const Case kCases[] = {
      {"status file",
       "x.lst\r\nProcessing completed.\r\r\n",
       {"x.lst\n", "Processing completed.\n"}},
      {"Ctrl-Z ends the text",
       std::string("one\r\ntwo\x1A"
                   "three\r\n"),
       {"one\n", "two"}},
      {"Ctrl-Z at the start",
       std::string("\x1A"
                   "one\r\n"),
       {}},
      {"CR inside a line", "a\rb\r\n", {"ab\n"}},
      {"no final line end", "last", {"last"}},
      {"empty lines", "\r\n\n\r\n", {"\n", "\n", "\n"}},
      {"empty file", "", {}},
  };
  TempFolder folder;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.file("in.txt");
    writeFile(path, c.bytes);
    EXPECT_EQ(readAll(path, 256), c.lines);
  }
}

TEST(DosTextReaderTest, ReadsLinesAsFgetsDoesWithItsBufferSize) {
  TempFolder folder;
  const std::string path = folder.file("in.txt");
  writeFile(path, "abcdef\r\nabc\r\nab\r\n");
  // At most size - 1 characters a read; a line end that does not fit comes
  // with the next read.
  const std::vector<std::string> expected = {"abc", "def", "\n", "abc", "\n", "ab\n"};
  EXPECT_EQ(readAll(path, 4), expected);
  const std::vector<std::string> whole = {"abcdef\n", "abc\n", "ab\n"};
  EXPECT_EQ(readAll(path, 256), whole);
}

TEST(DosTextReaderTest, TellAndSeekUseFileOffsets) {
  TempFolder folder;
  const std::string path = folder.file("in.txt");
  writeFile(path,
            "one\r\ntwo\r\n\x1A"
            "after");
  DosTextReader reader;
  ASSERT_TRUE(reader.open(path));
  std::string line;
  EXPECT_EQ(reader.tell(), 0);
  ASSERT_TRUE(reader.readLine(line, 256));
  EXPECT_EQ(reader.tell(), 5);  // the CR counts in the offset
  ASSERT_TRUE(reader.readLine(line, 256));
  EXPECT_EQ(line, "two\n");
  EXPECT_FALSE(reader.readLine(line, 256));
  EXPECT_FALSE(reader.readLine(line, 256));

  // A seek leaves the end of the text behind.
  ASSERT_TRUE(reader.seek(5));
  ASSERT_TRUE(reader.readLine(line, 256));
  EXPECT_EQ(line, "two\n");
  ASSERT_TRUE(reader.seek(0));
  ASSERT_TRUE(reader.readLine(line, 256));
  EXPECT_EQ(line, "one\n");
}

TEST(DosTextReaderTest, AMissingFileDoesNotOpen) {
  TempFolder folder;
  DosTextReader reader;
  EXPECT_FALSE(reader.open(folder.file("missing.lst")));
  EXPECT_FALSE(reader.isOpen());
  std::string line = "stale";
  EXPECT_FALSE(reader.readLine(line, 256));
  EXPECT_EQ(reader.tell(), -1);
}

}  // namespace
}  // namespace qiv::platform
