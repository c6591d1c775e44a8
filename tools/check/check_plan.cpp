// Planning the reports of a `qiv check` run before any document is read.
#include "tools/check/check_plan.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "backend/driver/back_end.h"
#include "backend/input/byte_source.h"
#include "backend/input/word_header.h"

namespace qiv::check {

namespace fs = std::filesystem;

namespace {

std::string lowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// One spelling for each place, so that "a/../b.lst" and "b.lst" meet.
std::string placeKey(const std::string& path) {
  std::error_code ec;
  const fs::path full = fs::weakly_canonical(fs::absolute(path, ec), ec);
  return ec ? path : full.string();
}

}  // namespace

std::string reportFileName(const std::string& document) {
  const std::string name = fs::path(document).filename().string();
  const std::size_t dot = name.rfind('.');
  const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  return stem + ".lst";
}

bool looksLikeReport(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string start(128, '\0');
  in.read(start.data(), static_cast<std::streamsize>(start.size()));
  start.resize(static_cast<std::size_t>(in.gcount()));
  if (start.empty()) return true;
  const std::string banner = "\r\nQiv, 2.2 MSW\r\n";
  if (start.rfind(banner, 0) == 0) return true;
  // "!Qv!" and the printer bytes, then CR LF and the banner.
  return start.rfind("!Qv!", 0) == 0 && start.find("\r\n" + banner) != std::string::npos;
}

bool backEndReads(const std::string& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return true;
  {
    input::ByteSource source;
    if (!source.openFile(path)) return true;
    if (input::recogniseHeader(source).answer == input::HeaderAnswer::Recognised) return true;
  }
  const std::string extension = lowerAscii(fs::path(path).extension().string());
  if (extension != ".doc" && extension != ".wri") return false;
  // A later Word file (a compound file), a package or RTF under that name is
  // qivdoc's to convert; anything else is refused by the back end itself.
  std::ifstream in(path, std::ios::binary);
  std::string start(8, '\0');
  in.read(start.data(), static_cast<std::streamsize>(start.size()));
  start.resize(static_cast<std::size_t>(in.gcount()));
  const bool compound = start == std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  const bool package = start.rfind("PK\x03\x04", 0) == 0;
  const bool rtf = start.rfind("{\\rtf", 0) == 0;
  return !compound && !package && !rtf;
}

std::vector<PlannedDocument> planDocuments(const std::vector<std::string>& documents,
                                           const std::string& outDir) {
  std::vector<PlannedDocument> plan;
  std::map<std::string, std::string> reportOwners;  // place of a report -> its document
  for (const std::string& document : documents) {
    PlannedDocument p;
    p.document = document;
    const fs::path folder = outDir.empty() ? fs::path(document).parent_path() : fs::path(outDir);
    p.report = (folder / reportFileName(document)).string();
    std::error_code ec;
    const fs::file_status status = fs::status(document, ec);
    if (fs::is_directory(status)) {
      p.refusal = document + " is a folder, not a document";
    } else if (fs::exists(status) && driver::sameFile(document, p.report)) {
      // The back end's own words for a report that would be the document.
      p.refusal = "Output file has same name as Input";
    } else if (auto owner = reportOwners.find(placeKey(p.report)); owner != reportOwners.end()) {
      p.refusal = "its report " + p.report + " is the report of " + owner->second +
                  " already; not checked (give --out another folder, or rename one)";
    } else if (fs::exists(p.report, ec) && !fs::is_regular_file(p.report, ec)) {
      // A folder, a FIFO or a device: never opened, so never waited on.
      p.refusal = "its report " + p.report + " is not a regular file";
    } else if (fs::exists(p.report, ec) && !looksLikeReport(p.report)) {
      p.refusal = p.report + " exists and is not a Qiv report; it is left as it is";
    } else {
      p.convert = fs::exists(status) && !backEndReads(document);
    }
    if (p.refusal.empty()) reportOwners.emplace(placeKey(p.report), document);
    plan.push_back(std::move(p));
  }
  return plan;
}

}  // namespace qiv::check
