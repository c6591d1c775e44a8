// The test-document maker: header layouts, paragraph marks, round trips
// through the reader, the limits of the 16-bit kinds, and the qivdoc program.
#include "tools/document_maker.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/input/input_test_util.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace qiv::input::test {
namespace {

using qiv::test::readFile;
using qiv::test::TempFolder;
using qiv::test::writeFile;
using tools::DocumentKind;
using tools::ParagraphMark;

// CR, LF and CR LF each count as one line end, so a CR directly before an LF is paired with it and
// any other CR or LF stands alone. Other bytes pass through unchanged, tabs and form feeds
// included.
TEST(DocumentMaker, ParagraphMarks) {
  struct Marks {
    const char* text;
    const char* cr;
    const char* crlf;
  };
  // In the fourth row the first CR is a line end by itself and the second pairs with the LF, so
  // the b has two marks before it, not three. LF followed by CR is no pair and gives two marks.
  constexpr Marks kMarks[] = {
      {"a\nb", "a\rb", "a\r\nb"},   {"a\r\nb\r\n", "a\rb\r", "a\r\nb\r\n"},
      {"a\rb", "a\rb", "a\r\nb"},   {"a\r\r\nb\n\n", "a\r\rb\r\r", "a\r\n\r\nb\r\n\r\n"},
      {"\n\r", "\r\r", "\r\n\r\n"}, {"no line end\t\f", "no line end\t\f", "no line end\t\f"},
  };
  for (const Marks& m : kMarks) {
    SCOPED_TRACE(m.text);
    EXPECT_EQ(tools::withParagraphMarks(m.text, ParagraphMark::Cr), m.cr);
    EXPECT_EQ(tools::withParagraphMarks(m.text, ParagraphMark::CrLf), m.crlf);
  }
}

TEST(DocumentMaker, HeaderLayouts) {
  struct Layout {
    DocumentKind kind;
    const char* name;
    unsigned char b0, b1;
    WordFileKind readerKind;
    std::size_t textStart;
  };
  constexpr Layout kLayouts[] = {
      {DocumentKind::Dos, "dos", 0x31, 0xBE, WordFileKind::Kind14, 127},
      {DocumentKind::Win1, "win1", 0x9B, 0xA5, WordFileKind::Kind28, 383},
      {DocumentKind::Win2, "win2", 0xDB, 0xA5, WordFileKind::Kind28, 383},
      {DocumentKind::Mac16, "mac16", 0xFE, 0x34, WordFileKind::Kind16, 255},
      {DocumentKind::Mac26, "mac26", 0xFE, 0x37, WordFileKind::Kind26, 255},
  };
  const std::string text(300, 'x');  // a text end above 255 shows the byte order
  for (const Layout& l : kLayouts) {
    SCOPED_TRACE(l.name);
    EXPECT_EQ(tools::kindNamed(l.name), l.kind);
    const tools::MadeDocument made = tools::makeDocument(text, l.kind, ParagraphMark::Cr);
    ASSERT_TRUE(made.ok());
    const std::string& doc = made.bytes;
    // makeDocument adds one byte after the text, and the header's text end counts it. For dos, 127
    // + 300 + 1 = 428 is both the file size and the text end.
    ASSERT_EQ(doc.size(), l.textStart + text.size() + 1);
    EXPECT_EQ(static_cast<unsigned char>(doc[0]), l.b0);
    EXPECT_EQ(static_cast<unsigned char>(doc[1]), l.b1);
    EXPECT_EQ(doc.substr(l.textStart, text.size()), text);
    const std::uint32_t textEnd = static_cast<std::uint32_t>(doc.size());
    // The reader kind's numeric value serves here as the offset of the text-end field in the
    // header.
    const std::size_t at = static_cast<std::size_t>(l.readerKind);
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(doc[i]); };
    if (l.readerKind == WordFileKind::Kind14 || l.readerKind == WordFileKind::Kind28) {
      // The shifts bind tighter than the ors, so the bytes join with the lowest first: 428 is
      // stored as AC 01 00 00.
      EXPECT_EQ(byteAt(at) | byteAt(at + 1) << 8 | byteAt(at + 2) << 16 | byteAt(at + 3) << 24,
                textEnd);
    } else {
      // Here the high byte comes first: 255 + 300 + 1 = 556 is stored as 02 2C.
      EXPECT_EQ(byteAt(at) << 8 | byteAt(at + 1), textEnd);
    }
  }
  // A name has to match in full; this one is only the start of mac16 and mac26.
  EXPECT_FALSE(tools::kindNamed("mac").has_value());
}

TEST(DocumentMaker, EveryKindRoundTripsThroughTheReader) {
  const std::string text =
      "1. Definitions\n\n1.1 \"Agreement\" means this deed.\r\n(a) see clause 1.1;\rend\n";
  TempFolder folder;
  const std::string path = folder.file("made.doc");
  for (const DocumentKind kind : tools::kAllKinds) {
    for (const ParagraphMark mark : {ParagraphMark::Cr, ParagraphMark::CrLf}) {
      SCOPED_TRACE(std::string(tools::layoutOf(kind).name) +
                   (mark == ParagraphMark::Cr ? " CR" : " CR LF"));
      const tools::MadeDocument made = tools::makeDocument(text, kind, mark);
      ASSERT_TRUE(made.ok()) << made.error;
      writeFile(path, made.bytes);
      const std::string marked = tools::withParagraphMarks(text, mark);
      // The byte that makeDocument adds is counted in the text end but is not examined, so the
      // tokenizer sees the marked text exactly.
      EXPECT_EQ(examinedText(path), marked);
      TestReader r;
      r.reader.open(path);
      EXPECT_EQ(r.reader.textStart(), tools::layoutOf(kind).textStart);
      // The reader is given no settings here, so its defaults have to yield the same words as
      // quote type 0 with no ignored characters.
      EXPECT_EQ(deliveredWords(r.reader), referenceWords(marked, settingsFor(0)));
    }
  }
}

TEST(DocumentMaker, SixteenBitKindsRefuseLongTexts) {
  // The largest text that fits: 255 + 65279 + 1 added byte = 65535. The CR LF case further down
  // also starts from 65279 bytes, but its line end grows to two and makes 65280.
  const std::string longest(65279, 'a');
  for (const DocumentKind kind : {DocumentKind::Mac16, DocumentKind::Mac26}) {
    SCOPED_TRACE(tools::layoutOf(kind).name);
    const tools::MadeDocument fits = tools::makeDocument(longest, kind, ParagraphMark::Cr);
    ASSERT_TRUE(fits.ok()) << fits.error;
    // A text end of 65535 is stored as FF FF; this looks at the high byte, which sits at the
    // field's own offset.
    EXPECT_EQ(static_cast<unsigned char>(
                  fits.bytes[static_cast<int>(kind == DocumentKind::Mac16 ? 16 : 26)]),
              0xFF);
    const tools::MadeDocument refused = tools::makeDocument(longest + "a", kind, ParagraphMark::Cr);
    EXPECT_FALSE(refused.ok());
    // A refusal carries a message and no bytes, so there is no partial document to write by
    // mistake.
    EXPECT_TRUE(refused.bytes.empty());
    EXPECT_EQ(refused.error, "the text is too long for a " +
                                 std::string(tools::layoutOf(kind).name) +
                                 " document: its text end would be 65536, and the header's "
                                 "text-end field holds at most 65535 (65279 bytes of text); "
                                 "choose dos, win1 or win2");
    // A line end that becomes CR LF takes two bytes.
    EXPECT_FALSE(
        tools::makeDocument(std::string(65278, 'a') + "\n", kind, ParagraphMark::CrLf).ok());
  }
  // The 32-bit text-end field of dos takes the length that both 16-bit kinds refuse.
  EXPECT_TRUE(tools::makeDocument(longest + "a", DocumentKind::Dos, ParagraphMark::Cr).ok());
}

class QivdocProgram : public ::testing::Test {
 protected:
  // Bare names such as in.txt in args mean files in folder_, because its path is handed to
  // runProgram with them.
  qiv::test::ProgramRun run(const std::vector<std::string>& args) {
    return qiv::test::runProgram(qiv::test::builtProgram("qivdoc"), args, folder_.path());
  }
  // The test framework builds a new fixture object for each test, so no test sees the files of
  // another.
  TempFolder folder_;
};

TEST_F(QivdocProgram, MakesADocumentTheReaderReads) {
  writeFile(folder_.file("in.txt"), "Clause 1 refers to clause 2.\nEnd.\n");
  const auto made = run({"--kind", "dos", "--crlf", "in.txt", "out.doc"});
  EXPECT_EQ(made.exitStatus, 0) << made.err;
  EXPECT_EQ(made.err, "");
  EXPECT_EQ(examinedText(folder_.file("out.doc")), "Clause 1 refers to clause 2.\r\nEnd.\r\n");
  // 31 is the first signature byte of dos. Had --kind been ignored, the default win2 would have
  // given DB.
  EXPECT_EQ(static_cast<unsigned char>(readFile(folder_.file("out.doc"))[0]), 0x31);

  // The default kind is win2, the default mark CR.
  ASSERT_EQ(run({"in.txt", "default.doc"}).exitStatus, 0);
  const std::string doc = readFile(folder_.file("default.doc"));
  EXPECT_EQ(static_cast<unsigned char>(doc[0]), 0xDB);
  // The text of a win2 document starts at 383. The first of the two closing CRs is the converted
  // line end, the second is the added byte.
  EXPECT_EQ(doc.substr(383), "Clause 1 refers to clause 2.\rEnd.\r\r");
}

// Exit status 2 stands for a wrong command line and 0 for help; the next test expects 1 when a
// file cannot be read or made.
TEST_F(QivdocProgram, HelpAndCommandLineErrors) {
  const auto help = run({"--help"});
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_NE(help.out.find("Usage: qivdoc [--kind KIND] [--crlf] INPUT.txt OUTPUT.doc"),
            std::string::npos);
  EXPECT_NE(help.out.find("mac26"), std::string::npos);

  struct Bad {
    std::vector<std::string> args;
    const char* message;
  };
  // A --kind with nothing after it has to be reported as such, although the two file names are
  // missing as well.
  const Bad kBad[] = {
      {{}, "qivdoc: give one input file and one output file\n"},
      {{"in.txt"}, "qivdoc: give one input file and one output file\n"},
      {{"--kind", "mac", "in.txt", "out.doc"},
       "qivdoc: unknown kind 'mac': dos, win1, win2, mac16 or mac26\n"},
      {{"--kind"}, "qivdoc: --kind needs a kind: dos, win1, win2, mac16 or mac26\n"},
      {{"--lf", "in.txt", "out.doc"}, "qivdoc: unknown option '--lf'\n"},
  };
  for (const Bad& b : kBad) {
    SCOPED_TRACE(b.message);
    const auto result = run(b.args);
    EXPECT_EQ(result.exitStatus, 2);
    // Only the first line of the error output is compared. If there is no line end, find gives
    // npos, npos + 1 wraps to 0, and the resulting empty string fails the comparison.
    EXPECT_EQ(result.err.substr(0, result.err.find('\n') + 1), b.message);
  }
}

TEST_F(QivdocProgram, RefusesWhatItCannotMake) {
  // 255 + 70000 + 1 = 70256, which is above the 65535 that a mac16 header can hold.
  writeFile(folder_.file("long.txt"), std::string(70000, 'w'));
  const auto refused = run({"--kind", "mac16", "long.txt", "long.doc"});
  EXPECT_EQ(refused.exitStatus, 1);
  EXPECT_NE(refused.err.find("qivdoc: long.txt: the text is too long for a mac16 document"),
            std::string::npos)
      << refused.err;
  // A refused text must leave no output file behind, not even an empty one.
  EXPECT_FALSE(qiv::test::fileExists(folder_.file("long.doc")));

  const auto missing = run({"missing.txt", "out.doc"});
  EXPECT_EQ(missing.exitStatus, 1);
  EXPECT_EQ(missing.err, "qivdoc: cannot read missing.txt: No such file or directory\n");
}

}  // namespace
}  // namespace qiv::input::test
