// The report's banner, options summary, listings and trailer.
#include "backend/xref/report_writer.h"

#include <string>

#include "platform/system.h"
#include "shared/run_ended.h"

namespace qiv::xref {

namespace {

constexpr std::string_view kAsterisks =
    "    ******************************************************\n";

int decimalDigits(std::int64_t value) {
  int digits = 1;
  if (value < 0) {
    ++digits;  // the minus sign
    value = -value;
  }
  while (value >= 10) {
    value /= 10;
    ++digits;
  }
  return digits;
}

void writePrinterSequence(std::ostream& out, const shared::PrinterSequence& sequence) {
  out << "!Qv!";
  out.write(reinterpret_cast<const char*>(sequence.bytes.data()), sequence.count);
  out << "\n";
}

}  // namespace

std::string localDateText() {
  return platform::formatLocalTime("%I:%M %p, %A %d %b '%y\n", platform::now());
}

ReportWriter::ReportWriter(std::ostream& report, ReportSources sources)
    : out_(report), sources_(std::move(sources)) {
  if (!sources_.dateText) sources_.dateText = localDateText;
  setUpColumns();
}

void ReportWriter::writeBlanks(long long count) {
  static constexpr char kBlanks[64] = {
      ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
      ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
      ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
      ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  while (count > 0) {
    const long long n = count < 64 ? count : 64;
    out_.write(kBlanks, static_cast<std::streamsize>(n));
    count -= n;
  }
}

void ReportWriter::writePartSuffix(int partNumber) {
  if (partNumber > 1) out_ << '@' << partNumber;
}

void ReportWriter::writeReportBanner() {
  const shared::ControlPanel& panel = sources_.panel;
  if (!panel.printerSetup.empty()) writePrinterSequence(out_, panel.printerSetup);
  out_ << "\n" << shared::kVersionText << " " << sources_.editionLabel.view() << "\n\n";
}

void ReportWriter::writeOptionsSummary(std::string_view documentPath) {
  const shared::ControlPanel& panel = sources_.panel;
  out_ << "\n\n The following options were selected for reporting on `" << documentPath << "' :\n";

  out_ << "["
       << " defn section=";
  if (panel.definitionSection < 48) {
    out_ << panel.definitionSection;
  } else {
    out_ << static_cast<char>(panel.definitionSection);
  }
  out_ << ", max clause accepted=" << panel.maxClauseNumber;
  if (panel.ignoreChar1 != 0) out_ << ", ignore1= " << static_cast<char>(panel.ignoreChar1);
  if (panel.ignoreChar2 != 0) out_ << ", ignore2= " << static_cast<char>(panel.ignoreChar2);
  out_ << " ]\n";

  if (!panel.annexureName1.empty())
    out_ << "["
         << " annexure banner= " << panel.annexureName1.view();
  if (!panel.annexureName2.empty()) out_ << ", " << panel.annexureName2.view();
  out_ << " ]\n";

  if (panel.ignoreSingleCharDefinitions != 0)
    out_ << "[ Single character definitions are IGNORED ]\n";
  if (panel.ignoreUncapitalisedDefinitions != 0)
    out_ << "[ Uncapitalised definitions are IGNORED ]\n";

  out_ << "[";
  if (panel.quoteType == 0) out_ << " a DOUBLE ";
  if (panel.quoteType == 1) out_ << " a SINGLE ";
  out_ << " quote delimiter is used ]\n";

  out_ << "["
       << " Clause format = " << panel.clauseFormat.describe() << " ]\n\n\n";

  out_ << "\n"
       << "                 * Important Caution *\n"
       << "    Because  of ambiguities  and irregularities in the\n"
       << "    English Language, and the range of drafting styles\n"
       << "    which  may be  used by  authors, the extraction of\n"
       << "    relevant data by Qv is not guaranteed to be either\n"
       << "    complete, or accurate.\n\n"
       << kAsterisks << "                             Qv\n"
       << "                        '" << documentPath << "'\n"
       << "                Observations and Errors Report.\n"
       << kAsterisks;
}

void ReportWriter::setUpColumns() {
  const int width = sources_.panel.pageWidth;
  columnCount_ = width > 17 ? width / 17 : 1;
  if (columnCount_ > kMaxColumns) columnCount_ = kMaxColumns;
  for (int i = 0; i <= columnCount_; ++i)
    columnStops_[static_cast<std::size_t>(i)] = kColumnWidth * i;
}

void ReportWriter::writeListing(ListedTable& table, std::int64_t count) {
  setUpColumns();
  if (count == 0) return;
  writePageHeader(false);
  out_ << "\n\n        Number of Cross Reference table entries: " << count << ".\n\n";
  lineCounter_ += 4;
  table.forEachEntry([this](const ListingEntry& entry) { writeEntry(entry); });
}

void ReportWriter::writePageHeader(bool continued) {
  const int width = sources_.panel.pageWidth;
  const std::string date = sources_.dateText();
  const std::string_view title = sources_.listingTitle.view();

  out_ << '\f';
  writeBlanks(static_cast<long long>(width / 2) - static_cast<long long>(title.size() / 2));
  out_ << title << "\n\n";

  std::string versionLine = shared::kVersionText;
  versionLine += "   ";
  versionLine += sources_.documentName;
  out_ << versionLine;
  writeBlanks(static_cast<long long>(width) - static_cast<long long>(date.size()) -
              static_cast<long long>(versionLine.size()));
  out_ << date;

  for (int i = 0; i < width; ++i) out_ << '_';
  out_ << "\n";
  lineCounter_ = 5;

  if (continued) {
    out_ << "      ('" << entryName_ << "' continued ... )\n";
    ++lineCounter_;
  }
}

void ReportWriter::writeEntry(const ListingEntry& entry) {
  // A listing can be long: Ctrl-C is looked at between its entries too.
  if (platform::breakRequested()) shared::QivfinishStatus("User termination.");
  entryName_ = std::string(entry.name);
  entryKind_ = entry.kind;
  entryPart_ = entry.partNumber;

  if (lineCounter_ > sources_.panel.pageLength) writePageHeader(false);

  const std::int32_t n = entry.references.count();
  if (entryKind_ == ReferentKind::Clause && n == 0) return;

  if (n == 0) out_ << "** ";
  switch (entryKind_) {
    case ReferentKind::Definition:
      out_ << "    Definition ";
      break;
    case ReferentKind::Clause:
      out_ << "    Clause ";
      break;
    case ReferentKind::Annexure:
      out_ << "    Annexure ";
      break;
  }
  out_ << "'" << entryName_ << "'";
  if (entryKind_ != ReferentKind::Clause) writePartSuffix(entryPart_);
  out_ << " has ";
  if (n == 0) {
    out_ << "no";
  } else {
    out_ << n;
  }
  out_ << (n == 1 ? " reference:" : " references:");
  if (n == 0) out_ << " **";
  if (n > 1) {
    out_ << "\n";
    ++lineCounter_;
  } else {
    out_ << " ";
  }

  column_ = 0;
  stopIndex_ = 0;
  hasPending_ = false;
  pendingText_.clear();
  repeatCount_ = 0;

  entry.references.forEachRecord([this](const Reference& reference) {
    // Compared as it would be kept: a text is pending with at most 255
    // characters.
    std::string_view text = reference.text;
    if (text.size() > kPendingCapacity) text = text.substr(0, kPendingCapacity);
    if (hasPending_ && text == pendingText_.view()) {
      ++repeatCount_;
    } else {
      flushPendingReference(&reference);
    }
  });
  flushPendingReference(nullptr);

  out_ << "\n\n";
  lineCounter_ += 2;
}

void ReportWriter::flushPendingReference(const Reference* next) {
  if (hasPending_) {
    const int length = static_cast<int>(pendingText_.size());
    const auto stop = [this](int i) { return columnStops_[static_cast<std::size_t>(i)]; };

    if (column_ < stop(stopIndex_)) {
      writeBlanks(stop(stopIndex_) - column_);
      column_ = stop(stopIndex_);
    }
    while (stopIndex_ < columnCount_ && column_ + length > stop(stopIndex_ + 1)) ++stopIndex_;
    if (column_ + length > stop(columnCount_)) newLine(true);
    if (column_ + length > sources_.panel.pageWidth) newLine(true);

    const bool quoted = pendingKind_ == ReferentKind::Definition;
    if (quoted) {
      out_ << "'";
      ++column_;
    }
    out_ << pendingText_.view();
    column_ += length;
    if (quoted) {
      out_ << "'";
      ++column_;
    }
    if (pendingPart_ > 1) {
      writePartSuffix(pendingPart_);
      column_ += 1 + decimalDigits(pendingPart_);
    }
    if (repeatCount_ != 0) {
      out_ << " (" << repeatCount_ + 1 << ")";
      column_ += 3 + decimalDigits(repeatCount_ + 1);
      repeatCount_ = 0;
    }

    int nextStop = stopIndex_ + 1;
    while (nextStop <= columnCount_ && stop(nextStop) < column_) ++nextStop;
    if (nextStop > columnCount_) {
      newLine(false);
    } else {
      stopIndex_ = nextStop;
    }
  }

  if (next != nullptr) {
    pendingText_.assign(next->text);
    pendingKind_ = next->kind;
    pendingPart_ = next->partNumber;
    hasPending_ = true;
  } else {
    pendingText_.clear();
    hasPending_ = false;
  }
}

void ReportWriter::newLine(bool continued) {
  out_ << "\n";
  ++lineCounter_;
  column_ = 0;
  stopIndex_ = 0;
  if (lineCounter_ > sources_.panel.pageLength) writePageHeader(continued);
}

void ReportWriter::writeReportTrailer() {
  const shared::ControlPanel& panel = sources_.panel;
  if (panel.printerReset.empty()) return;
  out_ << "\n";
  writePrinterSequence(out_, panel.printerReset);
}

}  // namespace qiv::xref
