// The .docx and .odt readers on arbitrary parts: the input's first byte picks
// what the rest is, and the bytes after it are cut at each "\n--\n" into the
// parts of a package (document, numbering, styles, footnotes; or content and
// styles), so that the fuzzer works on the XML rather than on deflate. Mode 2
// hands the bytes to the zip reader as they are, mode 3 to the Markdown reader.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/tools/zip_parts.h"
#include "tools/modern/convert.h"

namespace {

std::vector<std::string> cut(std::string_view bytes, std::size_t count) {
  std::vector<std::string> parts;
  while (parts.size() + 1 < count) {
    const std::size_t at = bytes.find("\n--\n");
    if (at == std::string_view::npos) break;
    parts.emplace_back(bytes.substr(0, at));
    bytes.remove_prefix(at + 4);
  }
  parts.emplace_back(bytes);
  parts.resize(count);
  return parts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  using namespace qiv::tools;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  modern::ConvertOptions options;
  options.limits.partBytes = 1 << 20;  // keep each run small
  options.limits.totalBytes = 4 << 20;
  std::string package;
  std::string name = "input.docx";
  switch (data[0] % 4) {
    case 0: {
      const auto p = cut(bytes, 4);
      package = test::zipParts({{"word/document.xml", p[0]},
                                {"word/numbering.xml", p[1]},
                                {"word/styles.xml", p[2]},
                                {"word/footnotes.xml", p[3]}});
      break;
    }
    case 1: {
      const auto p = cut(bytes, 2);
      package = test::zipParts({{"content.xml", p[0]}, {"styles.xml", p[1]}});
      name = "input.odt";
      break;
    }
    case 2:
      package.assign(bytes);
      break;
    default:
      package.assign(bytes);
      name = "input.md";
      break;
  }
  const modern::Conversion c = modern::readInput(std::move(package), name, options);
  if (c.document.ok()) (void)modern::documentText(c, options);
  return 0;
}
