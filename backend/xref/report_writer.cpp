// The report's banner, options summary, listings and trailer.
#include "backend/xref/report_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <string>

#include "platform/system.h"
#include "shared/run_ended.h"

namespace qiv::xref {

namespace {

constexpr std::string_view kAsterisks =
    "    ******************************************************\n";

// Blanks enough to reach the next column stop from anywhere before it.
constexpr std::array<char, ReportWriter::kColumnWidth> kBlanks = [] {
  std::array<char, ReportWriter::kColumnWidth> blanks{};
  blanks.fill(' ');
  return blanks;
}();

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
  if (hasPending_) writePendingReference();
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

void ReportWriter::writePendingReference() {
  const int length = static_cast<int>(pendingText_.size());
  const int stop = kColumnWidth * stopIndex_;
  const int lastStop = kColumnWidth * columnCount_;
  const int width = sources_.panel.pageWidth;

  // The piece is put together here and appended at once.
  std::array<char, kPieceCapacity> piece;
  char* end = piece.data();

  // The column is never more than one column width before the stop: each
  // piece ends at most that far before the stop it moves on to. A whole
  // column of blanks is copied (a copy of fixed size) and as many kept as
  // reach the stop.
  const int gap = std::clamp(stop - column_, 0, kColumnWidth);
  std::memcpy(end, kBlanks.data(), kBlanks.size());
  end += gap;
  column_ += gap;
  if (column_ + length > lastStop || column_ + length > width) {
    // The blanks stay at the end of the line the text does not fit on. A
    // text that passes the last stop starts a new line, and one wider than
    // the page another.
    text_.append(piece.data(), end);
    end = piece.data();
    if (column_ + length > lastStop) newLine(true);
    if (column_ + length > width) newLine(true);
  }

  const char* const textStart = end;
  const bool quoted = pendingKind_ == ReferentKind::Definition;
  if (quoted) *end++ = '\'';
  std::memcpy(end, pendingText_.data(), pendingText_.size());
  end += length;
  if (quoted) *end++ = '\'';
  if (pendingPart_ > 1) {
    *end++ = '@';
    end = std::to_chars(end, piece.data() + piece.size(), pendingPart_).ptr;
  }
  if (repeatCount_ != 0) {
    *end++ = ' ';
    *end++ = '(';
    end = std::to_chars(end, piece.data() + piece.size(), repeatCount_ + 1).ptr;
    *end++ = ')';
    repeatCount_ = 0;
  }
  text_.append(piece.data(), end);
  column_ += static_cast<int>(end - textStart);

  // On to the first stop at or after the column, past the one the text
  // started at; past the last stop the line ends.
  const int nextStop = std::max(stopIndex_ + 1, (column_ + kColumnWidth - 1) / kColumnWidth);
  if (nextStop > columnCount_) {
    newLine(false);
  } else {
    stopIndex_ = nextStop;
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
