// Document selection: the two line editors, the report name proposal and the
// messages of every refusal.
#include "frontend/document_selection.h"

#include "frontend/front_end.h"
#include "frontend/line_editor.h"
#include "frontend/prompts.h"
#include "platform/files.h"

namespace qiv::frontend {

namespace {

constexpr int kColumn = 22;
constexpr std::string_view kExtension = ".lst";

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The name typed or edited in the input attribute, in a fresh editor.
void editName(FrontEnd& frontEnd, int row, std::string& name) {
  LineEditor editor(frontEnd.console(), kPathLength);
  frontEnd.screen().setAttribute(kInputAttribute);
  editor.edit(row, kColumn, name, true, static_cast<int>(name.size()));
  frontEnd.screen().setAttribute(kNormalAttribute);
}

void cancel(FrontEnd& frontEnd) {
  frontEnd.currentDocumentPath.clear();
  frontEnd.currentReportPath.clear();
}

}  // namespace

std::string proposeReportName(std::string_view documentName) {
  std::string name(documentName);
  std::size_t at = name.find('.');
  if (at != std::string::npos && at + 1 < name.size() && name[at + 1] == '.') {
    at += 1;
    if (at + 1 < name.size()) at += 1;
    at = name.find('.', at);
  }
  if (at != std::string::npos) name.resize(at);
  const std::size_t room = kPathLength - kExtension.size();
  if (name.size() > room) name.resize(room);
  return name + std::string(kExtension);
}

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  return true;
}

void selectDocument(FrontEnd& frontEnd) {
  platform::Console& console = frontEnd.console();
  platform::Screen& screen = frontEnd.screen();
  std::string& document = frontEnd.currentDocumentPath;
  std::string& report = frontEnd.currentReportPath;
  cancel(frontEnd);
  screen.writeAt(kColumn, 7, "Type the document name, then");
  screen.writeAt(kColumn, 8, "press 'return' or 'enter': ");
  // Whatever key ends the edit, the text as it then stands is taken.
  editName(frontEnd, 9, document);

  if (isBlank(document)) {
    clearRows(screen, kColumn, 8, 2);
    screen.writeAt(kColumn, 9, "No file name entered.");
    beep(console);
    tapAnyKeyAt(console, kColumn, 10);
    cancel(frontEnd);
    return;
  }
  // Only a regular file this user can read is a document: a folder, a FIFO
  // or a device is refused without being opened, so nothing waits.
  if (!platform::isReadableRegularFile(document)) {
    clearRows(screen, kColumn, 7, 2);
    writeGlyphsWrapping(screen, kColumn, 8, "can't find " + document);
    beep(console);
    document.clear();
    tapAnyKeyAt(console, kColumn, 9);
    return;
  }

  report = proposeReportName(document);
  clearRows(screen, kColumn, 7, 2);
  screen.writeAt(kColumn, 11, "Output will be written to the file named below.");
  screen.writeAt(kColumn, 12, "Please edit this name if you wish to alter it,");
  screen.writeAt(kColumn, 13, "or just tap the return key to accept the name.");
  screen.writeAt(kColumn, 16, "(On return to the main menu, you can");
  screen.writeAt(kColumn, 17, "select 'Specify Input Document ...' again");
  screen.writeAt(kColumn, 18, "if you wish to change your document selection.)");
  editName(frontEnd, 14, report);

  if (isBlank(report)) {
    // A run needs a report to write: an emptied name cancels the selection.
    clearRows(screen, kColumn, 19, 2);
    screen.writeAt(kColumn, 20, "No file name entered.");
    beep(console);
    cancel(frontEnd);
    tapAnyKeyAt(console, kColumn, 21);
    return;
  }
  // The same name in other letters, or another name of the same file (a
  // link, "./" in front): either way the report would overwrite the document.
  if (sameNameIgnoringCase(document, report) || platform::sameFile(document, report)) {
    clearRows(screen, kColumn, 19, 2);
    screen.setAttribute(kWarningAttribute);
    screen.writeAt(kColumn, 20, "You've specified the same file for input AND output -");
    screen.writeAt(kColumn, 21, "this is considered to be most inadvisable");
    beep(console);
    screen.setAttribute(kNormalAttribute);
    cancel(frontEnd);
    tapAnyKeyAt(console, kColumn, 22);
    return;
  }
  if (platform::fileIdentity(report)) {
    clearRows(screen, kColumn, 19, 2);
    writeGlyphsWrapping(screen, kColumn, 20,
                        "File " + report + ", nominated as output, already exists.");
    beep(console);
    clearRows(screen, kColumn, 11, 8);
    AnswerBuffer answer(2);
    askQuestion(console, "do you want to overwrite the existing file? [Y/N] ", answer);
    // Anything but a plain yes keeps the existing file: the selection ends.
    if (answer.text != "Y" && answer.text != "y") cancel(frontEnd);
  }
}

}  // namespace qiv::frontend
