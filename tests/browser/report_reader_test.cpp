// The browser's line reader: DOS text rules, pieces of 255 characters, the
// offsets it reports and going back to them, whatever the buffer size.
#include "browser/report_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tests/support/temp_folder.h"

namespace qiv::browser {
namespace {

// Stands in for a report file. With failAfterReads at 0 or more, that many reads succeed and each
// later one returns -1; the default of -1 leaves every read working.
class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::string bytes, int failAfterReads = -1)
      : bytes_(std::move(bytes)), failAfter_(failAfterReads) {}
  std::ptrdiff_t read(unsigned char* buffer, std::size_t size) override {
    // The count goes up only when a limit is set. With a limit of 1, the first read compares 0
    // with 1 and goes on; the second compares 1 with 1 and fails.
    if (failAfter_ >= 0 && reads_++ >= failAfter_) return -1;
    // A seek may leave at_ beyond the text. The inner min then makes the difference 0 instead of
    // letting the unsigned subtraction wrap, so the read returns 0 bytes.
    const std::size_t n = std::min(size, bytes_.size() - std::min(at_, bytes_.size()));
    std::memcpy(buffer, bytes_.data() + at_, n);
    at_ += n;
    return static_cast<std::ptrdiff_t>(n);
  }
  bool seek(std::uint64_t offset) override {
    at_ = static_cast<std::size_t>(offset);
    ++seeks;
    return true;
  }
  // Lets a test tell whether going back was served from the reader's own buffer or had to move the
  // source.
  int seeks = 0;

 private:
  std::string bytes_;
  std::size_t at_ = 0;
  int failAfter_;
  int reads_ = 0;
};

// One successful readLine together with the offset it started from. The defaulted comparison lets
// whole lists of pieces be checked in one go.
struct Piece {
  std::uint64_t offset;
  std::string text;
  bool lineEnd;
  bool operator==(const Piece&) const = default;
};

// GoogleTest prints pieces through this when a comparison fails. It gives the length and only the
// first 12 characters, as a piece can be 255 long.
std::ostream& operator<<(std::ostream& out, const Piece& p) {
  return out << "{" << p.offset << ", " << p.text.size() << " chars \"" << p.text.substr(0, 12)
             << "\", " << (p.lineEnd ? "LF" : "no LF") << "}";
}

// Every piece up to the end of the text.
std::vector<Piece> readAll(ReportReader& reader) {
  std::vector<Piece> pieces;
  ReportLine line;
  for (;;) {
    // Taken before the read, because readLine moves the position on to the next piece.
    const std::uint64_t offset = reader.tell();
    if (!reader.readLine(line)) break;
    pieces.push_back({offset, std::string(line.text()), line.hadLineEnd});
  }
  return pieces;
}

const std::string k255(255, 'x');

struct Case {
  const char* name;
  std::string bytes;
  std::vector<Piece> pieces;
};

// Offsets count the raw bytes, dropped ones included: in "a\r\nbc\r\n" the second line starts at
// 3. A line end right behind the 255th character belongs to that piece, so "next" starts at 257. A
// lone CR there is consumed with the first piece too, which puts "y" at 256 instead of 255.
const std::vector<Case>& cases() {
  static const std::vector<Case> kCases = {
      {"CR LF line ends", "a\r\nbc\r\n", {{0, "a", true}, {3, "bc", true}}},
      {"last line without a line end", "a\nb", {{0, "a", true}, {2, "b", false}}},
      {"empty lines", "\n\r\n", {{0, "", true}, {1, "", true}}},
      {"a CR inside a line is dropped", "ab\rc\n", {{0, "abc", true}}},
      {"Ctrl-Z ends the text",
       "a\x1A"
       "zz\nmore\n",
       {{0, "a", false}}},
      {"Ctrl-Z at the start of a line", "a\n\x1A\n", {{0, "a", true}}},
      {"Ctrl-Z among the printer bytes of a marker line",
       "!Qv!\x1B\x1A\r\nnext\n",
       {{0, "!Qv!\x1B\x1A", true}, {8, "next", true}}},
      {"Ctrl-Z in a line that only holds the marker further on",
       "a!Qv!\x1A\nb\n",
       {{0, "a!Qv!", false}}},
      {"Ctrl-Z before the marker is complete", "!Qv\x1A!\nb\n", {{0, "!Qv", false}}},
      {"nothing", "", {}},
      {"only a CR", "\r", {}},
      {"255 characters are one line", k255 + "\r\nnext\n", {{0, k255, true}, {257, "next", true}}},
      {"256 characters are two pieces", k255 + "y\r\n", {{0, k255, false}, {255, "y", true}}},
      {"510 characters", k255 + k255 + "\n", {{0, k255, false}, {255, k255, true}}},
      {"a CR after the 255th character", k255 + "\ry\n", {{0, k255, false}, {256, "y", true}}},
      {"bytes of every value but the line end",
       std::string("\x00\x07\x08\x0C\xC4\xFF", 6) + "\n",
       {{0, std::string("\x00\x07\x08\x0C\xC4\xFF", 6), true}}},
  };
  return kCases;
}

TEST(ReportReader, ReadsPiecesByTheTextFileRules) {
  for (const Case& c : cases()) {
    // The small sizes make a CR LF pair, the marker and a long piece straddle refills of the
    // buffer; the pieces have to come out the same for each size.
    for (std::size_t bufferSize : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7},
                                   std::size_t{256}, ReportReader::kBufferSize}) {
      SCOPED_TRACE(testing::Message() << c.name << ", buffer " << bufferSize);
      MemorySource source(c.bytes);
      ReportReader reader(source, bufferSize);
      EXPECT_EQ(readAll(reader), c.pieces);
      EXPECT_TRUE(reader.atEnd());
      // One more read after the end must fail again, not start over or return an empty line.
      ReportLine line;
      EXPECT_FALSE(reader.readLine(line));
    }
  }
}

// A final LF completes its line before the reader has met the end, so it takes one further,
// failing read to find it. Without that LF the read of "b" itself runs into the end, and atEnd()
// holds while a good line is returned.
TEST(ReportReader, EndIsReachedByTheReadThatMeetsIt) {
  MemorySource withLineEnd("a\nb\n");
  ReportReader reader(withLineEnd);
  ReportLine line;
  ASSERT_TRUE(reader.readLine(line));
  ASSERT_TRUE(reader.readLine(line));
  EXPECT_FALSE(reader.atEnd());  // the last line's LF was read, not the end
  EXPECT_FALSE(reader.readLine(line));
  EXPECT_TRUE(reader.atEnd());

  MemorySource withoutLineEnd("a\nb");
  ReportReader second(withoutLineEnd);
  ASSERT_TRUE(second.readLine(line));
  ASSERT_TRUE(second.readLine(line));
  EXPECT_TRUE(second.atEnd());
}

TEST(ReportReader, GoingBackToAnOffsetReadsTheSamePieceAgain) {
  std::string bytes;
  for (int i = 1; i <= 300; ++i) {
    // Every seventh line ends in a bare LF, so an offset cannot be worked out from the text
    // lengths alone.
    bytes += "line " + std::to_string(i) + (i % 7 == 0 ? "\n" : "\r\n");
    if (i % 50 == 0) bytes += std::string(600, 'w') + "\r\n";
  }
  for (std::size_t bufferSize : {std::size_t{5}, std::size_t{100}, ReportReader::kBufferSize}) {
    SCOPED_TRACE(bufferSize);
    MemorySource source(bytes);
    ReportReader reader(source, bufferSize);
    const std::vector<Piece> pieces = readAll(reader);
    ASSERT_EQ(pieces.size(), 300u + 6 * 3);
    // Backwards, forwards and far apart, as paging does.
    std::vector<std::size_t> order;
    // The test comes before the decrement, so the unsigned index runs from 317 down to 0 and stops
    // without wrapping.
    for (std::size_t i = pieces.size(); i-- > 0;) order.push_back(i);
    for (std::size_t i = 0; i < pieces.size(); i += 37) order.push_back(i);
    for (std::size_t i : order) {
      reader.seek(pieces[i].offset);
      // readAll left the reader at its end; the seek has to clear that state, even for the last
      // piece.
      EXPECT_FALSE(reader.atEnd());
      ReportLine line;
      ASSERT_TRUE(reader.readLine(line));
      ASSERT_EQ((Piece{pieces[i].offset, std::string(line.text()), line.hadLineEnd}), pieces[i]);
      if (i + 1 < pieces.size()) {
        EXPECT_EQ(reader.tell(), pieces[i + 1].offset);
      }
    }
  }
}

// The first read takes in text from offset 0 on, so seek(0) can be met by stepping back in the
// buffer. A source seek here would mean the reader dropped bytes it still held.
TEST(ReportReader, GoingBackWithinTheBufferReadsNothingAgain) {
  MemorySource source("one\ntwo\nthree\n");
  ReportReader reader(source);
  ReportLine line;
  ASSERT_TRUE(reader.readLine(line));
  ASSERT_TRUE(reader.readLine(line));
  reader.seek(0);
  ASSERT_TRUE(reader.readLine(line));
  EXPECT_EQ(line.text(), "one");
  EXPECT_EQ(source.seeks, 0);
}

TEST(ReportReader, ReadErrorEndsTheText) {
  // One good read of 4 bytes, then failure in the middle of "first". What had arrived is still
  // handed out as a piece, and the error then looks like the end of the text.
  MemorySource source("first\nsecond\n", 1);
  ReportReader reader(source, 4);
  ReportLine line;
  ASSERT_TRUE(reader.readLine(line));  // "firs" came in the one good read
  EXPECT_EQ(line.text(), "firs");
  EXPECT_TRUE(reader.atEnd());
  EXPECT_FALSE(reader.readLine(line));
}

TEST(ReportReader, ReadsARegularFile) {
  test::TempFolder folder;
  const std::string path = folder.file("r.lst");
  test::writeFile(path, "!Qv!\x1B\x45\r\nLine 1\r\n\x0CLine 2\r\n");
  platform::ReadableFile file = platform::ReadableFile::open(path);
  ASSERT_TRUE(file.isOpen());
  FileByteSource source(file);
  ReportReader reader(source);
  const std::vector<Piece> expected = {
      {0, "!Qv!\x1B\x45", true}, {8, "Line 1", true}, {16, "\x0CLine 2", true}};
  EXPECT_EQ(readAll(reader), expected);
  // Goes back after the end was reached, this time through the file source.
  reader.seek(8);
  ReportLine line;
  ASSERT_TRUE(reader.readLine(line));
  EXPECT_EQ(line.text(), "Line 1");
}

}  // namespace
}  // namespace qiv::browser
