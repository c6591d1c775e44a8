// .odt packages made in the test: list levels with prefix, suffix, format,
// start value and displayed levels, continued lists, outline numbering of
// headings, numbered paragraphs, lists numbered through their paragraph
// styles, and the text around them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/zip_parts.h"
#include "tools/modern/convert.h"

namespace qiv::tools::modern {
namespace {

// Builds .odt packages from XML fragments, reads them through readInput and compares the
// paragraphs, each as label plus text, with expected lines. In these documents a label depends on
// several things at once: how deep a list is nested, which list style applies, and which earlier
// list is being continued. The tests take these in turn: lists that name their style, headings and
// numbered paragraphs, and lists that get their style through their paragraphs. The last test
// feeds broken packages and checks the start of the error message.
std::vector<std::string> lines(const Conversion& c) {
  std::vector<std::string> out;
  for (const Paragraph& p : c.document.paragraphs) out.push_back(p.label + p.text);
  return out;
}

// Level 1 "1.", level 2 "1.1" followed by a space, level 3 "(a)".
const std::string kListStyle =
    "<text:list-style style:name=\"L1\">"
    "<text:list-level-style-number text:level=\"1\" style:num-suffix=\".\" "
    "style:num-format=\"1\"/>"
    "<text:list-level-style-number text:level=\"2\" style:num-format=\"1\" "
    "text:display-levels=\"2\"><style:list-level-properties><style:list-level-label-alignment "
    "text:label-followed-by=\"space\"/></style:list-level-properties>"
    "</text:list-level-style-number>"
    "<text:list-level-style-number text:level=\"3\" style:num-prefix=\"(\" "
    "style:num-suffix=\")\" style:num-format=\"a\"/>"
    "<text:list-level-style-bullet text:level=\"4\" text:bullet-char=\"-\"/>"
    "</text:list-style>";

// `inner` goes inside the item after its paragraph. A list nested there is one level deeper, since
// a list carries no level number of its own.
std::string item(const std::string& text, const std::string& inner = "") {
  return "<text:list-item><text:p>" + text + "</text:p>" + inner + "</text:list-item>";
}
// `attributes` is appended directly to the tag name, so it must begin with a space.
std::string list(const std::string& items, const std::string& attributes = "") {
  return "<text:list" + attributes + ">" + items + "</text:list>";
}

TEST(OdtReader, ListLevelsContinuedListsAndStartValues) {
  // Only the outermost list names L1; the nested ones take it over and find their level by depth.
  // Level 2 and 3 counts start again under Payment, giving 2.1 and (a). "bullet" sits at level 4,
  // a bullet level, and is expected without a label.
  const std::string text =
      list(item("Definitions", list(item("Affiliate") +
                                    item("Business Day", list(item("first") + item("second"))))) +
               item("Payment", list(item("Fees", list(item("sub", list(item("bullet"))))))),
           " text:style-name=\"L1\" xml:id=\"main\"") +
      "<text:p>Between lists</text:p>" +
      list(item("Term"), " text:style-name=\"L1\" text:continue-numbering=\"true\"") +
      list(item("Fresh"), " text:style-name=\"L1\"") +
      list(item("Back to main"), " text:style-name=\"L1\" text:continue-list=\"main\"") +
      list(std::string(
               "<text:list-item text:start-value=\"9\"><text:p>Nine</text:p></text:list-item>") +
               "<text:list-header><text:p>header</text:p></text:list-header>" + item("Ten"),
           " text:style-name=\"L1\"");
  const Conversion c = readInput(test::odtPackage(text, kListStyle), "in.odt", {});
  ASSERT_TRUE(c.document.ok()) << c.document.error;
  // "Term" continues the list before it and becomes 3, while "Fresh" continues nothing and starts
  // at 1. "Back to main" names the list by its id, skips over "Fresh" and becomes 4, so the number
  // given to "Term" counts as part of main. The start value 9 sets the count, the list header
  // neither shows nor uses a number, and the next item is 10.
  EXPECT_EQ(lines(c),
            (std::vector<std::string>{
                "1.\tDefinitions", "1.1 Affiliate", "1.2 Business Day", "(a)\tfirst", "(b)\tsecond",
                "2.\tPayment", "2.1 Fees", "(a)\tsub", "bullet", "Between lists", "3.\tTerm",
                "1.\tFresh", "4.\tBack to main", "9.\tNine", "header", "10.\tTen"}));
}

TEST(OdtReader, OutlineHeadingsNumberedParagraphsAndText) {
  // Level 2 displays two levels, so it shows the number of level 1, but without that level's
  // prefix: "1.1." and not "Article 1.1.". Level 3 has an empty number format and gets no label.
  const std::string outline =
      "<text:outline-style style:name=\"Outline\">"
      "<text:outline-level-style text:level=\"1\" style:num-format=\"1\" "
      "style:num-prefix=\"Article \"/>"
      "<text:outline-level-style text:level=\"2\" style:num-format=\"1\" "
      "text:display-levels=\"2\" style:num-suffix=\".\"/>"
      "<text:outline-level-style text:level=\"3\" style:num-format=\"\"/>"
      "</text:outline-style>";
  // The deleted text kept under tracked-changes and the annotation must not reach the output. The
  // stored text:number is passed over too, since labels are worked out from the list style. The
  // two numbered paragraphs share a list id and so count on as 1 and 2, although no list element
  // encloses them.
  const std::string text =
      "<text:tracked-changes><text:changed-region><text:deletion><text:p>gone</text:p>"
      "</text:deletion></text:changed-region></text:tracked-changes>"
      "<text:h text:outline-level=\"1\">Scope</text:h>"
      "<text:h text:outline-level=\"2\">Terms</text:h>"
      "<text:h text:outline-level=\"3\">Unnumbered level</text:h>"
      "<text:h text:outline-level=\"2\">More</text:h>"
      "<text:h text:outline-level=\"1\" text:is-list-header=\"true\">Header</text:h>"
      "<text:h text:outline-level=\"1\">Next</text:h>"
      "<text:h text:outline-level=\"2\">Again</text:h>"
      "<text:numbered-paragraph text:list-id=\"n1\" text:level=\"1\" text:style-name=\"L1\">"
      "<text:number>ignored</text:number><text:p>first</text:p></text:numbered-paragraph>"
      "<text:numbered-paragraph text:list-id=\"n1\" text:level=\"1\" text:style-name=\"L1\">"
      "<text:p>second</text:p></text:numbered-paragraph>"
      "<text:p>a<text:s text:c=\"3\"/>b<text:tab/>c<text:line-break/>d "
      "<text:span>span</text:span> <text:a>link</text:a>"
      "<text:note text:note-class=\"footnote\"><text:note-citation>1</text:note-citation>"
      "<text:note-body><text:p>The note.</text:p></text:note-body></text:note>"
      "<office:annotation><text:p>comment</text:p></office:annotation>"
      "<draw:frame><draw:text-box><text:p>boxed</text:p></draw:text-box></draw:frame></text:p>"
      "<table:table><table:table-column/><table:table-row><table:table-cell><text:p>A1</text:p>"
      "</table:table-cell><table:table-cell><text:p>B1</text:p></table:table-cell>"
      "</table:table-row></table:table>";
  const Conversion c = readInput(test::odtPackage(text, kListStyle, outline), "in.odt", {});
  ASSERT_TRUE(c.document.ok()) << c.document.error;
  // The unnumbered level 3 heading does not disturb level 2, which goes on with 1.2. The heading
  // marked as a list header takes no number, so "Next" is Article 2 and level 2 starts again at
  // 2.1. The space element with a count of 3 yields three spaces. The text box becomes a paragraph
  // after its host, and the footnote moves to the end, behind the table cells, though it is
  // referred to before them.
  EXPECT_EQ(lines(c), (std::vector<std::string>{
                          "Article 1\tScope", "1.1.\tTerms", "Unnumbered level", "1.2.\tMore",
                          "Header", "Article 2\tNext", "2.1.\tAgain", "1.\tfirst", "2.\tsecond",
                          "a   b\tc\nd span link", "boxed", "A1", "B1", "Footnote 1: The note."}));
}

TEST(OdtReader, ParagraphStylesLinkListsToTheirListStyles) {
  // Clauses: "1." then "1.1", then "(a)"; Parts: "Part A" and a space.
  const std::string styles =
      "<text:list-style style:name=\"Clauses\">"
      "<text:list-level-style-number text:level=\"1\" style:num-suffix=\".\" "
      "style:num-format=\"1\"/>"
      "<text:list-level-style-number text:level=\"2\" style:num-format=\"1\" "
      "text:display-levels=\"2\"/>"
      "<text:list-level-style-number text:level=\"3\" style:num-prefix=\"(\" "
      "style:num-suffix=\")\" style:num-format=\"a\"/>"
      "</text:list-style>"
      "<text:list-style style:name=\"Parts\">"
      "<text:list-level-style-number text:level=\"1\" style:num-prefix=\"Part \" "
      "style:num-format=\"A\"><style:list-level-properties><style:list-level-label-alignment "
      "text:label-followed-by=\"space\"/></style:list-level-properties>"
      "</text:list-level-style-number></text:list-style>"
      "<style:style style:name=\"Clause\" style:family=\"paragraph\" "
      "style:list-style-name=\"Clauses\"/>"
      "<style:style style:name=\"Clause_20_2\" style:family=\"paragraph\" "
      "style:parent-style-name=\"Clause\"/>"
      "<style:style style:name=\"Clause_20_3\" style:family=\"paragraph\" "
      "style:parent-style-name=\"Clause_20_2\"/>"
      // An empty link ends the search: the parent's list style is not taken.
      "<style:style style:name=\"Unlisted\" style:family=\"paragraph\" "
      "style:parent-style-name=\"Clause\" style:list-style-name=\"\"/>"
      "<style:style style:name=\"Loop\" style:family=\"paragraph\" "
      "style:parent-style-name=\"Loop\"/>"
      "<style:style style:name=\"Dangling\" style:family=\"paragraph\" "
      "style:list-style-name=\"Nowhere\"/>";
  // The automatic styles the paragraphs name: one reaches the list style
  // through three parents, one links to a list style of its own.
  const std::string automatic =
      "<style:style style:name=\"P1\" style:family=\"paragraph\" "
      "style:parent-style-name=\"Clause_20_3\"/>"
      "<style:style style:name=\"P2\" style:family=\"paragraph\" "
      "style:parent-style-name=\"Clause\" style:list-style-name=\"Parts\"/>";
  // Like item(), but with a paragraph style, which is the only route to a list style for the lists
  // that name none.
  auto styled = [](const std::string& style, const std::string& text,
                   const std::string& inner = "") {
    return "<text:list-item><text:p text:style-name=\"" + style + "\">" + text + "</text:p>" +
           inner + "</text:list-item>";
  };
  // None of these lists names a list style: each item takes the one of its
  // paragraph's style.
  const std::string text =
      list(styled("Clause", "Definitions",
                  list(styled("Clause_20_2", "Affiliate") +
                       styled("P1", "Business Day", list(styled("Clause_20_3", "first"))))) +
               styled("Unlisted", "Unlisted item") + styled("Loop", "Looping item") +
               styled("Dangling", "Dangling link") + item("No style") + styled("Clause", "Payment"),
           " xml:id=\"clauses\"") +
      "<text:p text:style-name=\"Clause\">Outside any list</text:p>" +
      list(styled("Clause", "Term"), " text:continue-list=\"clauses\"") +
      // A list that names its own list style keeps it.
      list(styled("Clause", "Schedule"), " text:style-name=\"Parts\"") +
      list(styled("P2", "Annex")) +
      "<text:numbered-paragraph text:list-id=\"n\" text:level=\"2\">"
      "<text:p text:style-name=\"Clause_20_2\">Numbered</text:p></text:numbered-paragraph>";
  // The second argument holds the automatic styles that belong to the content, the third the named
  // styles. The search for a list style has to cross from one to the other: P1 is automatic and
  // its parents are named styles.
  const Conversion c = readInput(test::odtPackage(text, automatic, styles), "in.odt", {});
  ASSERT_TRUE(c.document.ok()) << c.document.error;
  // The level comes from nesting and only the list style from the paragraph, so Clause_20_2 at
  // depth 2 gives 1.1. An empty link, a style that is its own parent, a link to a missing list
  // style and no style at all leave their items without a label and uncounted, so "Payment" is 2.
  // Outside a list the linked style numbers nothing. "Term" continues by id as 3. P2's own link
  // goes before its parent's. The numbered paragraph at level 2 shows the uncounted level 1 as 1.
  EXPECT_EQ(lines(c), (std::vector<std::string>{
                          "1.\tDefinitions", "1.1\tAffiliate", "1.2\tBusiness Day", "(a)\tfirst",
                          "Unlisted item", "Looping item", "Dangling link", "No style",
                          "2.\tPayment", "Outside any list", "3.\tTerm", "Part A Schedule",
                          "Part A Annex", "1.1\tNumbered"}));
}

TEST(OdtReader, BadPackagesAreRefused) {
  // The tags are balanced, so the XML is well formed and only the depth limit of 200 can refuse
  // it.
  std::string deep;
  for (int i = 0; i < 10000; ++i) deep += "<text:section>";
  for (int i = 0; i < 10000; ++i) deep += "</text:section>";
  // The content.xml of the "bad styles" case has no text body either, so its expected message also
  // shows that broken styles are reported ahead of a missing body.
  const struct {
    const char* name;
    std::string bytes;
    const char* error;
  } kCases[] = {
      {"bad content", test::zipParts({{"content.xml", "<office:document-content><a>"}}),
       "content.xml is not well-formed XML: "},
      {"no text body", test::zipParts({{"content.xml", "<office:document-content/>"}}),
       "content.xml has no text body"},
      {"bad styles",
       test::zipParts({{"content.xml", "<office:document-content/>"}, {"styles.xml", "<x"}}),
       "styles.xml is not well-formed XML: "},
      {"deep", test::odtPackage(deep), "content.xml is nested more than 200 elements deep"},
  };
  // The trace puts the case name into a failure, since the loop runs the same check for each
  // package.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const Conversion got = readInput(c.bytes, "in.odt", {});
    // Only the start is compared, so the parser's own details after the colon may vary. An empty
    // error, meaning the package was accepted, does not match and fails the case.
    EXPECT_EQ(got.document.error.substr(0, std::string_view(c.error).size()), c.error)
        << got.document.error;
  }
}

}  // namespace
}  // namespace qiv::tools::modern
