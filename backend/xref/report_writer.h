// The report writer: the banner and options summary at the top of the report,
// the paged cross-reference listings at its end, and the printer marker lines.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "backend/xref/listed_table.h"
#include "backend/xref/reference.h"
#include "shared/control_panel.h"
#include "shared/fixed_text.h"

namespace qiv::xref {

/// The date and time now as a page header shows it: "%I:%M %p, %A %d %b '%y\n"
/// in the local time zone, English names.
std::string localDateText();

/// What the writer reads from the run. Each is read when it is printed, so the
/// run may change them between calls (the listing title before each listing).
/// All must outlive the writer.
struct ReportSources {
  const shared::ControlPanel& panel;
  const shared::FixedText<10>& editionLabel;
  const std::string& documentName;
  const shared::FixedText<35>& listingTitle;
  /// The date text of each page header, ending with "\n"; localDateText when
  /// empty.
  std::function<std::string()> dateText;
};

/// Writes to `report`, which must outlive the writer; a DOS text stream stores
/// each "\n" (and each byte 10 of a printer sequence) as CR LF. Write results
/// are not checked: a failed stream keeps its failed state for the caller.
class ReportWriter {
 public:
  /// Characters of a pending reference text that are written; longer texts
  /// are cut.
  static constexpr std::size_t kPendingCapacity = 255;
  static constexpr int kColumnWidth = 18;
  static constexpr int kMaxColumns = 10;

  ReportWriter(std::ostream& report, ReportSources sources);
  ReportWriter(const ReportWriter&) = delete;
  ReportWriter& operator=(const ReportWriter&) = delete;

  /// The printer set-up marker line (when the set-up sequence is not empty)
  /// and the version banner with the edition label.
  void writeReportBanner();
  /// The options summary, the caution box and the section title.
  void writeOptionsSummary(std::string_view documentPath);
  /// One listing under the current listing title: nothing at all when `count`
  /// is 0, otherwise a page header, the count line and every entry of the
  /// table in order. `count` is the number the listing shows (entries of a
  /// named table, references of the clause table).
  void writeListing(ListedTable& table, std::int64_t count);
  /// A form feed and the page header; with `continued`, the line that names
  /// the entry being written.
  void writePageHeader(bool continued);
  /// A form feed and the same page header under `title`, for a section of
  /// the report after the listings whose title is longer than a listing's.
  void writeSectionHead(std::string_view title);
  /// One entry with its references laid out in columns. Clause entries with
  /// no reference are left out.
  void writeEntry(const ListingEntry& entry);
  /// The printer reset marker line, when the reset sequence is not empty.
  void writeReportTrailer();

  /// Lines written on the current page of the listing.
  int lineCounter() const { return lineCounter_; }
  /// The number of columns of the current listing (1 to 10).
  int columnCount() const { return columnCount_; }

 private:
  // Where the next piece of a reference list goes: its place in the block,
  // the column it stands at and the index of the next column stop.
  struct Line {
    char* end;
    int column;
    int stop;
  };
  // Writes the references of an entry in columns, from the start of a line:
  // each at the current column stop, or at the start of a new line when it
  // does not fit there, with its quotes, part suffix and repeat count, and
  // moves on to the next free stop.
  void writeReferences(const EntryReferences& references);
  // The most references collected before the first are written: a listing
  // holds no more than these at a time, however many an entry has.
  static constexpr std::size_t kListedChunk = 256;
  // Writes the runs of the first `collected` references collected and takes
  // them out: all of them, or all but the last run, which may go on. The
  // first run has `leadRepeats` more references than are collected.
  Line writeListed(Line line, std::size_t& collected, std::int64_t& leadRepeats, bool all);
  // The slow paths of writeReferences, each given the line and giving back
  // the line after it: room for the longest piece made after the text put
  // together; the line broken before a text that does not fit (the next
  // page, with the entry's name, when the page is full), with room made; the
  // line ended after a piece past the last stop.
  Line withRoom(Line line);
  Line brokenLine(Line line);
  Line endedLine(Line line);
  const char* blockEnd() const { return block_.get() + capacity_; }
  void newLine(bool continued);
  // The form feed, the title line, the version and date line and the rule.
  void writeHead(std::string_view title);
  void setUpColumns();
  // At least `size` bytes of room after the text put together, where the
  // next piece is written; what was put together is written out first when
  // there is not room enough. `grewTo` takes the end of what was written.
  char* room(std::size_t size);
  // Writes out what was put together, and makes the block at least `size`
  // bytes.
  void makeRoom(std::size_t size);
  void grewTo(const char* end) { used_ = static_cast<std::size_t>(end - block_.get()); }
  void add(std::string_view text);
  void add(char c);
  // `count` times `c`; nothing when `count` is 0 or less.
  void addRepeated(char c, long long count);
  void writePartSuffix(int partNumber);
  void put(std::int64_t value);
  // Writes what was put together to the report.
  void writeOut();
  // Outside a listing every public operation writes what it put together.
  void keepUp();

  // The report is put together in `block_`, its first `used_` bytes, and
  // written when a piece finds no room after them: in blocks of this size
  // (larger only for a piece that is larger).
  static constexpr std::size_t kWriteBlock = 1 << 16;
  std::unique_ptr<char[]> block_;
  std::size_t capacity_ = kWriteBlock;
  std::size_t used_ = 0;
  bool inListing_ = false;

  std::ostream& out_;
  ReportSources sources_;

  // The column stops are kColumnWidth apart, from 0 to kColumnWidth *
  // columnCount_.
  int columnCount_ = 1;
  int lineCounter_ = 0;
  int column_ = 0;
  int stopIndex_ = 0;

  // Room for kListedChunk references of the entry being written, made at the
  // first list written.
  std::unique_ptr<Reference[]> listed_;
  std::string entryName_;
  ReferentKind entryKind_ = ReferentKind::Clause;
  int entryPart_ = 1;
};

}  // namespace qiv::xref
