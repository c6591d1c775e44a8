// .docx packages made in the test from XML text: numbering through styles,
// the text of runs, fields, tracked changes, tables, text boxes and notes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/zip_parts.h"
#include "tools/modern/convert.h"

namespace qiv::tools::modern {
namespace {

using test::docxPackage;

// Builds .docx packages from small XML fragments, reads them through readInput and compares the
// resulting paragraphs, warnings or error with expected text. The fragment makers nest: a styled
// paragraph is a plain one with extra properties, and a list reference or level definition is a
// string passed into such properties or into the numbering part. docxPackage then wraps body,
// numbering and styles into an archive. Successful reads are flattened to one string per
// paragraph, label first, so a wrong number, a lost paragraph or a changed order shows up in one
// comparison. Failing reads are judged by the start of their message.
std::string para(const std::string& text, const std::string& properties = "") {
  // The properties element is left out when there is nothing to put in it. xml:space="preserve"
  // keeps spaces at the ends of the text, which the joined paragraph "Start of a " + "sentence"
  // depends on. The text goes in unescaped, so it must not hold XML special characters such as &
  // or <.
  return "<w:p>" + (properties.empty() ? "" : "<w:pPr>" + properties + "</w:pPr>") +
         "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
}
// `more` lands after the style reference in the same properties element, so a numPr there sits on
// the paragraph itself and competes with the numbering of its style.
std::string styled(const std::string& style, const std::string& text,
                   const std::string& more = "") {
  return para(text, "<w:pStyle w:val=\"" + style + "\"/>" + more);
}
// A negative ilvl leaves the level element out, which is how a style can name a list without
// saying at which level. Levels count from 0, and numId 0 means no list at all.
std::string numPr(int numId, int ilvl = -1) {
  return "<w:numPr>" +
         (ilvl < 0 ? std::string() : "<w:ilvl w:val=\"" + std::to_string(ilvl) + "\"/>") +
         "<w:numId w:val=\"" + std::to_string(numId) + "\"/></w:numPr>";
}
// ilvl counts from 0 while the placeholders in the text count from 1, so level 1 shows its own
// number as %2. `more` follows the level text and carries extras such as a suffix or a style link.
// Without a suffix element the label is expected to end in a tab.
std::string lvl(int ilvl, const std::string& text, const std::string& more = "") {
  return "<w:lvl w:ilvl=\"" + std::to_string(ilvl) +
         "\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"" + text +
         "\"/>" + more + "</w:lvl>";
}

// The label already includes its suffix, so the expected strings show the tab or space between
// number and text. Unnumbered paragraphs come out as their bare text.
std::vector<std::string> lines(const Conversion& c) {
  std::vector<std::string> out;
  for (const Paragraph& p : c.document.paragraphs) out.push_back(p.label + p.text);
  return out;
}

Conversion read(const std::string& bytes) { return readInput(bytes, "in.docx", {}); }

TEST(DocxReader, NumbersFromStylesThroughBasedOnAndOnTheParagraph) {
  // Heading1 names list 1 without a level, Heading2 names level 1 of it, and Sub has no numbering
  // of its own, so it must get Heading2's through basedOn.
  const std::string styles =
      "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"/>"
      "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:basedOn w:val=\"Normal\"/>"
      "<w:pPr>" +
      numPr(1) +
      "</w:pPr></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"Heading2\"><w:pPr>" +
      numPr(1, 1) +
      "</w:pPr></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"Sub\"><w:basedOn w:val=\"Heading2\"/></w:style>";
  const std::string numbering =
      "<w:abstractNum w:abstractNumId=\"0\">" + lvl(0, "%1.", "<w:pStyle w:val=\"Heading1\"/>") +
      lvl(1, "%1.%2", "<w:suff w:val=\"space\"/>") +
      "</w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>";
  // Sub and Heading2 count on the same level, giving 1.1 and then 1.2. The numPr(0) on the
  // paragraph overrides the numbering of its style and counts nothing. Payment moves level 0 to 2,
  // so the directly numbered paragraph after it starts level 1 again at 2.1. The closing sectPr
  // must not turn into a paragraph.
  const std::string body =
      styled("Heading1", "Definitions") + styled("Sub", "Affiliate") + styled("Heading2", "Term") +
      styled("Heading2", "Not numbered", numPr(0)) + para("Plain") + styled("Heading1", "Payment") +
      para("Direct", numPr(1, 1)) + "<w:sectPr/>";
  const Conversion c = read(docxPackage(body, numbering, styles));
  ASSERT_TRUE(c.document.ok()) << c.document.error;
  EXPECT_EQ(lines(c),
            (std::vector<std::string>{"1.\tDefinitions", "1.1 Affiliate", "1.2 Term",
                                      "Not numbered", "Plain", "2.\tPayment", "2.1 Direct"}));
  // List 0 switches numbering off on purpose, so it must not be reported as an undefined list.
  EXPECT_TRUE(c.document.warnings.empty());
}

TEST(DocxReader, NumberingStyleLinkAndOverrideThroughThePackage) {
  // abstract 1 takes its levels from the numbering style "Legal", whose list
  // (num 5) is abstract 0; num 7 starts it again at 10.
  const std::string styles =
      "<w:style w:type=\"numbering\" w:styleId=\"Legal\"><w:pPr>" + numPr(5) + "</w:pPr></w:style>";
  const std::string numbering =
      "<w:abstractNum w:abstractNumId=\"0\"><w:styleLink w:val=\"Legal\"/>" + lvl(0, "%1.") +
      lvl(1, "%1.%2", "<w:isLgl/>") +
      "</w:abstractNum><w:abstractNum w:abstractNumId=\"1\"><w:numStyleLink w:val=\"Legal\"/>"
      "</w:abstractNum>"
      "<w:num w:numId=\"5\"><w:abstractNumId w:val=\"0\"/></w:num>"
      "<w:num w:numId=\"6\"><w:abstractNumId w:val=\"1\"/></w:num>"
      "<w:num w:numId=\"7\"><w:abstractNumId w:val=\"1\"/><w:lvlOverride w:ilvl=\"0\">"
      "<w:startOverride w:val=\"10\"/></w:lvlOverride></w:num>";
  // List 6 leads to abstract 1, then through "Legal" to list 5 and abstract 0, so lists 5, 6 and 7
  // share one set of counters. That is why c follows a as 2, d jumps to 10 by the override of list
  // 7, and e, back in list 6, reads 10.1. List 9 has no definition.
  const std::string body = para("a", numPr(6, 0)) + para("b", numPr(6, 1)) +
                           para("c", numPr(5, 0)) + para("d", numPr(7, 0)) +
                           para("e", numPr(6, 1)) + para("f", numPr(9, 0));
  const Conversion c = read(docxPackage(body, numbering, styles));
  ASSERT_TRUE(c.document.ok()) << c.document.error;
  EXPECT_EQ(lines(c),
            (std::vector<std::string>{"1.\ta", "1.1\tb", "2.\tc", "10.\td", "10.1\te", "f"}));
  // An undefined list is not fatal: the document is still read, paragraph f keeps its text without
  // a label, and a warning names the list.
  ASSERT_EQ(c.document.warnings.size(), 1u);
  EXPECT_EQ(c.document.warnings[0],
            "a paragraph refers to list 9, which is not defined; such paragraphs are left "
            "unnumbered");
}

TEST(DocxReader, RunsFieldsChangesTablesBoxesAndNotes) {
  // Of a complex field only the result between "separate" and "end" belongs to the text; the REF
  // instruction must not appear. The simple field keeps its content, 3, and drops its instruction
  // in the same way.
  const std::string ref =
      "<w:p><w:r><w:t xml:space=\"preserve\">see Clause </w:t></w:r>"
      "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
      "<w:r><w:instrText xml:space=\"preserve\"> REF _Ref1 \\r \\h </w:instrText></w:r>"
      "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>4.5</w:t></w:r>"
      "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>"
      "<w:r><w:t xml:space=\"preserve\"> and page </w:t></w:r>"
      "<w:fldSimple w:instr=\" PAGE \"><w:r><w:t>3</w:t></w:r></w:fldSimple></w:p>";
  // Tracked changes are read as if accepted: the deleted word vanishes and the inserted one stays.
  const std::string changes =
      "<w:p><w:r><w:t xml:space=\"preserve\">the </w:t></w:r><w:del w:id=\"1\"><w:r>"
      "<w:delText>old</w:delText></w:r></w:del><w:ins w:id=\"2\"><w:r><w:t>new</w:t></w:r>"
      "</w:ins><w:r><w:t xml:space=\"preserve\"> term</w:t></w:r></w:p>";
  // Tab, break and non-breaking hyphen become "\t", "\n" and a plain "-". The break stays inside
  // its paragraph, and the text of the hyperlink is part of the paragraph around it.
  const std::string breaks =
      "<w:p><w:r><w:t>a</w:t><w:tab/><w:t>b</w:t><w:br/><w:t>c</w:t><w:noBreakHyphen/>"
      "<w:t>d</w:t></w:r><w:hyperlink r:id=\"x\"><w:r><w:t xml:space=\"preserve\"> "
      "link</w:t></w:r></w:hyperlink></w:p>";
  // Each paragraph in a cell becomes a paragraph of its own, cell by cell and row by row, so B1
  // yields two entries before A2.
  const std::string table = "<w:tbl><w:tblPr/><w:tblGrid/><w:tr><w:tc><w:tcPr/>" + para("A1") +
                            "</w:tc><w:tc>" + para("B1") + para("B1 again") +
                            "</w:tc></w:tr><w:tr><w:tc>" + para("A2") + "</w:tc></w:tr></w:tbl>";
  // The same text box is stored twice, once as the choice and once as the fallback for older
  // readers. Reading both would repeat its text, so "boxed" is expected once, after the paragraph
  // that anchors it.
  const std::string box =
      "<w:p><w:r><w:t>anchor</w:t></w:r><w:r><mc:AlternateContent><mc:Choice Requires=\"wps\">"
      "<w:drawing><wps:txbx><w:txbxContent>" +
      para("boxed") +
      "</w:txbxContent></wps:txbx></w:drawing></mc:Choice><mc:Fallback><w:pict><v:textbox>"
      "<w:txbxContent>" +
      para("boxed") +
      "</w:txbxContent></v:textbox></w:pict></mc:Fallback></mc:AlternateContent></w:r></w:p>";
  // The ids are referred to as 4 and then 2, so a reader that numbered notes by id or by their
  // place in the footnotes part would label them the wrong way round.
  const std::string noted =
      "<w:p><w:r><w:t>body</w:t></w:r><w:r><w:footnoteReference w:id=\"4\"/></w:r>"
      "<w:r><w:t xml:space=\"preserve\"> and</w:t></w:r><w:r><w:footnoteReference "
      "w:id=\"2\"/></w:r></w:p>";
  // The separator entry is no note and must not show. Note 4 is the first one referred to and
  // becomes Footnote 1; the two spaces in its expected line are the one after the colon and the
  // one its own text begins with. Its second paragraph, "more", follows without a label.
  const std::string footnotes =
      std::string("<w:footnotes ") + test::kWordNamespaces +
      "><w:footnote w:type=\"separator\" w:id=\"-1\">" + para("----") +
      "</w:footnote><w:footnote w:id=\"2\">" + para("Second note") +
      "</w:footnote><w:footnote w:id=\"4\"><w:p><w:r><w:footnoteRef/></w:r><w:r>"
      "<w:t xml:space=\"preserve\"> First note</w:t></w:r></w:p>" +
      para("more") + "</w:footnote></w:footnotes>";
  const Conversion c = read(docxPackage(ref + changes + breaks + table + box + noted, "", "",
                                        {{"word/footnotes.xml", footnotes}}));
  ASSERT_TRUE(c.document.ok()) << c.document.error;
  EXPECT_EQ(lines(c), (std::vector<std::string>{
                          "see Clause 4.5 and page 3", "the new term", "a\tb\nc-d link", "A1", "B1",
                          "B1 again", "A2", "anchor", "boxed", "body and",
                          "Footnote 1:  First note", "more", "Footnote 2: Second note"}));
}

TEST(DocxReader, ADeletedParagraphMarkJoinsTheParagraphToTheNextAndTakesNoNumber) {
  const std::string numbering =
      "<w:abstractNum w:abstractNumId=\"0\">" + lvl(0, "%1.") +
      "</w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>";
  // A deleted paragraph mark is recorded in the run properties inside the paragraph properties,
  // apart from the deletion of the text itself.
  const std::string deletedMark = "<w:rPr><w:del w:id=\"7\"/></w:rPr>";
  // A whole numbered paragraph deleted, text and mark: clause 2 stays 2.
  const std::string gone = "<w:p><w:pPr>" + numPr(1, 0) + deletedMark +
                           "</w:pPr><w:del><w:r><w:delText>Old clause</w:delText></w:r></w:del>"
                           "</w:p>";
  // The deleted clause leaves no line and uses no number, so "Two" is 2. "Start of a " loses its
  // mark and runs into "sentence"; both carry list numbering, yet the joined paragraph counts
  // once, as 3. "Last " has no paragraph after it to join and must still come out.
  const std::string body = para("One", numPr(1, 0)) + gone + para("Two", numPr(1, 0)) +
                           para("Start of a ", numPr(1, 0) + deletedMark) +
                           para("sentence", numPr(1, 0)) + para("Last ", deletedMark);
  const Conversion c = read(docxPackage(body, numbering));
  ASSERT_TRUE(c.document.ok()) << c.document.error;
  EXPECT_EQ(lines(c),
            (std::vector<std::string>{"1.\tOne", "2.\tTwo", "3.\tStart of a sentence", "Last "}));
}

TEST(DocxReader, MissingPartsDamageAndLoopsAreRefused) {
  const std::string good = docxPackage(para("Text"));
  // A zip archive keeps its directory at the end, so cutting off the second half takes the
  // directory with it.
  std::string truncated = good.substr(0, good.size() / 2);
  // Damage inside the deflated document part: the archive opens, the part fails.
  std::string flipped = docxPackage(para(std::string(4000, 'x') + " tail"));
  // 17 is the length of the name "word/document.xml"; the further 40 bytes step past the start of
  // the data that follows the name.
  const std::size_t at = flipped.find("word/document.xml") + 17 + 40;
  // XOR with a nonzero mask changes each of the 16 bytes for certain, whatever they held.
  for (std::size_t i = at; i < at + 16; ++i) flipped[i] = static_cast<char>(flipped[i] ^ 0x5A);

  std::string loopStyles =
      "<w:style w:type=\"paragraph\" w:styleId=\"A\"><w:basedOn w:val=\"B\"/></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"B\"><w:basedOn w:val=\"A\"/></w:style>";
  // Nesting of 10000 is far above the limit of 200. Blocks outside a paragraph and elements inside
  // one are separate cases with the same expected message.
  std::string deepBlocks, deepRuns;
  for (int i = 0; i < 10000; ++i) deepBlocks += "<w:customXml>";
  for (int i = 0; i < 10000; ++i) deepBlocks += "</w:customXml>";
  deepRuns = "<w:p>";
  for (int i = 0; i < 10000; ++i) deepRuns += "<w:hyperlink>";
  for (int i = 0; i < 10000; ++i) deepRuns += "</w:hyperlink>";
  deepRuns += "</w:p>";
  // These runs lie side by side, so the XML is shallow and the element limit cannot catch them.
  // Open fields need a depth limit of their own.
  std::string deepFields = "<w:p>";
  for (int i = 0; i < 10000; ++i) deepFields += "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>";
  deepFields += "</w:p>";

  const struct {
    const char* name;
    std::string bytes;
    const char* error;  // the start of the message
  } kCases[] = {
      {"truncated", truncated, "the zip archive is damaged: "},
      {"flipped", flipped, "the part word/document.xml is damaged: "},
      {"not a document", test::zipParts({{"readme.txt", "hello"}}),
       "a zip archive that is neither a .docx nor an .odt document"},
      {"no main part",
       test::zipParts({{"[Content_Types].xml", "<Types/>"},
                       {"_rels/.rels", "<Relationships/>"},
                       {"word/_rels/document.xml.rels", "<Relationships/>"}}),
       "the package has no main document (word/document.xml)"},
      {"bad XML", test::zipParts({{"word/document.xml", "<w:document><w:body><w:p></w:body>"}}),
       "word/document.xml is not well-formed XML: "},
      {"bad numbering XML", docxPackage(para("x"), "<w:num"),
       "word/numbering.xml is not well-formed XML: "},
      {"no body", test::zipParts({{"word/document.xml", "<w:document/>"}}),
       "word/document.xml has no body"},
      {"styles in a loop", docxPackage(styled("A", "x"), "", loopStyles),
       "the paragraph style 'A' is based on itself"},
      {"level not defined",
       docxPackage(para("x", numPr(1, 3)),
                   "<w:abstractNum w:abstractNumId=\"0\">" + lvl(0, "%1.") +
                       "</w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/>"
                       "</w:num>"),
       "the numbering cannot be drawn: a paragraph of list 1 is at level 3, which is not "
       "defined"},
      {"deep blocks", docxPackage(deepBlocks),
       "the document's XML is nested more than 200 elements deep"},
      {"deep runs", docxPackage(deepRuns),
       "the document's XML is nested more than 200 elements deep"},
      {"fields begun and never ended", docxPackage(deepFields),
       "the document's fields are nested more than 200 deep"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const Conversion got = read(c.bytes);
    EXPECT_FALSE(got.document.ok());
    // Only the start is compared, because some messages go on with details after the colon. A
    // message shorter than the expected start still fails.
    EXPECT_EQ(got.document.error.substr(0, std::string_view(c.error).size()), c.error)
        << got.document.error;
  }
  // The undamaged package must read well, or the truncated case would prove nothing about the cut.
  EXPECT_TRUE(read(good).document.ok());
}

TEST(DocxReader, InflatingIsCapped) {
  // 3 MiB of text deflate to a few kilobytes: a small zip bomb.
  const std::string bomb = docxPackage(para(std::string(3u << 20, 'a')));
  // Makes sure the archive really is small, so that a refusal comes from the inflated size and not
  // from the size of the input.
  ASSERT_LT(bomb.size(), 100000u);
  ConvertOptions options;
  options.limits.partBytes = 1u << 20;
  const Conversion capped = readInput(bomb, "bomb.docx", options);
  EXPECT_EQ(capped.document.error,
            "the part word/document.xml inflates to more than 1 MiB (the limit against zip "
            "bombs); it is not read");
  // The part limit now lies above the 3 MiB of text, so only the 2 MiB limit on the total can
  // refuse the package.
  options.limits.partBytes = 8u << 20;
  options.limits.totalBytes = 2u << 20;
  EXPECT_NE(readInput(bomb, "bomb.docx", options).document.error.find("more than 2 MiB"),
            std::string::npos);
  // Under the default limits the same package is read, so the two refusals above come from the
  // lowered limits.
  EXPECT_TRUE(readInput(bomb, "bomb.docx", {}).document.ok());
}

}  // namespace
}  // namespace qiv::tools::modern
