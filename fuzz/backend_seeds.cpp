// Makes the seed inputs of the two back-end fuzz targets: the golden cases,
// the sample documents and the shared corpus, each with its settings, and
// small generated contracts in every clause numbering preset; some of them
// with the capitalised terms never defined switched on.
// Usage: backend_seeds RUN_FOLDER PANEL_FOLDER
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "bench/backend_contract.h"
#include "fuzz/backend_run_input.h"
#include "shared/clause_format_presets.h"
#include "tests/golden/golden_case.h"

namespace {

namespace fs = std::filesystem;
using namespace qiv;

// A path that cannot be opened gives an empty string, not an error; the examples loop meets this
// when a document has no .pam beside it.
std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The run target reads inputs of at most this many bytes.
constexpr std::size_t kMaxText = 30000;

// Only the clause format comes from the preset; every other setting keeps the panel's default.
shared::ControlPanel presetPanel(char preset) {
  shared::ControlPanel panel;
  shared::applyClauseFormatPreset(panel.clauseFormat, preset);
  return panel;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: backend_seeds RUN_FOLDER PANEL_FOLDER\n", stderr);
    return 2;
  }
  const fs::path runs = argv[1];
  const fs::path panels = argv[2];
  fs::create_directories(runs);
  fs::create_directories(panels);
  const fs::path source = QIV_SOURCE_DIR;
  int count = 0;
  // Writes one case under the same name into both folders: settings and text for the run target,
  // the encoded panel alone for the panel target. A name used before replaces the earlier file, so
  // each group of seeds has its own prefix.
  const auto seed = [&](const std::string& name, const shared::ControlPanel& panel,
                        tools::DocumentKind kind, tools::ParagraphMark mark,
                        std::string_view text) {
    // The cut applies to the text alone; the 64-byte settings block comes on top, so the largest
    // file here has 30064 bytes.
    writeAll(runs / name, fuzz::encodeRunInput(panel, kind, mark, text.substr(0, kMaxText)));
    writeAll(panels / name, panel.encode());
    ++count;
  };

  for (const auto& entry : fs::directory_iterator(source / "tests/golden")) {
    // CMakeLists.txt has the extension of a case without being one.
    if (entry.path().extension() != ".txt" || entry.path().stem() == "CMakeLists") continue;
    test::GoldenCase golden;
    std::string error;
    const std::string name = entry.path().stem().string();
    // A case that does not parse is named on stderr and skipped; the remaining seeds are still
    // made.
    if (!test::parseGoldenCase(name, readAll(entry.path()), golden, error)) {
      std::fprintf(stderr, "backend_seeds: %s: %s\n", name.c_str(), error.c_str());
      continue;
    }
    seed("golden-" + name, golden.panel, golden.kind, golden.mark, golden.text);
  }

  for (const auto& entry : fs::directory_iterator(source / "examples")) {
    if (entry.path().extension() != ".txt") continue;
    fs::path pam = entry.path();
    pam.replace_extension(".pam");
    shared::ControlPanel panel;
    if (fs::exists(pam)) panel.load({}, pam.string());
    // The .pam goes in byte for byte, beside the re-encoded panel that seed() writes; without a
    // .pam this seed is an empty file.
    writeAll(panels / ("example-pam-" + entry.path().stem().string()), readAll(pam));
    seed("example-" + entry.path().stem().string(), panel, tools::DocumentKind::Win2,
         tools::ParagraphMark::Cr, readAll(entry.path()));
  }

  const fs::path corpus = QIV_CORPUS_DIR;
  if (fs::exists(corpus)) {
    const char presets[] = "ABC";
    int i = 0;
    for (const auto& entry : fs::directory_iterator(corpus / "legal")) {
      const std::string ext = entry.path().extension().string();
      // Skipped before i moves on, so only files that become seeds advance the presets and the
      // switch.
      if (ext != ".txt" && ext != ".md") continue;
      // Every other one with the capitalised terms never defined switched on.
      shared::ControlPanel panel = presetPanel(presets[i % 3]);
      // The increment must stay after the preset is picked. Cycles of 3 and 2 pair every preset
      // with both values in six files: A0, B1, C0, A1, B0, C1.
      panel.reservedO = static_cast<std::int16_t>(i++ % 2);
      seed("legal-" + entry.path().stem().string(), panel, tools::DocumentKind::Dos,
           tools::ParagraphMark::CrLf, readAll(entry.path()));
    }
    // The real word-processor files go in whole, header and all.
    for (const char* sub : {"winword", "worddos"}) {
      for (const auto& entry : fs::directory_iterator(corpus / sub)) {
        std::string input = fuzz::encodeRunInput(presetPanel('A'), tools::DocumentKind::Dos,
                                                 tools::ParagraphMark::Cr, "");
        // Bit 7 of byte 61 makes decodeRunInput take the rest as the whole file, so the kind and
        // mark passed above have no effect.
        input[61] = static_cast<char>(0x80);
        input += readAll(entry.path()).substr(0, kMaxText);
        // The full file name, extension included, keeps files that differ only in extension apart.
        writeAll(runs / ("word-" + entry.path().filename().string()), input);
        ++count;
      }
    }
  }

  for (const char preset : {'A', 'B', 'C', 'D', 'E', 'F'}) {
    bench::ContractOptions options;
    options.preset = preset;
    options.textBytes = 12000;
    bench::ContractFacts facts;
    const std::string text = bench::makeContractText(options, facts);
    shared::ControlPanel panel = bench::contractControlPanel(options, facts);
    // The comparison gives 0 for A to C and 1 for D to F.
    panel.reservedO = preset >= 'D';
    seed(std::string("contract-") + preset, panel, tools::DocumentKind::Win1,
         tools::ParagraphMark::Cr, text);
  }
  // Counts calls of seed() and the word-processor files; the example-pam files are not included.
  std::printf("%d seeds\n", count);
  return 0;
}
