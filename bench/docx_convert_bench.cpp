// Times qivdoc converting a large .docx (a generated contract whose clause
// numbers live in the list definitions, as in a real one) against the back
// end checking the document qivdoc made, median of several rounds, and prints
// their ratio: converting should cost less than the check it serves.
// Usage: docx_convert_bench QIVDOC QIVOVL2 WORK_FOLDER [ROUNDS] [DOCX_MB]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/backend_contract.h"

// Sets up a work folder, then times two child programs on one generated contract. The folder gets
// a copy of the back end, a stub script that only exits with success, the contract packed as a
// .docx and a panel file made from the facts of that contract. In each round the converter runs
// first, because the check is given the CONTRACT.DOC named as the converter's output. A child that
// cannot start or does not exit with 0 ends the whole benchmark, so a failed run cannot enter the
// medians.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace qiv;

// Runs argv as a child inside folder and gives its wall-clock time, process start and exit
// included. argv[0] must be a full path: posix_spawn does not search PATH, and a relative path
// would be looked up from folder.
double runSeconds(const std::vector<std::string>& argv, const std::string& folder) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  // The argument list must end with a null pointer. The others point into argv's own strings,
  // which outlive the call.
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const fs::path before = fs::current_path();
  // The child inherits its working directory from this process, so the process moves there for the
  // spawn and straight back. The directory belongs to the whole process, so no other thread may
  // rely on it meanwhile.
  fs::current_path(folder);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
  fs::current_path(before);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  // The order of the tests matters: there is a child to wait for only if the spawn gave 0, and
  // status means something only once waitpid has filled it.
  if (rc != 0 || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "docx_convert_bench: %s failed\n", argv[0].c_str());
    std::exit(1);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Takes a copy, so the caller's order is kept. An even count gives the mean of the middle two: 1,
// 2, 4, 9 gives 3. v must not be empty; main makes sure of at least one round.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Quotes may pass as they are, because the text goes between tags and not into an attribute.
void escapeInto(std::string& out, std::string_view text) {
  for (const char c : text) {
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else {
      out += c;
    }
  }
}

// The number a line opens with ("4.", "4.2", "4.2.1") as its level, the
// number taken off; -1 when it opens with none.
int numberLevel(std::string_view& line) {
  std::size_t i = 0;
  int dots = 0;
  while (i < line.size() && ((line[i] >= '0' && line[i] <= '9') || line[i] == '.')) {
    if (line[i] == '.') ++dots;
    ++i;
  }
  // A number counts only with a space after it. Otherwise the line is left whole. The test for i
  // == 0 also protects the look at line[i - 1] below.
  if (i == 0 || i >= line.size() || line[i] != ' ') return -1;
  // A closing dot does not deepen the level: "4." has one dot and gives 0, "4.2" has one and gives
  // 1, "4.2.1" gives 2. The clamp keeps to the six levels that numberingXml defines.
  const int level = line[i - 1] == '.' ? dots - 1 : dots;
  line.remove_prefix(i + 1);
  return std::clamp(level, 0, 5);
}

std::string documentXml(const std::string& text) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document "
      "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>";
  std::size_t start = 0;
  // A last line without a newline is still taken, a newline at the very end adds no empty
  // paragraph, and a blank line in between makes one.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    start = end + 1;
    // This also cuts the number off line, so the number survives only as a level in w:numPr and
    // has to be worked out from the list definitions.
    const int level = numberLevel(line);
    xml += "<w:p><w:pPr><w:pStyle w:val=\"BodyText\"/>";
    if (level >= 0) {
      xml += "<w:numPr><w:ilvl w:val=\"" + std::to_string(level) +
             "\"/><w:numId w:val=\"1\"/></w:numPr>";
    }
    xml += "</w:pPr><w:r><w:rPr><w:rFonts w:ascii=\"Arial\"/></w:rPr><w:t xml:space=\"preserve\">";
    escapeInto(xml, line);
    xml += "</w:t></w:r></w:p>";
  }
  return xml + "<w:sectPr/></w:body></w:document>";
}

std::string numberingXml() {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<w:numbering "
      "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
      "<w:abstractNum w:abstractNumId=\"0\">";
  std::string text;
  for (int level = 0; level < 6; ++level) {
    // The pattern grows with each level: "%1", "%1.%2", "%1.%2.%3". Level 0 alone gets a closing
    // dot when written, so it shows as "4." and the next as "4.2".
    text.append(level ? ".%" : "%").append(std::to_string(level + 1));
    xml += "<w:lvl w:ilvl=\"" + std::to_string(level) +
           "\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"" + text +
           (level ? "" : ".") + "\"/></w:lvl>";
  }
  // The numId of 1 must match the one documentXml puts in each numbered paragraph.
  return xml + "</w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>" +
         "</w:numbering>";
}

void writeDocx(const std::string& path, const std::string& text) {
  const std::string rels =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
      "relationships/officeDocument\" Target=\"word/document.xml\"/></Relationships>";
  const std::string docRels =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
      "relationships/numbering\" Target=\"numbering.xml\"/></Relationships>";
  const std::vector<std::pair<std::string, std::string>> parts = {
      {"_rels/.rels", rels},
      {"word/_rels/document.xml.rels", docRels},
      {"word/document.xml", documentXml(text)},
      {"word/numbering.xml", numberingXml()},
  };
  int error = 0;
  // ZIP_TRUNCATE drops the package of an earlier attempt, since main may write the same path
  // several times.
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!zip) {
    std::fprintf(stderr, "docx_convert_bench: cannot make %s\n", path.c_str());
    std::exit(1);
  }
  for (const auto& [name, bytes] : parts) {
    // The final 0 leaves the bytes owned by parts, so libzip does not free them.
    zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
    if (!source || zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE) < 0) std::exit(1);
  }
  if (zip_close(zip) < 0) std::exit(1);  // the parts are read here, while they live
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fputs("usage: docx_convert_bench QIVDOC QIVOVL2 WORK_FOLDER [ROUNDS] [DOCX_MB]\n", stderr);
    return 2;
  }
  // Made absolute because runSeconds changes the working directory.
  const std::string work = fs::absolute(argv[3]).string();
  const int rounds = argc > 4 ? std::max(1, std::atoi(argv[4])) : 5;
  const double wantMb = argc > 5 ? std::atof(argv[5]) : 5;
  fs::create_directories(work + "/bin");
  const std::string qivdoc = fs::absolute(argv[1]).string();
  const std::string qiv = work + "/bin/qivovl2";
  fs::copy_file(argv[2], qiv, fs::copy_options::overwrite_existing);
  {
    // The inner block closes the script, so it is complete before it is made executable.
    std::ofstream stub(work + "/bin/qivovl1");
    stub << "#!/bin/sh\nexit 0\n";
  }
  fs::permissions(work + "/bin/qivovl1", fs::perms::owner_all);

  // Grow the contract until its package is as large as asked.
  bench::ContractOptions options;
  options.preset = 'B';
  options.kind = bench::ContractKind::Realistic;
  options.textBytes = static_cast<std::uint64_t>(wantMb * (1 << 20));
  bench::ContractFacts facts;
  const std::string docx = work + "/contract.docx";
  double docxMb = 0;
  // The package is compressed, so its size is known only after writing. If 5 MB is wanted and 5 MB
  // of text packs to 1 MB, the next text is 5 * 5 / 1 * 1.05 = 26.25 MB. After four attempts the
  // last package is used whatever its size, and the real size is printed.
  for (int attempt = 0; attempt < 4; ++attempt) {
    facts = {};
    writeDocx(docx, bench::makeContractText(options, facts));
    docxMb = static_cast<double>(fs::file_size(docx)) / (1 << 20);
    if (docxMb >= wantMb) break;
    options.textBytes =
        static_cast<std::uint64_t>(static_cast<double>(options.textBytes) * wantMb / docxMb * 1.05);
  }
  // Saved after the loop, so that it describes the last text written.
  bench::contractControlPanel(options, facts).save(work + "/qiv$$$$$.pam");

  std::vector<double> convert, check;
  // Round -1 runs both programs but its times are dropped.
  for (int r = -1; r < rounds; ++r) {  // one warm-up round
    const double c = runSeconds({qivdoc, docx, "CONTRACT.DOC"}, work);
    const double k = runSeconds({qiv, "CONTRACT.DOC", "CONTRACT.lst"}, work);
    if (r >= 0) {
      convert.push_back(c);
      check.push_back(k);
    }
  }
  const double c = median(convert), k = median(check);
  std::printf(
      ".docx of %.1f MB (%.1f MB of text, %d headings), median of %d rounds:\n"
      "  qivdoc convert %8.0f ms\n  qivovl2 check  %8.0f ms\n  convert / check %6.2f\n",
      docxMb, static_cast<double>(fs::file_size(work + "/CONTRACT.DOC")) / (1 << 20),
      facts.headings, rounds, c * 1000, k * 1000, c / k);
  return 0;
}
