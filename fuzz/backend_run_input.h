// The input of the whole-run fuzz target: a settings block of fixed size that
// becomes the control panel file, then the document. Shared by the target and
// by the program that makes its seeds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shared/control_panel.h"
#include "tools/document_maker.h"

namespace qiv::fuzz {

/// Bytes of the settings block at the front of an input.
inline constexpr std::size_t kSettingsBytes = 64;

/// What an input asks for.
struct RunInput {
  shared::ControlPanel panel;
  /// True: `document` is the whole file, header included; false: it is the
  /// text, wrapped into a document of `kind` with paragraph mark `mark`.
  bool raw = false;
  tools::DocumentKind kind = tools::DocumentKind::Dos;
  tools::ParagraphMark mark = tools::ParagraphMark::Cr;
  std::string document;
};

/// Reads an input; a block shorter than kSettingsBytes reads as zeros.
RunInput decodeRunInput(std::string_view bytes);

/// The input that asks for `panel` and the text `text` wrapped as `kind`:
/// decodeRunInput gives back the panel's file fields (names and printer
/// sequences as far as the block holds them).
std::string encodeRunInput(const shared::ControlPanel& panel, tools::DocumentKind kind,
                           tools::ParagraphMark mark, std::string_view text);

}  // namespace qiv::fuzz
