// Building zip archives in memory with libzip.
#include "tests/tools/zip_parts.h"

#include <zip.h>

#include <stdexcept>

namespace qiv::tools::test {

// Builds .docx and .odt packages as byte strings without touching the disk. docxPackage and
// odtPackage wrap the caller's XML fragments in root elements with their namespaces, collect them
// as named parts and pass the list to zipParts, which has libzip write the archive into a memory
// buffer and then reads that buffer back. Fragments are inserted unescaped, so the caller must
// supply well-formed XML. A failure to build or read the archive is thrown as std::runtime_error.
const char* const kWordNamespaces =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
    "xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\" "
    "xmlns:v=\"urn:schemas-microsoft-com:vml\"";

std::string zipParts(const Parts& parts) {
  zip_error_t error;
  zip_error_init(&error);
  // A null pointer with length 0 makes an empty buffer, which libzip fills when the archive is
  // closed.
  zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (!source) throw std::runtime_error("zip_source_buffer_create failed");
  zip_t* zip = zip_open_from_source(source, ZIP_TRUNCATE, &error);
  if (!zip) throw std::runtime_error(zip_error_strerror(&error));
  // zip_close gives up the archive's reference to the source. This extra one keeps the buffer
  // alive for reading back, and zip_source_free below releases it.
  zip_source_keep(source);
  for (const auto& [name, bytes] : parts) {
    // The last argument 0 leaves the bytes with the caller. libzip reads them only in zip_close,
    // so parts must stay unchanged until then.
    zip_source_t* part = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
    // With ZIP_FL_OVERWRITE a repeated name replaces the earlier entry instead of failing, so a
    // part in docxPackage's extra can take the place of a standard one such as word/document.xml.
    if (!part || zip_file_add(zip, name.c_str(), part, ZIP_FL_OVERWRITE) < 0) {
      throw std::runtime_error("cannot add " + name);
    }
  }
  if (zip_close(zip) < 0) throw std::runtime_error("zip_close failed");
  std::string out;
  zip_stat_t stat;
  // The size is known only after zip_close has written the archive, and the source must be opened
  // before it can be read.
  if (zip_source_stat(source, &stat) < 0 || zip_source_open(source) < 0) {
    throw std::runtime_error("cannot read the archive back");
  }
  out.resize(static_cast<std::size_t>(stat.size));
  const zip_int64_t got = zip_source_read(source, out.data(), out.size());
  // The source is closed and freed before the result is checked, so the throw for a short read
  // does not leak it.
  zip_source_close(source);
  zip_source_free(source);
  zip_error_fini(&error);
  if (got < 0 || static_cast<std::size_t>(got) != out.size()) {
    throw std::runtime_error("short read of the archive");
  }
  return out;
}

std::string docxPackage(const std::string& body, const std::string& numbering,
                        const std::string& styles, const Parts& extra) {
  const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
  std::string rels =
      head +
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  // Copied while it holds just the opening tag. rels is completed at once, whereas docRels gathers
  // entries until all parts are known.
  std::string docRels = rels;
  rels +=
      "<Relationship Id=\"rId1\" "
      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
      "officeDocument\" Target=\"word/document.xml\"/></Relationships>";
  Parts parts = {
      {"[Content_Types].xml",
       head + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
      {"_rels/.rels", rels},
      {"word/document.xml",
       head + "<w:document " + kWordNamespaces + "><w:body>" + body + "</w:body></w:document>"},
  };
  // Targets are relative to the folder of document.xml, so "numbering.xml" means
  // word/numbering.xml.
  const auto rel = [&](const char* id, const char* type, const char* target) {
    docRels += std::string("<Relationship Id=\"") + id +
               "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/" +
               type + "\" Target=\"" + target + "\"/>";
  };
  if (!numbering.empty()) {
    parts.emplace_back("word/numbering.xml", head + "<w:numbering " + kWordNamespaces + ">" +
                                                 numbering + "</w:numbering>");
    rel("rId2", "numbering", "numbering.xml");
  }
  if (!styles.empty()) {
    parts.emplace_back("word/styles.xml",
                       head + "<w:styles " + kWordNamespaces + ">" + styles + "</w:styles>");
    rel("rId3", "styles", "styles.xml");
  }
  // Among the extra parts only footnotes and endnotes get a relationship; any other part is stored
  // without one.
  for (const auto& part : extra) {
    parts.push_back(part);
    if (part.first == "word/footnotes.xml") rel("rId4", "footnotes", "footnotes.xml");
    if (part.first == "word/endnotes.xml") rel("rId5", "endnotes", "endnotes.xml");
  }
  docRels += "</Relationships>";
  // Added last because the code above may still add relationships. It is written even when there
  // are none, as an empty list.
  parts.emplace_back("word/_rels/document.xml.rels", docRels);
  return zipParts(parts);
}

std::string odtPackage(const std::string& text, const std::string& automaticStyles,
                       const std::string& styles) {
  const std::string ns =
      "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
      "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
      "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
      "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
      "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
      "xmlns:fo=\"urn:oasis:names:xmlns:xsl-fo-compatible:1.0\" "
      "xmlns:xml=\"http://www.w3.org/XML/1998/namespace\"";
  const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // Unlike in docxPackage, empty style arguments still produce their elements and the styles.xml
  // part, with nothing inside.
  return zipParts({
      {"mimetype", "application/vnd.oasis.opendocument.text"},
      {"content.xml", head + "<office:document-content " + ns + "><office:automatic-styles>" +
                          automaticStyles + "</office:automatic-styles><office:body><office:text>" +
                          text + "</office:text></office:body></office:document-content>"},
      {"styles.xml", head + "<office:document-styles " + ns + "><office:styles>" + styles +
                         "</office:styles></office:document-styles>"},
  });
}

}  // namespace qiv::tools::test
