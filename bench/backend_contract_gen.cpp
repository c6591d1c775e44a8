// Writes a generated contract as a word-processor document, with the control
// panel file it is checked with.
// Usage: backend_contract_gen [--preset A-F] [--mb N | --bytes N] [--seed N]
//                             [--realistic | --prose] [--text] DOCUMENT PANEL
// --realistic writes the contract of real reference density instead of the
// stress contract; --prose a narrative with no references at all.
// --text writes the plain text instead of a document (to read it); a PANEL of
// "-" writes no settings file.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "bench/backend_contract.h"
#include "tools/document_maker.h"

namespace {

int usage() {
  std::fputs(
      "usage: backend_contract_gen [--preset A-F] [--mb N | --bytes N] [--seed N] "
      "[--realistic | --prose] [--text] "
      "DOCUMENT PANEL\n",
      stderr);
  return 2;
}

bool writeAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace qiv;
  bench::ContractOptions options;
  bool plainText = false;
  int i = 1;
  for (; i < argc && argv[i][0] == '-' && argv[i][1] == '-'; ++i) {
    const std::string flag = argv[i];
    if (flag == "--text") {
      plainText = true;
      continue;
    }
    if (flag == "--realistic") {
      options.kind = bench::ContractKind::Realistic;
      continue;
    }
    if (flag == "--prose") {
      options.kind = bench::ContractKind::Prose;
      continue;
    }
    if (i + 1 >= argc) return usage();
    const char* value = argv[++i];
    if (flag == "--preset" && std::strlen(value) == 1 && value[0] >= 'A' && value[0] <= 'F') {
      options.preset = value[0];
    } else if (flag == "--mb") {
      options.textBytes = static_cast<std::uint64_t>(std::strtod(value, nullptr) * (1 << 20));
    } else if (flag == "--bytes") {
      options.textBytes = std::strtoull(value, nullptr, 10);
    } else if (flag == "--seed") {
      options.seed = static_cast<std::uint32_t>(std::strtoul(value, nullptr, 10));
    } else {
      return usage();
    }
  }
  if (argc - i != 2 || options.textBytes == 0) return usage();
  const std::string documentPath = argv[i];
  const std::string panelPath = argv[i + 1];

  bench::ContractFacts facts;
  const std::string text = bench::makeContractText(options, facts);
  std::string bytes = text;
  if (!plainText) {
    const tools::MadeDocument made =
        tools::makeDocument(text, tools::DocumentKind::Win2, tools::ParagraphMark::Cr);
    if (!made.ok()) {
      std::fprintf(stderr, "backend_contract_gen: %s\n", made.error.c_str());
      return 1;
    }
    bytes = made.bytes;
  }
  if (!writeAll(documentPath, bytes)) {
    std::fprintf(stderr, "backend_contract_gen: cannot write %s\n", documentPath.c_str());
    return 1;
  }
  shared::ControlPanel panel = bench::contractControlPanel(options, facts);
  // Saving renames a new file over the old one: never over a device.
  if (panelPath != "-" && panel.save(panelPath) != 1) {
    std::fprintf(stderr, "backend_contract_gen: cannot write %s\n", panelPath.c_str());
    return 1;
  }
  std::printf(
      "preset %c, %llu text bytes: %d top-level clauses, %d headings, %d definitions, "
      "%d schedules, %d references (%d ranges, %d legislation)\n",
      options.preset, static_cast<unsigned long long>(facts.textBytes), facts.topClauses,
      facts.headings, facts.definitions, facts.schedules, facts.references, facts.ranges,
      facts.legislation);
  return 0;
}
