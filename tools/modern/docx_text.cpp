// Walking the WordprocessingML body: block content, runs, fields, notes.
#include "tools/modern/docx_text.h"

#include <map>
#include <vector>

#include "tools/modern/xml_part.h"

namespace qiv::tools::modern {

namespace {

class DocxWalker {
 public:
  DocxWalker(const DocxStyles& styles, NumberingCounters& counters, ReadDocument& out)
      : styles_(styles), counters_(counters), out_(out) {}

  void body(const pugi::xml_node& root) {
    blocks(root, 0, out_.paragraphs);
    flushCarried();
  }

  // The notes of one kind, in the order the body refers to them, each opening
  // with its word and number.
  void notes(const pugi::xml_node& root, std::string_view kind,
             const std::vector<std::string>& order) {
    if (!root || !out_.ok()) return;
    std::map<std::string, pugi::xml_node, std::less<>> byId;
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
      const auto type = attributeNamed(n, "type");
      if (type && *type != "normal") continue;  // separators
      if (const auto id = attributeNamed(n, "id")) byId.emplace(std::string(*id), n);
    }
    int number = 0;
    for (const std::string& id : order) {
      const auto note = byId.find(id);
      if (note == byId.end()) continue;
      ++number;
      std::vector<Paragraph> paragraphs;
      blocks(note->second, 0, paragraphs);
      if (!carried_.empty()) paragraphs.push_back({"", std::move(carried_)});
      carried_.clear();
      const std::string mark = std::string(kind) + " " + std::to_string(number) + ": ";
      if (paragraphs.empty()) paragraphs.emplace_back();
      paragraphs.front().text = mark + paragraphs.front().text;
      for (Paragraph& p : paragraphs) out_.paragraphs.push_back(std::move(p));
    }
  }

  std::vector<std::string> footnoteOrder, endnoteOrder;

 private:
  // The text of a last paragraph whose mark was deleted stays a paragraph.
  void flushCarried() {
    if (!carried_.empty()) out_.paragraphs.push_back({"", std::move(carried_)});
    carried_.clear();
  }

  bool deeper(int depth) {
    if (depth <= kMaxXmlDepth) return true;
    if (out_.ok()) {
      out_.error = "the document's XML is nested more than " + std::to_string(kMaxXmlDepth) +
                   " elements deep";
    }
    return false;
  }

  // Block content: paragraphs, tables, content controls, tracked insertions.
  void blocks(const pugi::xml_node& parent, int depth, std::vector<Paragraph>& into) {
    if (!deeper(depth)) return;
    for (pugi::xml_node n = parent.first_child(); n && out_.ok(); n = n.next_sibling()) {
      if (n.type() != pugi::node_element) continue;
      const std::string_view name = localName(n);
      if (name == "p") {
        paragraph(n, depth + 1, into);
      } else if (name == "del" || name == "moveFrom" || name == "sectPr" || name == "Fallback" ||
                 name == "tblPr" || name == "tblGrid" || name == "trPr" || name == "tcPr" ||
                 name == "sdtPr" || name == "sdtEndPr") {
        continue;
      } else if (name == "AlternateContent") {
        if (const pugi::xml_node choice = childNamed(n, "Choice")) blocks(choice, depth + 1, into);
      } else {
        // tbl, tr, tc, sdt, sdtContent, customXml, ins, moveTo, body and the like
        blocks(n, depth + 1, into);
      }
    }
  }

  // A paragraph whose mark is a tracked deletion (or moved away) is no
  // paragraph of its own: its text joins the next one, which numbers it.
  void paragraph(const pugi::xml_node& p, int depth, std::vector<Paragraph>& into) {
    Paragraph para;
    const pugi::xml_node pPr = childNamed(p, "pPr");
    const pugi::xml_node markProperties = childNamed(pPr, "rPr");
    const bool markDeleted =
        childNamed(markProperties, "del") || childNamed(markProperties, "moveFrom");
    if (!markDeleted) para.label = label(pPr);
    if (!out_.ok()) return;
    para.text = std::move(carried_);
    carried_.clear();
    std::vector<Paragraph> boxes;
    inline_(p, depth + 1, para.text, boxes);
    if (markDeleted) {
      carried_ = std::move(para.text);
    } else {
      into.push_back(std::move(para));
    }
    for (Paragraph& b : boxes) into.push_back(std::move(b));
  }

  std::string label(const pugi::xml_node& pPr) {
    std::string styleId;
    if (const auto s = childValue(pPr, "pStyle")) styleId = *s;
    NumberingProperties fromStyle;
    std::string error;
    if (!styles_.numberingOf(styleId, fromStyle, error)) {
      out_.error = error;
      return "";
    }
    const NumberingProperties direct = numberingPropertiesOf(pPr);
    const std::optional<int> numId = direct.numId ? direct.numId : fromStyle.numId;
    if (!numId || *numId == 0) return "";
    // A level given on the paragraph wins; a style's own level comes next;
    // without either, the level that names the paragraph's style.
    std::optional<int> level = direct.level ? direct.level : fromStyle.level;
    const std::string& effectiveStyle = styleId.empty() ? styles_.defaultParagraphStyle() : styleId;
    const NumberingCounters::Outcome outcome = counters_.next(*numId, level, effectiveStyle);
    if (!outcome.error.empty()) {
      out_.error = "the numbering cannot be drawn: " + outcome.error;
      return "";
    }
    if (outcome.undefined) {
      ++undefinedLists_;
      if (undefinedLists_ == 1) {
        out_.warnings.push_back("a paragraph refers to list " + std::to_string(*numId) +
                                ", which is not defined; such paragraphs are left unnumbered");
      }
      return "";
    }
    return outcome.label ? outcome.label->withSuffix() : "";
  }

  bool showing() const {
    for (bool instruction : fields_) {
      if (instruction) return false;
    }
    return true;
  }

  // Runs and what holds them: hyperlinks, fields, insertions, smart tags.
  void inline_(const pugi::xml_node& parent, int depth, std::string& text,
               std::vector<Paragraph>& boxes) {
    if (!deeper(depth)) return;
    for (pugi::xml_node n = parent.first_child(); n && out_.ok(); n = n.next_sibling()) {
      if (n.type() != pugi::node_element) continue;
      const std::string_view name = localName(n);
      if (name == "t") {
        if (showing()) text += n.text().get();
      } else if (name == "tab" || name == "ptab") {
        if (showing()) text += '\t';
      } else if (name == "br" || name == "cr") {
        if (showing()) text += '\n';
      } else if (name == "noBreakHyphen") {
        if (showing()) text += '-';
      } else if (name == "fldChar") {
        const auto type = attributeNamed(n, "fldCharType");
        if (type && *type == "begin") {
          // Fields nested without end are refused like deep XML.
          if (fields_.size() >= static_cast<std::size_t>(kMaxXmlDepth)) {
            out_.error = "the document's fields are nested more than " +
                         std::to_string(kMaxXmlDepth) + " deep";
            return;
          }
          fields_.push_back(true);
        } else if (type && *type == "separate" && !fields_.empty()) {
          fields_.back() = false;
        } else if (type && *type == "end" && !fields_.empty()) {
          fields_.pop_back();
        }
      } else if (name == "footnoteReference" || name == "endnoteReference") {
        if (const auto id = attributeNamed(n, "id")) {
          (name == "footnoteReference" ? footnoteOrder : endnoteOrder).emplace_back(*id);
        }
      } else if (name == "txbxContent") {
        blocks(n, depth + 1, boxes);
      } else if (name == "pPr" || name == "rPr" || name == "del" || name == "moveFrom" ||
                 name == "instrText" || name == "delText" || name == "delInstrText" ||
                 name == "Fallback" || name == "footnoteRef" || name == "endnoteRef" ||
                 name == "annotationRef" || name == "commentReference") {
        continue;
      } else if (name == "AlternateContent") {
        if (const pugi::xml_node choice = childNamed(n, "Choice")) {
          inline_(choice, depth + 1, text, boxes);
        }
      } else {
        // r, hyperlink, fldSimple (its runs are its result), ins, moveTo,
        // smartTag, sdt, sdtContent, drawing and pict down to a text box
        inline_(n, depth + 1, text, boxes);
      }
    }
  }

  const DocxStyles& styles_;
  NumberingCounters& counters_;
  ReadDocument& out_;
  std::vector<bool> fields_;  // open complex fields: true while in the instruction
  std::string carried_;       // text of paragraphs whose mark was deleted
  int undefinedLists_ = 0;
};

}  // namespace

void readDocxText(const DocxParts& parts, const DocxStyles& styles, NumberingCounters& counters,
                  ReadDocument& out) {
  DocxWalker walker(styles, counters, out);
  walker.body(parts.document);
  walker.notes(parts.footnotes, "Footnote", walker.footnoteOrder);
  walker.notes(parts.endnotes, "Endnote", walker.endnoteOrder);
}

}  // namespace qiv::tools::modern
