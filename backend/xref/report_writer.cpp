// The report's banner, options summary, listings and trailer.
#include "backend/xref/report_writer.h"

#include <charconv>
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
  if (count > 0) text_.append(static_cast<std::size_t>(count), ' ');
}

void ReportWriter::put(std::int64_t value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  text_.append(digits, end);
}

void ReportWriter::writePartSuffix(int partNumber) {
  if (partNumber > 1) {
    text_ += '@';
    put(partNumber);
  }
}

void ReportWriter::writeOut() {
  if (text_.empty()) return;
  out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
  text_.clear();
}

void ReportWriter::keepUp() {
  if (!inListing_) writeOut();
}

void ReportWriter::writeReportBanner() {
  const shared::ControlPanel& panel = sources_.panel;
  writeOut();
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
  if (panel.modernRules()) out_ << "[ Modern drafting rules are APPLIED ]\n";
  if (panel.undefinedTermsReported()) out_ << "[ Capitalised terms never defined are REPORTED ]\n";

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
  // The listing is put together in memory and written a block at a time;
  // whatever ends it (the last entry, Ctrl-C, no memory), what was put
  // together is written.
  struct Listing {
    ReportWriter& writer;
    explicit Listing(ReportWriter& w) : writer(w) { writer.inListing_ = true; }
    ~Listing() {
      writer.inListing_ = false;
      writer.writeOut();
    }
    Listing(const Listing&) = delete;
    Listing& operator=(const Listing&) = delete;
  } listing(*this);
  writePageHeader(false);
  text_ += "\n\n        Number of Cross Reference table entries: ";
  put(count);
  text_ += ".\n\n";
  lineCounter_ += 4;
  table.forEachEntry([this](const ListingEntry& entry) { writeEntry(entry); });
}

void ReportWriter::writePageHeader(bool continued) {
  writeHead(sources_.listingTitle.view());
  if (continued) {
    text_ += "      ('";
    text_ += entryName_;
    text_ += "' continued ... )\n";
    ++lineCounter_;
  }
  keepUp();
}

void ReportWriter::writeSectionHead(std::string_view title) {
  writeHead(title);
  keepUp();
}

void ReportWriter::writeHead(std::string_view title) {
  const int width = sources_.panel.pageWidth;
  const std::string date = sources_.dateText();

  text_ += '\f';
  writeBlanks(static_cast<long long>(width / 2) - static_cast<long long>(title.size() / 2));
  text_ += title;
  text_ += "\n\n";

  const std::size_t versionStart = text_.size();
  text_ += shared::kVersionText;
  text_ += "   ";
  text_ += sources_.documentName;
  const std::size_t versionLength = text_.size() - versionStart;
  writeBlanks(static_cast<long long>(width) - static_cast<long long>(date.size()) -
              static_cast<long long>(versionLength));
  text_ += date;

  if (width > 0) text_.append(static_cast<std::size_t>(width), '_');
  text_ += "\n";
  lineCounter_ = 5;
}

void ReportWriter::writeEntry(const ListingEntry& entry) {
  // A listing can be long: Ctrl-C is looked at between its entries too.
  if (platform::breakRequested()) {
    writeOut();
    shared::QivfinishStatus("User termination.");
  }
  entryName_.assign(entry.name);
  entryKind_ = entry.kind;
  entryPart_ = entry.partNumber;

  if (lineCounter_ > sources_.panel.pageLength) writePageHeader(false);

  const std::int32_t n = entry.references.count();
  if (entryKind_ == ReferentKind::Clause && n == 0) return;

  if (n == 0) text_ += "** ";
  switch (entryKind_) {
    case ReferentKind::Definition:
      text_ += "    Definition ";
      break;
    case ReferentKind::Clause:
      text_ += "    Clause ";
      break;
    case ReferentKind::Annexure:
      text_ += "    Annexure ";
      break;
  }
  text_ += '\'';
  text_ += entryName_;
  text_ += '\'';
  if (entryKind_ != ReferentKind::Clause) writePartSuffix(entryPart_);
  text_ += " has ";
  if (n == 0) {
    text_ += "no";
  } else {
    put(n);
  }
  text_ += n == 1 ? " reference:" : " references:";
  if (n == 0) text_ += " **";
  if (n > 1) {
    text_ += '\n';
    ++lineCounter_;
  } else {
    text_ += ' ';
  }

  column_ = 0;
  stopIndex_ = 0;
  hasPending_ = false;
  pendingText_ = {};
  repeatCount_ = 0;

  entry.references.forEachRecord([this](const Reference& reference) {
    // Compared as it would be kept: a text is pending with at most 255
    // characters.
    std::string_view text = reference.text;
    if (text.size() > kPendingCapacity) text = text.substr(0, kPendingCapacity);
    if (hasPending_ && text == pendingText_) {
      ++repeatCount_;
    } else {
      flushPendingReference(&reference);
    }
  });
  flushPendingReference(nullptr);

  text_ += "\n\n";
  lineCounter_ += 2;
  if (text_.size() >= kWriteBlock) writeOut();
  keepUp();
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
      text_ += '\'';
      ++column_;
    }
    text_ += pendingText_;
    column_ += length;
    if (quoted) {
      text_ += '\'';
      ++column_;
    }
    if (pendingPart_ > 1) {
      writePartSuffix(pendingPart_);
      column_ += 1 + decimalDigits(pendingPart_);
    }
    if (repeatCount_ != 0) {
      text_ += " (";
      put(repeatCount_ + 1);
      text_ += ')';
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
    pendingText_ = next->text.substr(0, kPendingCapacity);
    pendingKind_ = next->kind;
    pendingPart_ = next->partNumber;
    hasPending_ = true;
  } else {
    pendingText_ = {};
    hasPending_ = false;
  }
}

void ReportWriter::newLine(bool continued) {
  text_ += '\n';
  ++lineCounter_;
  column_ = 0;
  stopIndex_ = 0;
  if (lineCounter_ > sources_.panel.pageLength) writePageHeader(continued);
}

void ReportWriter::writeReportTrailer() {
  const shared::ControlPanel& panel = sources_.panel;
  writeOut();
  if (panel.printerReset.empty()) return;
  out_ << "\n";
  writePrinterSequence(out_, panel.printerReset);
}

}  // namespace qiv::xref
