// The report's banner, options summary, listings and trailer.
#include "backend/xref/report_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/system.h"
#include "shared/run_ended.h"

namespace qiv::xref {

namespace {

constexpr std::string_view kAsterisks =
    "    ******************************************************\n";

// The characters of the longest number of each size, with its sign.
constexpr std::size_t kInt16Digits = 6;
constexpr std::size_t kInt64Digits = 20;

// The longest piece one reference writes: the blanks to its column stop, the
// text in quotes, its part ("@" and an int16) and its repeat count (" (", an
// int64, ")").
constexpr std::size_t kPieceCapacity = ReportWriter::kColumnWidth + 1 +
                                       ReportWriter::kPendingCapacity + 1 + 1 + kInt16Digits + 2 +
                                       kInt64Digits + 1;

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

std::string dateTextAt(std::time_t time) {
  return platform::formatLocalTime("%I:%M %p, %A %d %b '%y\n", time);
}

// The page headers' date from the clock. A listing writes many pages within
// one second: the text is formatted again only when the clock has moved on.
class ClockDate {
 public:
  std::string operator()() {
    const std::time_t time = platform::now();
    if (!formatted_ || time != shown_) {
      text_ = dateTextAt(time);
      shown_ = time;
      formatted_ = true;
    }
    return text_;
  }

 private:
  std::time_t shown_ = 0;
  bool formatted_ = false;
  std::string text_;
};

}  // namespace

std::string localDateText() { return dateTextAt(platform::now()); }

ReportWriter::ReportWriter(std::ostream& report, ReportSources sources)
    : block_(std::make_unique_for_overwrite<char[]>(kWriteBlock)),
      out_(report),
      sources_(std::move(sources)) {
  if (!sources_.dateText) sources_.dateText = ClockDate{};
  setUpColumns();
}

char* ReportWriter::room(std::size_t size) {
  if (capacity_ - used_ < size) makeRoom(size);
  return block_.get() + used_;
}

void ReportWriter::makeRoom(std::size_t size) {
  writeOut();
  if (capacity_ < size) {
    block_ = std::make_unique_for_overwrite<char[]>(size);
    capacity_ = size;
  }
}

void ReportWriter::add(std::string_view text) {
  if (text.empty()) return;
  char* const at = room(text.size());
  std::memcpy(at, text.data(), text.size());
  used_ += text.size();
}

void ReportWriter::add(char c) {
  *room(1) = c;
  ++used_;
}

void ReportWriter::addRepeated(char c, long long count) {
  if (count <= 0) return;
  const auto size = static_cast<std::size_t>(count);
  std::memset(room(size), c, size);
  used_ += size;
}

void ReportWriter::put(std::int64_t value) {
  char* const at = room(kInt64Digits);
  grewTo(std::to_chars(at, at + kInt64Digits, value).ptr);
}

void ReportWriter::writePartSuffix(int partNumber) {
  if (partNumber > 1) {
    add('@');
    put(partNumber);
  }
}

void ReportWriter::writeOut() {
  if (used_ == 0) return;
  out_.write(block_.get(), static_cast<std::streamsize>(used_));
  used_ = 0;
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
  add("\n\n        Number of Cross Reference table entries: ");
  put(count);
  add(".\n\n");
  lineCounter_ += 4;
  table.forEachEntry([this](const ListingEntry& entry) { writeEntry(entry); });
}

void ReportWriter::writePageHeader(bool continued) {
  writeHead(sources_.listingTitle.view());
  if (continued) {
    add("      ('");
    add(entryName_);
    add("' continued ... )\n");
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

  add('\f');
  addRepeated(' ', static_cast<long long>(width / 2) - static_cast<long long>(title.size() / 2));
  add(title);
  add("\n\n");

  const std::string_view version = shared::kVersionText;
  constexpr std::string_view kGap = "   ";
  add(version);
  add(kGap);
  add(sources_.documentName);
  const std::size_t versionLength = version.size() + kGap.size() + sources_.documentName.size();
  addRepeated(' ', static_cast<long long>(width) - static_cast<long long>(date.size()) -
                       static_cast<long long>(versionLength));
  add(date);

  addRepeated('_', width);
  add('\n');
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

  if (n == 0) add("** ");
  switch (entryKind_) {
    case ReferentKind::Definition:
      add("    Definition '");
      break;
    case ReferentKind::Clause:
      add("    Clause '");
      break;
    case ReferentKind::Annexure:
      add("    Annexure '");
      break;
  }
  add(entryName_);
  add('\'');
  if (entryKind_ != ReferentKind::Clause) writePartSuffix(entryPart_);
  add(" has ");
  if (n == 0) {
    add("no");
  } else {
    put(n);
  }
  add(n == 1 ? " reference:" : " references:");
  if (n == 0) add(" **");
  if (n > 1) {
    add('\n');
    ++lineCounter_;
  } else {
    add(' ');
  }

  writeReferences(entry.references);

  add("\n\n");
  lineCounter_ += 2;
  keepUp();
}

void ReportWriter::writeReferences(const EntryReferences& references) {
  // The references are collected first, up to a chunk at a time, so that
  // one plain loop writes them.
  if (!listed_) listed_ = std::make_unique<Reference[]>(kListedChunk);
  Reference* const listed = listed_.get();
  std::size_t collected = 0;
  std::int64_t leadRepeats = 0;
  Line line{room(kPieceCapacity), 0, 0};
  references.forEachRecord([&](const Reference& reference) {
    listed[collected++] = reference;
    if (collected == kListedChunk) line = writeListed(line, collected, leadRepeats, false);
  });
  line = writeListed(line, collected, leadRepeats, true);
  grewTo(line.end);
  column_ = line.column;
  stopIndex_ = line.stop;
}

ReportWriter::Line ReportWriter::writeListed(Line line, std::size_t& collected,
                                             std::int64_t& leadRepeats, bool all) {
  Reference* const listed = listed_.get();
  std::size_t count = collected;
  const auto cut = [](std::string_view text) { return text.substr(0, kPendingCapacity); };
  if (!all) {
    // The last run may go on in the references still to come: it is kept,
    // or, when it is all that was collected, only its first reference and
    // the count of the others.
    count = collected - 1;
    while (count > 0 && cut(listed[count - 1].text) == cut(listed[collected - 1].text)) --count;
    if (count == 0) {
      leadRepeats += static_cast<std::int64_t>(collected - 1);
      collected = 1;
      return line;
    }
  }

  // The line and the page's measures are kept in locals, the line handed to
  // the slow paths by value: were they read through a pointer, every byte
  // written through `line.end` could change them, and they would be read
  // again after each.
  const int columns = columnCount_;
  const int lastStop = kColumnWidth * columns;
  const int width = sources_.panel.pageWidth;
  // A text of `length` characters fits at `column` when column + length
  // reaches neither the last stop nor the page width.
  const int fitsBefore = std::min(lastStop, width);
  const Reference* const first = listed;
  const Reference* const last = first + count;
  for (const Reference* at = first; at != last;) {
    // A run of equal texts is written once with its count; texts are
    // compared as they are written, cut to kPendingCapacity characters.
    const Reference& reference = *at;
    const std::string_view text = cut(reference.text);
    const Reference* next = at + 1;
    while (next != last && cut(next->text) == text) ++next;
    const std::int64_t repeats = (next - at - 1) + (at == first ? leadRepeats : 0);
    at = next;

    if (blockEnd() - line.end < static_cast<std::ptrdiff_t>(kPieceCapacity)) {
      line = withRoom(line);
    }
    const int length = static_cast<int>(text.size());
    // The column is never more than one column width before the stop: each
    // piece ends at most that far before the stop it moves on to. A whole
    // column of blanks is copied (a copy of fixed size) and as many kept as
    // reach the stop.
    const int gap = std::clamp(kColumnWidth * line.stop - line.column, 0, kColumnWidth);
    std::memcpy(line.end, kBlanks.data(), kBlanks.size());
    line.end += gap;
    line.column += gap;
    if (line.column + length > fitsBefore) {
      // The blanks stay at the end of the line the text does not fit on. A
      // text that passes the last stop starts a new line, and one wider than
      // the page another.
      if (line.column + length > lastStop) line = brokenLine(line);
      if (line.column + length > width) line = brokenLine(line);
    }
    char* const start = line.end;
    const bool quoted = reference.kind == ReferentKind::Definition;
    if (quoted) *line.end++ = '\'';
    std::memcpy(line.end, text.data(), text.size());
    line.end += length;
    if (quoted) *line.end++ = '\'';
    if (reference.partNumber > 1) {
      *line.end++ = '@';
      line.end = std::to_chars(line.end, line.end + kInt16Digits, reference.partNumber).ptr;
    }
    if (repeats != 0) {
      *line.end++ = ' ';
      *line.end++ = '(';
      line.end = std::to_chars(line.end, line.end + kInt64Digits, repeats + 1).ptr;
      *line.end++ = ')';
    }
    line.column += static_cast<int>(line.end - start);
    // On to the first stop at or after the column, past the one the text
    // started at; past the last stop the line ends.
    const int nextStop = std::max(line.stop + 1, (line.column + kColumnWidth - 1) / kColumnWidth);
    if (nextStop > columns) {
      line = endedLine(line);
    } else {
      line.stop = nextStop;
    }
  }
  leadRepeats = 0;
  std::copy(listed + count, listed + collected, listed);
  collected -= count;
  return line;
}

ReportWriter::Line ReportWriter::withRoom(Line line) {
  grewTo(line.end);
  line.end = room(kPieceCapacity);
  return line;
}

ReportWriter::Line ReportWriter::brokenLine(Line line) {
  grewTo(line.end);
  newLine(true);
  return Line{room(kPieceCapacity), 0, 0};
}

ReportWriter::Line ReportWriter::endedLine(Line line) {
  grewTo(line.end);
  newLine(false);
  return Line{block_.get() + used_, 0, 0};
}

void ReportWriter::newLine(bool continued) {
  add('\n');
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
