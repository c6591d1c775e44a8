// Finding the parts of a .docx package through its relationships and reading
// them in order: styles, numbering, the body, the notes.
#include "tools/modern/docx_reader.h"

#include <map>

#include "tools/modern/docx_numbering_xml.h"
#include "tools/modern/docx_styles.h"
#include "tools/modern/docx_text.h"
#include "tools/modern/xml_part.h"

namespace qiv::tools::modern {

namespace {

// Opens a .docx package by following relationships: the package's own lead to the main part, and
// the main part's lead to styles, numbering and notes. The main part must be present and parse,
// while the others may be absent and then act as empty documents. Styles are read before the list
// definitions are completed, because the definitions need each style's list id, and the counters
// are built from the completed definitions. The text walk comes last and fills the same result
// that carries any error.
constexpr std::string_view kDefaultMain = "word/document.xml";

// Type suffix ("/styles") -> target part, from a relationships part; targets
// are made absolute against `base` (the folder of the part they belong to).
std::map<std::string, std::string> relationships(Package& package, const std::string& relsName,
                                                 const std::string& base) {
  // A relationships part that is absent or cannot be parsed gives an empty map, and its error text
  // is dropped, so callers fall back to default part names.
  std::map<std::string, std::string> out;
  std::string text, error;
  if (!package.has(relsName) || !package.read(relsName, text, error)) return out;
  pugi::xml_document doc;
  if (!parseXmlPart(relsName, text, doc, error)) return out;
  for (pugi::xml_node r = doc.document_element().first_child(); r; r = r.next_sibling()) {
    const auto type = attributeNamed(r, "Type");
    const auto target = attributeNamed(r, "Target");
    const auto mode = attributeNamed(r, "TargetMode");
    if (!type || !target || (mode && *mode == "External")) continue;
    const std::size_t slash = type->rfind('/');
    // Only the text after the last slash of the type is kept, so types that differ only in their
    // namespace prefix give the same key.
    const std::string kind(slash == std::string_view::npos ? *type : type->substr(slash + 1));
    std::string part(*target);
    if (!part.empty() && part.front() == '/') {
      // With base "word/", the target "/word/styles.xml" becomes "word/styles.xml", and so does
      // the relative target "styles.xml".
      part.erase(0, 1);
    } else {
      part = base + part;
    }
    // emplace keeps the first relationship of a kind and ignores later ones.
    out.emplace(kind, part);
  }
  return out;
}

// The fallback name is returned without checking that the part exists; readDocx makes that check.
std::string mainPart(Package& package) {
  const auto rels = relationships(package, "_rels/.rels", "");
  const auto main = rels.find("officeDocument");
  if (main != rels.end() && package.has(main->second)) return main->second;
  return std::string(kDefaultMain);
}

// Reads and parses a part that may be missing; false only when it is there
// and cannot be read or parsed.
bool optionalPart(Package& package, const std::string& name, pugi::xml_document& doc,
                  std::string& error) {
  if (name.empty() || !package.has(name)) return true;
  std::string text;
  return package.read(name, text, error) && parseXmlPart(name, text, doc, error);
}

}  // namespace

bool isDocxPackage(const Package& package) {
  // The second test accepts a package without the default main part, which leaves it to readDocx
  // to find the main part through the relationships or to report that it is missing.
  return package.has(kDefaultMain) ||
         (package.has("[Content_Types].xml") && package.has("_rels/.rels") &&
          package.has("word/_rels/document.xml.rels"));
}

ReadDocument readDocx(Package& package) {
  ReadDocument out;
  const std::string main = mainPart(package);
  if (!package.has(main)) {
    out.error = "the package has no main document (" + main + ")";
    return out;
  }
  const std::size_t slash = main.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : main.substr(0, slash + 1);
  // For "word/document.xml" the folder is "word/" and this gives "word/_rels/document.xml.rels". A
  // main part at the package root has an empty folder.
  const std::string relsName = folder + "_rels/" + main.substr(folder.size()) + ".rels";
  const auto rels = relationships(package, relsName, folder);
  const auto partFor = [&](const char* kind, const char* fallback) {
    const auto r = rels.find(kind);
    return r != rels.end() ? r->second : folder + fallback;
  };

  pugi::xml_document document, styles, numbering, footnotes, endnotes;
  std::string text;
  if (!package.read(main, text, out.error) || !parseXmlPart(main, text, document, out.error)) {
    return out;
  }
  text.clear();
  // The chain stops at the first part that is present but broken, so out.error names that one.
  if (!optionalPart(package, partFor("styles", "styles.xml"), styles, out.error) ||
      !optionalPart(package, partFor("numbering", "numbering.xml"), numbering, out.error) ||
      !optionalPart(package, partFor("footnotes", "footnotes.xml"), footnotes, out.error) ||
      !optionalPart(package, partFor("endnotes", "endnotes.xml"), endnotes, out.error)) {
    return out;
  }

  DocxStyles styleTable;
  styleTable.read(styles.document_element());
  NumberingDefinitions definitions = readNumberingDefinitions(numbering.document_element());
  // Must be set before the counters are built from the definitions on the next line.
  definitions.styleInstances = styleTable.styleInstances();
  NumberingCounters counters(definitions);

  DocxParts parts;
  parts.document = childNamed(document.document_element(), "body");
  if (!parts.document) {
    out.error = main + " has no body";
    return out;
  }
  // These nodes are handles into the local XML documents, which must stay alive until readDocxText
  // returns.
  parts.footnotes = footnotes.document_element();
  parts.endnotes = endnotes.document_element();
  readDocxText(parts, styleTable, counters, out);
  return out;
}

}  // namespace qiv::tools::modern
