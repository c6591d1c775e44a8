// Walking the cmark-gfm tree of a Markdown text.
#include "tools/modern/markdown_reader.h"

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm.h>

#include <memory>
#include <string>

#include "tools/modern/xml_part.h"

namespace qiv::tools::modern {

namespace {

// Parses Markdown with cmark-gfm and flattens the tree into a plain sequence of paragraphs with
// list labels. One walker descends through blocks, hands each list item its label, and gathers
// inline text into the paragraph being built. All output and the nesting error go into one shared
// result, whose error state stops the block and list loops. The parser and the tree are separate
// allocations, each released by its own deleter.
struct ParserFree {
  void operator()(cmark_parser* p) const { cmark_parser_free(p); }
};
struct NodeFree {
  void operator()(cmark_node* n) const { cmark_node_free(n); }
};

class MarkdownWalker {
 public:
  explicit MarkdownWalker(ReadDocument& out) : out_(out) {}

  // The label goes to the first paragraph or heading directly under parent; later ones get an
  // empty label. In a list item with two paragraphs only the first shows the number.
  void blocks(cmark_node* parent, int depth, std::string label = "") {
    if (!deeper(depth)) return;
    for (cmark_node* n = cmark_node_first_child(parent); n && out_.ok(); n = cmark_node_next(n)) {
      switch (cmark_node_get_type(n)) {
        case CMARK_NODE_PARAGRAPH:
        case CMARK_NODE_HEADING: {
          Paragraph p;
          p.label = std::move(label);
          label.clear();
          inlines(n, depth + 1, p.text);
          out_.paragraphs.push_back(std::move(p));
          break;
        }
        case CMARK_NODE_LIST:
          list(n, depth + 1);
          break;
        case CMARK_NODE_CODE_BLOCK:
          codeLines(cmark_node_get_literal(n));
          break;
        case CMARK_NODE_HTML_BLOCK:
        case CMARK_NODE_THEMATIC_BREAK:
          break;
        default: {
          // Node types added by extensions are registered at run time and are not enum constants,
          // so table cells are recognised by their type name.
          const std::string_view type = cmark_node_get_type_string(n);
          if (type == "table_cell") {
            Paragraph p;
            inlines(n, depth + 1, p.text);
            out_.paragraphs.push_back(std::move(p));
          } else {
            // block quotes, tables and their rows, footnote definitions
            blocks(n, depth + 1);
          }
          break;
        }
      }
    }
    // An item that held no paragraph still shows its number.
    if (!label.empty()) out_.paragraphs.push_back({label, ""});
  }

 private:
  // Called on entry to each block or inline level, which bounds the recursion on deeply nested
  // input. The check on out_.ok() keeps an error that was set earlier.
  bool deeper(int depth) {
    if (depth <= kMaxXmlDepth) return true;
    if (out_.ok()) {
      out_.error =
          "the Markdown is nested more than " + std::to_string(kMaxXmlDepth) + " levels deep";
    }
    return false;
  }

  void list(cmark_node* list, int depth) {
    const bool ordered = cmark_node_get_list_type(list) == CMARK_ORDERED_LIST;
    const char delimiter = cmark_node_get_list_delim(list) == CMARK_PAREN_DELIM ? ')' : '.';
    // Only the list's start number is used and later items count up from it: items written 3, 3, 3
    // are labelled "3. ", "4. ", "5. ".
    long number = cmark_node_get_list_start(list);
    for (cmark_node* item = cmark_node_first_child(list); item && out_.ok();
         item = cmark_node_next(item)) {
      // Bullet items get an empty label, so nothing marks them in the output.
      blocks(item, depth + 1, ordered ? std::to_string(number++) + delimiter + ' ' : "");
    }
  }

  // Makes one unlabelled paragraph per line. "a\n\nb\n" gives "a", "" and "b"; the final newline
  // adds no empty paragraph because the loop ends once the text is used up.
  void codeLines(const char* literal) {
    std::string_view text = literal ? literal : "";
    while (!text.empty()) {
      const std::size_t end = text.find('\n');
      out_.paragraphs.push_back({"", std::string(text.substr(0, end))});
      if (end == std::string_view::npos) break;
      text.remove_prefix(end + 1);
    }
  }

  void inlines(cmark_node* parent, int depth, std::string& text) {
    if (!deeper(depth)) return;
    for (cmark_node* n = cmark_node_first_child(parent); n; n = cmark_node_next(n)) {
      switch (cmark_node_get_type(n)) {
        case CMARK_NODE_TEXT:
        case CMARK_NODE_CODE:
          if (const char* literal = cmark_node_get_literal(n)) text += literal;
          break;
        case CMARK_NODE_SOFTBREAK:
          // A line wrapped in the source becomes a space, so its words do not run together; only a
          // hard break gives a newline.
          text += ' ';
          break;
        case CMARK_NODE_LINEBREAK:
          text += '\n';
          break;
        // Only the tag itself is dropped; text between two inline tags sits in its own text nodes
        // and is kept.
        case CMARK_NODE_HTML_INLINE:
          break;
        default:
          // emphasis, strong, links, images (their text), strikethrough
          inlines(n, depth + 1, text);
          break;
      }
    }
  }

  ReadDocument& out_;
};

}  // namespace

ReadDocument readMarkdown(std::string_view text) {
  ReadDocument out;
  // The extensions must be registered before they can be found by name, and attached before any
  // text is fed to the parser.
  cmark_gfm_core_extensions_ensure_registered();
  std::unique_ptr<cmark_parser, ParserFree> parser(cmark_parser_new(CMARK_OPT_DEFAULT));
  for (const char* name : {"table", "strikethrough"}) {
    // An extension that is not found is skipped, and its syntax is then read as ordinary text.
    if (cmark_syntax_extension* extension = cmark_find_syntax_extension(name)) {
      cmark_parser_attach_syntax_extension(parser.get(), extension);
    }
  }
  cmark_parser_feed(parser.get(), text.data(), text.size());
  // The finished tree belongs to the caller, so it needs its own owner besides the parser.
  std::unique_ptr<cmark_node, NodeFree> document(cmark_parser_finish(parser.get()));
  if (!document) {
    out.error = "the Markdown could not be read";
    return out;
  }
  MarkdownWalker(out).blocks(document.get(), 0);
  return out;
}

}  // namespace qiv::tools::modern
