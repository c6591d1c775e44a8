// A golden case: a small document's text and the settings it is checked with,
// read from the header block of tests/golden/NAME.txt.
#pragma once

#include <string>
#include <string_view>

#include "shared/control_panel.h"
#include "tools/document_maker.h"

namespace qiv::test {

/// One golden document. The file is a header block of "key: value" lines
/// (blank lines and lines beginning with '#' are comments), a line "---", and
/// the document text, whose line ends become paragraph marks.
///
/// Keys (each optional; the control panel's defaults otherwise):
///   kind            dos, win1, win2, mac16 or mac26 (default dos)
///   mark            cr or crlf, the paragraph mark (default cr)
///   document        the document's file name (default NAME.doc)
///   preset          A to F, the clause format (default A)
///   format          a clause format of the case's own: its levels as the
///                   settings file writes them, separated by blanks
///                   ("010.N 1a0)0" for 1. then a))
///   quote           0 to 3, the quote type
///   annexure1, annexure2   the annexure banner words; an empty value leaves
///                   the name empty
///   definitions     the definition section value
///   max-clause      the largest top-level clause number
///   verbose, sequence-errors, errors-only, case-sensitive,
///   single-char-ignored, uncapitalised-ignored, modern-rules,
///   undefined-terms   switches, 0 or 1
///   ignore1, ignore2   one character, or "none"
///   page-width, page-length
///   printer-setup, printer-reset   bytes in hexadecimal, separated by blanks
///   known-failure   why the program's report differs from the expected one
///                   today; the case is then skipped with that reason
struct GoldenCase {
  std::string name;
  tools::DocumentKind kind = tools::DocumentKind::Dos;
  tools::ParagraphMark mark = tools::ParagraphMark::Cr;
  std::string documentName;
  shared::ControlPanel panel;
  std::string knownFailure;
  std::string text;
};

/// Reads the case from the file's bytes; `error` says what is wrong when the
/// result is false.
bool parseGoldenCase(std::string_view name, std::string_view file, GoldenCase& out,
                     std::string& error);

}  // namespace qiv::test
