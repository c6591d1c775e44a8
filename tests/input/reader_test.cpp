// Opening a document: the five headers, their text-end fields, the files that
// are refused, the exact stretch of bytes that reaches the tokenizer, and the
// rewind for pass 2.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <random>
#include <string>

#include "shared/control_panel.h"
#include "tests/input/input_test_util.h"
#include "tests/support/temp_folder.h"
#include "tools/document_maker.h"

namespace qiv::input::test {
namespace {

using qiv::test::TempFolder;
using qiv::test::writeFile;

// A header built byte by byte: zeros, two signature bytes and a text-end
// field, the file cut or padded with zeros to `length` bytes.
std::string headerBytes(std::uint8_t b0, std::uint8_t b1, int fieldAt, int width,
                        std::uint32_t value, std::size_t length) {
  // The buffer has at least 400 bytes at first, so the signature and the field can be written even
  // when length is shorter; the cut comes last.
  std::string bytes(std::max<std::size_t>(length, 400), '\0');
  bytes[0] = static_cast<char>(b0);
  bytes[1] = static_cast<char>(b1);
  // A width of 0 writes no field. A 2-byte 0x0110 is stored as 01 10, a 4-byte 150 as 96 00 00 00.
  for (int i = 0; i < width; ++i) {
    const int shift = width == 4 ? 8 * i : 8 * (width - 1 - i);  // LSB first / MSB first
    bytes[static_cast<std::size_t>(fieldAt + i)] = static_cast<char>((value >> shift) & 0xFF);
  }
  bytes.resize(length);
  return bytes;
}

// The ways open can finish: it returns, or it ends the run with one of two messages.
enum class Outcome { Opens, Empty, NotRecognised };

struct HeaderCase {
  const char* name;
  std::uint8_t b0, b1;
  int fieldAt;
  int width;
  std::uint32_t value;
  std::size_t length;
  Outcome outcome;
  // The kind and the text start are compared only in rows that open; in the other rows they are
  // not checked.
  WordFileKind kind;
  std::int32_t textStart;
};

constexpr WordFileKind k14 = WordFileKind::Kind14, k16 = WordFileKind::Kind16,
                       k26 = WordFileKind::Kind26, k28 = WordFileKind::Kind28,
                       kNone = WordFileKind::None;
constexpr Outcome kOpens = Outcome::Opens, kEmpty = Outcome::Empty,
                  kUnknown = Outcome::NotRecognised;

// The rows fix these rules: fewer than two bytes is empty, whatever the byte; two bytes that are
// no signature are not recognised; a known signature is empty if the text end is 0 or the file
// stops before the text start. So DB A5 with 382 bytes is empty and with 383 opens. A non-zero
// text end is not held against the text start or the file's length.
constexpr HeaderCase kHeaders[] = {
    {"31 BE: 32-bit field at 14", 0x31, 0xBE, 14, 4, 150, 200, kOpens, k14, 127},
    {"31 BE: field least significant byte first", 0x31, 0xBE, 14, 4, 0x01020304, 200, kOpens, k14,
     127},
    {"9B A5: 32-bit field at 28", 0x9B, 0xA5, 28, 4, 400, 500, kOpens, k28, 383},
    {"DB A5: 32-bit field at 28", 0xDB, 0xA5, 28, 4, 0x00A1B2C3, 500, kOpens, k28, 383},
    {"FE 34: 16-bit field at 16, most significant byte first", 0xFE, 0x34, 16, 2, 0x0110, 300,
     kOpens, k16, 255},
    {"FE 37: 16-bit field at 26, most significant byte first", 0xFE, 0x37, 26, 2, 0x0110, 300,
     kOpens, k26, 255},
    {"FE 37: largest text end", 0xFE, 0x37, 26, 2, 0xFFFF, 300, kOpens, k26, 255},
    {"FE 37 reads offsets 26-27, not 16-17", 0xFE, 0x37, 16, 2, 0x0110, 300, kEmpty, k26, 0},
    {"FE 34 reads offsets 16-17, not 26-27", 0xFE, 0x34, 26, 2, 0x0110, 300, kEmpty, k16, 0},
    {"31 BE reads offset 14, not 28", 0x31, 0xBE, 28, 4, 150, 200, kEmpty, k14, 0},
    {"text end 0", 0x31, 0xBE, 14, 4, 0, 200, kEmpty, k14, 0},
    {"text end 1, below the text start", 0x31, 0xBE, 14, 4, 1, 200, kOpens, k14, 127},
    {"text end beyond the end of the file", 0xDB, 0xA5, 28, 4, 0xFFFFFFFF, 390, kOpens, k28, 383},
    {"empty file", 0, 0, 0, 0, 0, 0, kEmpty, kNone, 0},
    {"one signature byte", 0x31, 0, 0, 0, 0, 1, kEmpty, kNone, 0},
    {"one letter", 'X', 0, 0, 0, 0, 1, kEmpty, kNone, 0},
    {"signature only", 0xDB, 0xA5, 0, 0, 0, 2, kEmpty, k28, 0},
    {"two letters", 'H', 'e', 0, 0, 0, 2, kUnknown, kNone, 0},
    {"signature bytes reversed", 0xBE, 0x31, 14, 4, 150, 200, kUnknown, kNone, 0},
    {"FE and another byte", 0xFE, 0x35, 16, 2, 0x0110, 300, kUnknown, kNone, 0},
    {"cut inside the 32-bit field", 0xDB, 0xA5, 28, 4, 400, 30, kEmpty, k28, 0},
    {"cut before the field's last byte", 0x9B, 0xA5, 28, 4, 400, 31, kEmpty, k28, 0},
    {"cut before the 16-bit field's second byte", 0xFE, 0x37, 26, 2, 0x0110, 27, kEmpty, k26, 0},
    {"cut just after the field", 0xDB, 0xA5, 28, 4, 400, 32, kEmpty, k28, 0},
    {"cut one byte short of the text", 0xDB, 0xA5, 28, 4, 400, 382, kEmpty, k28, 0},
    {"header complete, no text", 0xDB, 0xA5, 28, 4, 400, 383, kOpens, k28, 383},
    {"31 BE cut one byte short", 0x31, 0xBE, 14, 4, 150, 126, kEmpty, k14, 0},
    {"31 BE header complete", 0x31, 0xBE, 14, 4, 150, 127, kOpens, k14, 127},
    {"FE 34 cut one byte short", 0xFE, 0x34, 16, 2, 300, 254, kEmpty, k16, 0},
    {"FE 34 header complete", 0xFE, 0x34, 16, 2, 300, 255, kOpens, k16, 255},
};

TEST(DocumentReader, Headers) {
  TempFolder folder;
  const std::string path = folder.file("header.doc");
  for (const HeaderCase& c : kHeaders) {
    SCOPED_TRACE(c.name);
    writeFile(path, headerBytes(c.b0, c.b1, c.fieldAt, c.width, c.value, c.length));
    TestReader r;
    // endStatus turns the end of the run into a value, so a refused header does not stop the loop.
    const auto status = endStatus([&] { r.reader.open(path); });
    switch (c.outcome) {
      case Outcome::Opens:
        EXPECT_FALSE(status.has_value()) << *status;
        EXPECT_EQ(r.reader.fileKind(), c.kind);
        EXPECT_EQ(r.reader.textStart(), c.textStart);
        // The field is reported as stored, even where it is 1, below the text start, or FFFFFFFF,
        // far beyond the file.
        EXPECT_EQ(r.reader.textEnd(), c.value);
        // Right after open, slot 2 already has a byte count that includes the header, so it is at
        // least 127 for the 31 BE rows, even when no text follows.
        EXPECT_EQ(r.reader.window().slot(2).byteCount >= c.textStart, true);
        break;
      case Outcome::Empty:
        ASSERT_TRUE(status.has_value());
        // This message names the file and ends with a line end; the one for an unknown signature
        // does neither.
        EXPECT_EQ(*status, path + " is empty\n");
        break;
      case Outcome::NotRecognised:
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(*status, "Not a recognised MS Word document");
        break;
    }
  }
}

TEST(DocumentReader, ConstructionSetsTheEditionLabel) {
  shared::FixedText<10> edition;
  // The reader takes the label by reference and fills it in the constructor, before any document
  // is opened.
  DocumentReader reader(edition);
  EXPECT_EQ(edition, "MSW");
}

TEST(DocumentReader, PlainTextFileIsRefused) {
  TempFolder folder;
  const std::string path = folder.file("contract.txt");
  // The first two bytes, the digit 1 and a full stop, match none of the signatures.
  writeFile(path, "1. Definitions\nIn this agreement ...\n");
  TestReader r;
  EXPECT_EQ(endStatus([&] { r.reader.open(path); }), "Not a recognised MS Word document");
}

TEST(DocumentReader, WhatCannotBeOpenedIsNotFound) {
  TempFolder folder;
  const std::string longPath =
      folder.file(std::string(300, 'n') + "/" + std::string(200, 'd') + ".doc");
  // A missing file, a folder, a device, an empty name and an overlong path all end with the same
  // message. The long path also checks that the message is not cut, as its parts alone exceed 500
  // characters.
  const std::string cases[] = {folder.file("missing.doc"), folder.path(), "/dev/null", "",
                               longPath};
  for (const std::string& path : cases) {
    SCOPED_TRACE(path);
    TestReader r;
    EXPECT_EQ(endStatus([&] { r.reader.open(path); }), "can't find " + path + "\n");
  }
}

TEST(DocumentReader, LongPathsAreWholeInTheMessages) {
  TempFolder folder;
  // The name has 244 characters, which still fits the 255-byte limit on names of common Linux file
  // systems, so the file can be created.
  const std::string path = folder.file(std::string(240, 'x') + ".doc");
  writeFile(path, "");
  TestReader r;
  EXPECT_EQ(endStatus([&] { r.reader.open(path); }), path + " is empty\n");
}

// A plain open of a FIFO for reading blocks until a writer appears, so the reader has to refuse it
// without such a wait.
TEST(DocumentReader, FifoIsRefusedWithoutWaiting) {
  TempFolder folder;
  const std::string path = folder.file("pipe.doc");
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  // The open runs on another thread so that a hang becomes a failure after 10 seconds. The
  // destructor of a future from std::async waits for its task, so a blocked open has to be
  // released before the test can return.
  auto result = std::async(std::launch::async, [&] {
    TestReader r;
    return endStatus([&] { r.reader.open(path); });
  });
  if (result.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    // The open is waiting for a writer: give it one, with nothing to say, so
    // that the test ends.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    // A non-blocking open for writing fails when nobody has the FIFO open for reading, so there
    // may be no descriptor to close.
    if (fd >= 0) ::close(fd);
    FAIL() << "opening a FIFO waited for a writer";
  }
  EXPECT_EQ(result.get(), "can't find " + path + "\n");
}

// The text sits at the kind's text start with words in the header before it
// and after its end: only the text's words come through.
TEST(DocumentReader, OnlyTheTextStretchReachesTheTokenizer) {
  TempFolder folder;
  const std::string path = folder.file("range.doc");
  for (const tools::DocumentKind kind : tools::kAllKinds) {
    const tools::KindLayout& layout = tools::layoutOf(kind);
    SCOPED_TRACE(layout.name);
    const std::string text = "Alpha beta\r\n";
    // wrapBytes adds nothing of its own, unlike makeDocument, so the Z takes the place of the last
    // counted byte, the one that is not examined.
    std::string bytes = tools::wrapBytes(text + "Z", kind).bytes;
    // Words in the header padding, beyond the field, ending right at the text.
    const std::string before = " header words ";
    // The replacement has the same length as what it covers, so the text start and the text end in
    // the header stay right. In a dos document the 14 characters fill offsets 113 to 126.
    bytes.replace(static_cast<std::size_t>(layout.textStart) - before.size(), before.size(),
                  before);
    // These bytes are added after the header was made, so its text end does not cover them.
    bytes += "tail words\r\n";
    writeFile(path, bytes);

    TestReader r;
    r.reader.open(path);
    // For dos this is 127 + 12 + 1 = 140.
    EXPECT_EQ(r.reader.textEnd(), layout.textStart + text.size() + 1);
    // Reading one byte too far would let the Z through, and reading on from there would give a
    // third word, Ztail.
    EXPECT_EQ(describe(deliveredWords(r.reader)), "Alpha | beta:nl");
    EXPECT_EQ(examinedText(path), text);
  }
}

TEST(DocumentReader, BothPassesDeliverTheSameWords) {
  TempFolder folder;
  const std::string path = folder.file("two-passes.doc");
  writeFile(path, tools::makeDocument("1. Clause one refers to clause 2.\n2. \"Term\" means x.\n",
                                      tools::DocumentKind::Dos, tools::ParagraphMark::CrLf)
                      .bytes);
  TestReader r;
  r.reader.open(path);
  const std::vector<Word> first = deliveredWords(r.reader);
  // The first pass has run the window to its end, so without this the second would deliver
  // nothing.
  r.reader.restart();
  EXPECT_EQ(r.reader.window().currentText, "");  // the view starts afresh
  EXPECT_EQ(r.reader.window().windowEnded, 0);
  const std::vector<Word> second = deliveredWords(r.reader);
  EXPECT_EQ(describe(second), describe(first));
  // Seven words in the first clause and four in the second, with the clause numbers counted as
  // words. This also rules out two passes that agree only because both are empty.
  EXPECT_EQ(first.size(), 11u);
  // Restarting in the middle of a pass starts from the beginning as well.
  r.reader.window().advance();
  r.reader.window().advance();
  r.reader.restart();
  EXPECT_EQ(describe(deliveredWords(r.reader)), describe(first));
}

TEST(DocumentReader, RestartFailures) {
  {
    SCOPED_TRACE("never opened");
    TestReader r;
    // With no document opened there is nothing to rewind, and restart ends the run instead of
    // returning.
    EXPECT_EQ(endStatus([&] { r.reader.restart(); }), "can't restart for pass 2");
  }
  {
    SCOPED_TRACE("the file changed after pass 1");
    TempFolder folder;
    const std::string path = folder.file("changing.doc");
    writeFile(path,
              tools::makeDocument("one two\n", tools::DocumentKind::Win2, tools::ParagraphMark::Cr)
                  .bytes);
    TestReader r;
    r.reader.open(path);
    // The words are not needed; the call only carries pass 1 to its end.
    deliveredWords(r.reader);
    // The new document has the same path and kind but is six bytes longer. Restart has to refuse
    // it, because pass 2 would otherwise deliver words that pass 1 never saw.
    writeFile(path, tools::makeDocument("one two three\n", tools::DocumentKind::Win2,
                                        tools::ParagraphMark::Cr)
                        .bytes);
    EXPECT_EQ(endStatus([&] { r.reader.restart(); }), "can't restart for pass 2");
  }
}

TEST(DocumentReader, LongFileAgreesWithThePlainReading) {
  // Long enough to refill the read buffer several times, with words across
  // every refill boundary.
  const std::string alphabet = "abcdefgh.,()\"[ \t\r\n\f";
  // The fixed seed gives the same text on every run, so a failure can be repeated.
  std::mt19937 random(7);
  std::string text;
  while (text.size() < 400000) {
    text += alphabet[random() % alphabet.size()];
    // About one step in 500 adds a run longer than the 70-character limit, so the splitting of
    // long words is tested too.
    if (random() % 500 == 0) text.append(100, 'q');
  }
  TempFolder folder;
  const std::string path = folder.file("long.doc");
  // The added CR is the last counted byte and is not examined, which is why the expected words
  // come from text without it.
  writeFile(path, tools::wrapBytes(text + "\r", tools::DocumentKind::Win1).bytes);
  // The [ occurs in the alphabet, so ignoring it changes words; the * never occurs and must change
  // nothing.
  const TokenizerSettings s = settingsFor(0, '[', '*');
  TestReader r;
  // The settings are given once, before open, and have to hold after the restart as well.
  r.reader.setTokenizerSettings(s);
  r.reader.open(path);
  const std::vector<Word> expected = referenceWords(text, s);
  EXPECT_EQ(deliveredWords(r.reader), expected);
  r.reader.restart();
  // This compares every field of each Word, raw and the exact counts included, which describe
  // would not show.
  EXPECT_EQ(deliveredWords(r.reader), expected);
}

TEST(DocumentReader, SettingsFromTheControlPanel) {
  shared::ControlPanel panel;
  panel.quoteType = 2;
  // E9 is 233, and as a signed char it is 233 - 256 = -23. The settings must keep that
  // sign-extended value.
  panel.ignoreChar1 = static_cast<signed char>(0xE9);
  panel.ignoreChar2 = 0;
  const TokenizerSettings s = tokenizerSettingsFor(panel);
  EXPECT_EQ(s.quoteType, 2);
  // The quote characters, unlike the ignore characters, are kept as positive byte values.
  EXPECT_EQ(s.openQuote, 0xD2);
  EXPECT_EQ(s.closeQuote, 0xD3);
  EXPECT_EQ(s.ignoreChar1, -23);
  EXPECT_EQ(s.ignoreChar2, 0);
}

}  // namespace
}  // namespace qiv::input::test
