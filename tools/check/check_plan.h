// Which report each document of a `qiv check` run gets, whether it must be
// converted first, and which documents are refused before any run.
#pragma once

#include <string>
#include <vector>

namespace qiv::check {

/// One document of the run.
struct PlannedDocument {
  std::string document;  ///< as given
  std::string report;    ///< where its report goes
  /// Not a word-processor file of a kind the back end reads: qivdoc converts
  /// it first.
  bool convert = false;
  /// Why it is not checked (a line without its end); empty when it is.
  std::string refusal;
};

/// NAME.lst, NAME being the document's file name without its extension.
std::string reportFileName(const std::string& document);

/// True when the file starts as a report of the checker does (an empty line
/// and the version banner, after a printer set-up line), or is empty.
bool looksLikeReport(const std::string& path);

/// True when the back end reads `path` itself: its first two bytes are those
/// of a recognised word-processor kind, or its name ends in .doc or .wri and
/// it is no later Word file, package or RTF (so that a broken one gets the
/// back end's own message). A missing file is read by the back end too, which
/// names it. Every other file is converted by qivdoc first.
bool backEndReads(const std::string& path);

/// Plans every document: the report beside it (or in `outDir` when given),
/// refusing a folder, a report that would be the document itself, a report
/// that another document of the run already gets, a report that is a folder,
/// a FIFO or a device, and an existing file there that is not a report of the
/// checker.
std::vector<PlannedDocument> planDocuments(const std::vector<std::string>& documents,
                                           const std::string& outDir);

}  // namespace qiv::check
