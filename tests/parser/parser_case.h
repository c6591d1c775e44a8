// Running the parser over a small text made into a document, with settings
// written as "key=value" words, and comparing its recorded events.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shared/control_panel.h"
#include "tools/document_maker.h"

namespace qiv::parsertest {

/// Applies settings such as "fmt=C max=12 name1=Schedule name2= def=3 quote=1
/// verbose=1 defwords=0 and=0 single=0 uncap=0 ign1=0 ign2=0" to `panel`
/// (fmt: a preset letter; name1, name2: an annexure name, empty after "=";
/// ign1, ign2: a character code; the others 16-bit values). Unknown keys
/// fail the calling test.
void applySettings(shared::ControlPanel& panel, std::string_view settings);

/// The lines of `expected`, each trimmed of blanks at both ends, empty ones
/// dropped, joined by "\n".
std::string normalisedLines(std::string_view expected);

/// Parses `text` once, made into a document of `kind` with `mark`, under
/// `settings`; `pass` 1 answers takeReference with 0; pass 2 answers as the
/// second pass and runs, as in the back end, after a first pass on another
/// handler, a restart and a reset. Returns the recorded lines and the summary line, joined by "\n".
/// `hidden` names events (space separated) that are not recorded.
std::string recordedEvents(std::string_view text, std::string_view settings, int pass,
                           std::string_view hidden,
                           tools::DocumentKind kind = tools::DocumentKind::Dos,
                           tools::ParagraphMark mark = tools::ParagraphMark::CrLf);

}  // namespace qiv::parsertest
