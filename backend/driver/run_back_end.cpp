// The two-pass run of the back end and the checks before it.
#include <new>

#include "backend/analysis/word_compare.h"
#include "backend/driver/back_end.h"
#include "backend/xref/container_error.h"
#include "platform/files.h"
#include "platform/system.h"
#include "shared/run_ended.h"

namespace qiv::driver {

namespace {

// From the start of the run, an allocation that cannot be satisfied ends it
// with "(1) Ran out of memory.\n", whichever object asked for the memory.
void outOfMemory() { xref::defaultContainerErrorHandler(1, "Ran out of memory."); }

// While an instance lives, a failed `new` calls outOfMemory. The destructor puts back the earlier
// handler, also when an exception leaves the scope.
class OutOfMemoryAction {
 public:
  OutOfMemoryAction() : previous_(std::set_new_handler(outOfMemory)) {}
  ~OutOfMemoryAction() { std::set_new_handler(previous_); }
  OutOfMemoryAction(const OutOfMemoryAction&) = delete;
  OutOfMemoryAction& operator=(const OutOfMemoryAction&) = delete;

 private:
  std::new_handler previous_;
};

// Ends the run when the user pressed Ctrl-C.
void checkBreak() {
  if (platform::breakRequested()) shared::QivfinishStatus("User termination.");
}

}  // namespace

// Members are initialised in the order the class declares them, not the order written here:
// `settings` must come before `progress`, which reads it, and `editionLabel` before `reader`,
// whose constructor assigns it. `runSettings` is moved from by then, so later initialisers use the
// member.
BackEnd::BackEnd(platform::Screen& s, platform::Console* console, BackEndSettings runSettings)
    : settings(std::move(runSettings)),
      screen(s),
      // The fields change with every recorded reference: they are drawn when
      // a frame is due, not each time.
      progress(s, settings.freeMemory ? settings.freeMemory : platform::freeMemory, true),
      reader(editionLabel),
      definitions(controlPanel, progress),
      annexures(controlPanel, progress),
      clauses(progress),
      clauseContext{controlPanel, report},
      currentClause('1', clauseContext),
      rangeLower('2', clauseContext),
      rangeUpper('3', clauseContext),
      parserContext{controlPanel, reader.window(), currentClause, rangeLower, rangeUpper, report},
      observations(controlPanel),
      passContext{parserContext, clauses, definitions, annexures, progress, console, &observations},
      firstPass(passContext),
      secondPass(passContext),
      writer(report, {controlPanel, editionLabel, documentName, listingTitle, settings.dateText}) {}

// Asks the source directly, not through the progress window, whose figure may be up to 100 ms old
// or more.
std::int32_t logFreeMemory(BackEnd& backEnd, std::string_view caption) {
  const std::int32_t figure =
      backEnd.settings.freeMemory ? backEnd.settings.freeMemory() : platform::freeMemory();
  backEnd.report << caption << figure << "\n\n";
  return figure;
}

// The platform is asked only when the names differ. "A.DOC" and "a.doc" count as one file even
// where the file system keeps them apart.
bool sameFile(const std::string& documentPath, const std::string& reportPath) {
  // Names equal but for the case of the letters a to z, as words compare, or
  // two names of one file.
  return analysis::equalWords(documentPath, reportPath) ||
         platform::sameFile(documentPath, reportPath);
}

namespace {

// Reads the state the second pass leaves behind, so it must follow that parse. The exceeded note
// is for part 1 only: with maxClauseExceeded set and partNumber 2, the last clause number is
// written instead.
void writeClauseNote(BackEnd& b) {
  const xref::SecondPassHandler& pass = b.secondPass;
  if (b.clauseContext.maxClauseExceeded != 0 && pass.partNumber == 1) {
    b.report << " *** NOTE: Maximum clause number was exceeded\n\n";
  } else {
    b.report << " *** Last clause number processed was " << b.currentClause.text.view();
  }
  xref::writePartSuffix(b.report, pass.partNumber);
  b.report << "\n\n";
}

// Each listing depends on its own panel option alone, and its title is stored before the writer is
// called.
void writeListings(BackEnd& b) {
  const shared::ControlPanel& p = b.controlPanel;
  if (p.reportDefinitions != 0) {
    b.progress.showCaption("Formatting Definitions Report");
    b.listingTitle = "Definitions Cross Reference";
    b.writer.writeListing(b.definitions, b.definitions.entryCount());
    b.progress.clearRow(6);
  }
  if (p.reportClauses != 0) {
    b.progress.showCaption("Formatting Clauses Report");
    b.listingTitle = "Clause Number Cross Reference";
    b.writer.writeListing(b.clauses, b.clauses.referenceCount());
  }
  if (p.reportAnnexures != 0) {
    b.progress.showCaption("Formatting Annexures Report");
    b.listingTitle = "Annexures Cross Reference";
    b.writer.writeListing(b.annexures, b.annexures.entryCount());
    b.progress.clearRow(3);
  }
}

}  // namespace

// The report must already be open, since the banner is written before the document is opened. A
// failure does not return here: it leaves as shared::RunEnded, which runToStatus turns into the
// status.
void runBackEnd(BackEnd& b, const std::string& documentPath, const std::string& /*reportPath*/) {
  const OutOfMemoryAction outOfMemoryAction;
  const auto finish = [](std::string_view message) { shared::QivfinishStatus(message); };
  if (b.controlPanel.load(finish, b.settings.controlPanelPath) == 0) {
    shared::QivfinishStatus("Qiv control panel load failed\r\n");
  }
  b.documentName = documentPath;

  platform::installBreakHandler();
  checkBreak();
  // Must follow the panel load and precede `open`: opening primes the window, so the first words
  // are already split by these settings.
  b.reader.setTokenizerSettings(input::tokenizerSettingsFor(b.controlPanel));
  b.writer.writeReportBanner();
  b.reader.open(documentPath);
  b.writer.writeOptionsSummary(documentPath);
  logFreeMemory(b, "\nStart, free memory: ");
  b.progress.draw(documentPath);

  b.firstPass.parse();
  logFreeMemory(b, "\nEnd of First Pass, free memory: ");
  // Only the first pass records clauses: from here on the table is read.
  b.clauses.compact();
  b.reader.restart();
  // Clears from column 16 on, so what stands in columns 1 to 15 of the row stays for the second
  // pass.
  b.progress.clearRow(2, 16);
  b.progress.showCaption("(Second Pass)");
  b.secondPass.reset();
  b.secondPass.parse();
  logFreeMemory(b, "\nEnd of Second Pass, free memory: ");

  writeClauseNote(b);
  b.progress.clearRow(2);
  b.progress.clearRow(4);
  // Row 6 holds the "(Second Pass)" caption, which must go before the listings write theirs there.
  b.progress.clearRow(6);
  writeListings(b);
  b.writer.writeSectionHead(xref::TermObservations::kTitle);
  b.observations.write(b.report, b.definitions, b.annexures);
  b.progress.close();
  b.writer.writeReportTrailer();
}

// Gives every outcome handled here as text: the report path and a completion line, the status of a
// run that ended early, or the memory message.
std::string runToStatus(BackEnd& b, const std::string& documentPath,
                        const std::string& reportPath) {
  try {
    // Tested before the report is opened, so that a report path naming the document ends the run
    // before anything is written to it.
    if (sameFile(documentPath, reportPath)) {
      shared::QivfinishStatus("Output file has same name as Input\r\n");
    }
    if (!b.report.open(reportPath)) shared::QivfinishStatus("can't creat Qiv listing file\r\n");
    runBackEnd(b, documentPath, reportPath);
    // Flushed before the test, so that a failure to write the last buffered bytes is seen too.
    b.report.flush();
    if (b.report.writeFailed()) shared::QivfinishStatus("can't write Qiv listing file\r\n");
    return reportPath + "\nProcessing completed.\r\n";
  } catch (const shared::RunEnded& ended) {
    return ended.status();
  } catch (const std::bad_alloc&) {
    // Covers allocations made while outOfMemory is not installed, such as building the completion
    // text; the wording matches the handler's.
    return "(1) Ran out of memory.\n";
  }
}

}  // namespace qiv::driver
