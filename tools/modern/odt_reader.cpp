// Walking the OpenDocument text body with its list counters.
#include "tools/modern/odt_reader.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "tools/modern/list_label.h"
#include "tools/modern/xml_part.h"

namespace qiv::tools::modern {

namespace {

// Turns the text body of an OpenDocument package into paragraphs, working out the list and heading
// numbers that the XML mostly implies rather than spells out. readOdt parses the parts, lets
// OdtWalker collect the styles, then walks the body once. Block elements recurse through blocks,
// which hands lists to listElement and paragraph content to inlines; a label made for an item
// travels down by pointer to the first paragraph that takes it. Counters are shared between lists
// that continue one another, so document order matters. Notes are queued during the walk and
// written after the body.
constexpr int kOdtLevels = 10;

struct OdtLevel {
  bool numbered = false;  // a number level (not a bullet or image level)
  NumberFormat format = NumberFormat::Decimal;
  std::string prefix, suffix;
  // How many levels the label shows, counted back from its own; readListStyle keeps it within 1 to
  // kOdtLevels.
  int displayLevels = 1;
  long start = 1;
  std::string follow = "\t";  // what follows the label
};
using OdtListStyle = std::array<OdtLevel, kOdtLevels>;

// What a paragraph style says about lists: its parent style and its
// style:list-style-name (nullopt when absent, so that the parent's counts; an
// empty name says the paragraphs of the style take no list style).
struct ParagraphStyle {
  std::optional<std::string> parent;
  std::optional<std::string> listStyle;
};

// Parent chains longer than this are taken to loop.
constexpr int kMaxStyleChain = 64;

// A value counts only while its set flag is true; an unset level starts afresh from its style's
// start value. Lists that continue one another hold the same object through a shared_ptr.
struct Counters {
  std::array<long, kOdtLevels> value{};
  std::array<bool, kOdtLevels> set{};
};

// Levels without a number element, bullets among them, keep numbered false, so their items get no
// label and do not count.
OdtListStyle readListStyle(const pugi::xml_node& style) {
  OdtListStyle levels;
  for (pugi::xml_node l = style.first_child(); l; l = l.next_sibling()) {
    const std::string_view name = localName(l);
    if (name != "list-level-style-number" && name != "outline-level-style") continue;
    const auto level = numberAttribute(l, "level");
    if (!level || *level < 1 || *level > kOdtLevels) continue;
    // Levels are 1-based in the XML and 0-based here: level 3 fills levels[2]. The range test
    // above keeps the index inside the array.
    OdtLevel& lvl = levels[static_cast<std::size_t>(*level - 1)];
    lvl.numbered = true;
    if (const auto f = attributeNamed(l, "num-format")) {
      lvl.format = odtNumberFormat(*f).value_or(NumberFormat::Decimal);
    }
    if (const auto p = attributeNamed(l, "num-prefix")) lvl.prefix = *p;
    if (const auto s = attributeNamed(l, "num-suffix")) lvl.suffix = *s;
    if (const auto d = numberAttribute(l, "display-levels")) {
      // Clamped while still a long, so a huge value cannot wrap in the cast: 0 becomes 1 and 25
      // becomes 10.
      lvl.displayLevels = static_cast<int>(*d < 1 ? 1 : (*d > kOdtLevels ? kOdtLevels : *d));
    }
    if (const auto s = numberAttribute(l, "start-value")) lvl.start = *s;
    const pugi::xml_node alignment =
        childNamed(childNamed(l, "list-level-properties"), "list-level-label-alignment");
    // Any other value, or no attribute, leaves the default tab.
    if (const auto f = attributeNamed(alignment, "label-followed-by")) {
      if (*f == "space") {
        lvl.follow = std::string(1, ' ');
      } else if (*f == "nothing") {
        lvl.follow.clear();
      }
    }
  }
  return levels;
}

class OdtWalker {
 public:
  // Keeps a reference, so `out` must outlive the walker.
  explicit OdtWalker(ReadDocument& out) : out_(out) {}

  /// Reads the list, outline and paragraph styles of styles.xml or, with
  /// `content`, of content.xml. The automatic styles of styles.xml serve its
  /// headers and footers only, so their paragraph styles are not kept.
  void readStyles(const pugi::xml_node& root, bool content) {
    for (pugi::xml_node section = root.first_child(); section; section = section.next_sibling()) {
      const std::string_view s = localName(section);
      if (s != "styles" && s != "automatic-styles") continue;
      // Null means that paragraph styles of this section are skipped; its list styles are still
      // read below.
      auto* paragraphStyles = s == "styles" ? &commonStyles_
                              : content     ? &automaticStyles_
                                            : nullptr;
      for (pugi::xml_node st = section.first_child(); st; st = st.next_sibling()) {
        const std::string_view name = localName(st);
        if (name == "style") {
          const auto id = attributeNamed(st, "name");
          // Styles of other families are passed over, since only paragraph styles are looked up
          // for a list link.
          if (!paragraphStyles || !id || attributeNamed(st, "family").value_or("") != "paragraph")
            continue;
          ParagraphStyle& style = (*paragraphStyles)[std::string(*id)];
          if (const auto parent = attributeNamed(st, "parent-style-name"))
            style.parent = std::string(*parent);
          if (const auto listStyle = attributeNamed(st, "list-style-name"))
            style.listStyle = std::string(*listStyle);
        } else if (name == "list-style") {
          if (const auto id = attributeNamed(st, "name"))
            listStyles_[std::string(*id)] = readListStyle(st);
        } else if (name == "outline-style") {
          // A later outline style replaces the whole earlier one, so the order of the readStyles
          // calls decides which counts.
          outline_ = readListStyle(st);
        }
      }
    }
  }

  // Call it after readStyles: labels are rendered during the walk, from the styles known by then.
  void body(const pugi::xml_node& text) {
    blocks(text, 0, out_.paragraphs);
    int number = 0;
    // Notes met inside notes join the end of the list.
    for (std::size_t i = 0; i < notes_.size() && out_.ok(); ++i) {
      // A copy of the node handle, not a reference: walking this note can push to notes_ and move
      // its elements. The loop tests the size afresh for the same reason.
      const pugi::xml_node note = notes_[i];
      const std::string_view cls = attributeNamed(note, "note-class").value_or("footnote");
      std::vector<Paragraph> paragraphs;
      blocks(childNamed(note, "note-body"), 0, paragraphs);
      // A note without paragraphs still gets one, so that its mark has a place to go.
      if (paragraphs.empty()) paragraphs.emplace_back();
      // One running number serves both classes, in the order the notes were met: a footnote, an
      // endnote and a footnote give "Footnote 1: ", "Endnote 2: " and "Footnote 3: ".
      const std::string mark = std::string(cls == "endnote" ? "Endnote " : "Footnote ") +
                               std::to_string(++number) + ": ";
      paragraphs.front().text = mark + paragraphs.front().text;
      for (Paragraph& p : paragraphs) out_.paragraphs.push_back(std::move(p));
    }
  }

 private:
  // The list being walked: its style, counters, and the level (0-based).
  struct ListContext {
    const OdtListStyle* style = nullptr;
    std::shared_ptr<Counters> counters;
    int level = -1;
  };

  // Guards the recursion of blocks and inlines against exhausting the stack. The first error is
  // kept, and the walking loops end because they test out_.ok().
  bool deeper(int depth) {
    if (depth <= kMaxXmlDepth) return true;
    if (out_.ok()) {
      out_.error =
          "content.xml is nested more than " + std::to_string(kMaxXmlDepth) + " elements deep";
    }
    return false;
  }

  // Joins the numbers of the displayed levels with dots, between this level's prefix and suffix.
  // With decimal levels at 2 and 3, two displayed levels and the suffix ".", level index 1 gives
  // "2.3." and then the follow text.
  static std::string render(const OdtListStyle& style, const Counters& c, int level) {
    const OdtLevel& lvl = style[static_cast<std::size_t>(level)];
    std::string label = lvl.prefix;
    // The first level shown, never below 0: index 2 with two displayed levels starts at 1, and
    // index 0 with three starts at 0.
    const int first = level - lvl.displayLevels + 1 < 0 ? 0 : level - lvl.displayLevels + 1;
    for (int k = first; k <= level; ++k) {
      const auto ki = static_cast<std::size_t>(k);
      // An outer level that has not counted yet shows its start value; each number uses the format
      // of its own level, not that of the labelled one.
      const long value = c.set[ki] ? c.value[ki] : style[ki].start;
      if (k > first) label += '.';
      label += formatNumber(value, style[ki].format);
    }
    label += lvl.suffix;
    // An empty label stays empty, without the follow text, because blocks takes an empty label to
    // mean none.
    return label.empty() ? label : label + lvl.follow;
  }

  // Moves one level on to its next number: an explicit start wins, a fresh level takes its style's
  // start, and otherwise the value goes up by one. Call it before render, which only reads the
  // counters.
  static void count(const OdtListStyle& style, Counters& c, int level, std::optional<long> start) {
    const auto li = static_cast<std::size_t>(level);
    if (start) {
      c.value[li] = *start;
    } else if (!c.set[li]) {
      c.value[li] = style[li].start;
    } else {
      ++c.value[li];
    }
    c.set[li] = true;
    // Deeper levels start again under the new number: after 1, 1.1, 1.2 and then 2, the next item
    // one level down is 2.1, not 2.3.
    for (std::size_t m = li + 1; m < kOdtLevels; ++m) c.set[m] = false;
  }

  // Null for an absent name as well as for an unknown one. The pointer goes into listStyles_,
  // which no longer changes once the body is walked.
  const OdtListStyle* styleNamed(std::optional<std::string_view> name) const {
    if (!name) return nullptr;
    const auto s = listStyles_.find(std::string(*name));
    return s == listStyles_.end() ? nullptr : &s->second;
  }

  // The name of the list style that the paragraph style of `p` links to,
  // itself or through its parent styles (the nearest link wins); empty when
  // none does or the nearest link is empty. A paragraph's style name may be
  // an automatic style; a parent is always a common one.
  std::string linkedListStyle(const pugi::xml_node& p) const {
    const auto styleName = attributeNamed(p, "style-name");
    if (!styleName) return "";
    auto find = [](const std::map<std::string, ParagraphStyle>& styles,
                   const std::string& name) -> const ParagraphStyle* {
      const auto s = styles.find(name);
      return s == styles.end() ? nullptr : &s->second;
    };
    const ParagraphStyle* style = find(automaticStyles_, std::string(*styleName));
    if (!style) style = find(commonStyles_, std::string(*styleName));
    // The hop limit ends a chain of parents that leads back to itself; such a chain then counts as
    // having no link.
    for (int hop = 0; style && hop < kMaxStyleChain; ++hop) {
      if (style->listStyle) return *style->listStyle;
      if (!style->parent) break;
      style = find(commonStyles_, *style->parent);
    }
    return "";
  }

  // `label` is taken by the first paragraph found, even inside a section or table, and then
  // cleared so that later paragraphs of the item stay unnumbered. `list` is the surrounding list,
  // null outside one, and makes a list found here a nested one.
  void blocks(const pugi::xml_node& parent, int depth, std::vector<Paragraph>& into,
              const ListContext* list = nullptr, std::string* label = nullptr) {
    if (!deeper(depth)) return;
    for (pugi::xml_node n = parent.first_child(); n && out_.ok(); n = n.next_sibling()) {
      // Text directly between block elements, such as indentation, is not content.
      if (n.type() != pugi::node_element) continue;
      const std::string_view name = localName(n);
      if (name == "p" || name == "h") {
        Paragraph p;
        if (label && !label->empty()) {
          p.label = std::move(*label);
          label->clear();
        } else if (name == "h" && !list) {
          p.label = headingLabel(n);
        }
        // Text box paragraphs are gathered apart, because the paragraph holding them is finished
        // and stored first.
        std::vector<Paragraph> boxes;
        inlines(n, depth + 1, p.text, boxes);
        into.push_back(std::move(p));
        for (Paragraph& b : boxes) into.push_back(std::move(b));
      } else if (name == "list") {
        listElement(n, depth + 1, into, list);
      } else if (name == "numbered-paragraph") {
        numberedParagraph(n, depth + 1, into);
      } else if (name == "tracked-changes" || name == "table-column" || name == "table-columns" ||
                 name == "soft-page-break" || name == "sequence-decls" ||
                 name == "variable-decls" || name == "user-field-decls" ||
                 name == "index-title-template" || name == "table-of-content-source" ||
                 name == "annotation") {
        continue;
      } else {
        // tables, rows, cells, sections, index bodies, text boxes
        blocks(n, depth + 1, into, list, label);
      }
    }
  }

  std::string headingLabel(const pugi::xml_node& h) {
    const auto header = attributeNamed(h, "is-list-header");
    // Returns before counting, so an unnumbered heading leaves no gap in the sequence.
    if (header && *header == "true") return "";
    const long level = numberAttribute(h, "outline-level").value_or(1);
    if (level < 1 || level > kOdtLevels) return "";
    const int l = static_cast<int>(level - 1);
    if (!outline_[static_cast<std::size_t>(l)].numbered) return "";
    // Counts even when the test below shows no label, so that the deeper levels still start again
    // under this heading.
    count(outline_, outlineCounters_, l, numberAttribute(h, "start-value"));
    const OdtLevel& lvl = outline_[static_cast<std::size_t>(l)];
    if (lvl.format == NumberFormat::None && lvl.prefix.empty() && lvl.suffix.empty()) return "";
    return render(outline_, outlineCounters_, l);
  }

  // Sets up the context of one list, then counts, labels and walks its items. A nested list shares
  // its outer list's counters one level down; an outermost list picks up earlier counters or
  // starts new ones.
  void listElement(const pugi::xml_node& listNode, int depth, std::vector<Paragraph>& into,
                   const ListContext* outer) {
    ListContext ctx;
    ctx.style = styleNamed(attributeNamed(listNode, "style-name"));
    if (outer) {
      // Also reached when the nested list names a style that is not known.
      if (!ctx.style) ctx.style = outer->style;
      ctx.counters = outer->counters;
      ctx.level = outer->level + 1;
    } else {
      ctx.level = 0;
      const auto continueList = attributeNamed(listNode, "continue-list");
      const auto continueNumbering = attributeNamed(listNode, "continue-numbering");
      // A known continue-list id wins over continue-numbering; an unknown one falls through to the
      // next tests.
      if (continueList && listsById_.count(std::string(*continueList))) {
        ctx.counters = listsById_[std::string(*continueList)];
      } else if (continueNumbering && *continueNumbering == "true" && lastList_) {
        ctx.counters = lastList_;
      } else {
        ctx.counters = std::make_shared<Counters>();
      }
      // Only outermost lists are remembered, so continue-numbering goes back to the last of those
      // and not to a list nested in it.
      lastList_ = ctx.counters;
      // A continuing list files the same counters under its own id, so a third list can continue
      // the second and go on with the first one's numbers.
      if (const auto id = attributeNamed(listNode, "id"))
        listsById_[std::string(*id)] = ctx.counters;
    }
    // Lists nested deeper than the table share its last level, which keeps the index valid.
    if (ctx.level >= kOdtLevels) ctx.level = kOdtLevels - 1;
    for (pugi::xml_node item = listNode.first_child(); item && out_.ok();
         item = item.next_sibling()) {
      const std::string_view name = localName(item);
      if (name != "list-item" && name != "list-header") continue;
      std::string label;
      // An item numbers its level when it opens with its own paragraph; an
      // item that only holds a deeper list does not.
      pugi::xml_node first = item.first_child();
      while (first && first.type() != pugi::node_element) first = first.next_sibling();
      const std::string_view firstName = first ? localName(first) : "";
      const bool opensParagraph = firstName == "p" || firstName == "h";
      // A list that names no list style, nor any list around it, numbers an
      // item with the list style its paragraph's style links to.
      const OdtListStyle* style = ctx.style        ? ctx.style
                                  : opensParagraph ? styleNamed(linkedListStyle(first))
                                                   : nullptr;
      // A list-header fails this test, so it is walked below without a number and leaves the
      // counters as they are.
      if (name == "list-item" && style && (*style)[static_cast<std::size_t>(ctx.level)].numbered &&
          opensParagraph) {
        count(*style, *ctx.counters, ctx.level, numberAttribute(item, "start-value"));
        label = render(*style, *ctx.counters, ctx.level);
      }
      blocks(item, depth + 1, into, &ctx, &label);
    }
  }

  // Numbers a paragraph that stands outside any list element but names its list by id. Paragraphs
  // with the same list-id share counters however far apart they are, and those without one share a
  // single set.
  void numberedParagraph(const pugi::xml_node& n, int depth, std::vector<Paragraph>& into) {
    const long level = numberAttribute(n, "level").value_or(1);
    // Turns the 1-based level into an index within the table: 3 gives 2, 0 gives 0 and 25 gives 9.
    const int l =
        static_cast<int>(level < 1 ? 0 : (level > kOdtLevels ? kOdtLevels - 1 : level - 1));
    const std::string id(attributeNamed(n, "list-id").value_or(""));
    auto& counters = numberedLists_[id];
    if (!counters) counters = std::make_shared<Counters>();
    const OdtListStyle* style = styleNamed(attributeNamed(n, "style-name"));
    // Tests the attribute, not the lookup: a named but unknown style leaves the paragraph without
    // a label instead of falling back.
    if (!attributeNamed(n, "style-name")) {
      // Without a list style of its own, that of its paragraph's style.
      pugi::xml_node p = n.first_child();
      while (p && !(p.type() == pugi::node_element && (localName(p) == "p" || localName(p) == "h")))
        p = p.next_sibling();
      if (p) style = styleNamed(linkedListStyle(p));
    }
    std::string label;
    if (style && (*style)[static_cast<std::size_t>(l)].numbered) {
      count(*style, *counters, l, numberAttribute(n, "start-value"));
      label = render(*style, *counters, l);
    }
    // No list context is passed, so a list inside would count as an outermost one. The depth was
    // already raised by the caller.
    blocks(n, depth, into, nullptr, &label);
  }

  // Appends the shown text of a paragraph to `text`, descending through spans and links; text box
  // paragraphs go to `boxes` and notes to notes_.
  void inlines(const pugi::xml_node& parent, int depth, std::string& text,
               std::vector<Paragraph>& boxes) {
    if (!deeper(depth)) return;
    for (pugi::xml_node n = parent.first_child(); n && out_.ok(); n = n.next_sibling()) {
      if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
        text += n.value();
        continue;
      }
      if (n.type() != pugi::node_element) continue;
      const std::string_view name = localName(n);
      if (name == "s") {
        const long c = numberAttribute(n, "c").value_or(1);
        // One element can ask for many spaces, so the count is held between 1 and 1000.
        text.append(static_cast<std::size_t>(c < 1 ? 1 : (c > 1000 ? 1000 : c)), ' ');
      } else if (name == "tab") {
        text += '\t';
      } else if (name == "line-break") {
        text += '\n';
      } else if (name == "note") {
        // Only queued: body writes it later, and nothing marks its place in the text.
        notes_.push_back(n);
      } else if (name == "text-box") {
        blocks(n, depth + 1, boxes);
      } else if (name == "annotation" || name == "annotation-end" || name == "number" ||
                 name == "soft-page-break" || name == "change" || name == "change-start" ||
                 name == "change-end" || name == "bookmark" || name == "bookmark-start" ||
                 name == "bookmark-end" || name == "desc" || name == "title") {
        continue;
      } else {
        // spans, links, fields with their shown text, frames
        inlines(n, depth + 1, text, boxes);
      }
    }
  }

  ReadDocument& out_;
  std::map<std::string, OdtListStyle> listStyles_;
  std::map<std::string, ParagraphStyle> commonStyles_, automaticStyles_;
  // Its levels start as not numbered, so without an outline style headings get no label.
  OdtListStyle outline_{};
  Counters outlineCounters_;
  std::shared_ptr<Counters> lastList_;
  std::map<std::string, std::shared_ptr<Counters>> listsById_;
  std::map<std::string, std::shared_ptr<Counters>> numberedLists_;
  // Handles into the parsed content.xml that do not own it, so that document must outlive the
  // walk.
  std::vector<pugi::xml_node> notes_;
};

bool readPart(Package& package, const char* name, bool required, pugi::xml_document& doc,
              std::string& error) {
  // A missing optional part counts as success and leaves `doc` empty, which readOdt tests before
  // using it.
  if (!package.has(name)) {
    if (required) error = std::string("the package has no ") + name;
    return !required;
  }
  std::string text;
  return package.read(name, text, error) && parseXmlPart(name, text, doc, error);
}

}  // namespace

bool isOdtPackage(const Package& package) { return package.has("content.xml"); }

ReadDocument readOdt(Package& package) {
  ReadDocument out;
  // Declared before the walker, so the documents outlive the node handles it keeps.
  pugi::xml_document content, styles;
  if (!readPart(package, "content.xml", true, content, out.error) ||
      !readPart(package, "styles.xml", false, styles, out.error)) {
    return out;
  }
  OdtWalker walker(out);
  // The order matters: content.xml is read second, so its list styles replace those of the same
  // name from styles.xml.
  if (styles.document_element()) walker.readStyles(styles.document_element(), false);
  walker.readStyles(content.document_element(), true);
  const pugi::xml_node text = childNamed(childNamed(content.document_element(), "body"), "text");
  if (!text) {
    out.error = "content.xml has no text body (office:body/office:text)";
    return out;
  }
  walker.body(text);
  return out;
}

}  // namespace qiv::tools::modern
